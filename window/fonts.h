// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/design.h"

#include <QFont>
#include <QString>

namespace window {

// The family a design font is shown in. The design names Windows families; each is shown in its
// metric-compatible Liberation family, which the program installs. Naming that family directly
// saves Qt a search for the Windows one, and a fallback through fontconfig, for every font the
// window starts with.
QString shownFamily(const QString& family);

// The font of the design: its family, a character height of pixelSize pixels, its style.
QFont designFont(const FontDesign& font);

} // namespace window
