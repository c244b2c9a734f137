// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/print_layout.h"

#include <algorithm>
#include <cstddef>

namespace report {

namespace {

constexpr int left = 50;
constexpr int top = 50;
constexpr int nominalStep = 90;
// The summary and the rule. They and the first history line after them never start a page for
// the page's line count; only a line that would not fit the page does.
constexpr std::size_t summaryLines = 5;

} // namespace

void layOutReport(Canvas& canvas, const std::vector<std::string>& lines) {
    canvas.beginDocument();
    canvas.setFont("Courier New", 18);
    const int height = canvas.pageHeight();
    const int lineHeight = std::max(canvas.lineHeight(), 1); // a line takes a pixel row at least
    const int linesPerPage = height / nominalStep;
    if (linesPerPage < 1 || lineHeight > height - top) {
        canvas.abortDocument();
        throw PrintError("The printable area of the page is too small for one line of the report");
    }
    const int step = std::max(height / linesPerPage, lineHeight);
    // The count that fills a page when the font fits the step; the summary may exceed it.
    const int pageCapacity = std::max(linesPerPage - 1, 1);

    int onPage = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Wide enough for any sizes a canvas reports; a drawn line's y lies within the page.
        long long y = top + static_cast<long long>(onPage) * step;
        const bool pageFull = i > summaryLines && onPage >= pageCapacity;
        const bool outsidePage = y + lineHeight > height;
        if (pageFull || outsidePage) {
            canvas.newPage();
            onPage = 0;
            y = top;
        }
        canvas.drawText(left, static_cast<int>(y), lines[i]);
        ++onPage;
    }
    canvas.endDocument();
}

} // namespace report
