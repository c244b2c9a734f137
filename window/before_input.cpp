// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/before_input.h"

#include <QApplication>
#include <QEvent>

namespace window {

namespace {

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

// Application filters run newest first.
BeforeInput::BeforeInput(std::function<void()> action) : action_(std::move(action)) {
    qApp->installEventFilter(this);
}

BeforeInput::~BeforeInput() {
    qApp->removeEventFilter(this);
}

// Events a handler sends itself (a close() after a box) are not spontaneous: the handler is
// still running, and nothing may come between its steps.
bool BeforeInput::eventFilter(QObject*, QEvent* event) {
    if (event->spontaneous() && isInput(event->type()))
        action_();
    return false;
}

} // namespace window
