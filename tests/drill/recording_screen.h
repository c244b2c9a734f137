// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/form/control.h"
#include "drill/screen.h"

#include <string>
#include <vector>

// Records what the drill asks of the screen, as "focus", "repaint EA" (marked for it),
// "repaint window".
class RecordingScreen : public drill::Screen {
  public:
    std::vector<std::string> calls;

    void focusWindow() override { calls.push_back("focus"); }
    void markForRepaint(const drill::Control& control) override {
        calls.push_back("repaint " + control.name());
    }
    void markWindowForRepaint() override { calls.push_back("repaint window"); }
};
