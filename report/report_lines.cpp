#include "report/report_lines.h"

#include "report/score.h"

namespace report {

namespace {

int32_t wrappingDifference(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

} // namespace

std::vector<std::string> reportLines(int32_t pyt, int32_t odpok,
                                     const std::vector<std::string>& historyLines,
                                     std::string_view decimalSeparator) {
    std::vector<std::string> lines;
    lines.reserve(5 + historyLines.size());
    lines.push_back("Liczba pytań: " + std::to_string(pyt));
    lines.push_back("Liczba prawidłowych odpowiedzi: " + std::to_string(odpok));
    lines.push_back("Liczba błędnych odpowiedzi: " +
                    std::to_string(wrappingDifference(pyt, odpok)));
    lines.push_back("Wynik: " + scoreText(pyt, odpok, decimalSeparator));
    lines.push_back(std::string(51, '-'));
    lines.insert(lines.end(), historyLines.begin(), historyLines.end());
    return lines;
}

} // namespace report
