// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The companion's command line, without a window: `tarvelio-wyniki [--table] [--export FILE]
// [FOLDER|FILE...]`. Options are English, messages Polish.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace companion {

struct CommandLineOutcome {
    // The program ends with this status: 0 when every file was read, 1 when some were skipped,
    // 2 for a usage error or nothing readable. None: the window is to open on windowPaths.
    std::optional<int> exitStatus;
    std::vector<std::string> windowPaths;
};

// Runs what the arguments (those after the program's name) ask that needs no window: the table
// on out, an export, help; one message per skipped file and every error on err.
CommandLineOutcome runCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                                  std::ostream& err);

} // namespace companion
