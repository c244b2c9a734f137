// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

class QKeyEvent;

namespace window {

// The character a key typed for the window's key handler: Backspace is 8, Enter 13, any other
// key its text; a key held with Ctrl, Alt or Meta types none.
std::optional<char32_t> typedCharacter(const QKeyEvent& event);

// Return or the keypad's Enter.
bool isEnter(const QKeyEvent& event);

} // namespace window
