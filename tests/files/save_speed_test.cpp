// SPDX-License-Identifier: GPL-3.0-or-later
// A save timed on the real clock: label timing. Run in a folder of memory (TMPDIR), so that
// what is timed is the save's own work, not another program's writes queued at the disk.
#include "tests/files/save_fixture.h"

#include <chrono>

namespace {

using namespace save_test;

TEST_F(SaveTest, SavesAHundredThousandLinesQuickly) {
    const Lines history(100'000, "12 + 34 = 46 (OK) ąę");
    const Lines lines = report::reportLines(100'000, 100'000, history);
    const auto start = std::chrono::steady_clock::now();
    report::save(dir_ / "report.txt", lines);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(elapsed, std::chrono::milliseconds(100));
    EXPECT_EQ(fs::file_size(dir_ / "report.txt"), contentsOf(dir_ / "report.txt").size());
}

} // namespace
