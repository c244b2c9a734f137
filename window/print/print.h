// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/print/print_document.h"

#include <string>
#include <vector>

// How the program prints: the one way in to this folder. Everything else here runs inside the
// print module, loaded on the first call.
namespace window {

// The report lines, laid out on the default queue's page, printed through the module.
bool printReport(QWidget& window, const std::vector<std::string>& lines);

// Loads the module on the first call and prints through it, as printDocument does; throws
// drill::Error when the module cannot be loaded, and whatever printing throws.
bool printLoaded(QWidget& window, const std::string& title, const LayOut& layOut);

} // namespace window
