// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/fonts/font_configuration.h"

#include <fontconfig/fontconfig.h>
#include <future>

namespace window {

namespace {

std::future<void>& reading() {
    static std::future<void> future;
    return future;
}

} // namespace

void startReadingFontConfiguration() {
    reading() = std::async(std::launch::async, [] { FcInit(); });
}

void waitForFontConfiguration() {
    if (reading().valid())
        reading().get();
}

} // namespace window
