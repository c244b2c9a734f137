// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/held_signals.h"

#include <array>
#include <cerrno>
#include <pthread.h>

namespace files {

namespace {

constexpr std::array writeSignals{SIGPIPE, SIGXFSZ};

} // namespace

// A signal the caller already held is left alone.
HeldSignals::HeldSignals() {
    pthread_sigmask(SIG_SETMASK, nullptr, &previous_);
    sigemptyset(&held_);
    for (const int signal : writeSignals) {
        if (sigismember(&previous_, signal) == 0) {
            sigaddset(&held_, signal);
        }
    }
    pthread_sigmask(SIG_BLOCK, &held_, nullptr);
}

HeldSignals::~HeldSignals() {
    sigset_t pending;
    sigpending(&pending);
    for (const int signal : writeSignals) {
        if (sigismember(&held_, signal) == 1 && sigismember(&pending, signal) == 1) {
            sigset_t one;
            sigemptyset(&one);
            sigaddset(&one, signal);
            const timespec now{};
            while (sigtimedwait(&one, nullptr, &now) < 0 && errno == EINTR) {
            }
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

} // namespace files
