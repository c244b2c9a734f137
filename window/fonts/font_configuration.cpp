// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/fonts/font_configuration.h"

#include <chrono>
#include <fontconfig/fontconfig.h>
#include <future>
#include <sys/resource.h>
#include <unistd.h>

namespace window {

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// Holds the one pending read. The future is invalid before a read is started and again once its
// result has been taken, which is what the wait tests.
std::future<void>& reading() {
    static std::future<void> future;
    return future;
}

FontConfigurationTimes& times() {
    static FontConfigurationTimes measured;
    return measured;
}

} // namespace

void readFontConfigurationAhead() {
    reading() = std::async(std::launch::async, [] {
        // Background work: the window's thread wins wherever the two compete for a processor.
        const auto self = static_cast<id_t>(gettid());
        // On Linux this changes the calling thread alone; a higher nice value means less priority,
        // so 0 becomes 10.
        setpriority(PRIO_PROCESS, self, getpriority(PRIO_PROCESS, self) + 10);
        const auto start = Clock::now();
        FcInit();
        times().reading = Milliseconds(Clock::now() - start).count();
    });
}

void waitForFontConfiguration() {
    // Later calls end here too, so the waiting time measured first is kept.
    if (!reading().valid()) {
        return;
    }
    const auto start = Clock::now();
    // Besides waiting, get() makes the thread's write of the reading time visible here; before it,
    // that field may still be changing.
    reading().get();
    times().waited = Milliseconds(Clock::now() - start).count();
}

FontConfigurationTimes fontConfigurationTimes() {
    return times();
}

} // namespace window
