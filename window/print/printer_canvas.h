// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/canvas.h"

#include <QFont>
#include <QPoint>
#include <QString>
#include <functional>
#include <string>
#include <variant>
#include <vector>

class QPagedPaintDevice;

namespace window {

// The report canvas on a printer or a PDF, in its device pixels, each string opaque on white.
// A document cannot be taken back once its painter has begun, so it is held here and only
// painted whole, at endDocument: an aborted document, or one whose layout failed, is never
// begun on the device. Each page painted is reported to pageDone, which may throw to stop.
class PrinterCanvas : public report::Canvas {
  public:
    using PageDone = std::function<void(int done, int pages)>;

    explicit PrinterCanvas(QPagedPaintDevice& device, PageDone pageDone = {});

    void beginDocument() override;
    void setFont(const std::string& family, int pointSize) override;
    int pageHeight() const override;
    int lineHeight() const override;
    void drawText(int x, int y, const std::string& text) override;
    void newPage() override;
    void endDocument() override;
    void abortDocument() override;

  private:
    struct Text {
        QPoint baseline;
        QString text;
    };
    struct NewPage {};
    using Step = std::variant<QFont, Text, NewPage>;

    void send() const;

    QPagedPaintDevice& device_;
    PageDone pageDone_;
    QFont font_;
    int ascent_ = 0;
    std::vector<Step> steps_;
};

} // namespace window
