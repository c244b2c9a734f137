#pragma once

#include <string>
#include <vector>

namespace window {

// Prints the report lines on the system's default printer, at the printer's own resolution.
// Throws drill::Error with the message the error box shows; nothing is printed then.
void printOnDefaultPrinter(const std::vector<std::string>& lines);

// The same document as a PDF file, for checking what the printer is given.
void printToPdf(const std::vector<std::string>& lines, const std::string& path);

} // namespace window
