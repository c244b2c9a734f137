// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/error.h"
#include "tests/drill/drill_fixture.h"

#include <map>
#include <set>

using drill::Regime;

TEST_F(DrillTest, CreationLeavesTheDesignIdleWithAnEmptyHistory) {
    EXPECT_EQ(drill.regime(), Regime::Idle);
    EXPECT_EQ(drill.Memo1.paragraphCount(), 0u);
    EXPECT_EQ(drill.ECzas.text(), "");
    EXPECT_FALSE(drill.Timer.enabled());
    EXPECT_EQ(drill.pyt, 0);
    EXPECT_EQ(drill.odpok, 0);
    for (auto* box : {&drill.EA, &drill.EB, &drill.EC, &drill.Epyt, &drill.Eodpok}) {
        EXPECT_EQ(box->text(), box == &drill.EC   ? "c"
                               : box == &drill.EA ? "a"
                               : box == &drill.EB ? "b"
                                                  : box->name());
    }
    EXPECT_EQ(drill.Lop.text(), "op");
    EXPECT_EQ(drill.CzasMax.value(), 20);
    EXPECT_EQ(drill.czas.max(), 2000);
}

TEST_F(DrillTest, StartPosesTheFirstQuestion) {
    drill.BStartClick();
    EXPECT_EQ(drill.regime(), Regime::Running);
    EXPECT_TRUE(drill.Timer.enabled());
    EXPECT_EQ(drill.tik, 2000);
    EXPECT_EQ(drill.ECzas.text(), "20");
    EXPECT_EQ(drill.EC.text(), "");
    EXPECT_EQ(drill.Epyt.text(), "0");
    EXPECT_EQ(drill.Eodpok.text(), "0");
    // The question on screen is already counted here, while Epyt still shows 0 because none has
    // been judged.
    EXPECT_EQ(drill.pyt, 1);
    EXPECT_EQ(drill.EA.text(), std::to_string(drill.a));
    EXPECT_EQ(drill.EB.text(), std::to_string(drill.b));
    // op is an index into the signs in this order, so 2 shows "*".
    EXPECT_EQ(drill.Lop.text(), std::string(1, "+-*:"[drill.op]));
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"repaint EA", "repaint EB"}));
}

// A control whose enabled state flips and flips back is repainted for nothing.
TEST_F(DrillTest, WhileRunningTheNextQuestionEnablesOrDisablesNoControl) {
    drill.BStartClick();
    int changes = 0;
    std::vector<drill::Connection> listening;
    for (auto* control : drill.controls()) {
        listening.push_back(control->listen(
            [&changes](drill::Change change) { changes += change == drill::Change::Enabled; }));
    }
    type("\r");
    tick(drill.tik);
    EXPECT_EQ(drill.pyt, 3);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(drill.regime(), Regime::Running);
}

TEST_F(DrillTest, OperandsFollowTheRulesOfEachOperation) {
    const std::map<char, drill::TCheckBox*> boxes{
        {'+', &drill.Cdo}, {'-', &drill.Cod}, {'*', &drill.Cmn}, {':', &drill.Cdz}};
    for (const auto& [sign, box] : boxes) {
        only(*box);
        std::set<std::int32_t> results;
        // Pressing start again draws a new question, so no answer is needed. With the fixed seed
        // the 5000 draws are the same on every run.
        for (int i = 0; i < 5000; ++i) {
            drill.BStartClick();
            const std::int32_t a = drill.a, b = drill.b;
            ASSERT_EQ(drill.Lop.text(), std::string(1, sign));
            switch (sign) {
            case '+':
                ASSERT_TRUE(a >= 1 && a <= 99 && b >= 1) << a << "+" << b;
                // At a = 99 no b of at least 1 keeps the sum within 99, so the pair 99 + 1 is the
                // one allowed to reach 100.
                ASSERT_TRUE(a + b <= 99 || (a == 99 && b == 1)) << a << "+" << b;
                results.insert(a + b);
                break;
            case '-':
                ASSERT_TRUE(a >= 1 && a <= 99 && b >= 1 && b <= a) << a << "-" << b;
                results.insert(a - b);
                break;
            case '*':
                ASSERT_TRUE(a >= 1 && a <= 9 && b >= 1 && b <= 9) << a << "*" << b;
                results.insert(a * b);
                break;
            default:
                ASSERT_TRUE(b >= 1 && b <= 9 && a % b == 0) << a << ":" << b;
                ASSERT_TRUE(a / b >= 1 && a / b <= 9) << a << ":" << b;
                results.insert(a / b);
            }
        }
        // The rare ends of each range, and the full tables of the small operations.
        const std::map<char, std::int32_t> mustAppear{{'+', 100}, {'-', 0}, {'*', 81}, {':', 9}};
        EXPECT_TRUE(results.count(mustAppear.at(sign))) << sign;
        if (sign == '*' || sign == ':') {
            // The 9 by 9 table holds 36 different products, since for instance 2 * 6 and 3 * 4 are
            // both 12. The quotients are 1 to 9.
            EXPECT_EQ(results.size(), sign == '*' ? 36u : 9u) << sign;
        }
    }
}

