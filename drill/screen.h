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
    // Marks the control, or the whole window, to be drawn as it now is before the next input is
    // taken, even if that input is already waiting; nothing is drawn by the call itself.
    virtual void markForRepaint(const Control& control) = 0;
    virtual void markWindowForRepaint() = 0;
};

} // namespace drill
