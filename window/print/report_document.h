// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/print/print_document.h"

#include <string>
#include <vector>

namespace window {

// The report lines laid out on the page as a PDF, each page's end noted. Throws drill::Error
// (report::PrintError) when the page cannot hold the report.
LaidOutDocument layReport(const std::vector<std::string>& lines, const PrintPage& page);

// The page of Qt's own PDF printer: A4 less 10-point margins at 1200 dpi.
PrintPage pdfPrinterPage();

// The same document as a PDF file, for checking what the printer is given.
void printToPdf(const std::vector<std::string>& lines, const std::string& path,
                const PrintPage& page = pdfPrinterPage());

} // namespace window
