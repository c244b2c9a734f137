// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>

namespace window {

// How long one call to the print server may wait for it, and the user's wish to stop waiting.
struct PrintLimit {
    // Long enough for a busy server to answer, short enough that a child is not kept waiting.
    static constexpr std::chrono::milliseconds perCall{5000};
    // A job given up is cancelled in passing: the server may be the reason it was given up.
    static constexpr std::chrono::milliseconds cancel{1000};
    // How long a sent job is followed until the printer has it; a printer that has not taken it
    // by then is taken for one that will not.
    static constexpr std::chrono::milliseconds followJob{15000};

    std::chrono::milliseconds wait = perCall;
    const std::atomic<bool>* cancelled = nullptr;
};

} // namespace window
