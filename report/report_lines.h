// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The results report, free of any window toolkit: its lines (here), their text file (report_file.h)
// and their print layout on an abstract canvas (print_layout.h). The window gathers the drill's
// counters and the shown history lines and hands them in; everything is UTF-8.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// The four summary lines and the rule, then the history lines unchanged.
std::vector<std::string> reportLines(int32_t pyt, int32_t odpok,
                                     const std::vector<std::string>& historyLines,
                                     std::string_view decimalSeparator = ".");

} // namespace report
