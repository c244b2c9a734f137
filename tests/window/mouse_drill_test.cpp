// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/known_answers.h"
#include "tests/window/form_fixture.h"
#include "window/controls/history_box.h"
#include "window/controls/pie_gauge.h"
#include "window/controls/time_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <vector>

namespace {

using MouseDrillTest = FormTest;

QString text(QLineEdit* edit) {
    return edit->text();
}

TEST_F(MouseDrillTest, StartKeypadAndEqualsPoseTypeAndJudgeAQuestion) {
    click("BStart");
    const auto& model = form.model;
    EXPECT_EQ(text(widget<QLineEdit>("EA")), QString::number(model.a));
    EXPECT_EQ(text(widget<QLineEdit>("EB")), QString::number(model.b));
    EXPECT_EQ(widget<QLabel>("Lop")->text(), QString::fromStdString(model.Lop.text()));
    EXPECT_EQ(text(widget<QLineEdit>("EC")), "");
    EXPECT_EQ(text(widget<QLineEdit>("Epyt")), "0");
    EXPECT_EQ(text(widget<QLineEdit>("ECzas")), "20");
    EXPECT_TRUE(widget("B0")->isEnabled());
    EXPECT_FALSE(widget("BStart")->isEnabled());

    const QString digits = QString::fromStdString(support::knownAnswer(model));
    for (QChar digit : digits) {
        click(qPrintable(QString("B") + digit));
    }
    EXPECT_EQ(text(widget<QLineEdit>("EC")), digits);
    click("BEnter");

    EXPECT_EQ(widget<window::HistoryBox>("Memo1")->toPlainText(),
              QString::fromStdString(model.Memo1.text()));
    EXPECT_EQ(model.Memo1.paragraphCount(), 1u);
    EXPECT_EQ(text(widget<QLineEdit>("Epyt")), "1");
    EXPECT_EQ(text(widget<QLineEdit>("Eodpok")), "1");
    EXPECT_EQ(widget<window::PieGauge>("wynik")->percent(), 100);
    EXPECT_EQ(model.pyt, 2) << "the next question is posed";
}

TEST_F(MouseDrillTest, BackspaceAndPauseEditAndBreakOff) {
    click("BStart");
    click("B4");
    click("B2");
    click("Bksp");
    EXPECT_EQ(text(widget<QLineEdit>("EC")), "4");
    click("Bpauza");
    EXPECT_EQ(text(widget<QLineEdit>("EA")), "");
    EXPECT_EQ(text(widget<QLineEdit>("EC")), "");
    EXPECT_TRUE(widget("BStart")->isEnabled());
    EXPECT_TRUE(widget("Memo1")->isEnabled());
    EXPECT_FALSE(widget("Bzapisz")->isEnabled());
    EXPECT_EQ(form.model.Memo1.paragraphs(), std::vector<std::string>{"<pauza>"});
}

TEST_F(MouseDrillTest, TicksShowTheSecondsAndFillTheBar) {
    click("BStart");
    auto* seconds = widget<QLineEdit>("ECzas");
    auto* bar = widget<window::TimeBar>("czas");
    const int full = bar->width() - 12;
    // The ticks add up over the steps to 1, 100, 101 and 1100, out of 2000 for 20 seconds. The
    // shown second drops one tick after a full hundred, so tick 100 still shows 20 and tick 101
    // shows 19.
    const struct {
        int ticks;
        const char* shown;
        int filled;
    } steps[] = {{1, "20", 0},
                 {99, "20", full * 100 / 2000},
                 {1, "19", full * 101 / 2000},
                 {999, "10", full * 1100 / 2000}};
    for (const auto& step : steps) {
        for (int i = 0; i < step.ticks; ++i) {
            // Ticks are given to the model directly, so eleven seconds of drill pass without
            // waiting.
            form.model.TimerTimer();
        }
        EXPECT_EQ(text(seconds), step.shown);
        EXPECT_EQ(bar->filledWidth(), step.filled);
    }
}

} // namespace
