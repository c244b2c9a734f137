/*
 * Prints the report lines through a QPrinter, set up either for the system's default printer or
 * for a PDF file. Both ways meet in printOn, which lets the report layout draw on a PrinterCanvas,
 * so the two outputs share one layout path.
 */
#include "window/printing.h"

#include "drill/error.h"
#include "report/print_layout.h"
#include "window/printer_canvas.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QString>

namespace window {

namespace {

void printOn(QPrinter& printer, const std::vector<std::string>& lines) {
    PrinterCanvas canvas(printer);
    report::printReport(canvas, lines);
}

} // namespace

void printOnDefaultPrinter(const std::vector<std::string>& lines) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        throw drill::Error("There is no default printer currently selected");
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printOn(printer, lines);
}

void printToPdf(const std::vector<std::string>& lines, const std::string& path) {
    QPrinter printer(QPrinter::HighResolution);
    // Set explicitly, so the output is PDF whatever suffix the path has.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    printOn(printer, lines);
}

} // namespace window
