// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace drill {

class Control;

// What the drill asks of whatever draws it.
class Screen {
  public:
    virtual ~Screen() = default;
    // Takes the keyboard focus off every control; typed keys then reach only the window.
    virtual void focusWindow() = 0;
    // The control, or the whole window, is to be drawn as it now is before the next input is
    // taken, even if that input is already waiting.
    virtual void repaint(const Control& control) = 0;
    virtual void repaintWindow() = 0;
};

} // namespace drill
