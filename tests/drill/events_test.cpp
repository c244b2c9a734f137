// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/drill/drill_fixture.h"

#include <string>
#include <variant>
#include <vector>

namespace {

// Each event as a line, checked against what the controls show when it comes.
class EventsTest : public DrillTest {
  protected:
    EventsTest()
        : listening(drill.listen(
              [this](const drill::Event& event) { heard.push_back(describe(event)); })) {}

    std::string describe(const drill::Event& event) const {
        return std::visit(
            drill::Overloaded{
                [](const drill::Started&) { return std::string("started"); },
                [this](const drill::QuestionPosed& posed) {
                    const std::string question =
                        std::to_string(posed.first) + posed.sign + std::to_string(posed.second);
                    EXPECT_EQ(drill.EA.text() + drill.Lop.text() + drill.EB.text(), question);
                    EXPECT_TRUE(drill.Timer.enabled());
                    return std::string("posed");
                },
                [this](const drill::AnswerJudged& judged) {
                    const std::string question =
                        std::to_string(judged.first) + judged.sign + std::to_string(judged.second);
                    if (judged.sign != '\0') {
                        EXPECT_EQ(drill.EA.text() + drill.Lop.text() + drill.EB.text(), question)
                            << "the judged question is still on screen";
                    }
                    EXPECT_TRUE(lastHistoryLine().ends_with(judged.right ? "(OK)" : "(BŁĄD!!!)"))
                        << lastHistoryLine();
                    return std::string(judged.right ? "right" : "wrong") +
                           (judged.timedOut ? ", timed out" : "");
                },
                [](const drill::Paused& paused) {
                    return "paused " + std::to_string(paused.right) + " of " +
                           std::to_string(paused.asked);
                },
                [this](const drill::AnswerErased& erased) {
                    EXPECT_EQ(drill.EC.text(), erased.left);
                    return "left '" + erased.left + "'";
                },
                [this](const drill::SecondsShown& shown) {
                    EXPECT_EQ(drill.ECzas.text(),
                              shown.seconds ? std::to_string(*shown.seconds) : "");
                    EXPECT_EQ(drill.secondsShown(), shown.seconds);
                    EXPECT_EQ(shown.limit, drill.CzasMax.value());
                    return shown.seconds ? std::to_string(*shown.seconds) + " s" : "no seconds";
                },
                [](const drill::ReportSaved&) { return std::string("saved"); },
            },
            event);
    }
    std::vector<std::string> take() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;
    const drill::Connection listening;
};

using Lines = std::vector<std::string>;

TEST_F(EventsTest, EachHappeningIsToldOnceAsTheScreenShowsIt) {
    drill.CzasMax.setText("2");
    drill.BStartClick();
    EXPECT_EQ(take(), (Lines{"started", "2 s", "posed"}));
    type("12\b");
    EXPECT_EQ(take(), (Lines{"left '1'"}));
    type("\b\b");
    EXPECT_EQ(take(), (Lines{"left ''", "left ''"})) << "Backspace on nothing is told too";
    answerRight();
    type("\r");
    EXPECT_EQ(take(), (Lines{"right", "posed"})) << "the seconds shown did not change";
    tick(101);
    EXPECT_EQ(take(), (Lines{"1 s"}));
    tick(99);
    EXPECT_EQ(take(), (Lines{"wrong, timed out", "2 s", "posed"}));
    answerRight();
    tick(200);
    EXPECT_EQ(take(), (Lines{"1 s", "right, timed out", "2 s", "posed"}));
    drill.BpauzaClick();
    EXPECT_EQ(take(), (Lines{"no seconds", "paused 2 of 3"}));
    drill.reportSaved();
    EXPECT_EQ(take(), (Lines{"saved"}));
    drill.BStartClick();
    EXPECT_EQ(take(), (Lines{"started", "2 s", "posed"}));
}

// The placeholder caption is no sign: the judged question tells none, and the placeholder
// answer stands as right.
TEST_F(EventsTest, EnterBeforeTheFirstQuestionJudgesNoSign) {
    std::vector<char> signs;
    const drill::Connection signsHeard = drill.listen([&signs](const drill::Event& event) {
        if (const auto* judged = std::get_if<drill::AnswerJudged>(&event)) {
            signs.push_back(judged->sign);
        }
    });
    type("\r");
    EXPECT_EQ(signs, std::vector<char>{'\0'});
    EXPECT_EQ(take(), (Lines{"right", "started", "20 s", "posed"}));
}

// No operation ticked: Start changes the regime but poses nothing.
TEST_F(EventsTest, StartWithNoOperationTickedPosesNothing) {
    for (auto* box : {&drill.Cdo, &drill.Cod, &drill.Cmn, &drill.Cdz}) {
        box->setChecked(false);
    }
    drill.BStartClick();
    EXPECT_EQ(take(), (Lines{"started"}));
}

} // namespace
