// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/form_fixture.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QToolButton>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using LimitBoxTest = FormTest;

// The limit box reached by Shift+Tab from "Start", its text selected as Tab selects it.
TEST_F(LimitBoxTest, DigitsAndBackspaceTypedIntoTheFocusedLimitBoxAreItsAlone) {
    const auto& model = form.model;
    const struct {
        const char* focusedControl;
        const char* typed;
        const char* answer;
        const char* limit;
    } cases[] = {
        {"CzasMax", "30", "c", "30"},
        {"Cdo", "30", "c30", "20"},
        {"BStart", "7", "c7", "20"},
    };
    for (const auto& row : cases) {
        form.model.EC.setText("c");
        form.model.CzasMax.setText("20");
        widget(row.focusedControl)->setFocus(Qt::TabFocusReason);
        if (focused() == widget("CzasMax")) {
            widget<QLineEdit>("CzasMax")->selectAll();
        }
        type(row.typed);
        EXPECT_EQ(model.EC.text(), row.answer) << row.focusedControl;
        EXPECT_EQ(model.CzasMax.text(), row.limit) << row.focusedControl;
    }

    form.model.EC.setText("c");
    widget("CzasMax")->setFocus(Qt::TabFocusReason);
    widget<QLineEdit>("CzasMax")->selectAll();
    type("30");
    ASSERT_EQ(model.czas.max(), 3000) << "the limit's change handler ran";
    key(Qt::Key_Backspace);
    EXPECT_EQ(model.CzasMax.text(), "3");
    EXPECT_EQ(model.EC.text(), "c") << "Backspace deleted nothing of the answer";
    key(Qt::Key_Home);
    key(Qt::Key_Delete);
    EXPECT_EQ(model.CzasMax.text(), "");
    EXPECT_EQ(model.EC.text(), "c");
    type("1");
    key(Qt::Key_Return);
    EXPECT_EQ(model.Memo1.paragraphCount(), 1u) << "Enter judges from the limit box too";
    EXPECT_EQ(model.regime(), drill::Regime::Running);
    EXPECT_EQ(model.ECzas.text(), "1") << "the typed limit counts down";
}

// Finds the button by its arrow type, not by its place among the children. Returns null when there
// is none, which the caller has to check.
QToolButton* upArrow(QWidget* box) {
    for (auto* arrow : box->findChildren<QToolButton*>()) {
        if (arrow->arrowType() == Qt::UpArrow) {
            return arrow;
        }
    }
    return nullptr;
}

// Only lower bounds on the times, each step's own moment: a loaded machine delivers timers
// late, never early (a coarse timer may fire up to 5 % early).
TEST_F(LimitBoxTest, AnArrowStepsWhenPressedRepeatsWhileHeldAndAddsNothingOnRelease) {
    auto& limit = form.model.CzasMax;
    QToolButton* arrow = upArrow(widget("CzasMax"));
    ASSERT_NE(arrow, nullptr);
    // Each value the limit steps to, and when: kept as long as the listener.
    struct Steps {
        QElapsedTimer held;
        std::vector<std::pair<std::string, qint64>> seen;
    };
    const auto record = std::make_shared<Steps>();
    auto& steps = record->seen;
    const auto listening = limit.listen([record, &limit](drill::Change change) {
        auto& seen = record->seen;
        if (change == drill::Change::Text && (seen.empty() || seen.back().first != limit.text())) {
            seen.emplace_back(limit.text(), record->held.elapsed());
        }
    });
    record->held.start();
    QTest::mousePress(arrow, Qt::LeftButton);
    EXPECT_EQ(limit.text(), "21") << "a step at once";
    EXPECT_EQ(focused(), widget("CzasMax"));

    ASSERT_TRUE(waitUntil([&] { return limit.text() == "24"; }));
    QTest::mouseRelease(arrow, Qt::LeftButton);
    const std::string released = limit.text();
    const std::size_t stepsReleased = steps.size();
    QTest::qWait(250);
    EXPECT_EQ(limit.text(), released) << "nothing on release, no repeat after it";
    EXPECT_EQ(steps.size(), stepsReleased);
    EXPECT_EQ(form.model.czas.max(), std::stoi(released) * 100);

    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[1].first, "22");
    EXPECT_GE(steps[1].second, 380) << "no repeat before 400 ms";
    for (std::size_t i = 2; i < steps.size(); ++i) {
        EXPECT_GE(steps[i].second - steps[i - 1].second, 95) << "a repeat every 100 ms";
    }
}

} // namespace
