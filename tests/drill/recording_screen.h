// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/control.h"
#include "drill/screen.h"

#include <string>
#include <vector>

// Records what the drill asks of the screen, as "focus", "repaint EA", "repaint window".
class RecordingScreen : public drill::Screen {
  public:
    std::vector<std::string> calls;

    void focusWindow() override { calls.push_back("focus"); }
    void repaint(const drill::Control& control) override {
        calls.push_back("repaint " + control.name());
    }
    void repaintWindow() override { calls.push_back("repaint window"); }
};
