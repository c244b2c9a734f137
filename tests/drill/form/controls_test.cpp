// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill/error.h"
#include "drill/form/control.h"
#include "drill/form/memo.h"
#include "drill/form/spinedit.h"

#include <climits>
#include <gtest/gtest.h>

using namespace drill;

TEST(SpinEdit, ValueReadsTheTextUnclamped) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {{"20", 20}, {"", 1},    {"abc", 1}, {"-", 1},  {"2,5", 1},
                 {"50", 50}, {"-3", -3}, {"0", 0},   {"+7", 7}, {"99999999999", 1}};
    for (const auto& c : cases) {
        TSpinEdit box("CzasMax", c.text);
        EXPECT_EQ(box.value(), c.value) << c.text;
    }
}

TEST(SpinEdit, FocusLossCorrectsOnlyNumbersOutOfBounds) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {{"50", "30"}, {"0", "1"}, {"-7", "1"},    {"2147483647", "30"},
                 {"12", "12"}, {"", ""},   {"abc", "abc"}, {"+5", "+5"}};
    for (const auto& c : cases) {
        TSpinEdit box("CzasMax", c.before);
        box.focusLost();
        EXPECT_EQ(box.text(), c.after) << c.before;
    }
}

TEST(SpinEdit, ArrowsStepWithinBounds) {
    const struct {
        const char* before;
        const char* up;
        const char* down;
    } cases[] = {{"20", "21", "19"}, {"30", "30", "29"},        {"1", "2", "1"},
                 {"", "2", "1"},     {"x", "2", "1"},           {"50", "30", "30"},
                 {"-9", "1", "1"},   {"2147483647", "30", "30"}};
    for (const auto& c : cases) {
        TSpinEdit up("CzasMax", c.before), down("CzasMax", c.before);
        up.stepUp();
        down.stepDown();
        EXPECT_EQ(up.text(), c.up) << c.before;
        EXPECT_EQ(down.text(), c.down) << c.before;
    }
}

TEST(SpinEdit, EveryRealChangeRaisesOnChangeOnce) {
    TSpinEdit box("CzasMax", "20");
    int changes = 0;
    box.OnChange = [&] { ++changes; };
    box.setText("20");
    EXPECT_EQ(changes, 0);
    box.setText("5");
    box.stepUp();
    box.setText("99");
    box.focusLost();
    EXPECT_EQ(box.text(), "30");
    EXPECT_EQ(changes, 4);
}

TEST(SpinEdit, AcceptsDigitsSignsAndTheDecimalSeparator) {
    for (char32_t c : {U'0', U'9', U'+', U'-', U','}) {
        EXPECT_TRUE(TSpinEdit::accepts(c, U',')) << static_cast<int>(c);
    }
    for (char32_t c : {U'.', U'a', U' ', U'\r', U'$'}) {
        EXPECT_FALSE(TSpinEdit::accepts(c, U',')) << static_cast<int>(c);
    }
}

TEST(ProgressBar, RefusesMaxBelowMinAndKeepsItsRange) {
    TProgressBar bar("czas", 2000);
    bar.setPosition(1500);
    EXPECT_THROW(
        {
            try {
                bar.setMax(-100);
            } catch (const RangeError& e) {
                EXPECT_STREQ(e.what(), "TProgressBar property out of range");
                throw;
            }
        },
        RangeError);
    EXPECT_EQ(bar.max(), 2000);
    EXPECT_EQ(bar.position(), 1500);
    bar.setMax(0);
    EXPECT_EQ(bar.max(), 0);
    EXPECT_EQ(bar.position(), 0);
}

TEST(Gauge, ProgressStaysWithinItsRange) {
    TGauge gauge("wynik", 1000);
    gauge.setProgress(1500);
    EXPECT_EQ(gauge.progress(), 1000);
    gauge.setProgress(-5);
    EXPECT_EQ(gauge.progress(), 0);
    gauge.setProgress(800);
    gauge.setMaxValue(3);
    EXPECT_EQ(gauge.progress(), 3);
    EXPECT_THROW(gauge.setMaxValue(-1), RangeError);
    EXPECT_EQ(gauge.maxValue(), 3);
    EXPECT_EQ(gauge.progress(), 3);
}

// Given at once, the range ends as the two properties given in turn would leave it, told as one
// change; a maximum below 0 is refused before anything changes.
TEST(Gauge, MaxValueAndProgressTogetherAreOneChange) {
    const struct {
        std::int32_t max, progress, maxAfter, progressAfter;
        std::size_t changes;
    } cases[] = {{4, 3, 4, 3, 1},   {2, 5, 2, 2, 1}, {10, -1, 10, 0, 1},
                 {10, 7, 10, 7, 0}, {0, 3, 0, 0, 1}, {-1, 2, 10, 7, 0}};
    for (const auto& c : cases) {
        TGauge gauge("wynik", 10);
        gauge.setProgress(7);
        std::size_t changes = 0;
        const auto listening = gauge.listen([&](Change change) {
            EXPECT_EQ(change, Change::Range);
            ++changes;
        });
        if (c.max < 0) {
            EXPECT_THROW(gauge.setMaxValueAndProgress(c.max, c.progress), RangeError);
        } else {
            gauge.setMaxValueAndProgress(c.max, c.progress);
        }
        EXPECT_EQ(gauge.maxValue(), c.maxAfter) << c.max << "/" << c.progress;
        EXPECT_EQ(gauge.progress(), c.progressAfter) << c.max << "/" << c.progress;
        EXPECT_EQ(changes, c.changes) << c.max << "/" << c.progress;
    }
}

