// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/form/control.h"
#include "drill/form/listeners.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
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

// The list belongs to whatever is listened to, and a listener may take that down: telling stops
// there, and nothing it held is touched again.
TEST(Listeners, AListenerMayDestroyTheListItIsToldBy) {
    auto listeners = std::make_unique<Listeners<>>();
    Heard heard;
    const Connection destroying = listeners->add([&, held = std::make_shared<std::string>("held")] {
        listeners.reset();
        heard.push_back(*held);
    });
    const Connection after = listeners->add([&] { heard.push_back("after"); });
    listeners->notify();
    EXPECT_EQ(listeners, nullptr);
    EXPECT_EQ(heard, Heard{"held"});
}

// Also from a notification inside another: the outer one stops as well.
TEST(Listeners, AListenerMayDestroyTheListFromANestedNotification) {
    auto listeners = std::make_unique<Listeners<int>>();
    Heard heard;
    const Connection nesting = listeners->add([&](int depth) {
        heard.push_back("nesting" + std::to_string(depth));
        if (depth == 0) {
            listeners->notify(1);
        } else {
            listeners.reset();
        }
    });
    const Connection after =
        listeners->add([&](int depth) { heard.push_back("after" + std::to_string(depth)); });
    listeners->notify(0);
    EXPECT_EQ(heard, (Heard{"nesting0", "nesting1"}));
}

// A connection ended lets go of its listener and all it holds: at once, or, when the listener
// is running, as it returns.
TEST(Listeners, EndingAConnectionLetsGoOfWhatItsListenerHolds) {
    enum class Ender { Owner, Itself, AnotherListener };
    for (const Ender ender : {Ender::Owner, Ender::Itself, Ender::AnotherListener}) {
        Listeners<> listeners;
        const auto held = std::make_shared<int>(0);
        Connection connection;
        const Connection before = listeners.add([&] {
            if (ender == Ender::AnotherListener) {
                connection.disconnect();
            }
        });
        connection = listeners.add([&, kept = held] {
            if (ender == Ender::Itself) {
                connection.disconnect();
                EXPECT_EQ(kept.use_count(), 2);
            }
        });
        if (ender == Ender::Owner) {
            connection.disconnect();
        } else {
            listeners.notify();
        }
        EXPECT_EQ(held.use_count(), 1) << static_cast<int>(ender);
    }
}

// A listener that throws stops the telling of that change; the list stays whole, and the next
// change is told to every listener still connected.
TEST(Listeners, AThrowingListenerLeavesTheListWhole) {
    Listeners<int> listeners;
    Heard heard;
    Connection throwing;
    throwing = listeners.add([&](int value) {
        heard.push_back("throwing" + std::to_string(value));
        if (value == 1) {
            throwing.disconnect();
            throw std::runtime_error("refused");
        }
    });
    const Connection after =
        listeners.add([&](int value) { heard.push_back("after" + std::to_string(value)); });
    EXPECT_THROW(listeners.notify(1), std::runtime_error);
    listeners.notify(2);
    EXPECT_EQ(heard, (Heard{"throwing1", "after2"}));
}

// Many listeners, each odd one ending its own connection and the next one's while it is told:
// only the first is left for the second notification.
TEST(Listeners, ManyListenersEndedWhileTheyAreTold) {
    Listeners<> listeners;
    constexpr std::size_t count = 1000;
    std::vector<Connection> connections(count);
    std::vector<int> told(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        connections[i] = listeners.add([&, i] {
            ++told[i];
            if (i % 2 == 1) {
                connections[i].disconnect();
                if (i + 1 < count) {
                    connections[i + 1].disconnect();
                }
            }
        });
    }
    listeners.notify();
    listeners.notify();
    for (std::size_t i = 0; i < count; ++i) {
        const int expected = i == 0 ? 2 : i % 2 == 1 ? 1 : 0;
        EXPECT_EQ(told[i], expected) << "listener " << i;
    }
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
