// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reading/class_table.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace reading {

struct WrongAnswer {
    std::string answer; // as written, empty for no answer
    std::int64_t times = 0;
};

struct FactCell {
    Fact fact;
    Tally tally;
    // The most given first.
    std::vector<WrongAnswer> wrongAnswers;
    // For a class: how many children were asked the fact, and how many missed it at least once.
    int childrenAsked = 0;
    int childrenMissed = 0;
};

// Multiplication by the factors, division by divisor (row) and quotient (column), 1 to 9.
struct TimesGrid {
    Operation operation = Operation::Multiplication;
    static constexpr std::size_t rowCount = 9;
    static constexpr std::size_t columnCount = 9;
    std::array<std::array<FactCell, columnCount>, rowCount> cells; // [row - 1][column - 1]
    std::array<Tally, rowCount> rowTotals;
    std::array<Tally, columnCount> columnTotals;
    Tally total;
};

// A group of sums or differences as a teacher speaks of them, a row and a column of a grid.
struct FactGroup {
    Tally tally;
    int childrenMissed = 0;
    // The facts asked in the group, in order.
    std::vector<FactCell> facts;
};

// Addition by the sum's ten (rows "do 10", "11–20" … "91–100"), subtraction by the minuend's;
// the columns without and with crossing a ten.
struct TensGrid {
    Operation operation = Operation::Addition;
    static constexpr std::size_t rowCount = 10;
    static constexpr std::size_t columnCount = 2;
    std::array<std::string, rowCount> rowNames;
    std::array<std::string, columnCount> columnNames;
    std::array<std::array<FactGroup, columnCount>, rowCount> groups;
    std::array<Tally, rowCount> rowTotals;
    std::array<Tally, columnCount> columnTotals;
    Tally total;
};

struct FactGrids {
    TensGrid addition;
    TensGrid subtraction;
    TimesGrid multiplication;
    TimesGrid division;
};

// Whether the sum or the difference crosses a ten: 6 + 5 does, 8 + 2 and 17 + 13 reach one.
bool crossesTen(const Fact& fact);

// The grids of one child (by childKey) or, with none, of the class.
FactGrids factGrids(const Reading& reading, const std::optional<std::string>& childKey);

// A cell in words, for a screen reader: "7 razy 8: 1 dobrze z 5".
std::string cellWords(const FactCell& cell);

} // namespace reading
