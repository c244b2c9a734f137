// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/input/typed_character.h"

#include <QKeyEvent>

namespace window {

bool isEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

std::optional<char32_t> typedCharacter(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return std::nullopt;
    }
    if (event.key() == Qt::Key_Backspace) {
        return U'\b';
    }
    if (isEnter(event)) {
        return U'\r';
    }
    const QList<uint> text = event.text().toUcs4();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return text.front();
}

} // namespace window
