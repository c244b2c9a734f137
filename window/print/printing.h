// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace window {

// Prints the report lines on the system's default printer, on its page at its own resolution,
// and returns the id of the job once the print server has accepted the whole document.
// Throws drill::Error with the message the error box shows; the job is not printed then.
int printOnDefaultPrinter(const std::vector<std::string>& lines);

// The same document as a PDF file, for checking what the printer is given.
void printToPdf(const std::vector<std::string>& lines, const std::string& path);

} // namespace window
