// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report_lines.h"

#include "drill/int32.h"
#include "report/score.h"

namespace report {

// Builds the report in one pass: four summary lines worked out from the two counters, a rule of 51
// hyphens, then the caller's history lines copied behind them in their order.
std::vector<std::string> reportLines(int32_t pyt, int32_t odpok,
                                     const std::vector<std::string>& historyLines,
                                     std::string_view decimalSeparator) {
    std::vector<std::string> lines;
    // The 5 counts the fixed lines pushed below, so 2 history lines reserve 7.
    lines.reserve(5 + historyLines.size());
    lines.push_back("Liczba pytań: " + std::to_string(pyt));
    lines.push_back("Liczba prawidłowych odpowiedzi: " + std::to_string(odpok));
    lines.push_back("Liczba błędnych odpowiedzi: " + std::to_string(drill::int32::sub(pyt, odpok)));
    lines.push_back("Wynik: " + scoreText(pyt, odpok, decimalSeparator));
    lines.push_back(std::string(51, '-'));
    lines.insert(lines.end(), historyLines.begin(), historyLines.end());
    return lines;
}

} // namespace report
