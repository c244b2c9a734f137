// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/print/report_document.h"

#include "drill/error.h"
#include "report/print_layout.h"
#include "window/print/printer_canvas.h"

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>

namespace window {

namespace {

void layOutOn(QIODevice& device, const std::vector<std::string>& lines, const PrintPage& page,
              const PrinterCanvas::PageDone& pageDone = {}) {
    QPdfWriter pdf(&device);
    pdf.setResolution(page.resolution);
    pdf.setPageLayout(page.layout);
    PrinterCanvas canvas(pdf, pageDone);
    report::layOutReport(canvas, lines);
}

} // namespace

LaidOutDocument layReport(const std::vector<std::string>& lines, const PrintPage& page) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    std::vector<qint64> ends;
    // A page is written out when the next one starts, the last with the document's end.
    layOutOn(buffer, lines, page, [&](int done, int) {
        if (done > 0) {
            ends.push_back(buffer.pos());
        }
    });
    return {buffer.data(), std::move(ends)};
}

PrintPage pdfPrinterPage() {
    return {QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                        QPageLayout::Point),
            1200};
}

void printToPdf(const std::vector<std::string>& lines, const std::string& path,
                const PrintPage& page) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        throw drill::Error("Printer selected is not valid");
    }
    layOutOn(file, lines, page);
}

} // namespace window
