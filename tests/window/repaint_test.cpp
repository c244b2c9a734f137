// SPDX-License-Identifier: GPL-3.0-or-later
// The window repaints only what a judgement changes; what it shows must still be what a whole
// new paint of it shows.
#include "tests/window/form_fixture.h"

#include <QScreen>
#include <QWindow>
#include <string>

namespace {

std::int64_t rightAnswer(const drill::Drill& model) {
    switch (model.op) {
    case 0:
        return std::int64_t{model.a} + model.b;
    case 1:
        return std::int64_t{model.a} - model.b;
    case 2:
        return std::int64_t{model.a} * model.b;
    default:
        return model.a / model.b;
    }
}

TEST_F(FormTest, EachJudgementShowsWhatAWholeRepaintShows) {
    click("BStart");
    // Right, wrong, right and empty answers in turn move the gauge both ways and change both
    // counters; past the history's first page, so that the scroll bar's handle moves too.
    for (int judgement = 1; judgement <= 40; ++judgement) {
        const std::int64_t answer = rightAnswer(form.model) + (judgement % 4 == 2 ? 1 : 0);
        if (judgement % 4 != 0) {
            type(std::to_string(answer).c_str());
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
