// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/print/printing.h"

#include "drill/error.h"
#include "report/print_layout.h"
#include "window/print/cups_job.h"
#include "window/print/default_printer.h"
#include "window/print/printer_canvas.h"

#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>

namespace window {

namespace {

void printOn(QPagedPaintDevice& device, const std::vector<std::string>& lines,
             const PrinterCanvas::PageDone& pageDone = {}) {
    PrinterCanvas canvas(device, pageDone);
    report::printReport(canvas, lines);
}

} // namespace

// Qt's own print engine hides whether the server took the job, so the document goes to the
// server from here, as the PDF Qt would have given it, laid out on the page Qt describes. Qt's
// own look-up waits for the server as long as libcups lets it: the program's, which is bounded,
// asks first.
int printOnDefaultPrinter(const std::vector<std::string>& lines, const PrintLimit& limit,
                          const PrinterCanvas::PageDone& pageDone) {
    std::string loadError;
    const CupsLibrary* cups = loadCupsLibrary(loadError);
    if (cups == nullptr) {
        throw drill::Error(loadError);
    }
    defaultQueue(*cups, limit);
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        throw drill::Error("There is no default printer currently selected");
    }
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid()) {
        throw drill::Error("Printer selected is not valid");
    }
    // Qt's printer starts on A4 whatever the queue's paper; its own margins come with the page.
    printer.setPageSize(info.defaultPageSize());
    const QString queue = info.printerName().section('/', 0, 0); // without an instance
    CupsJob job(queue.toStdString(), printer.pageLayout().pageSize().key().toStdString(), limit);
    job.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&job);
    pdf.setResolution(printer.resolution());
    pdf.setPageLayout(printer.pageLayout());
    printOn(pdf, lines, pageDone);
    return job.finish();
}

void printToPdf(const std::vector<std::string>& lines, const std::string& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    printOn(printer, lines);
}

} // namespace window
