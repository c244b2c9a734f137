// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace window {

// The styles draw a focused control's focus frame only once the keyboard has moved the focus in
// its window; a child who cannot see well needs it from the window's first activation on,
// whether the focus came by Tab, by a click or by the window's own rule.
void showFocusFrameAlways(QWidget& window);

} // namespace window
