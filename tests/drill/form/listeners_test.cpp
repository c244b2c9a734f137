// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/form/control.h"
#include "drill/form/listeners.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using drill::Connection;
using drill::Listeners;

using Heard = std::vector<std::string>;

TEST(Listeners, EachIsToldInTurnUntilItsConnectionEnds) {
    Listeners<int> listeners;
    Heard heard;
    const auto hear = [&heard](const char* who) {
        return [&heard, who](int value) { heard.push_back(who + std::to_string(value)); };
    };
    Connection first = listeners.add(hear("first"));
    std::optional<Connection> second = listeners.add(hear("second"));
    const Connection third = listeners.add(hear("third"));
    listeners.notify(1);
    second.reset();
    listeners.notify(2);
    first.disconnect();
    listeners.notify(3);
    EXPECT_EQ(heard, (Heard{"first1", "second1", "third1", "first2", "third2", "third3"}));
}

// What a listener does to the list while it is told takes effect from the next listener on.
TEST(Listeners, ListenersMayEndAndAddConnectionsWhileTheyAreTold) {
    Listeners<> listeners;
    Heard heard;
    Connection ending, ended, added;
    ending = listeners.add([&] {
        heard.push_back("ending");
        ending.disconnect();
        ended.disconnect();
        added = listeners.add([&] { heard.push_back("added"); });
    });
    ended = listeners.add([&] { heard.push_back("ended"); });
    const Connection last = listeners.add([&] { heard.push_back("last"); });
    listeners.notify();
    listeners.notify();
    EXPECT_EQ(heard, (Heard{"ending", "last", "last", "added"}));
}

// A listener that ends its own connection is still running: what it holds stays until it is
// done (the sanitized build catches it otherwise), also when it notifies again meanwhile.
TEST(Listeners, AListenerEndingItselfKeepsWhatItHoldsUntilItReturns) {
    Listeners<int> listeners;
    Heard heard;
    Connection self;
    self = listeners.add([&, held = std::make_shared<std::string>("held")](int depth) {
        if (depth == 0) {
            self.disconnect();
            listeners.notify(1);
        }
        heard.push_back(*held + std::to_string(depth));
    });
    listeners.notify(0);
    listeners.notify(0);
    EXPECT_EQ(heard, (Heard{"held0"}));
}

TEST(Listeners, AConnectionMovesWithItsListenerAndOutlivesItsList) {
    Heard heard;
    Connection kept;
    {
        Listeners<> listeners;
        Connection made = listeners.add([&] { heard.push_back("moved"); });
        Connection replaced = listeners.add([&] { heard.push_back("replaced"); });
        kept = std::move(made);
        replaced = listeners.add([&] { heard.push_back("replacing"); });
        listeners.notify();
        made.disconnect(); // moved from: ends nothing
        listeners.notify();
    }
    kept.disconnect();
    EXPECT_EQ(heard, (Heard{"moved", "replacing", "moved", "replacing"}));
}

TEST(Listeners, AControlStopsTellingAListenerWhoseConnectionIsGone) {
    drill::TLabel label("Lop", "op", false);
    std::vector<drill::Change> seen;
    {
        const Connection listening =
            label.listen([&seen](drill::Change change) { seen.push_back(change); });
        label.setText("+");
    }
    label.setText("-");
    EXPECT_EQ(seen, std::vector<drill::Change>{drill::Change::Text});
}

} // namespace
