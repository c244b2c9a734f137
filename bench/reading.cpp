// SPDX-License-Identifier: GPL-3.0-or-later
// The companion's reading on a school's year of reports: `generate FOLDER COUNT` writes COUNT
// reports made by the drill's own handlers, a child's each in a folder of its own; `read FOLDER`
// reads them into the class table and the class grids and prints the time and the memory;
// `read FOLDER EXPORT` writes the export too (.xlsx or .csv) and prints its time.
#include "bench/worked_answer.h"
#include "reading/class_table.h"
#include "reading/export.h"
#include "reading/fact_grids.h"
#include "tests/support/drill_report.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace {

constexpr int sessionsPerChild = 20;

int generate(const std::string& folder, int count) {
    for (int i = 0; i < count; ++i) {
        const int child = i / sessionsPerChild;
        const int session = i % sessionsPerChild;
        support::DrillReport drill(
            static_cast<std::uint32_t>(i + 1),
            [](const drill::Drill& model) { return std::to_string(bench::workedAnswer(model)); });
        drill.start();
        // 30 to 69 questions, a fifth of them wrong, one time-out, one pause.
        const int questions = 30 + i % 40;
        for (int q = 0; q < questions; ++q) {
            if (q == 7) {
                drill.timeOut();
            } else if (q == 11) {
                drill.pause();
                drill.start();
            } else if ((q + i) % 5 == 0) {
                drill.answerWrong();
            } else {
                drill.answerRight();
            }
        }
        // Names of letters only: digits in a name are no part of the child's.
        std::string name = "Uczen_";
        for (int rest = child; rest > 0 || name.size() == 6; rest /= 26) {
            name += static_cast<char>('a' + rest % 26);
        }
        const auto dir = std::filesystem::path(folder) / name;
        std::filesystem::create_directories(dir);
        char date[16];
        std::snprintf(date, sizeof date, "2026-%02d-%02d", 1 + session / 4, 1 + session % 4 * 7);
        std::ofstream(dir / (name + "_" + date + ".txt"), std::ios::binary) << drill.windows1250();
    }
    return 0;
}

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

long peakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int read(const std::string& folder, const std::string& exportPath) {
    const long before = peakKiB();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    const reading::Reading reading = reading::readPaths({folder});
    const auto read = std::chrono::steady_clock::now();
    const long afterReading = peakKiB();
    const reading::ClassTable table = reading::classTable(reading);
    const auto tabled = std::chrono::steady_clock::now();
    const reading::FactGrids grids = reading::factGrids(reading, std::nullopt);
    const auto gridded = std::chrono::steady_clock::now();
    const double cpu = cpuSeconds() - cpuStart;
    std::uintmax_t bytes = 0;
    std::size_t lines = 0;
    for (const auto& file : reading.files) {
        bytes += std::filesystem::file_size(file.path);
        lines += file.questions.size();
    }
    const auto ms = [](auto a, auto b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    std::printf("files %zu (skipped %zu), children %zu, counted lines %zu, bytes %ju\n",
                reading.files.size(), reading.skipped(), table.rows.size(), lines, bytes);
    std::printf("read %.0f ms, table %.0f ms, grids %.0f ms, all %.0f ms wall, %.0f ms CPU\n",
                ms(start, read), ms(read, tabled), ms(tabled, gridded), ms(start, gridded),
                cpu * 1000);
    const auto perLine = [lines](long kib) {
        return static_cast<double>(kib) * 1024.0 / static_cast<double>(lines);
    };
    std::printf("peak memory %ld KiB before reading, %ld KiB read (%.1f bytes a counted line), "
                "%ld KiB with the table and the grids (%.1f bytes a line); the files hold %.1f "
                "bytes a counted line\n",
                before, afterReading, perLine(afterReading - before), peakKiB(),
                perLine(peakKiB() - before),
                static_cast<double>(bytes) / static_cast<double>(lines));
    if (!exportPath.empty()) {
        const auto exportStart = std::chrono::steady_clock::now();
        if (exportPath.ends_with(".xlsx")) {
            reading::exportXlsx(exportPath, reading);
        } else {
            reading::exportCsv(exportPath, reading);
        }
        std::printf("export %.0f ms, %ju bytes, peak memory %ld KiB\n",
                    ms(exportStart, std::chrono::steady_clock::now()),
                    std::filesystem::file_size(exportPath), peakKiB());
    }
    return grids.multiplication.total.asked > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "generate" && argc == 4) {
        return generate(argv[2], std::atoi(argv[3]));
    }
    if (mode == "read" && (argc == 3 || argc == 4)) {
        return read(argv[2], argc == 4 ? argv[3] : "");
    }
    std::fprintf(stderr, "usage: bench_reading generate FOLDER COUNT | read FOLDER [EXPORT]\n");
    return 2;
}
