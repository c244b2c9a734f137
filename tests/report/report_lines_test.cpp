// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report_lines.h"
#include "report/score.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// The line of 51 dashes between the summary and the history.
const std::string rule(51, '-');

// The counts come from the arguments and not from the history: two questions and a pause are
// listed here, yet 3 are reported. The wrong answers are 3 - 2 = 1.
TEST(ReportLines, SummaryRuleThenHistoryUnchanged) {
    const Lines history = {"2 + 3 = 5 (OK)", "<pauza>", "7 * 8 = 54 (BŁĄD!!!)"};
    EXPECT_EQ(report::reportLines(3, 2, history),
              (Lines{"Liczba pytań: 3", "Liczba prawidłowych odpowiedzi: 2",
                     "Liczba błędnych odpowiedzi: 1", "Wynik: 66.7%", rule, "2 + 3 = 5 (OK)",
                     "<pauza>", "7 * 8 = 54 (BŁĄD!!!)"}));
}

// The last argument is the decimal separator; without it the score has a point, as in the test
// above.
TEST(ReportLines, NoQuestionAskedStillGivesTheWholeReport) {
    EXPECT_EQ(report::reportLines(0, 0, {}, ","),
              (Lines{"Liczba pytań: 0", "Liczba prawidłowych odpowiedzi: 0",
                     "Liczba błędnych odpowiedzi: 0", "Wynik: 0,0%", rule}));
}

// INT32_MIN - 1 is -2147483649, which wraps by 2^32 to 2147483647.
TEST(ReportLines, WrongCountWrapsAsA32BitDifference) {
    const Lines lines = report::reportLines(INT32_MIN, 1, {});
    EXPECT_EQ(lines[2], "Liczba błędnych odpowiedzi: 2147483647");
}

struct ScoreCase {
    const char* name;
    int32_t pyt;
    int32_t odpok;
    const char* expected; // with "." as the separator
};

// Each expected text holds a single point, so replacing every '.' changes the separator alone.
std::string withSeparator(std::string text, char separator) {
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

class Score : public testing::TestWithParam<ScoreCase> {};

// The same digits with either separator, whatever the process's locale.
TEST_P(Score, IsFormattedWithOneDecimalRoundedHalfUp) {
    const ScoreCase& c = GetParam();
    EXPECT_EQ(report::scoreText(c.pyt, c.odpok, "."), c.expected);
    EXPECT_EQ(report::scoreText(c.pyt, c.odpok, ","), withSeparator(c.expected, ','));
}

// The score is odpok × 100 / pyt, the product wrapped to 32 bits first. 1 of 16 is 6.25, a tie
// that goes to 6.3, and with -16 it goes to -6.3, away from zero. 199 of 2000 is 9.95 and carries
// to 10.0. 1 of 2000 is exactly 0.05 and rounds up, while 1 of 2001 falls just short and gives
// 0.0. A result that rounds to zero loses its minus, and zero questions give 0.0 without a
// division. INT32_MIN × 100 is a multiple of 2^32 and so wraps to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Score,
    testing::Values(ScoreCase{"TwoOfThree", 3, 2, "66.7%"},
                    ScoreCase{"OneOfSixteenRoundsHalfUp", 16, 1, "6.3%"},
                    ScoreCase{"OneOfEightIsExact", 8, 1, "12.5%"},
                    ScoreCase{"OneOfEightyRoundsHalfUp", 80, 1, "1.3%"},
                    ScoreCase{"NoneCorrect", 1, 0, "0.0%"}, ScoreCase{"AllCorrect", 7, 7, "100.0%"},
                    ScoreCase{"MoreCorrectThanAsked", 2, 3, "150.0%"},
                    ScoreCase{"CarryReachesTheUnits", 2000, 199, "10.0%"},
                    ScoreCase{"CarryIntoANewDigit", 20000, 19999, "100.0%"},
                    ScoreCase{"BelowATwentiethIsZero", 2001, 1, "0.0%"},
                    ScoreCase{"ATwentiethRoundsUp", 2000, 1, "0.1%"},
                    ScoreCase{"NoQuestionAsked", 0, 5, "0.0%"},
                    ScoreCase{"NegativeAskedRoundsAwayFromZero", -16, 1, "-6.3%"},
                    ScoreCase{"NegativeZeroHasNoSign", -5, 0, "0.0%"},
                    ScoreCase{"NegativeBelowHalfATenthHasNoSign", -3000, 1, "0.0%"},
                    // 21474837 × 100 wraps to -2147483596.
                    ScoreCase{"WrappingProduct", 1, 21474837, "-2147483596.0%"},
                    ScoreCase{"LowestIntegerTimes100WrapsToZero", -1, INT32_MIN, "0.0%"}),
    [](const testing::TestParamInfo<ScoreCase>& row) { return row.param.name; });

} // namespace
