// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>

namespace files {

// While it lives, a write to a pipe without a reader (SIGPIPE) or beyond the file-size limit
// (SIGXFSZ) only fails with its error instead of ending the program. The signals are held for
// the calling thread alone, which is the thread they are raised in, and any that were raised are
// discarded before the previous mask is restored; a signal the caller already held is left
// alone.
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
