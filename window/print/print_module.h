// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

class QWidget;

// Printing is a module of the program's own, loaded when it first prints: Qt Print Support and
// libcups then come into the process only for a printout. The module's one entry point, found
// by this name, is window::printWithProgress.
extern "C" bool tarvelioPrintReport(QWidget& window, const std::vector<std::string>& lines);

namespace window {

using PrintReportEntry = decltype(&tarvelioPrintReport);
inline constexpr const char* printReportEntryName = "tarvelioPrintReport";

// Loads the module on the first call and prints through it; throws drill::Error when the
// module cannot be loaded, and whatever printing throws.
bool printReport(QWidget& window, const std::vector<std::string>& lines);

} // namespace window
