// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

namespace window {

// The colour behind the widget: that of the nearest widget below it that fills its background,
// or none where that is no plain colour. A widget that copies it under what it draws paints
// its whole rectangle exactly as over its parent.
std::optional<QColor> plainBackground(const QWidget& widget);

// Whether the widget's paint covers its whole rectangle, as it does over a plain background:
// then its parent does not paint beneath it. Where it stops, the parent paints beneath it again.
void setPaintsWholeRectangle(QWidget& widget, bool whole);

} // namespace window
