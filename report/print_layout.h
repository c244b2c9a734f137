// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/error.h"
#include "report/canvas.h"

#include <string>
#include <vector>

namespace report {

// A page that cannot hold a single line of the report.
class PrintError : public drill::Error {
  public:
    using drill::Error::Error;
};

// Lays the report lines out as one document: "Courier New" 18 points, each line at x 50, each
// page's first line at y 50, a step near 90 pixels yet never less than the font's line height.
// A page takes one line fewer than the step fits, but the summary, the rule and the first history
// line are never moved to a new page for that count. A line that would not lie whole inside the
// printable area starts a new page, whichever it is, and no page is left empty. On a page too small
// for one line the document is aborted, nothing is drawn and PrintError is thrown.
void layOutReport(Canvas& canvas, const std::vector<std::string>& lines);

} // namespace report