TEST_F(DrillTest, OnlyTickedOperationsAreDrawnEachAlike) {
    drill.Cod.setChecked(false);
    drill.Cmn.setChecked(false);
    std::map<std::string, int> seen;
    for (int i = 0; i < 4000; ++i) {
        drill.BStartClick();
        ++seen[drill.Lop.text()];
    }
    EXPECT_EQ(seen.size(), 2u);
    // Two signs share 4000 draws evenly. The standard deviation is about 32, so a margin of 200
    // leaves room for chance but not for a lopsided draw.
    EXPECT_NEAR(seen["+"], 2000, 200);
    EXPECT_NEAR(seen[":"], 2000, 200);
}

TEST(HistoryLine, IsTheQuestionTheAnswerAndTheVerdictInColumns) {
    using drill::historyLine;
    EXPECT_EQ(historyLine("12", '+', "34", "46", "(OK)"), "12 + 34 = 46 (OK)");
    EXPECT_EQ(historyLine("7", '*', "8", "54", "(BŁĄD!!!)"), " 7 *  8 = 54 (BŁĄD!!!)");
    EXPECT_EQ(historyLine("81", ':', "9", "9", "(OK)"), "81 :  9 =  9 (OK)");
    // An empty answer still fills its two columns, which makes four spaces between "=" and the
    // verdict.
    EXPECT_EQ(historyLine("56", '-', "7", "", "(BŁĄD!!!)"), "56 -  7 =    (BŁĄD!!!)");
    // Padding goes by characters: "ą" is two bytes but gets one space in front. Text wider than
    // two columns is kept whole and pushes the rest to the right.
    EXPECT_EQ(historyLine("ą", '+', "123", "", "(OK)"), " ą + 123 =    (OK)");
}

TEST_F(DrillTest, JudgingComparesWithEachOperation) {
    const struct {
        char sign;
        std::int32_t a, b;
        const char* answer;
        bool right;
    } cases[] = {
        {'+', 12, 34, "46", true}, {'+', 12, 34, "45", false}, {'-', 56, 7, "49", true},
        {'-', 5, 5, "0", true},    {'*', 7, 8, "54", false},   {'*', 9, 9, "81", true},
        {':', 56, 8, "7", true},   {':', 56, 8, "8", false},   {'+', 1, 2, "", false},
        {'+', 1, 2, " +3", true},  {'+', 1, 2, "$3", true},
    };
    for (const auto& c : cases) {
        drill.BStartClick();
        // The drawn question is replaced by the row's. The numbers and the texts on screen must
        // both be set, as the verdict has to fit the numbers and the history line shows the texts.
        drill.a = c.a;
        drill.b = c.b;
        drill.op = static_cast<std::int32_t>(std::string("+-*:").find(c.sign));
        drill.Lop.setText(std::string(1, c.sign));
        drill.EA.setText(std::to_string(c.a));
        drill.EB.setText(std::to_string(c.b));
        drill.EC.setText(c.answer);
        // Both counts run on from row to row, so each row is measured against its own start. They
        // are read after BStartClick, which changes pyt.
        const std::int32_t right = drill.odpok, asked = drill.pyt;
        drill.BEnterClick();
        EXPECT_EQ(drill.odpok, right + (c.right ? 1 : 0))
            << c.a << c.sign << c.b << "=" << c.answer;
        // The history shows the answer as typed: " +3" and "$3" are both judged as 3 but are not
        // rewritten. An empty answer is judged wrong and raises no error.
        EXPECT_EQ(lastHistoryLine(),
                  drill::historyLine(std::to_string(c.a), c.sign, std::to_string(c.b), c.answer,
                                     c.right ? "(OK)" : "(BŁĄD!!!)"));
        EXPECT_EQ(drill.Epyt.text(), std::to_string(asked)) << "then the next question's count";
        EXPECT_EQ(drill.wynik.maxValue(), asked);
        EXPECT_EQ(drill.wynik.progress(), drill.odpok);
        EXPECT_EQ(drill.pyt, asked + 1) << "the next question is posed";
    }
}

TEST_F(DrillTest, EnterBeforeTheFirstQuestionJudgesThePlaceholder) {
    type("5");
    EXPECT_EQ(drill.EC.text(), "c5");
    type("\r");
    EXPECT_EQ(drill.Memo1.paragraphs(), std::vector<std::string>{" a +  b = c5 (OK)"});
    EXPECT_EQ(drill.odpok, 0);
    EXPECT_EQ(drill.wynik.maxValue(), 0);
    EXPECT_EQ(drill.wynik.progress(), 0);
    EXPECT_EQ(drill.pyt, 1);
    EXPECT_EQ(drill.regime(), Regime::Running);
}

