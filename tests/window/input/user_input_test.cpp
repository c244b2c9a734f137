// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/input/user_input.h"

#include <gtest/gtest.h>

namespace {

// What is held back while a save or a print job runs: every way the user reaches a window, and
// nothing the window system or Qt sends by itself, which must go on being answered.
TEST(UserInput, IsEveryWayTheUserReachesAWindowAndNothingElse) {
    const struct {
        const char* name;
        QEvent::Type type;
        bool input;
    } cases[] = {
        {"key", QEvent::KeyPress, true},
        {"key let go", QEvent::KeyRelease, true},
        {"key offered to the shortcuts", QEvent::ShortcutOverride, true},
        {"shortcut", QEvent::Shortcut, true},
        {"an input method's text", QEvent::InputMethod, true},
        {"click", QEvent::MouseButtonPress, true},
        {"double click", QEvent::MouseButtonDblClick, true},
        {"wheel", QEvent::Wheel, true},
        {"touch", QEvent::TouchBegin, true},
        {"asked to close", QEvent::Close, true},
        {"an input method's question", QEvent::InputMethodQuery, false},
        {"mouse moved", QEvent::MouseMove, false},
        {"paint", QEvent::Paint, false},
        {"focus taken", QEvent::FocusIn, false},
        {"activated", QEvent::WindowActivate, false},
        {"timer", QEvent::Timer, false},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(window::isUserInput(row.type), row.input) << row.name;
    }
}

} // namespace
