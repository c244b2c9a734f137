// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/error.h"
#include "report/print_layout.h"
#include "report/report_lines.h"
#include "tests/support/need.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/run_tool.h"
#include "tests/window/offscreen.h"
#include "tests/window/own_home.h"
#include "window/print/print_conversation.h"
#include "window/print/printer_canvas.h"
#include "window/print/report_document.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

using support::Placed;
using support::RecordingCanvas;
using support::runTool;

// The PDF printer that printToPdf prints on, for its sizes and for drawing on it directly.
void setUpPdf(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

// Gives -1 when pdfinfo prints no page count, which matches none of the expected numbers.
int pageCountOf(const QString& pdf) {
    const QRegularExpressionMatch match =
        QRegularExpression("^Pages:\\s+(\\d+)$", QRegularExpression::MultilineOption)
            .match(runTool("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString unescapeXml(QString text) {
    // The ampersand goes last. Done first, it would turn "&amp;lt;" into "&lt;" and the next step
    // would turn that into "<", though the text printed was "&lt;".
    return text.replace("&lt;", "<")
        .replace("&gt;", ">")
        .replace("&quot;", "\"")
        .replace("&apos;", "'")
        .replace("&amp;", "&");
}

// Reads the words of a PDF back with their boxes and joins those of each line, putting each word
// at its column of the monospaced font counted from the left edge, so that the spaces come back
// exactly; a line's x is where its first column lies.
std::vector<Placed> readBack(const QString& pdf, const QPrinter& printer, double advance,
                             int leftEdge) {
    // At 1200 dpi a pixel is 72 / 1200 = 0.06 points.
    const double pointsPerPixel = 72.0 / printer.resolution();
    // pdftotext measures from the corner of the sheet, the canvas from the corner of the printable
    // area, so the margins are subtracted from each word's place.
    const QPointF origin = printer.pageLayout().paintRect(QPageLayout::Point).topLeft();
    // Page starts and words are matched in one scan, in the order of the output, so that each word
    // falls under the page counted last.
    const QRegularExpression tag(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>([^<]*)</word>");
    std::vector<Placed> lines;
    int page = 0;
    // No line begun yet: the first word of a page lies more than a pixel from -1 and so sets the
    // line's top and left edge.
    double lineTop = -1;
    int lineLeft = 0;
    QString text;
    const auto flush = [&] {
        if (!text.isEmpty()) {
            lines.push_back(
                {page, lineLeft, static_cast<int>(std::lround(lineTop)), text.toStdString()});
        }
        text.clear();
    };
    for (const QRegularExpressionMatch& match :
         tag.globalMatch(runTool("pdftotext", {"-bbox", pdf, "-"}))) {
        if (match.captured(0) == "<page ") {
            // The line still being gathered belongs to the page before, so it is stored before the
            // count moves on.
            flush();
            ++page;
            lineTop = -1;
            continue;
        }
        const double left = (match.captured(1).toDouble() - origin.x()) / pointsPerPixel;
        const double top = (match.captured(2).toDouble() - origin.y()) / pointsPerPixel;
        // With an advance of 180 pixels and a left edge of 50, a word at 410 is in column (410 -
        // 50) / 180 = 2. Rounding absorbs the small differences between the two programs'
        // measures.
        const auto column = static_cast<int>(std::lround((left - leftEdge) / advance));
        // Words of one line share their top; more than a pixel of difference starts a new line.
        if (std::abs(top - lineTop) > 1) {
            flush();
            lineTop = top;
            // Steps back from the first word to column 0, so a line that begins with spaces still
            // gives its own start: 410 - 2 * 180 = 50.
            lineLeft = static_cast<int>(std::lround(left - column * advance));
        }
        // Pads up to the word's column and never cuts. In " 1 +  7 = 8" the text so far has 4
        // characters and the 7 lies in column 6, so both spaces come back.
        text = text.leftJustified(column, ' ') + unescapeXml(match.captured(3));
    }
    // No later word or page follows the last line to push it out.
    flush();
    return lines;
}

// The page number is part of the text, so a line that moved to another page makes the comparison
// fail and the message shows where it went.
Lines textsOf(const std::vector<Placed>& lines) {
    Lines texts;
    for (const Placed& line : lines) {
        texts.push_back("page " + std::to_string(line.page) + ": " + line.text);
    }
    return texts;
}

// Judged answers as the history shows them, some wrong, with a pause among them.
Lines historyOf(int count) {
    Lines history;
    for (int i = 0; i < count; ++i) {
        // The first pause comes at i = 12, then one every 13 lines.
        if (i % 13 == 12) {
            history.push_back("<pauza>");
        } else {
            // Every fourth sum is one too high unless a pause takes its place: i = 3 gives " 4 +
            // 7 = 12 (BŁĄD!!!)". These lines also put letters outside ASCII into the PDF.
            const bool right = i % 4 != 3;
            history.push_back(" " + std::to_string(i + 1) +
                              " +  7 = " + std::to_string(i + (right ? 8 : 9)) +
                              (right ? " (OK)" : " (BŁĄD!!!)"));
        }
    }
    return history;
}

struct PdfCase {
    const char* name;
    int historyLines;
    int pages;
};

// GoogleTest finds this overload by the argument's type, so a failure shows the case's name
// instead of the bytes of the struct.
void PrintTo(const PdfCase& c, std::ostream* out) {
    *out << c.name;
}

class PrintToPdf : public testing::TestWithParam<PdfCase> {
  protected:
    // The PDF is read back with poppler-utils, and its pages are those of the design's font.
    void SetUp() override {
        SKIP_UNLESS_PRESENT(support::missingTools({"pdfinfo", "pdftotext"}));
        SKIP_UNLESS_PRESENT(support::missingDesignFonts());
    }
};

TEST_P(PrintToPdf, PrintsEveryLineWhereTheLayoutPlacesIt) {
    const PdfCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("report.pdf");
    const Lines lines =
        report::reportLines(c.historyLines + 1, c.historyLines / 2, historyOf(c.historyLines), ",");

    window::printToPdf(lines, pdf.toStdString());

    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, pdf);
    window::PrinterCanvas canvas(printer);
    canvas.setFont("Courier New", 18);
    // The printable area, not the sheet, and the font at the printer's resolution, not the
    // screen's: both decide where the pages break.
    EXPECT_EQ(canvas.pageHeight(), printer.pageLayout().paintRectPixels(1200).height());
    EXPECT_GE(canvas.lineHeight(), 18 * 1200 / 72);
    RecordingCanvas layout(canvas.pageHeight(), canvas.lineHeight());
    report::layOutReport(layout, lines);
    ASSERT_EQ(layout.pages, c.pages);

    EXPECT_EQ(pageCountOf(pdf), c.pages);
    EXPECT_TRUE(
        runTool("pdfinfo", {pdf})
            .contains(QRegularExpression("^Title:\\s*$", QRegularExpression::MultilineOption)))
        << "the document has no title";
    const double advance = QFontMetricsF(QFont("Courier New", 18), &printer).horizontalAdvance('0');
    const std::vector<Placed> printed = readBack(pdf, printer, advance, 50);
    ASSERT_EQ(textsOf(printed), textsOf(layout.placed));
    for (std::size_t i = 0; i < printed.size(); ++i) {
        // The read-back box is the font's own, a fraction of a point off Qt's.
        EXPECT_NEAR(printed[i].x, layout.placed[i].x, 2) << printed[i].text;
        EXPECT_NEAR(printed[i].y, layout.placed[i].y, 2) << printed[i].text;
    }
}

// 35 and 36 history lines lie on either side of the first page break, so a line height or page
// height that is slightly off changes the page count.
INSTANTIATE_TEST_SUITE_P(Cases, PrintToPdf,
                         testing::Values(PdfCase{"EmptyHistory", 0, 1},
                                         PdfCase{"FirstPageFilledExactly", 35, 1},
                                         PdfCase{"OneLineOnTheSecondPage", 36, 2},
                                         PdfCase{"ThreePages", 100, 3}),
                         [](const testing::TestParamInfo<PdfCase>& row) { return row.param.name; });

// The first page of a PDF, rendered in grey.
QImage firstPageOf(const QString& pdf) {
    // pdftoppm adds the page number to this stem, which gives page-1.png beside the PDF. If the
    // picture cannot be loaded, the result is a null image, which the caller must check before
    // reading pixels.
    const QString stem = QFileInfo(pdf).path() + "/page";
    runTool("pdftoppm", {"-r", "144", "-gray", "-png", "-f", "1", "-l", "1", pdf, stem});
    return QImage(stem + "-1.png");
}

// Dark pixels in a band of rows of the printable area, given in printer pixels.
int darkPixels(const QImage& page, const QPrinter& printer, int top, int bottom) {
    // Printer pixels to picture rows: at 1200 dpi the factor is 0.12, so a band of 300 pixels
    // covers 36 rows.
    const double scale = 144.0 / printer.resolution();
    // The picture shows the whole sheet, so the top margin is added to the band.
    const double areaTop = printer.pageLayout().paintRectPixels(printer.resolution()).top();
    int dark = 0;
    // The bottom row is left out, so two bands that meet at one height share no row.
    for (auto y = static_cast<int>((areaTop + top) * scale);
         y < static_cast<int>((areaTop + bottom) * scale); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return dark;
}

TEST(PrinterCanvas, EachStringCoversWhatLiesUnderItsCellsWithWhite) {
    SKIP_UNLESS_PRESENT(support::missingTools({"pdftoppm"}));
    SKIP_UNLESS_PRESENT(support::missingDesignFonts());
    // The second string, of spaces, starts halfway down the first one's glyphs.
    struct Band {
        const char* name;
        bool covered;
    };
    int lineHeight = 0;
    std::vector<int> darkBelowHalf;
    for (const Band band : {Band{"alone", false}, Band{"covered", true}}) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QPrinter printer(QPrinter::HighResolution);
        setUpPdf(printer, dir.filePath("canvas.pdf"));
        window::PrinterCanvas canvas(printer);
        canvas.beginDocument();
        canvas.setFont("Courier New", 18);
        lineHeight = canvas.lineHeight();
        canvas.drawText(50, 50, "MMMMMMMMMM");
        if (band.covered) {
            canvas.drawText(50, 50 + lineHeight / 2, "          ");
        }
        canvas.endDocument();
        const QImage page = firstPageOf(dir.filePath("canvas.pdf"));
        ASSERT_FALSE(page.isNull());
        EXPECT_GT(darkPixels(page, printer, 50, 50 + lineHeight / 2), 0) << band.name;
        darkBelowHalf.push_back(darkPixels(page, printer, 50 + lineHeight / 2, 50 + lineHeight));
    }
    EXPECT_GT(darkBelowHalf[0], 0) << "the glyphs reach below half the line";
    EXPECT_EQ(darkBelowHalf[1], 0) << "the spaces' white cells cover them";
}

TEST(PrinterCanvas, NothingReachesThePrinterUnlessTheDocumentEnds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("aborted.pdf");
    const std::vector<std::function<void(window::PrinterCanvas&)>> abandon = {
        [](window::PrinterCanvas& canvas) { canvas.abortDocument(); },
        [](window::PrinterCanvas&) {}, // destroyed mid-document, as when an error unwinds
    };
    for (const auto& end : abandon) {
        QPrinter printer(QPrinter::HighResolution);
        setUpPdf(printer, pdf);
        {
            // The inner scope destroys the canvas before the file is looked for, which the second
            // way of abandoning depends on.
            window::PrinterCanvas canvas(printer);
            canvas.beginDocument();
            canvas.setFont("Courier New", 18);
            canvas.drawText(50, 50, "Liczba pytań: 1");
            // A second page is begun, so the abandoned document already has a completed page that
            // could have been written.
            canvas.newPage();
            canvas.drawText(50, 50, "-");
            end(canvas);
        }
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
}

TEST(PrinterCanvas, APageTooSmallForALinePrintsNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("small.pdf");
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, pdf);
    // 20 points high: room for the 90-pixel step, not for an 18-point line below y 50.
    printer.setPageLayout(
        QPageLayout(QPageSize(QSizeF(200, 20), QPageSize::Point), QPageLayout::Portrait, {}));
    window::PrinterCanvas canvas(printer);
    EXPECT_THROW(report::layOutReport(canvas, report::reportLines(1, 1, {" 1 +  1 =  2 (OK)"})),
                 report::PrintError);
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// print has to throw a drill::Error whose whole text equals message.
struct ErrorCase {
    const char* name;
    std::function<void()> print;
    const char* message;
};

void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.name;
}

class PrintingError : public testing::TestWithParam<ErrorCase> {};

TEST_P(PrintingError, IsTheMessageTheErrorBoxShows) {
    try {
        GetParam().print();
        // Reached when print returns normally, so an error that goes unreported fails the test. An
        // exception of an unrelated type is not caught below and also fails it.
        FAIL() << "printed";
    } catch (const drill::Error& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// Being at namespace scope, it can be used by the cases' lambdas without a capture.
const Lines someReport = report::reportLines(2, 1, {" 1 +  1 =  2 (OK)", " 2 +  2 =  5 (BŁĄD!!!)"});

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintingError,
    testing::Values(ErrorCase{"NoPrintServer",
                              [] {
                                  window::PrintProgress progress;
                                  window::printOnDefaultQueue(
                                      "",
                                      [](const window::PrintPage& page) {
                                          return window::layReport(someReport, page);
                                      },
                                      {}, progress);
                              },
                              "There is no default printer currently selected"},
                    ErrorCase{
                        "DeviceCannotBeOpened",
                        [] { window::printToPdf(someReport, "/nonexistent/folder/report.pdf"); },
                        "Printer selected is not valid"}),
    [](const testing::TestParamInfo<ErrorCase>& row) { return row.param.name; });

} // namespace

int main(int argc, char** argv) {
    // No print server, whatever the machine has: then there is no default printer, and a PDF
    // printer starts from Qt's own page instead of a default printer's.
    setenv("CUPS_SERVER", "/nonexistent/tarvelio/cups.sock", 1);
    // CUPS also takes a default printer's name from these two variables, so one set in the
    // caller's environment could change the expected error.
    unsetenv("PRINTER");
    unsetenv("LPDEST");
    // Has to come before the application object, which picks its platform when it is constructed.
    defaultToOffscreenPlatform();
    // Declared before app and so destroyed after it: the folder outlives anything the application
    // still writes while closing.
    const OwnHome home;
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
