// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/input/before_input.h"

#include "window/input/user_input.h"

#include <QApplication>
#include <QInputEvent>
#include <algorithm>

namespace window {

namespace {

using std::chrono::milliseconds;

milliseconds steadyNow() {
    return std::chrono::duration_cast<milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

// A local X server stamps its events by the monotonic clock; a remote one by another
// machine's, and the other window systems by clocks of their choosing.
bool stampsAreMonotonic() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return false;
    }
    const QByteArray display = qgetenv("DISPLAY");
    return display.startsWith(':') || display.startsWith("unix:");
}

InputAge::Device deviceOf(const QInputEvent& event) {
    const QInputDevice* device = event.device();
    return {event.deviceType(), device ? device->systemId() : 0};
}

bool sane(std::int32_t age) {
    return age >= 0 && age <= InputAge::maxAge.count();
}

} // namespace

// In 32 bits, as the window systems count, wrapping every 49.7 days.
milliseconds InputAge::of(Device device, std::uint64_t timestamp, milliseconds now) {
    if (timestamp == 0) {
        return {};
    }
    const auto observed =
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.count()) - timestamp);
    if (monotonic_) {
        const auto age = static_cast<std::int32_t>(observed);
        return milliseconds(sane(age) ? age : 0);
    }
    // The first event of a device is taken as handled as soon as it was made.
    const auto [found, first] = origins_.try_emplace(device, Origin{observed, std::nullopt});
    Origin& origin = found->second;
    if (first) {
        return {};
    }
    const auto age = static_cast<std::int32_t>(observed - origin.learnt);
    if (sane(age)) {
        origin.candidate.reset();
        return milliseconds(age);
    }
    // Two events in a row beside the origin, near each other: it moved (or the first event had
    // waited). The quicker of the two is the new origin.
    const auto fromCandidate =
        origin.candidate ? static_cast<std::int32_t>(observed - *origin.candidate) : 0;
    if (origin.candidate && timestamp == origin.candidateStamp) {
        return {};
    }
    if (origin.candidate && fromCandidate >= -maxAge.count() && fromCandidate <= maxAge.count()) {
        origin.learnt = fromCandidate < 0 ? observed : *origin.candidate;
        origin.candidate.reset();
        return milliseconds(static_cast<std::int32_t>(observed - origin.learnt));
    }
    origin.candidate = observed;
    origin.candidateStamp = timestamp;
    return {};
}

// Application filters run newest first.
BeforeInput::BeforeInput(Action action) : action_(std::move(action)), age_(stampsAreMonotonic()) {
    qApp->installEventFilter(this);
}

BeforeInput::~BeforeInput() {
    qApp->removeEventFilter(this);
}

void BeforeInput::forgetExpired(milliseconds now) {
    while (!inFlight_.empty() && now - inFlight_.front().made > inFlightLimit) {
        inFlight_.pop_front();
    }
}

std::optional<milliseconds> BeforeInput::oldestInFlight() {
    forgetExpired(steadyNow());
    if (inFlight_.empty()) {
        return std::nullopt;
    }
    return inFlight_.front().made;
}

// Each key is offered first to the window, then forwarded to the focused control (and on to its
// parents). Events a handler sends itself (a close() after a box) are not spontaneous: the
// handler is still running, and nothing may come between its steps.
bool BeforeInput::eventFilter(QObject* watched, QEvent* event) {
    if (!isUserInput(event->type())) {
        return false;
    }
    const milliseconds now = steadyNow();
    const bool atWindow = watched->isWindowType();
    if (event->type() == QEvent::KeyPress) {
        if (atWindow) {
            keyArriving_ = true;
        } else if (std::exchange(keyArriving_, false)) {
            // The key reaches a control: it is in flight no more. A key the shortcuts or a
            // listener took never comes, and one that did not come before it never will.
            const int key = static_cast<const QKeyEvent*>(event)->key();
            const auto arrived = std::find_if(inFlight_.begin(), inFlight_.end(),
                                              [key](const KeyInFlight& k) { return k.key == key; });
            if (arrived != inFlight_.end()) {
                const milliseconds made = arrived->made;
                inFlight_.erase(inFlight_.begin(), arrived + 1);
                if (!event->spontaneous()) {
                    action_(std::max(now - made, milliseconds{}));
                    return false;
                }
            }
        }
    }
    if (!event->spontaneous()) {
        return false;
    }
    if (!event->isInputEvent()) {
        action_({});
        return false;
    }
    const auto& input = static_cast<const QInputEvent&>(*event);
    const milliseconds madeAgo = age_.of(deviceOf(input), input.timestamp(), now);
    if (event->type() == QEvent::ShortcutOverride && atWindow) {
        inFlight_.push_back({static_cast<const QKeyEvent&>(input).key(), now - madeAgo});
    }
    action_(madeAgo);
    return false;
}

} // namespace window
