// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/key_preview.h"

#include "window/spin_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace window {

namespace {

bool isEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

} // namespace

std::optional<char32_t> typedCharacter(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    if (event.key() == Qt::Key_Backspace)
        return U'\b';
    if (isEnter(event))
        return U'\r';
    const QList<uint> text = event.text().toUcs4();
    if (text.isEmpty())
        return std::nullopt;
    return text.front();
}

KeyPreview::KeyPreview(QWidget& window, std::function<bool(char32_t)> keyPress)
    : window_(window), keyPress_(std::move(keyPress)) {
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    // A key goes first to the focused control (or the window itself when none has the focus),
    // then up through the parents of a control that ignores it: take only the first delivery.
    QWidget* target = window_.focusWidget() ? window_.focusWidget() : &window_;
    if (watched != target)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    auto* button = qobject_cast<QPushButton*>(target);
    if (button && isEnter(key) &&
        !(key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        button->click();
        return true;
    }
    const std::optional<char32_t> character = typedCharacter(key);
    if (!character)
        return false;
    if (qobject_cast<SpinBox*>(target) && SpinBox::editsWith(*character))
        return false;
    return keyPress_(*character);
}

} // namespace window