TEST_F(DrillTest, AnAnswerThatIsNoIntegerStopsTheQuestionUnjudged) {
    drill.BStartClick();
    type("1");
    drill.EC.setText("99999999999");
    try {
        drill.BEnterClick();
        FAIL() << "no error";
    } catch (const drill::ConvertError& e) {
        EXPECT_STREQ(e.what(), "'99999999999' is not a valid integer value");
    }
    EXPECT_FALSE(drill.Timer.enabled());
    EXPECT_EQ(drill.Memo1.paragraphCount(), 0u);
    EXPECT_EQ(drill.pyt, 1);
    EXPECT_EQ(drill.odpok, 0);
    drill.EC.setText("");
    drill.BEnterClick(); // deleting the digits and submitting again goes on
    EXPECT_EQ(drill.Memo1.paragraphCount(), 1u);
}

// A lone 0 gives way to the next digit, so "05" becomes "5" and "00" stays "0", while the zeros in
// "100" are kept. Backspace on an empty answer does nothing, and letters are ignored.
TEST_F(DrillTest, KeypadEditsTheAnswerWithoutLeadingZeros) {
    drill.BStartClick();
    const struct {
        const char* keys;
        const char* answer;
    } cases[] = {{"0", "0"},    {"00", "0"}, {"05", "5"},   {"10", "10"}, {"100", "100"},
                 {"12\b", "1"}, {"\b", ""},  {"0\b7", "7"}, {"a4x", "4"}};
    for (const auto& c : cases) {
        drill.EC.setText("");
        type(c.keys);
        EXPECT_EQ(drill.EC.text(), c.answer) << c.keys;
    }
    // Drops the calls made so far, so that what remains is one focus request for each of the two
    // clicks.
    screen.calls.clear();
    drill.B3Click();
    drill.BkspClick();
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"focus", "focus"}));
}

TEST_F(DrillTest, EqualOperandsCanBeAnsweredWithZero) {
    only(drill.Cod);
    // Draws until the operands are equal, which subtraction allows. The right answer is then 0, so
    // a lone zero has to survive the keypad's rule on leading zeros.
    do {
        drill.BStartClick();
    } while (drill.a != drill.b);
    type("0\r");
    EXPECT_EQ(lastHistoryLine().substr(lastHistoryLine().size() - 4), "(OK)");
    EXPECT_EQ(drill.odpok, 1);
}

TEST_F(DrillTest, CountdownShowsWholeSecondsLeftPlusOne) {
    const struct {
        const char* limit;
        int ticks;
        const char* shown;
        std::int32_t position;
    } cases[] = {{"1", 1, "1", 1},       {"1", 99, "1", 99},     {"20", 1, "20", 1},
                 {"20", 99, "20", 99},   {"20", 100, "20", 100}, {"20", 101, "19", 101},
                 {"20", 1999, "1", 1999}};
    for (const auto& c : cases) {
        drill.CzasMax.setText(c.limit);
        drill.BStartClick();
        tick(c.ticks);
        EXPECT_EQ(drill.ECzas.text(), c.shown) << c.limit << " s after " << c.ticks;
        EXPECT_EQ(drill.czas.position(), c.position) << c.limit << " s after " << c.ticks;
        EXPECT_TRUE(drill.Timer.enabled());
        EXPECT_EQ(drill.Memo1.paragraphCount(), 0u);
        drill.BpauzaClick();
        drill.Memo1.clear();
    }
}

TEST_F(DrillTest, TimeOutSubmitsWhatIsTypedAndPosesTheNext) {
    drill.CzasMax.setText("1");
    drill.BStartClick();
    std::int32_t fullest = 0;
    const auto listening = drill.czas.listen(
        [&](drill::Change) { fullest = std::max(fullest, drill.czas.position()); });
    tick(100);
    EXPECT_EQ(fullest, 100);
    EXPECT_EQ(drill.czas.position(), 0);
    ASSERT_EQ(drill.Memo1.paragraphCount(), 1u);
    EXPECT_NE(lastHistoryLine().find(" =    (BŁĄD!!!)"), std::string::npos) << lastHistoryLine();
    EXPECT_EQ(drill.pyt, 2);
    EXPECT_EQ(drill.Epyt.text(), "1");
    EXPECT_EQ(drill.tik, 100);

    answerRight();
    tick(100);
    EXPECT_EQ(lastHistoryLine().substr(lastHistoryLine().size() - 4), "(OK)");
    EXPECT_EQ(drill.odpok, 1);
    EXPECT_EQ(drill.wynik.percent(), 50);
}

