// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point by which the program finds printing once it has loaded it.

#include "window/print/print_module.h"

extern "C" bool tarvelioPrintDocument(QWidget& window, const std::string& title,
                                      const window::LayOut& layOut) {
    return window::printDocument(window, title, layOut);
}
