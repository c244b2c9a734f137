// Figures measured inside one process: saving and printing the report of a long history.
#include "drill/drill.h"
#include "report/report_lines.h"
#include "report/save.h"
#include "window/printing.h"

#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

// The median of five runs of the action, in milliseconds.
double medianMs(const std::function<void()>& action) {
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        action();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[2];
}

std::vector<std::string> longHistory(std::size_t lines) {
    std::vector<std::string> history;
    history.reserve(lines);
    for (std::size_t i = 0; i < lines; ++i)
        history.push_back(drill::historyLine(std::to_string(i % 99 + 1), '+', "1",
                                             std::to_string(i % 99 + 2),
                                             i % 3 ? "(OK)" : "(BŁĄD!!!)"));
    return history;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const auto folder = std::filesystem::temp_directory_path() / "tarvelio-bench";
    std::filesystem::create_directories(folder);
    const auto lines = report::reportLines(100000, 66667, longHistory(100000));

    const double save = medianMs([&] { report::save((folder / "report.txt").string(), lines); });
    std::printf("%-34s %.1f ms  (target <= 100 ms)\n", "save a 100 000-line report", save);
    const double print =
        medianMs([&] { window::printToPdf(lines, (folder / "report.pdf").string()); });
    std::printf("%-34s %.1f ms\n", "print it to a PDF file", print);
    std::filesystem::remove_all(folder);
    return 0;
}
