// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point by which the program finds printing once it has loaded it.

#include "window/print/print_module.h"

#include "window/print/print_session.h"

extern "C" bool tarvelioPrintReport(QWidget& window, const std::vector<std::string>& lines) {
    return window::printWithProgress(window, lines);
}
