// SPDX-License-Identifier: GPL-3.0-or-later
// The countdown delivered by the clock against a tick every 10 ms: the same states at every
// visible change, and every input handled in the state of its moment. The clock is the test's.
#include "tests/support/known_answers.h"
#include "tests/support/null_screen.h"
#include "tests/window/form_fixture.h"
#include "window/controls/time_bar.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace std::chrono_literals;

// What the countdown has made of the drill: tik, the seconds shown, the bar's filled pixels, and
// the questions judged and asked with the operands of the one on screen.
struct State {
    std::int32_t tik;
    std::string seconds;
    int fill;
    std::size_t judged;
    std::int32_t pyt;
    std::string a, b;

    bool sameOnScreen(const State& other) const {
        return std::tie(seconds, fill, judged) == std::tie(other.seconds, other.fill, other.judged);
    }
    bool operator==(const State&) const = default;
};

void PrintTo(const State& state, std::ostream* out) {
    *out << "tik " << state.tik << ", shows " << state.seconds << ", bar " << state.fill
         << " px, judged " << state.judged << ", pyt " << state.pyt << ", " << state.a << " ? "
         << state.b;
}

State stateOf(const drill::Drill& drill, const window::TimeBar& bar) {
    return {drill.tik,
            drill.ECzas.text(),
            bar.filledWidth(drill.czas.position(), drill.czas.max()),
            drill.Memo1.paragraphCount(),
            drill.pyt,
            drill.EA.text(),
            drill.EB.text()};
}

// The window woken at each wake-up it asks for, on time, until the clock reads time.
void wakeUntil(window::Countdown& countdown, std::chrono::nanoseconds& now,
               std::chrono::nanoseconds time) {
    while (countdown.nextWake() && *countdown.nextWake() <= time) {
        now = *countdown.nextWake();
        countdown.catchUp();
    }
    now = time;
}

// Keeps the states that differ on screen from the one before.
void keepChange(std::vector<State>& states, const State& state) {
    if (states.empty() || !states.back().sameOnScreen(state)) {
        states.push_back(state);
    }
}

class CountdownTest : public ::testing::Test {
  protected:
    CountdownTest() {
        form.countdown().setClock([this] { return now; });
        form.model.random.seed(7);
    }
    const window::TimeBar& bar() { return *form.findChild<window::TimeBar*>("czas"); }
    // Starts the window's drill and one driven tick by tick beside it alike: the same limit and
    // draws, nothing asked yet.
    void startAlike(drill::Drill& byTicks, const char* limit) {
        for (drill::Drill* drill : {&byTicks, &form.model}) {
            drill->CzasMax.setText(limit);
            drill->random.seed(7);
            drill->pyt = 0;
            drill->Memo1.clear();
            drill->BStartClick();
        }
    }

    std::chrono::nanoseconds now{1h};
    window::TForm1 form;
};

TEST_F(CountdownTest, EveryVisibleChangeShowsTheStateOfATickEvery10Ms) {
    // The limit's text: whole seconds, and a 0 that counts down through negative ticks.
    for (const char* limit : {"1", "7", "20", "30", "0"}) {
        SCOPED_TRACE(limit);
        support::NullScreen noScreen;
        drill::Drill byTicks(noScreen);
        startAlike(byTicks, limit);
        const std::size_t questions = 2;

        std::vector<State> expected;
        keepChange(expected, stateOf(byTicks, bar()));
        while (byTicks.Memo1.paragraphCount() < questions) {
            byTicks.TimerTimer();
            keepChange(expected, stateOf(byTicks, bar()));
        }

        std::vector<State> seen;
        keepChange(seen, stateOf(form.model, bar()));
        std::size_t wakes = 0;
        while (form.model.Memo1.paragraphCount() < questions) {
            ASSERT_TRUE(form.countdown().nextWake());
            now = *form.countdown().nextWake();
            form.countdown().catchUp();
            keepChange(seen, stateOf(form.model, bar()));
            ++wakes;
            ASSERT_LT(wakes, 10000u);
        }
        EXPECT_EQ(seen, expected);
        // One wake-up a change, and one as each question is posed.
        EXPECT_LE(wakes, expected.size() - 1 + questions);
        form.model.BpauzaClick();
    }
}

