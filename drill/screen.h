#pragma once

namespace drill {

class Control;

// What the drill asks of whatever draws it.
class Screen {
  public:
    virtual ~Screen() = default;
    // Takes the keyboard focus off every control; typed keys then reach only the window.
    virtual void focusWindow() = 0;
    // Draws the control, or the whole window, now rather than when the events are done.
    virtual void repaint(const Control& control) = 0;
    virtual void repaintWindow() = 0;
};

} // namespace drill
