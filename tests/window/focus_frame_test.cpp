// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/form_fixture.h"

#include <QImage>

namespace {

class FocusFrameTest : public FormTest {
  protected:
    // How the control looks with the focus and without it; the difference is its focus frame.
    bool showsFocusFrame(const char* name) {
        QWidget* control = widget(name);
        EXPECT_EQ(focused(), control) << name;
        const QImage focusedLook = control->grab().toImage();
        form.setFocus();
        const QImage plainLook = control->grab().toImage();
        control->setFocus();
        return focusedLook != plainLook;
    }
};

TEST_F(FocusFrameTest, TheFocusedControlShowsItsFrameWithoutATabFirst) {
    EXPECT_TRUE(showsFocusFrame("BStart")) << "after the first activation";

    click("Cmn");
    EXPECT_TRUE(showsFocusFrame("Cmn")) << "after a click";
    click("Cmn");

    click("BStart");
    activateAgain();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(showsFocusFrame("B0")) << "after the window is activated again";
}

} // namespace