TEST_F(CountdownTest, AtA20SecondLimitTheWindowWakesAbout11TimesASecond) {
    form.model.BStartClick();
    const auto started = now;
    int wakes = 0;
    while (form.model.Memo1.paragraphCount() == 0) {
        now = *form.countdown().nextWake();
        form.countdown().catchUp();
        ++wakes;
    }
    EXPECT_EQ(now - started, 20s) << "the time-out, on the clock";
    // 197 pixels of bar and 19 seconds changed, one wake-up to start.
    EXPECT_LE(wakes, 197 + 19 + 1);
    EXPECT_GE(wakes, 197);
}

TEST_F(CountdownTest, WakeUpsLateByUpToTheToleranceCatchUpEveryTickDue) {
    // Late by 0 to 50 ms in turn, 50 ms being the most a busy machine is allowed.
    const std::chrono::milliseconds lateness[] = {0ms, 13ms, 50ms, 31ms, 7ms, 50ms, 44ms};
    static_assert(window::Countdown::stallTolerance == 50ms);
    std::vector<std::chrono::nanoseconds> posed;
    const auto listening = form.model.Timer.listen([&](drill::Change) {
        if (form.model.Timer.enabled()) {
            posed.push_back(now);
        }
    });
    for (const char* limit : {"1", "20"}) {
        SCOPED_TRACE(limit);
        support::NullScreen noScreen;
        drill::Drill byTicks(noScreen);
        startAlike(byTicks, limit);
        const std::size_t questions = 3;
        std::vector<State> ticks{stateOf(byTicks, bar())};
        while (byTicks.Memo1.paragraphCount() < questions) {
            byTicks.TimerTimer();
            ticks.push_back(stateOf(byTicks, bar()));
        }

        auto next = ticks.begin();
        for (std::size_t wake = 0; form.model.Memo1.paragraphCount() < questions; ++wake) {
            ASSERT_LT(wake, 10000u);
            const std::size_t judged = form.model.Memo1.paragraphCount();
            now = *form.countdown().nextWake() + lateness[wake % std::size(lateness)];
            form.countdown().catchUp();
            const State seen = stateOf(form.model, bar());
            next = std::find(next, ticks.end(), seen);
            ASSERT_NE(next, ticks.end())
                << "a state no tick leaves: " << ::testing::PrintToString(seen);
            if (form.model.Memo1.paragraphCount() == judged) {
                const auto due = (now - posed.back()) / 10ms;
                EXPECT_EQ(form.model.tik, form.model.limitTicks() - due) << "a tick due is missing";
            } else {
                // The next question counts from the moment it is posed, not from its time-out.
                EXPECT_EQ(posed.back(), now);
                EXPECT_EQ(form.model.tik, form.model.limitTicks());
            }
        }
        EXPECT_EQ(stateOf(form.model, bar()), ticks.back());
        form.model.BpauzaClick();
    }
}

// A 3 s stall half-way through a question, right after a wake-up: when the window runs again
// nothing is judged, the question goes on from the state it showed and lasts longer by the
// stall, and the next question has its full length.
TEST_F(CountdownTest, AStallLengthensTheQuestionAndPosesNoQuestionUnseen) {
    std::vector<std::chrono::nanoseconds> judged;
    const auto listening = form.model.Memo1.listen([&](drill::Change change) {
        if (change == drill::Change::LineAppended) {
            judged.push_back(now);
        }
    });
    for (const int limit : {1, 2, 20}) {
        SCOPED_TRACE(limit);
        form.model.CzasMax.setText(std::to_string(limit));
        form.model.pyt = 0;
        judged.clear();
        const auto seconds = std::chrono::seconds(limit);
        form.model.BStartClick();
        const auto started = now;
        while (*form.countdown().nextWake() < started + limit * 500ms) {
            now = *form.countdown().nextWake();
            form.countdown().catchUp();
        }
        const State beforeStall = stateOf(form.model, bar());

        now = *form.countdown().nextWake() + 3s;
        form.countdown().catchUp();
        EXPECT_TRUE(judged.empty());
        EXPECT_EQ(form.model.pyt, 1);
        EXPECT_TRUE(stateOf(form.model, bar()).sameOnScreen(beforeStall));
        EXPECT_EQ(*form.countdown().nextWake(), now + 10ms)
            << "the tick the stall held back comes one interval after the window runs again";
        EXPECT_EQ(form.countdown().stalled(), 3s + 10ms);

        while (judged.size() < 2) {
            now = *form.countdown().nextWake();
            form.countdown().catchUp();
        }
        EXPECT_EQ(judged[0] - started, seconds + 3s + 10ms);
        EXPECT_EQ(judged[1] - judged[0], seconds);
        EXPECT_EQ(form.model.pyt, 3);
        form.model.BpauzaClick();
    }
}

