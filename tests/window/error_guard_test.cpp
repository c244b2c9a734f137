// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/error_guard.h"

#include <QString>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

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

// A request to end that comes while a handler runs, nested in another's box too, waits until the
// outermost has finished; outside a handler it is carried out at once.
TEST(ErrorGuard, AnActionAskedForDuringAHandlerRunsOnceTheOutermostHasFinished) {
    QWidget window;
    const window::ErrorGuard guard(window);
    std::vector<std::string> order;
    guard([&] {
        guard([&] {
            window::ErrorGuard::afterHandlers([&] { order.push_back("action"); });
            order.push_back("inner handler ends");
        });
        order.push_back("outer handler ends");
    });
    EXPECT_EQ(order,
              (std::vector<std::string>{"inner handler ends", "outer handler ends", "action"}));
    order.clear();
    window::ErrorGuard::afterHandlers([&] { order.push_back("at once"); });
    EXPECT_EQ(order, std::vector<std::string>{"at once"});
}

} // namespace
