#pragma once

#include "report/canvas.h"

#include <QFont>
#include <QPoint>
#include <QString>
#include <string>
#include <variant>
#include <vector>

class QPrinter;

namespace window {

// The report canvas on a QPrinter, in the printer's device pixels, each string opaque on white.
// Qt's print engines cannot take back a job once its painter has begun, so the document is held
// here and only handed to the printer whole, at endDocument: an aborted document, or one whose
// layout failed, never reaches the printer.
class PrinterCanvas : public report::Canvas {
  public:
    explicit PrinterCanvas(QPrinter& printer);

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

    QPrinter& printer_;
    QFont font_;
    int ascent_ = 0;
    std::vector<Step> steps_;
};

} // namespace window
