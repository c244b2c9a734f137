// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a report of as many history lines as asked to the path, as the program does; a failure
// prints the error box's message and exits 1. Used where a real process has to be killed,
// traced or limited while it saves. As the program does, it holds a request to end until the
// save is over, and then ends by it.
#include "files/file_error.h"
#include "report/report_file.h"
#include "report/report_lines.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PATH HISTORY-LINES\n", argv[0]);
        return 2;
    }
    const auto count = static_cast<std::size_t>(std::strtoul(argv[2], nullptr, 10));
    const auto lines = report::reportLines(static_cast<int>(count), static_cast<int>(count),
                                           std::vector<std::string>(count, "12 + 34 = 46 (OK)"));
    sigset_t termination;
    sigemptyset(&termination);
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
        sigaddset(&termination, signal);
    }
    sigprocmask(SIG_BLOCK, &termination, nullptr);
    int status = 0;
    try {
        report::save(argv[1], lines);
    } catch (const files::FileError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        status = 1;
    }
    sigprocmask(SIG_UNBLOCK, &termination, nullptr);
    return status;
}
