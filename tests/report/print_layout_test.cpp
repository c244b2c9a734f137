// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/print_layout.h"
#include "tests/support/recording_canvas.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

using support::RecordingCanvas;

// The five summary lines "s1".."s5", then history lines "h1", "h2", ...
Lines reportOf(int lineCount) {
    // With fewer than five lines the report is cut short within the summary; reportOf(11) gives s1
    // to s5 and h1 to h6.
    Lines lines;
    for (int i = 1; i <= lineCount; ++i) {
        // Appended rather than "s" + std::to_string(i): GCC 12 at -O3 warns falsely of an
        // overlapping copy (-Wrestrict) in that operator+.
        std::string line = i <= 5 ? "s" : "h";
        line += std::to_string(i <= 5 ? i : i - 5);
        lines.push_back(line);
    }
    return lines;
}

TEST(PrintLayout, DrawsInOrderAndBreaksOnlyBeforeALine) {
    RecordingCanvas canvas(990, 24);
    report::layOutReport(canvas, reportOf(11));
    EXPECT_EQ(canvas.log,
              (Lines{"begin", "font Courier New 18", "50 50 s1", "50 140 s2", "50 230 s3",
                     "50 320 s4", "50 410 s5", "50 500 h1", "50 590 h2", "50 680 h3", "50 770 h4",
                     "50 860 h5", "page", "50 50 h6", "end"}));
}

struct PageCase {
    const char* name;
    int pageHeight;
    int lineHeight;
    int lineCount;
    // The expected distance between the tops of neighbouring lines, in pixels.
    int step;
    // One entry a page; the entries add up to lineCount.
    std::vector<int> linesPerPage;
};

class PageBreaks : public testing::TestWithParam<PageCase> {};

TEST_P(PageBreaks, FillPagesWithWholeLines) {
    const PageCase& c = GetParam();
    RecordingCanvas canvas(c.pageHeight, c.lineHeight);
    const Lines lines = reportOf(c.lineCount);
    report::layOutReport(canvas, lines);

    ASSERT_EQ(canvas.placed.size(), lines.size());
    std::vector<int> linesPerPage;
    int onPage = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const support::Placed& draw = canvas.placed[i];
        if (static_cast<std::size_t>(draw.page) > linesPerPage.size()) {
            linesPerPage.push_back(0);
            onPage = 0;
        }
        ++linesPerPage.back();
        EXPECT_EQ(draw.text, lines[i]);
        EXPECT_EQ(draw.x, 50);
        EXPECT_EQ(draw.y, 50 + onPage * c.step) << draw.text;
        EXPECT_LE(draw.y + c.lineHeight, c.pageHeight) << draw.text;
        ++onPage;
    }
    EXPECT_EQ(linesPerPage, c.linesPerPage);
    EXPECT_EQ(canvas.log.end()[-2].substr(0, 3), "50 ") << "no empty page at the end";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageBreaks,
    testing::Values(PageCase{"Height990EmptyHistory", 990, 24, 5, 90, {5}},
                    PageCase{"Height990FirstPageFilledExactly", 990, 24, 10, 90, {10}},
                    PageCase{"Height990LaterPagesTakeTen", 990, 24, 31, 90, {10, 10, 10, 1}},
                    PageCase{"Height990LastPageFilledExactly", 990, 24, 30, 90, {10, 10, 10}},
                    PageCase{"A4At96Dpi", 1097, 27, 30, 91, {11, 11, 8}},
                    PageCase{"Height630FirstPageTakesOneHistoryLine", 630, 24, 8, 90, {6, 2}},
                    PageCase{"FontTallerThanStepWidensIt", 6851, 170, 85, 170, {40, 40, 5}},
                    PageCase{"ShortPageMovesLineThatWouldFallOff", 500, 25, 12, 100, {5, 4, 3}},
                    PageCase{"ShortPageLineFitsExactly", 500, 50, 6, 100, {5, 1}},
                    PageCase{"ShortPageMovesASummaryLine", 500, 51, 9, 100, {4, 4, 1}},
                    PageCase{"OneLineAPage", 100, 50, 7, 100, {1, 1, 1, 1, 1, 1, 1}}),
    [](const testing::TestParamInfo<PageCase>& row) { return row.param.name; });

struct TooSmallCase {
    const char* name;
    int pageHeight;
    int lineHeight;
};

class PageTooSmall : public testing::TestWithParam<TooSmallCase> {};

TEST_P(PageTooSmall, AbortsWithoutDrawing) {
    const TooSmallCase& c = GetParam();
    RecordingCanvas canvas(c.pageHeight, c.lineHeight);
    try {
        report::layOutReport(canvas, reportOf(6));
        FAIL() << "printed on a page too small";
    } catch (const report::PrintError& error) {
        EXPECT_STREQ(error.what(),
                     "The printable area of the page is too small for one line of the report");
    }
    EXPECT_EQ(canvas.log, (Lines{"begin", "font Courier New 18", "abort"}));
}

// A line of 51 below the margin of 50 ends at 101 on a page of 100, one pixel too far; PageBreaks
// prints the same page with a line of 50. The height of 89 is refused although a line of 10 would
// end at 60.
INSTANTIATE_TEST_SUITE_P(Cases, PageTooSmall,
                         testing::Values(TooSmallCase{"BelowOneStep", 89, 10},
                                         TooSmallCase{"LineTallerThanBelowTheMargin", 100, 51},
                                         TooSmallCase{"NoPrintableArea", 0, 24}),
                         [](const testing::TestParamInfo<TooSmallCase>& row) {
                             return row.param.name;
                         });

} // namespace
