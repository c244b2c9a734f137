// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/error_guard.h"

#include "window/message_boxes.h"

#include <exception>

namespace window {

// Runs a handler and turns a standard exception it throws into an error box.
QString withFullStop(const QString& message) {
    if (message.isEmpty() || message.back() <= QLatin1Char('.')) {
        return message;
    }
    return message + '.';
}

void ErrorGuard::operator()(const std::function<void()>& handler) const {
    QString message;
    try {
        handler();
        return;
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    }
    // Reached only after a failure; the exception is gone by now, so message holds its own copy of
    // the text.
    showErrorBox(window_, withFullStop(message));
}

} // namespace window
