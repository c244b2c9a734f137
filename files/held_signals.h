// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>
#include <span>

namespace files {

// Holds the signals for the calling thread while it lives; a signal the caller already held is
// left alone.
class SignalHold {
  public:
    SignalHold(const SignalHold&) = delete;
    SignalHold& operator=(const SignalHold&) = delete;

  protected:
    explicit SignalHold(std::span<const int> chosen);
    ~SignalHold();
    bool holds(int signal) const { return sigismember(&held_, signal) == 1; }

  private:
    sigset_t held_{};
    sigset_t previous_{};
};

// While it lives, a write to a pipe without a reader (SIGPIPE) or beyond the file-size limit
// (SIGXFSZ) only fails with its error instead of ending the program. These signals are raised in
// the thread that wrote, so holding them there is enough; any that were raised are discarded.
// A library cannot change what the process does with them; a program that writes elsewhere too
// (Qt's messages to a log file) ignores them itself.
class HeldSignals : SignalHold {
  public:
    HeldSignals();
    ~HeldSignals();
};

// While it lives, a request to end (SIGTERM, SIGHUP, SIGINT, SIGQUIT) waits, and takes effect as
// soon as it ends: a file being rewritten is never left half old, half new by one.
class DeferredTermination : SignalHold {
  public:
    DeferredTermination();
};

} // namespace files
