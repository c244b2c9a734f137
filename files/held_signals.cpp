// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/held_signals.h"

#include <array>
#include <cerrno>
#include <pthread.h>

namespace files {

namespace {

// Blocks chosen signals in the calling thread for an object's lifetime, then restores the former
// mask. Write signals left pending are discarded first, while termination signals stay pending and
// take effect once unblocked.
constexpr std::array writeSignals{SIGPIPE, SIGXFSZ};
constexpr std::array terminationSignals{SIGTERM, SIGHUP, SIGINT, SIGQUIT};

} // namespace

SignalHold::SignalHold(std::span<const int> chosen) {
    pthread_sigmask(SIG_SETMASK, nullptr, &previous_);
    sigemptyset(&held_);
    for (const int signal : chosen) {
        // A signal the caller had already blocked is left out of held_, so it is not discarded at
        // the end.
        if (sigismember(&previous_, signal) == 0) {
            sigaddset(&held_, signal);
        }
    }
    pthread_sigmask(SIG_BLOCK, &held_, nullptr);
}

// A signal sent to the process while it was held is delivered here, to this thread or another.
SignalHold::~SignalHold() {
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

HeldSignals::HeldSignals() : SignalHold(writeSignals) {}

// Runs before the base destructor, so a pending signal is consumed while still blocked; the zero
// timeout keeps sigtimedwait from waiting.
HeldSignals::~HeldSignals() {
    sigset_t pending;
    sigpending(&pending);
    for (const int signal : writeSignals) {
        if (holds(signal) && sigismember(&pending, signal) == 1) {
            sigset_t one;
            sigemptyset(&one);
            sigaddset(&one, signal);
            const timespec now{};
            while (sigtimedwait(&one, nullptr, &now) < 0 && errno == EINTR) {
            }
        }
    }
}

DeferredTermination::DeferredTermination() : SignalHold(terminationSignals) {}

} // namespace files
