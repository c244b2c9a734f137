// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>

namespace window {

// What the user does to a window: a key, a shortcut, an input method's text, a click, the wheel,
// a touch, or asking it to close.
inline bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod: // an input method's text comes in an event of its own
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace window
