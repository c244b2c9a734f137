// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reading/report_file.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace reading {

struct Tally {
    std::int64_t asked = 0;
    std::int64_t right = 0;
    // right / asked in percent; none when nothing was asked.
    std::optional<double> percent() const;
};

// One fact as the drill asks it: 7 * 8, 56 : 8, 23 + 9.
struct Fact {
    Operation operation = Operation::Addition;
    std::int32_t first = 0;
    std::int32_t second = 0;
    friend auto operator<=>(const Fact&, const Fact&) = default;
};
// "7 × 8", "56 : 8", "23 + 9", "41 − 5".
std::string factText(const Fact& fact);

struct MissedFact {
    Fact fact;
    Tally tally;
};

struct ChildRow {
    std::string child;
    std::string childKey;
    int sessions = 0;
    Date lastDate;
    Source lastDateFrom = Source::FileName;
    Tally questions;
    // Scores in percent from the counted lines: the last session's, the mean of the sessions',
    // and the last less the one before it (none with a single session or an empty one).
    std::optional<double> lastScore;
    std::optional<double> averageScore;
    std::optional<double> change;
    std::array<Tally, operationCount> perOperation;
    // At most three, the most missed first; never a − a, which the keypad cannot answer.
    std::vector<MissedFact> mostMissed;
    // The files of the child's sessions, oldest first, as indexes into the reading's files.
    std::vector<std::size_t> files;
};

struct ClassTable {
    // By child, in Polish alphabetical order.
    std::vector<ChildRow> rows;
};

// Whether the file is a session of its child: read, and not the repeat of another file.
bool countsAsSession(const ReportFile& file);

// The child's sessions, oldest first, as indexes into the reading's files.
std::vector<std::size_t> sessionsOf(const Reading& reading, const std::string& childKey);

ClassTable classTable(const Reading& reading);

// The table as text for a terminal, a row per child under a heading, columns aligned.
std::string tableText(const ClassTable& table);

} // namespace reading
