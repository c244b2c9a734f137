// SPDX-License-Identifier: GPL-3.0-or-later
// The window repaints only what a judgement changes; what it shows must still be what a whole
// new paint of it shows.
#include "tests/window/form_fixture.h"

#include <QScreen>
#include <QWindow>

namespace {

TEST_F(FormTest, EachJudgementShowsWhatAWholeRepaintShows) {
    click("BStart");
    // Past the history's first page, so that the scroll bar's handle moves too.
    for (int judgement = 1; judgement <= 40; ++judgement) {
        key(Qt::Key_Return);
        QApplication::processEvents();
        const QImage shown = form.screen()->grabWindow(form.winId()).toImage();
        const QImage whole = form.grab().toImage().convertToFormat(shown.format());
        ASSERT_EQ(shown, whole) << "after judgement " << judgement;
    }
}

} // namespace
