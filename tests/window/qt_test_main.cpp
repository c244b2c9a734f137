// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/named_locale.h"
#include "tests/window/offscreen.h"
#include "tests/window/own_home.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // A test that names its locale needs that locale.
    if (std::getenv("LC_ALL")) {
        if (const int status = takeNamedLocale()) {
            return status;
        }
    }
    defaultToOffscreenPlatform();
    // No print server is reachable from the widget tests, whatever runs beside them.
    setenv("CUPS_SERVER", "/nonexistent/tarvelio/cups.sock", 1);
    const OwnHome home;
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
