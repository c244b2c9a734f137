// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/screen.h"

namespace support {

// A screen that draws nothing, for a drill run without a window.
class NullScreen : public drill::Screen {
  public:
    void focusWindow() override {}
    void markForRepaint(const drill::Control&) override {}
    void markWindowForRepaint() override {}
};

} // namespace support
