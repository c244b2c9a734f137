// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reading/report_file.h"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace reading {

// A spreadsheet's cells as the exports write them, so that the workbook and the CSV hold one
// table alike: text, a whole number, a share (0.667 shown as 66,7%), a difference of points, a
// date.
struct Share {
    double value = 0;
};
struct Points {
    double value = 0;
};
using Cell = std::variant<std::monostate, std::string, std::int64_t, Share, Points, Date>;
using Row = std::vector<Cell>;

struct Sheet {
    std::string name;
    std::vector<Row> rows;
};

// The class table, a row per child under a heading.
Sheet classSheet(const Reading& reading);
// The four grids of the class, each a grid of "dobrze/pytano" and a row per fact below it.
std::vector<Sheet> gridSheets(const Reading& reading);
// Every counted line of every file, given a row at a time under its heading: a school's lines
// are never all held as cells at once.
inline constexpr const char* linesSheetName = "Wiersze";
Row linesHeading();
void forEachLine(const Reading& reading, const std::function<void(const Row&)>& each);

} // namespace reading
