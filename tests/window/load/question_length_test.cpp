// SPDX-License-Identifier: GPL-3.0-or-later
// A 20 s question on the real clock lasts 20 s while every core is busy and the window's own
// thread is held up again and again: late wake-ups deliver the ticks they missed.
#include "tests/window/form_fixture.h"

#include <atomic>
#include <chrono>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Spins on every core until destroyed.
class BusyCores {
  public:
    BusyCores() {
        for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
            threads_.emplace_back([this] {
                // Below the window's priority, as a desktop's background work is: the question
                // must not stretch, but no program can wake on time where the kernel runs
                // other threads before it.
                setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
                while (!stop_)
                    ;
            });
        }
    }
    ~BusyCores() {
        stop_ = true;
        for (auto& thread : threads_) {
            thread.join();
        }
    }

  private:
    std::atomic<bool> stop_ = false;
    std::vector<std::thread> threads_;
};

TEST_F(FormTest, A20SecondQuestionLasts20SecondsOnABusyMachine) {
    // From the countdown's start to the tick that stops it: what the rule times, without the
    // judging that follows (which a sanitized build on a loaded machine makes slow).
    Clock::time_point posed, judged;
    std::chrono::nanoseconds stalled{};
    const auto listening = form.model.Timer.listen([&](drill::Change) {
        const bool enabled = form.model.Timer.enabled();
        if (enabled && posed == Clock::time_point{}) {
            posed = Clock::now();
        } else if (!enabled && posed != Clock::time_point{} && judged == Clock::time_point{}) {
            judged = Clock::now();
            stalled = form.countdown().stalled();
        }
    });
    // The window's thread is busy for 4 ms of every 15 ms, which would drop ticks of a timer
    // that fires every 10 ms.
    QTimer holdUp;
    QObject::connect(&holdUp, &QTimer::timeout, &holdUp, [] {
        const auto until = Clock::now() + std::chrono::milliseconds(4);
        while (Clock::now() < until)
            ;
    });
    holdUp.start(15);
    BusyCores busy;

    click("BStart");
    ASSERT_TRUE(waitUntil([&] { return form.model.Memo1.paragraphCount() > 0; }, 30000));
    // Never early; late by at most what a wake-up may be late and still be caught up, and one
    // tick. A window stalled for longer (a machine busier than the test makes it) lengthens the
    // question by the stall, as the countdown itself counted it.
    const auto length = judged - posed - stalled;
    EXPECT_GE(length, std::chrono::seconds(20));
    EXPECT_LE(length, std::chrono::seconds(20) + window::Countdown::stallTolerance +
                          std::chrono::milliseconds(form.model.Timer.interval()));
    EXPECT_TRUE(lastHistoryLine().ends_with(drill::verdictWrong)) << lastHistoryLine();
}

} // namespace
