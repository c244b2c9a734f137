// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/error_guard.h"

#include "window/background_save.h"
#include "window/message_boxes.h"

#include <exception>
#include <vector>

namespace window {

// Runs a handler and turns a standard exception it throws into an error box.
QString withFullStop(const QString& message) {
    if (message.isEmpty() || message.back() <= QLatin1Char('.')) {
        return message;
    }
    return message + '.';
}

namespace {

// One window on one thread: the handlers running, nested in each other's boxes, and what waits
// for them to finish.
int handlersRunning = 0;
std::vector<std::function<void()>> afterThem;

void runWaitingActions() {
    auto actions = std::move(afterThem);
    afterThem.clear();
    for (const auto& action : actions) {
        action();
    }
}

// The handler is running until its error box, if any, is dismissed.
class Running {
  public:
    Running() { ++handlersRunning; }
    ~Running() {
        if (--handlersRunning == 0) {
            runWaitingActions();
        }
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

} // namespace

void ErrorGuard::operator()(const std::function<void()>& handler) const {
    // While a file is saved the user's input is dropped, and so is a press that comes another
    // way, as a screen reader's action does.
    if (saving()) {
        return;
    }
    const Running running;
    QString message;
    try {
        handler();
        return;
    } catch (const std::exception& error) {
        // The drill's errors and the files' (files::FileError) alike: neither knows the other.
        message = QString::fromUtf8(error.what());
    }
    showErrorBox(window_, withFullStop(message));
}

void ErrorGuard::afterHandlers(std::function<void()> action) {
    afterThem.push_back(std::move(action));
    if (handlersRunning == 0) {
        runWaitingActions();
    }
}

} // namespace window
