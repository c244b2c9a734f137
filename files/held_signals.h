// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>

namespace files {

// While it lives, a write to a pipe without a reader (SIGPIPE) or beyond the file-size limit
// (SIGXFSZ) only fails with its error instead of ending the program. These signals are raised in
// the thread that wrote, so holding them there is enough; any that were raised are discarded.
// A library cannot change what the process does with them; a program that writes elsewhere too
// (Qt's messages to a log file) ignores them itself. A request to end the program (SIGTERM and
// the like) is not held here: a signal sent to the process goes to any thread that does not
// block it, so only the program can keep it from ending a save: it blocks those in every thread
// before any starts, and acts on them once the save is done.
class HeldSignals {
  public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

  private:
    sigset_t held_{};
    sigset_t previous_{};
};

} // namespace files
