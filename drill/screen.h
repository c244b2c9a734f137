// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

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
    // Where the history box breaks a paragraph (UTF-8, no line end in it) into the lines it
    // shows: the byte offset of each shown line after the first, ascending. The paragraph is
    // asked for as the index-th of the history, once the box has been told of it.
    virtual std::vector<std::size_t> historyLineBreaks(std::size_t index,
                                                       std::string_view paragraph) const = 0;
};

} // namespace drill
