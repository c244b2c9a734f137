// SPDX-License-Identifier: GPL-3.0-or-later
// The window repaints only what a judgement changes; what it shows must still be what a whole
// new paint of it shows.
#include "tests/support/known_answers.h"
#include "tests/window/form_fixture.h"

#include <QScreen>
#include <QWindow>
#include <string>

namespace {

TEST_F(FormTest, EachJudgementShowsWhatAWholeRepaintShows) {
    click("BStart");
    // Right, wrong, right and empty answers in turn move the gauge both ways and change both
    // counters; past the history's first page, so that the scroll bar's handle moves too.
    for (int judgement = 1; judgement <= 40; ++judgement) {
        const std::string right = support::knownAnswer(form.model);
        if (judgement % 4 == 2) {
            type(std::to_string(std::stoi(right) + 1).c_str());
        } else if (judgement % 4 != 0) {
            type(right.c_str());
        }
        key(Qt::Key_Return);
        QApplication::processEvents();
        const QImage shown = form.screen()->grabWindow(form.winId()).toImage();
        const QImage whole = form.grab().toImage().convertToFormat(shown.format());
        ASSERT_EQ(shown, whole) << "after judgement " << judgement;
    }
    EXPECT_EQ(form.model.odpok, 20);
}

} // namespace
