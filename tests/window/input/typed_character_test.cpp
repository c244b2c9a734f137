// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/input/typed_character.h"

#include <QKeyEvent>
#include <QString>
#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(TypedCharacter, KeysTypeTheCharactersOfTheKeyHandler) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        std::optional<char32_t> typed;
    } cases[] = {
        {"digit", Qt::Key_7, Qt::NoModifier, "7", U'7'},
        {"keypad digit", Qt::Key_7, Qt::KeypadModifier, "7", U'7'},
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", U'\b'},
        {"enter", Qt::Key_Return, Qt::NoModifier, "\r", U'\r'},
        {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", U'\r'},
        {"shift+enter", Qt::Key_Return, Qt::ShiftModifier, "\r", U'\r'},
        {"letter", Qt::Key_A, Qt::NoModifier, "a", U'a'},
        {"polish letter", Qt::Key_unknown, Qt::NoModifier, "ą", U'ą'},
        {"ctrl+digit", Qt::Key_7, Qt::ControlModifier, "7", std::nullopt},
        {"alt+enter", Qt::Key_Return, Qt::AltModifier, "\r", std::nullopt},
        {"arrow", Qt::Key_Up, Qt::NoModifier, "", std::nullopt},
    };
    for (const auto& row : cases) {
        const QKeyEvent event(QEvent::KeyPress, row.key, row.modifiers, row.text);
        EXPECT_EQ(window::typedCharacter(event), row.typed) << row.name;
    }
}

} // namespace
