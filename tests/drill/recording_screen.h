// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/control.h"
#include "drill/screen.h"
#include "tests/support/space_wrapping.h"

#include <string>
#include <vector>

// Records what the drill asks of the screen, as "focus", "repaint EA", "repaint window"; its
// history box is width characters wide and breaks at spaces.
class RecordingScreen : public drill::Screen {
  public:
    std::vector<std::string> calls;
    std::size_t width = 27;

    void focusWindow() override { calls.push_back("focus"); }
    void repaint(const drill::Control& control) override {
        calls.push_back("repaint " + control.name());
    }
    void repaintWindow() override { calls.push_back("repaint window"); }
    std::vector<std::size_t> historyLineBreaks(std::size_t,
                                               std::string_view paragraph) const override {
        return breaksAtSpaces(paragraph, width);
    }
};