TEST(Gauge, PercentIsTruncated) {
    const struct {
        std::int32_t progress, max, percent;
    } cases[] = {{0, 0, 0},
                 {2, 3, 66},
                 {1, 3, 33},
                 {3, 3, 100},
                 {1, 8, 12},
                 {INT_MAX - 1, INT_MAX, 99},
                 {INT_MAX, INT_MAX, 100}};
    for (const auto& c : cases) {
        TGauge gauge("wynik", 1000);
        gauge.setMaxValue(c.max);
        gauge.setProgress(c.progress);
        EXPECT_EQ(gauge.percent(), c.percent) << c.progress << "/" << c.max;
    }
}

TEST(Controls, OnlyRealChangesAreAnnounced) {
    TextControl label("Lop", "op", false);
    std::vector<Change> seen;
    const auto listening = label.listen([&](Change change) { seen.push_back(change); });
    label.setText("op");
    label.setEnabled(false);
    label.setText("+");
    label.setEnabled(true);
    EXPECT_EQ(seen, (std::vector<Change>{Change::Text, Change::Enabled}));
}

using Lines = std::vector<std::string>;

Lines paragraphsOf(const std::string& text) {
    TMemo memo("Memo1", "");
    memo.setText(text);
    return memo.paragraphs();
}

TEST(Memo, EveryKindOfLineEndEndsAParagraph) {
    EXPECT_EQ(paragraphsOf("one\n\ntwo"), (Lines{"one", "", "two"}));
    EXPECT_EQ(paragraphsOf(""), Lines{});
    EXPECT_EQ(paragraphsOf("\n"), (Lines{"", ""}));
    EXPECT_EQ(paragraphsOf("a\r\nb\rc\nd\u2029e"), (Lines{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(paragraphsOf("a\r\r\nb\n\r"), (Lines{"a", "", "b", "", ""}));
    EXPECT_EQ(paragraphsOf("ab\u2028cd"), Lines{"ab\u2028cd"})
        << "a line separator ends no paragraph";
    TMemo memo("Memo1", "");
    memo.append(" 1\r\n +  2 = 3\r (OK)");
    memo.append("<pauza>");
    EXPECT_EQ(memo.paragraphs(), (Lines{" 1", " +  2 = 3", " (OK)", "<pauza>"}));
    EXPECT_EQ(memo.text(), " 1\n +  2 = 3\n (OK)\n<pauza>");
}

TEST(Memo, TakesTheUsersEditsParagraphByParagraph) {
    TMemo memo("Memo1", "");
    const struct {
        std::size_t first, removed;
        std::vector<std::string> paragraphs;
        Lines after;
    } edits[] = {
        {0, 1, {"a"}, {"a"}},                       // typed into the empty box
        {0, 1, {"ab", "c"}, {"ab", "c"}},           // a line end typed
        {1, 1, {"cdefgh"}, {"ab", "cdefgh"}},       // typed on
        {0, 2, {"abcdefgh"}, {"abcdefgh"}},         // two paragraphs joined
        {1, 0, {"x", "y"}, {"abcdefgh", "x", "y"}}, // pasted after the first
        {0, 3, {"", ""}, {"", ""}},                 // most deleted: two empty lines left
        {0, 2, {""}, {}},                           // all deleted: nothing
        {5, 9, {"z"}, {"", "z"}},                   // out of range: at the end
    };
    for (const auto& edit : edits) {
        memo.replaceParagraphs(edit.first, edit.removed, edit.paragraphs);
        EXPECT_EQ(memo.paragraphs(), edit.after) << edit.first << " " << edit.removed;
    }
}

TEST(Memo, AnnouncesAppendsApartFromOtherChanges) {
    TMemo memo("Memo1", "Memo1");
    std::vector<Change> seen;
    const auto listening = memo.listen([&](Change change) { seen.push_back(change); });
    memo.clear();
    memo.append("<pauza>");
    memo.setText("<pauza>");
    memo.setText("edited");
    memo.append("");
    memo.replaceParagraphs(0, 1, {"typed"});
    EXPECT_EQ(seen, (std::vector<Change>{Change::Lines, Change::LineAppended, Change::Lines,
                                         Change::LineAppended, Change::Lines}));
    memo.clear();
    seen.clear();
    memo.append(""); // nothing to show, nothing to announce
    EXPECT_TRUE(seen.empty());
}
