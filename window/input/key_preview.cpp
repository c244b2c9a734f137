// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/input/key_preview.h"

#include "window/controls/spin_box.h"
#include "window/input/typed_character.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace window {

KeyPreview::KeyPreview(QWidget& window, std::function<bool(char32_t)> keyPress)
    : window_(window), keyPress_(std::move(keyPress)) {
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    // A key goes first to the focused control (or the window itself when none has the focus),
    // then up through the parents of a control that ignores it: take only the first delivery.
    QWidget* target = window_.focusWidget() ? window_.focusWidget() : &window_;
    if (watched != target) {
        return false;
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    auto* button = qobject_cast<QPushButton*>(target);
    if (button && isEnter(key) &&
        !(key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        button->click();
        return true;
    }
    const std::optional<char32_t> character = typedCharacter(key);
    if (!character) {
        return false;
    }
    if (qobject_cast<SpinBox*>(target) && SpinBox::editsWith(*character)) {
        return false;
    }
    return keyPress_(*character);
}

} // namespace window
