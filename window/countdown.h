// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drill/form/listeners.h"
#include "window/input/pending_input.h"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace drill {
class Drill;
}

namespace window {

class TimeBar;

// Runs the drill's timer by a monotonic clock. While the drill's Timer is enabled, a tick falls
// due every Interval from the moment it was enabled; the window wakes only at the tick that
// changes something on screen (the bar's next pixel, the next second shown, the time-out) and
// then delivers every tick due, in order, each as one TimerTimer. Whoever is about to hand an
// event to a handler calls catchUp() first, with the time the event was made, so that every
// handler sees the state a tick every Interval would have left at that moment.
//
// A wake-up late by up to stallTolerance is a busy machine: its ticks are caught up and the
// question keeps its length. Later than that the window could not run at all (stopped,
// swapped out, held in a call), nothing it owed was on screen, and the ticks due meanwhile are
// never delivered: the question lasts longer by the stall, as a timer's ticks that are not
// delivered do not count.
//
// Input made before the time-out acts on the question it was made for. A wake-up that ends the
// question first lets the window system deliver the input it holds, and the time-out waits
// while a key made before it is still in flight (held by a screen reader's key listener).
class Countdown : public QObject {
  public:
    // Twice the longest wait a fully loaded Linux desktop gives a runnable thread of equal
    // priority (24 ms of CFS latency), and shorter than anything the eye sees as a jolt.
    static constexpr std::chrono::milliseconds stallTolerance{50};

    using Clock = std::function<std::chrono::nanoseconds()>;
    using Guard = std::function<void(const std::function<void()>&)>;
    // When the oldest input still on its way to the window was made, on the clock.
    using InFlight = std::function<std::optional<std::chrono::nanoseconds>()>;

    // Each tick runs through guard, which shows an error it raises.
    Countdown(drill::Drill& model, const TimeBar& bar, Guard guard);

    // Replaces the steady clock, for tests that set the time themselves.
    void setClock(Clock clock);
    void setInputInFlight(InFlight inFlight);
    // Delivers every tick due by the moment madeAgo before now, in order, then sets the next
    // wake-up. Does nothing while a tick is being delivered (an error box of a tick's handler
    // is up).
    void catchUp(std::chrono::nanoseconds madeAgo = {});
    // When the next wake-up falls, while the countdown runs.
    std::optional<std::chrono::nanoseconds> nextWake() const;
    // How much longer than its ticks the last question started has lasted, by stalls.
    std::chrono::nanoseconds stalled() const { return stalled_; }
    // No tick is delivered until the drill enables its Timer again.
    void stop();

  private:
    void wake();
    bool heldForInput() const;
    bool endsQuestionWithin(std::int64_t ticks) const;
    void followTimer();
    void schedule(std::chrono::nanoseconds at);
    std::int64_t ticksDueBy(std::chrono::nanoseconds time) const;
    std::int32_t ticksToNextChange() const;

    drill::Drill& model_;
    const TimeBar& bar_;
    Guard guard_;
    Clock clock_;
    InFlight inFlight_;
    std::chrono::nanoseconds interval_;
    QTimer wake_;
    PendingInput pendingInput_;
    bool running_ = false;
    bool delivering_ = false;
    std::chrono::nanoseconds start_{};
    std::chrono::nanoseconds stalled_{};
    std::int64_t delivered_ = 0;
    std::chrono::nanoseconds wakeAt_{};
    // Last: ended before the state its listener uses.
    drill::Connection timerListening_;
};

} // namespace window
