// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/screen.h"
#include "tests/support/space_wrapping.h"

namespace support {

// A screen that draws nothing, for a drill run without a window; its history box is 27
// characters wide and breaks at spaces.
class NullScreen : public drill::Screen {
  public:
    void focusWindow() override {}
    void repaint(const drill::Control&) override {}
    void repaintWindow() override {}
    std::vector<std::size_t> historyLineBreaks(std::size_t,
                                               std::string_view paragraph) const override {
        return breaksAtSpaces(paragraph, 27);
    }
};

} // namespace support