TEST_F(DrillTest, UncorrectedLimitsOfZeroOrLessTimeOutAHundredTicksLater) {
    for (const char* limit : {"0", "2147483647"}) { // the latter wraps to -100 ticks
        drill.Memo1.clear();
        try {
            drill.CzasMax.setText(limit);
        } catch (const drill::RangeError&) {
            // the bar refuses the wrapped maximum; the limit stands all the same
        }
        drill.BStartClick();
        tick(99);
        EXPECT_EQ(drill.Memo1.paragraphCount(), 0u) << limit;
        tick(1);
        EXPECT_EQ(drill.Memo1.paragraphCount(), 1u) << limit;
    }
}

TEST_F(DrillTest, LimitChangesSetTheBarsMaximum) {
    drill.CzasMax.setText("5");
    EXPECT_EQ(drill.czas.max(), 500);
    drill.CzasMax.setText("0");
    EXPECT_EQ(drill.czas.max(), 0);
    // -2 would mean -200 ticks. The bar refuses it and keeps its 0, and the error comes out of
    // setText to whoever changed the text.
    EXPECT_THROW(drill.CzasMax.setText("-2"), drill::RangeError);
    EXPECT_EQ(drill.czas.max(), 0);
}

TEST_F(DrillTest, PauseBreaksTheQuestionOff) {
    drill.BStartClick();
    answerRight();
    drill.BEnterClick();
    tick(50);
    drill.BpauzaClick();
    EXPECT_EQ(drill.regime(), Regime::Paused);
    EXPECT_FALSE(drill.Timer.enabled());
    for (auto* box : {&drill.EA, &drill.EB, &drill.EC, &drill.ECzas}) {
        EXPECT_EQ(box->text(), "") << box->name();
    }
    EXPECT_EQ(drill.czas.position(), 0);
    // Enter had posed question 2, and the pause takes it off the count again because it was never
    // judged. The next start brings pyt back to 2.
    EXPECT_EQ(drill.pyt, 1);
    EXPECT_EQ(drill.Epyt.text(), "1");
    EXPECT_EQ(lastHistoryLine(), "<pauza>");

    drill.BStartClick();
    EXPECT_EQ(drill.pyt, 2);
    EXPECT_EQ(drill.Epyt.text(), "1");
}

TEST_F(DrillTest, NoTickedOperationHoldsTheJudgedQuestion) {
    drill.BStartClick();
    answerRight();
    const std::string question = drill.EA.text() + drill.Lop.text() + drill.EB.text();
    for (auto* box : {&drill.Cdo, &drill.Cod, &drill.Cmn, &drill.Cdz}) {
        box->setChecked(false);
    }
    drill.BEnterClick();
    EXPECT_EQ(drill.regime(), Regime::Running);
    EXPECT_FALSE(drill.Timer.enabled());
    EXPECT_EQ(drill.EA.text() + drill.Lop.text() + drill.EB.text(), question);
    EXPECT_FALSE(drill.EC.text().empty());
    EXPECT_EQ(drill.pyt, 1);
    EXPECT_EQ(drill.odpok, 1);

    // Judged again: another line with the same verdict, but counted only once.
    drill.BEnterClick();
    EXPECT_EQ(drill.Memo1.paragraphCount(), 2u);
    EXPECT_EQ(drill.Memo1.paragraphs()[0], drill.Memo1.paragraphs()[1]);
    EXPECT_EQ(drill.odpok, 1);
    // A pause with no question on screen takes nothing away.
    drill.BpauzaClick();
    drill.BStartClick();
    drill.BpauzaClick();
    EXPECT_EQ(drill.pyt, 1);
    EXPECT_EQ(drill.odpok, 1);
}

TEST_F(DrillTest, ARightAnswerWhilePausedIsNotCounted) {
    drill.BStartClick();
    const std::int32_t a = drill.a, b = drill.b;
    const std::string answer = support::knownAnswer(drill);
    drill.BpauzaClick();
    EXPECT_EQ(drill.a, a) << "unchanged by the pause";
    EXPECT_EQ(drill.b, b);
    drill.EC.setText(answer);
    drill.BEnterClick();
    EXPECT_EQ(drill.Memo1.paragraphs()[1].substr(drill.Memo1.paragraphs()[1].size() - 4), "(OK)");
    EXPECT_EQ(drill.odpok, 0);
    EXPECT_EQ(drill.pyt, 1);

    const std::string sign = drill.Lop.text();
    drill.BpauzaClick();
    type("\r"); // nothing typed while paused
    EXPECT_EQ(drill.Memo1.paragraphs()[3], drill::historyLine("", sign[0], "", "", "(BŁĄD!!!)"));
}
