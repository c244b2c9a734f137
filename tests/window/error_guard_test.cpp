// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/error_guard.h"

#include <QString>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Compares what withFullStop returns with the text expected. A stop is added when the last
// character sorts after '.', as '/' does (47 against 46); ')' (41), '!' (33) and the space (32)
// sort before it and stay bare, as does an empty message.
TEST(ErrorText, AFullStopEndsTheMessageUnlessItEndsInOneOrACharacterSortingBefore) {
    const std::pair<const char*, const char*> cases[] = {
        {"'x' is not a valid integer value", "'x' is not a valid integer value."},
        {"I/O error 28", "I/O error 28."},
        {"ends in a stop.", "ends in a stop."},
        {"ends in a space ", "ends in a space "},
        {"ends in (OK)", "ends in (OK)"},
        {"ends in !", "ends in !"},
        {"ends in a slash /", "ends in a slash /."},
        {"kończy się na ą", "kończy się na ą."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases) {
        EXPECT_EQ(window::withFullStop(QString::fromUtf8(message)), QString::fromUtf8(shown));
    }
}

} // namespace
