#include "window/printing.h"

#include "drill/error.h"

namespace window {

void printOnDefaultPrinter(const std::vector<std::string>&) {
    throw drill::Error("There is no default printer currently selected");
}

void printToPdf(const std::vector<std::string>&, const std::string&) {
    throw drill::Error("Printing to PDF is not available yet");
}

} // namespace window