// A stall over the time-out: it comes once, after the window runs again, and not before the
// input that waited behind the stall is handled.
TEST_F(CountdownTest, AStallOverTheTimeOutJudgesOnceAfterTheWindowRunsAgain) {
    form.model.CzasMax.setText("1");
    form.model.BStartClick();
    const auto started = now;
    while (*form.countdown().nextWake() < started + 1s) {
        now = *form.countdown().nextWake();
        form.countdown().catchUp();
    }
    now = started + 1s + 3200ms;
    form.countdown().catchUp();
    EXPECT_EQ(form.model.Memo1.paragraphCount(), 0u);
    now = *form.countdown().nextWake();
    form.countdown().catchUp();
    EXPECT_EQ(form.model.Memo1.paragraphCount(), 1u);
    EXPECT_EQ(form.model.pyt, 2);
    EXPECT_EQ(form.model.tik, 100) << "the next question starts in full";
}

// The stamps are the window system's 32-bit milliseconds; now is the monotonic clock's.
struct StampedEvent {
    const char* what;
    window::InputAge::Device device;
    std::uint64_t stamp;
    std::chrono::milliseconds now, age;
};

void expectAges(window::InputAge& age, std::initializer_list<StampedEvent> events) {
    for (const auto& event : events) {
        EXPECT_EQ(age.of(event.device, event.stamp, event.now), event.age) << event.what;
    }
}

constexpr window::InputAge::Device keyboard{QInputDevice::DeviceType::Keyboard, 3};
constexpr window::InputAge::Device mouse{QInputDevice::DeviceType::Mouse, 4};
constexpr window::InputAge::Device touchPad{QInputDevice::DeviceType::TouchPad, 5};
constexpr std::uint64_t twoTo31 = 1ull << 31;

