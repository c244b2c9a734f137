// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/print/print_limit.h"
#include "window/print/printer_canvas.h"

#include <string>
#include <vector>

namespace window {

// Prints the report lines on the system's default printer, on its default page at its own
// resolution, and returns the id of the job once the print server has taken the whole
// document; no call waits for the server longer than the limit. Throws drill::Error with the
// message the error box shows; the job is not printed then. Runs on any thread.
int printOnDefaultPrinter(const std::vector<std::string>& lines, const PrintLimit& limit = {},
                          const PrinterCanvas::PageDone& pageDone = {});

// The same document as a PDF file, for checking what the printer is given.
void printToPdf(const std::vector<std::string>& lines, const std::string& path);

} // namespace window
