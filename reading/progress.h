// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "reading/class_table.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace reading {

// One session of a child: its date and what was right, in all and per operation.
struct ProgressPoint {
    std::size_t file = 0; // index into the reading's files
    Date date;
    Source dateFrom = Source::FileName;
    Tally all;
    std::array<Tally, operationCount> perOperation;
};

// The child's sessions, oldest first.
std::vector<ProgressPoint> progress(const Reading& reading, const std::string& childKey);

} // namespace reading
