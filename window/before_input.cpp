// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/before_input.h"

#include "window/controls/user_input.h"

#include <QApplication>
#include <QInputEvent>

namespace window {

namespace {

std::chrono::milliseconds steadyNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

} // namespace

// In 32 bits, as the window systems count, wrapping every 49.7 days.
std::chrono::milliseconds InputAge::of(QInputDevice::DeviceType device, std::uint64_t timestamp,
                                       std::chrono::milliseconds now) {
    if (timestamp == 0) {
        return {};
    }
    const auto observed =
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.count()) - timestamp);
    const auto [origin, first] = origins_.try_emplace(device, observed);
    const auto waited = static_cast<std::int32_t>(observed - origin->second);
    if (first || waited <= 0) {
        origin->second = observed;
        return {};
    }
    return std::chrono::milliseconds(waited);
}

// Application filters run newest first.
BeforeInput::BeforeInput(Action action) : action_(std::move(action)) {
    qApp->installEventFilter(this);
}

BeforeInput::~BeforeInput() {
    qApp->removeEventFilter(this);
}

// Events a handler sends itself (a close() after a box) are not spontaneous: the handler is
// still running, and nothing may come between its steps.
bool BeforeInput::eventFilter(QObject*, QEvent* event) {
    if (!event->spontaneous() || !isUserInput(event->type())) {
        return false;
    }
    if (event->isInputEvent()) {
        const auto* input = static_cast<const QInputEvent*>(event);
        action_(age_.of(input->deviceType(), input->timestamp(), steadyNow()));
    } else {
        action_({});
    }
    return false;
}

} // namespace window
