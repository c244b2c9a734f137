// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/countdown.h"

#include "drill/drill.h"
#include "drill/form/convert.h"
#include "window/controls/time_bar.h"

#include <algorithm>

namespace window {

namespace {

// Even with nothing changing on screen the window wakes once a second.
constexpr std::int32_t maxTicksBetweenWakes = 100;

std::chrono::nanoseconds steadyNow() {
    return std::chrono::steady_clock::now().time_since_epoch();
}

} // namespace

Countdown::Countdown(drill::Drill& model, const TimeBar& bar, Guard guard)
    : model_(model), bar_(bar), guard_(std::move(guard)), clock_(steadyNow),
      interval_(std::chrono::milliseconds(model.Timer.interval())), pendingInput_(*bar.window()) {
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    connect(&wake_, &QTimer::timeout, this, [this] { wake(); });
    timerListening_ = model_.Timer.listen([this](drill::Change change) {
        if (change == drill::Change::Enabled) {
            followTimer();
        }
    });
    followTimer();
}

void Countdown::setClock(Clock clock) {
    clock_ = std::move(clock);
}

void Countdown::setInputInFlight(InFlight inFlight) {
    inFlight_ = std::move(inFlight);
}

// An event loop takes a due timer before the input waiting beside it, so a thread held up across
// the deadline would judge the question before the keys typed for it. Timers wait meanwhile.
void Countdown::wake() {
    if (running_ && !delivering_ && endsQuestionWithin(ticksDueBy(clock_()) - delivered_)) {
        pendingInput_.deliver();
    }
    catchUp();
}

bool Countdown::endsQuestionWithin(std::int64_t ticks) const {
    std::int32_t tik = model_.tik;
    for (std::int64_t tick = 0; tick < std::min<std::int64_t>(ticks, maxTicksBetweenWakes);
         ++tick) {
        const drill::CountdownTick next = drill::countdownTick(tik, model_.limitTicks());
        if (next.timeUp) {
            return true;
        }
        tik = next.tik;
    }
    return false;
}

// The next tick would end the question, and input made before it is still on its way.
bool Countdown::heldForInput() const {
    if (!inFlight_ || !drill::countdownTick(model_.tik, model_.limitTicks()).timeUp) {
        return false;
    }
    const std::optional<std::chrono::nanoseconds> made = inFlight_();
    return made && *made < start_ + (delivered_ + 1) * interval_;
}

// Enabling starts a fresh interval from that moment, also when a time-out poses the next
// question: its countdown runs from when it is posed, whatever the time-out's tick was late by.
// The handler that enables the Timer goes on to set up the question, so the first wake-up,
// which looks at what is shown, comes right after it.
void Countdown::followTimer() {
    running_ = model_.Timer.enabled();
    if (!running_) {
        wake_.stop();
        return;
    }
    start_ = clock_();
    stalled_ = {};
    delivered_ = 0;
    if (!delivering_) {
        schedule(start_);
    }
}

std::int64_t Countdown::ticksDueBy(std::chrono::nanoseconds time) const {
    return (time - start_) / interval_;
}

void Countdown::catchUp(std::chrono::nanoseconds madeAgo) {
    if (delivering_ || !running_) {
        return;
    }
    const auto now = clock_();
    // Stalled since the wake-up that did not come: the countdown goes on from where the screen
    // stood, the tick then due one interval from now, so that input waiting from the stall is
    // handled first, as a timer's message comes only when no other is waiting.
    if (now - wakeAt_ > stallTolerance) {
        stalled_ += now - wakeAt_ + interval_;
        start_ += now - wakeAt_ + interval_;
    }
    // Fixed at the start: a box that a tick's handler shows holds the countdown, and the ticks
    // due behind it are the next wake-up's, which finds it stalled.
    const auto until = now - std::max(madeAgo, std::chrono::nanoseconds{});
    delivering_ = true;
    bool held = false;
    // A time-out stops the countdown and the next question starts a fresh one, due from now.
    while (running_ && delivered_ < ticksDueBy(until) && !(held = heldForInput())) {
        ++delivered_;
        guard_([this] { model_.TimerTimer(); });
    }
    delivering_ = false;
    if (held) {
        // Looked at again each tick until the input comes or is given up.
        schedule(now + interval_);
    } else if (running_) {
        schedule(start_ + (delivered_ + ticksToNextChange()) * interval_);
    }
}

// The ticks until the first one that changes what the countdown shows.
std::int32_t Countdown::ticksToNextChange() const {
    const std::int32_t limit = model_.limitTicks();
    const std::int32_t max = model_.czas.max();
    const int shownFill = bar_.filledWidth();
    const std::string& shownSeconds = model_.ECzas.text();
    std::int32_t tik = model_.tik;
    for (std::int32_t ticks = 1; ticks < maxTicksBetweenWakes; ++ticks) {
        const drill::CountdownTick next = drill::countdownTick(tik, limit);
        if (next.timeUp || bar_.filledWidth(next.position, max) != shownFill ||
            drill::IntToStr(next.seconds) != shownSeconds) {
            return ticks;
        }
        tik = next.tik;
    }
    return maxTicksBetweenWakes;
}

void Countdown::schedule(std::chrono::nanoseconds at) {
    wakeAt_ = at;
    // Rounded up: a wake-up before the tick is due would find nothing to deliver.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(at - clock_());
    wake_.start(static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0)));
}

std::optional<std::chrono::nanoseconds> Countdown::nextWake() const {
    if (!running_) {
        return std::nullopt;
    }
    return wakeAt_;
}

void Countdown::stop() {
    running_ = false;
    wake_.stop();
}

} // namespace window
