// SPDX-License-Identifier: GPL-3.0-or-later
// Prints how many pages the program's print layout gives the report of a drill with as many
// history lines as asked, on a page and with lines of the given heights in device pixels.
#include "report/print_layout.h"
#include "report/report_lines.h"
#include "tests/support/recording_canvas.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A whole number from 0 to INT_MAX, or -1.
int count(const char* text) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && value >= 0 && value <= INT_MAX
               ? static_cast<int>(value)
               : -1;
}

} // namespace

int main(int argc, char* argv[]) {
    const int history = argc == 4 ? count(argv[1]) : -1;
    const int pageHeight = argc == 4 ? count(argv[2]) : -1;
    const int lineHeight = argc == 4 ? count(argv[3]) : -1;
    if (history < 0 || pageHeight < 0 || lineHeight < 0) {
        std::fprintf(stderr, "usage: %s HISTORY-LINES PAGE-HEIGHT LINE-HEIGHT\n", argv[0]);
        return 2;
    }
    const auto lines = report::reportLines(
        history, history,
        std::vector<std::string>(static_cast<std::size_t>(history), "12 + 34 = 46 (OK)"));
    support::RecordingCanvas canvas(pageHeight, lineHeight);
    try {
        report::layOutReport(canvas, lines);
    } catch (const report::PrintError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::printf("%d\n", canvas.pages);
    return 0;
}
