// SPDX-License-Identifier: GPL-3.0-or-later
// The countdown delivered by the clock against a tick every 10 ms: the same states at every
// visible change, and every input handled in the state of its moment. The clock is the test's.
#include "tests/support/null_screen.h"
#include "tests/support/right_answer.h"
#include "tests/window/form_fixture.h"
#include "window/controls/time_bar.h"

#include <QLineEdit>
#include <chrono>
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
            drill.Memo1.count(),
            drill.pyt,
            drill.EA.text(),
            drill.EB.text()};
}

// Keeps the states that differ on screen from the one before.
void keepChange(std::vector<State>& states, const State& state) {
    if (states.empty() || !states.back().sameOnScreen(state))
        states.push_back(state);
}

class CountdownTest : public ::testing::Test {
  protected:
    CountdownTest() {
        form.countdown().setClock([this] { return now; });
        form.model.random.seed(7);
    }
    const window::TimeBar& bar() { return *form.findChild<window::TimeBar*>("czas"); }

    std::chrono::nanoseconds now{1h};
    window::TForm1 form;
};

TEST_F(CountdownTest, EveryVisibleChangeShowsTheStateOfATickEvery10Ms) {
    // The limit's text: whole seconds, and a 0 that counts down through negative ticks.
    for (const char* limit : {"1", "7", "20", "30", "0"}) {
        SCOPED_TRACE(limit);
        support::NullScreen noScreen;
        drill::Drill byTicks(noScreen);
        for (drill::Drill* drill : {&byTicks, &form.model}) {
            drill->CzasMax.setText(limit);
            drill->random.seed(7);
            drill->pyt = 0;
            drill->Memo1.clear();
            drill->BStartClick();
        }
        const std::size_t questions = 2;

        std::vector<State> expected;
        keepChange(expected, stateOf(byTicks, bar()));
        while (byTicks.Memo1.count() < questions) {
            byTicks.TimerTimer();
            keepChange(expected, stateOf(byTicks, bar()));
        }

        std::vector<State> seen;
        keepChange(seen, stateOf(form.model, bar()));
        std::size_t wakes = 0;
        while (form.model.Memo1.count() < questions) {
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
    while (form.model.Memo1.count() == 0) {
        now = *form.countdown().nextWake();
        form.countdown().catchUp();
        ++wakes;
    }
    EXPECT_EQ(now - started, 20s) << "the time-out, on the clock";
    // 197 pixels of bar and 19 seconds changed, one wake-up to start.
    EXPECT_LE(wakes, 197 + 19 + 1);
    EXPECT_GE(wakes, 197);
}

TEST_F(CountdownTest, ALateWakeUpDeliversEveryTickDueAndTheNextQuestionKeepsTheClock) {
    form.model.CzasMax.setText("1");
    form.model.BStartClick();
    // Asleep for 2.345 s: the first question timed out at 1 s, the second at 2 s.
    now += 2345ms;
    form.countdown().catchUp();
    EXPECT_EQ(form.model.Memo1.count(), 2u);
    EXPECT_EQ(form.model.tik, 100 - 34);
    EXPECT_EQ(form.model.ECzas.text(), "1");
    EXPECT_EQ(form.model.pyt, 3);
    EXPECT_EQ(*form.countdown().nextWake(), now + 5ms)
        << "every tick of a 1 s question fills the bar more";
}

// Typing and clicking between wake-ups: the ticks due come first, in the handler's own event.
class CountdownInputTest : public FormTest {
  protected:
    CountdownInputTest() {
        form.countdown().setClock([this] { return now; });
    }

    std::chrono::nanoseconds now{1h};
};

TEST_F(CountdownInputTest, AKeyIsJudgedInTheStateOfItsMoment) {
    click("BStart");
    const auto started = now;
    const std::string answer = std::to_string(support::rightAnswer(form.model));
    const std::string first = form.model.EA.text();

    now = started + 1234ms;
    type(answer.c_str());
    EXPECT_EQ(form.model.tik, 2000 - 123) << "123 ticks came before the first digit";
    EXPECT_EQ(widget<QLineEdit>("ECzas")->text(), "19");
    EXPECT_EQ(form.model.EC.text(), answer);

    // Past the time-out, with no wake-up yet: the time-out judges the answer typed, then the
    // key goes to the next question.
    now = started + 20005ms;
    type("7");
    ASSERT_EQ(form.model.Memo1.count(), 1u);
    EXPECT_NE(lastHistoryLine().find(first), std::string::npos);
    EXPECT_EQ(lastHistoryLine().substr(lastHistoryLine().size() - 4), "(OK)");
    EXPECT_EQ(form.model.odpok, 1);
    EXPECT_EQ(form.model.pyt, 2);
    EXPECT_EQ(form.model.EC.text(), "7");
    EXPECT_EQ(form.model.tik, 2000)
        << "the next question started at 20 s; its first tick is due at 20.01 s";
}

TEST_F(CountdownInputTest, AClickIsHandledInTheStateOfItsMoment) {
    click("BStart");
    const auto started = now;
    now = started + 19999ms;
    click("B5");
    EXPECT_EQ(form.model.tik, 1);
    EXPECT_EQ(form.model.EC.text(), "5");
    now = started + 20000ms;
    click("Bpauza");
    EXPECT_EQ(form.model.Memo1.count(), 2u) << "the time-out, then the pause of the next question";
    EXPECT_EQ(form.model.Memo1.paragraph(1), drill::pauseLine);
    EXPECT_EQ(form.model.pyt, 1);
}

TEST_F(CountdownInputTest, ANewQuestionIsOnScreenBeforeTheNextKeyIsHandled) {
    auto* first = widget<QLineEdit>("EA");
    QString painted;
    struct PaintSpy : QObject {
        QString& painted;
        PaintSpy(QString& p) : painted(p) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                painted = static_cast<QLineEdit*>(watched)->text();
            return false;
        }
    } spy(painted);
    first->installEventFilter(&spy);
    click("BStart");
    QTest::qWait(20);

    // Judged and posed within one handler, with no return to the event loop before the key.
    form.model.BEnterClick();
    QString shownAtKey;
    form.model.EC.listen([&](drill::Change) { shownAtKey = painted; });
    type("1");
    EXPECT_EQ(shownAtKey.toStdString(), form.model.EA.text());
    first->removeEventFilter(&spy);
}

} // namespace
