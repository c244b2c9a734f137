// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/signal_dispositions.h"

#include <csignal>

namespace window {

// The setting is process-wide, and programs started later inherit it through exec.
void ignoreWriteSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace window
