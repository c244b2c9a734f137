// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/print/printer_canvas.h"

#include "drill/error.h"
#include "window/fonts/fonts.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace window {

// The device is kept by reference and must outlive the canvas.
PrinterCanvas::PrinterCanvas(QPagedPaintDevice& device, PageDone pageDone)
    : device_(device), pageDone_(std::move(pageDone)) {}

void PrinterCanvas::beginDocument() {
    steps_.clear();
}

void PrinterCanvas::setFont(const std::string& family, int pointSize) {
    // Measured on the printer: a point is 1/72 inch of paper at its resolution, not the screen's.
    font_ = QFont(shownFamily(QString::fromStdString(family)), pointSize);
    // Kept for drawText, which is given the top of a line while QPainter places text by its
    // baseline.
    ascent_ = QFontMetrics(font_, &device_).ascent();
    // Recorded as a step so that the replay changes fonts at the same points as the layout did.
    steps_.emplace_back(font_);
}

int PrinterCanvas::pageHeight() const {
    return device_.height();
}

int PrinterCanvas::lineHeight() const {
    return QFontMetrics(font_, &device_).height();
}

void PrinterCanvas::drawText(int x, int y, const std::string& text) {
    // With an ascent of 30, text at y 100 gets its baseline at 130.
    steps_.emplace_back(Text{QPoint(x, y + ascent_), QString::fromStdString(text)});
}

void PrinterCanvas::newPage() {
    steps_.emplace_back(NewPage{});
}

void PrinterCanvas::endDocument() {
    send();
    steps_.clear();
}

void PrinterCanvas::abortDocument() {
    steps_.clear();
}

void PrinterCanvas::send() const {
    // Page breaks separate pages, so two breaks make three pages, and a document without one still
    // counts as one page.
    const int pages =
        1 + static_cast<int>(std::count_if(steps_.begin(), steps_.end(), [](const Step& step) {
            return std::holds_alternative<NewPage>(step);
        }));
    const auto done = [&](int page) {
        if (pageDone_) {
            pageDone_(page, pages);
        }
    };
    // Announces the page count before the painter begins; if pageDone throws here, nothing has
    // been started on the device.
    done(0);
    int page = 0;
    QPainter painter;
    if (!painter.begin(&device_)) {
        throw drill::Error("Printer selected is not valid");
    }
    // Each string's character cells are filled white before its glyphs are drawn.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    for (const Step& step : steps_) {
        if (const auto* font = std::get_if<QFont>(&step)) {
            painter.setFont(*font);
        } else if (const auto* text = std::get_if<Text>(&step)) {
            painter.drawText(text->baseline, text->text);
        } else if (!device_.newPage()) {
            throw drill::Error("The printer could not start a new page");
        } else {
            // A break completes the page before it: of three pages, the breaks report 1 and 2, and
            // the last is reported after the painter has ended.
            done(++page);
        }
    }
    // Ending the painter completes the output and can fail, so the last page is reported only
    // after it.
    if (!painter.end()) {
        throw drill::Error("The printer could not finish the document");
    }
    done(pages);
}

} // namespace window