TEST(InputAgeTest, OnTheMonotonicClockAnAgeIsReadOffAndAnOddStampIsNow) {
    window::InputAge age(true);
    const std::uint64_t t = 7'000'000;
    expectAges(age,
               {
                   {"made 20 ms ago", keyboard, t - 20, 7'000'000ms, 20ms},
                   {"made now", keyboard, t + 5, 7'000'005ms, 0ms},
                   {"10 000 s in the future", keyboard, t + 10'000'000, 7'000'010ms, 0ms},
                   {"and the next key, 30 ms old", keyboard, t - 10, 7'000'020ms, 30ms},
                   {"2^31 ms in the past", keyboard, t + 30 - twoTo31, 7'000'030ms, 0ms},
                   {"2^31 + 1 ms in the past", keyboard, t + 29 - twoTo31, 7'000'030ms, 0ms},
                   {"and the next key, 5 ms old", keyboard, t + 35, 7'000'040ms, 5ms},
                   {"as old as an age can be", keyboard, t - 960, 7'000'040ms, 1000ms},
                   {"older", keyboard, t - 961, 7'000'040ms, 0ms},
                   {"no timestamp", keyboard, 0, 7'000'050ms, 0ms},
                   {"a stamp 1 ms ahead of the clock", mouse, t + 61, 7'000'060ms, 0ms},
                   {"the clock past 2^32 ms, the stamp wrapped", mouse, 3, 4'294'967'306ms, 7ms},
               });
}

TEST(InputAgeTest, ALearntOriginSurvivesOddStampsAndFollowsAMovedOne) {
    window::InputAge age(false);
    // The keyboard's stamps run 4 000 000 ms ahead of the monotonic clock.
    const auto kb = [](std::int64_t nowMs, std::int64_t waited) {
        return static_cast<std::uint64_t>(nowMs + 4'000'000 - waited);
    };
    expectAges(age,
               {
                   {"the first event teaches the origin", keyboard, kb(10'000, 0), 10'000ms, 0ms},
                   {"handled 50 ms after it was made", keyboard, kb(10'100, 50), 10'100ms, 50ms},
                   {"a key stamped 10 000 s in the future", keyboard, kb(10'200, -10'000'000),
                    10'200ms, 0ms},
                   {"does not change the next", keyboard, kb(10'300, 30), 10'300ms, 30ms},
                   {"a key stamped 2^31 ms in the past", keyboard,
                    static_cast<std::uint32_t>(kb(10'400, 0) - twoTo31), 10'400ms, 0ms},
                   {"does not change the next", keyboard, kb(10'500, 7), 10'500ms, 7ms},
                   {"another device counts from its own origin", mouse, 123, 10'600ms, 0ms},
                   {"and learns its own waits", mouse, 211, 10'700ms, 12ms},
                   // The window system restarted: the keyboard's origin moved by 50 s.
                   {"the first key after the move counts as now", keyboard, kb(10'800, 50'000),
                    10'800ms, 0ms},
                   {"the second agrees with it: the origin moved", keyboard, kb(10'900, 50'020),
                    10'900ms, 20ms},
                   {"and holds", keyboard, kb(11'000, 50'008), 11'000ms, 8ms},
               });
    // The first event of a device had waited 300 ms: quicker ones soon teach the true origin.
    expectAges(age, {
                        {"taught by an event that waited", touchPad, 700, 20'000ms, 0ms},
                        {"a quick one looks early", touchPad, 1100, 20'100ms, 0ms},
                        {"and a second: the origin moves to them", touchPad, 1198, 20'200ms, 2ms},
                        {"waits count from there", touchPad, 1260, 20'300ms, 40ms},
                        {"the window system's counter about to wrap", touchPad, 0xFFFF'FFF0,
                         4'294'986'280ms, 0ms},
                        {"and wrapped", touchPad, 10, 4'294'986'320ms, 14ms},
                    });
}

// One key reaches the filter several times with one stamp (its shortcut override, its press at
// the window and at the control): the same stamp again is no second event agreeing with it.
TEST(InputAgeTest, AnOddStampSeenAgainDoesNotMoveTheOrigin) {
    window::InputAge age(false);
    const std::uint64_t future = 4'000'000 + 10'000'000;
    expectAges(age, {
                        {"the first event teaches the origin", keyboard, 4'010'000, 10'000ms, 0ms},
                        {"a key stamped 10 000 s ahead, offered", keyboard, future, 10'100ms, 0ms},
                        {"pressed at the window", keyboard, future, 10'100ms, 0ms},
                        {"pressed at the control", keyboard, future, 10'101ms, 0ms},
                        {"released with it", keyboard, future, 10'101ms, 0ms},
                        {"the next key keeps its age", keyboard, 4'010'170, 10'200ms, 30ms},
                    });
}

// Typing and clicking between wake-ups: the ticks due come first, in the handler's own event.
class CountdownInputTest : public FormTest {
  protected:
    CountdownInputTest() {
        form.countdown().setClock([this] { return now; });
    }

    // A key made madeAgo before it is handled, stamped by the monotonic clock in milliseconds
    // as a window system stamps it.
    void keyMade(Qt::Key key, const char* text, std::chrono::milliseconds madeAgo) {
        const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now().time_since_epoch()) -
                           madeAgo;
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, text);
            event.setTimestamp(static_cast<quint64>(stamp.count()));
            QSpontaneKeyEvent::setSpontaneous(&event);
            qApp->notify(focused() ? focused() : &form, &event);
        }
    }

    std::chrono::nanoseconds now{1h};
};

TEST_F(CountdownInputTest, AKeyIsJudgedInTheStateOfItsMoment) {
    click("BStart");
    const auto started = now;
    const std::string answer = support::knownAnswer(form.model);
    const std::string first = form.model.EA.text();

    wakeUntil(form.countdown(), now, started + 1234ms);
    type(answer.c_str());
    EXPECT_EQ(form.model.tik, 2000 - 123) << "123 ticks came before the first digit";
    EXPECT_EQ(widget<QLineEdit>("ECzas")->text(), "19");
    EXPECT_EQ(form.model.EC.text(), answer);

    // Past the time-out, its wake-up late: the time-out judges the answer typed, then the key
    // goes to the next question.
    wakeUntil(form.countdown(), now, started + 19995ms);
    now = started + 20005ms;
    type("7");
    ASSERT_EQ(form.model.Memo1.paragraphCount(), 1u);
    EXPECT_NE(lastHistoryLine().find(first), std::string::npos);
    EXPECT_EQ(lastHistoryLine().substr(lastHistoryLine().size() - 4), "(OK)");
    EXPECT_EQ(form.model.odpok, 1);
    EXPECT_EQ(form.model.pyt, 2);
    EXPECT_EQ(form.model.EC.text(), "7");
    EXPECT_EQ(form.model.tik, 2000) << "the next question starts when it is posed";
}

TEST_F(CountdownInputTest, AClickIsHandledInTheStateOfItsMoment) {
    click("BStart");
    const auto started = now;
    wakeUntil(form.countdown(), now, started + 19999ms);
    click("B5");
    EXPECT_EQ(form.model.tik, 1);
    EXPECT_EQ(form.model.EC.text(), "5");
    now = started + 20000ms;
    click("Bpauza");
    EXPECT_EQ(form.model.Memo1.paragraphCount(), 2u)
        << "the time-out, then the pause of the next question";
    EXPECT_EQ(form.model.Memo1.paragraph(1), drill::pauseLine);
    EXPECT_EQ(form.model.pyt, 1);
}

// The window stalled across a 2 s question's deadline, after "1" was typed. Input made before the
// deadline acts on the question, input made after it on the next; a stall longer than the
// tolerance holds the deadline back, so that a click when the window runs again acts on the
// question still on screen.
TEST_F(CountdownInputTest, InputMadeDuringAStallActsOnTheQuestionOnScreen) {
    const auto made = [this](Qt::Key key, const char* text, std::chrono::milliseconds madeAgo) {
        return [=, this] { keyMade(key, text, madeAgo); };
    };
    const struct {
        const char* what;
        std::chrono::milliseconds lastWake, runsAgain;
        std::vector<std::function<void()>> input;
        std::vector<std::string> history;
        std::int32_t pyt;
        const char* nextAnswer;
    } cases[] = {
        {"a digit made 5 ms before the deadline, handled 30 ms after it",
         1990ms,
         2030ms,
         {made(Qt::Key_7, "7", 35ms)},
         {"86 +  3 = 17 (BŁĄD!!!)"},
         2,
         ""},
        {"a digit made 10 ms after the deadline goes to the next question",
         1990ms,
         2030ms,
         {made(Qt::Key_7, "7", 20ms)},
         {"86 +  3 =  1 (BŁĄD!!!)"},
         2,
         "7"},
        {"a digit and Enter made 600 ms before the window runs again",
         1750ms,
         2350ms,
         {made(Qt::Key_7, "7", 600ms), made(Qt::Key_Return, "\r", 595ms)},
         {"86 +  3 = 17 (BŁĄD!!!)"},
         2,
         ""},
        {"Pauza clicked when the window runs again, the deadline passed unseen",
         1750ms,
         2350ms,
         {[this] { click("Bpauza"); }},
         {drill::pauseLine},
         0,
         ""},
    };
    form.model.CzasMax.setText("2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form.model.random.seed(1);
        click("BStart");
        const auto started = now;
        wakeUntil(form.countdown(), now, started + 1000ms);
        keyMade(Qt::Key_1, "1", 0ms);
        wakeUntil(form.countdown(), now, started + c.lastWake);
        now = started + c.runsAgain;
        for (const auto& input : c.input) {
            input();
        }
        form.countdown().catchUp();
        EXPECT_EQ(form.model.Memo1.paragraphs(), c.history);
        EXPECT_EQ(form.model.pyt, c.pyt);
        EXPECT_EQ(form.model.EC.text(), c.nextAnswer);

        form.model.BpauzaClick();
        form.model.Memo1.clear();
        form.model.pyt = 0;
    }
}

TEST_F(CountdownInputTest, ANewQuestionIsOnScreenBeforeTheNextKeyIsHandled) {
    auto* first = widget<QLineEdit>("EA");
    QString painted;
    struct PaintSpy : QObject {
        QString& painted;
        PaintSpy(QString& p) : painted(p) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                painted = static_cast<QLineEdit*>(watched)->text();
            }
            return false;
        }
    } spy(painted);
    first->installEventFilter(&spy);
    click("BStart");
    QTest::qWait(20);

    // Judged and posed within one handler, with no return to the event loop before the key.
    form.model.BEnterClick();
    QString shownAtKey;
    const auto listening = form.model.EC.listen([&](drill::Change) { shownAtKey = painted; });
    type("1");
    EXPECT_EQ(shownAtKey.toStdString(), form.model.EA.text());
    first->removeEventFilter(&spy);
}

} // namespace
