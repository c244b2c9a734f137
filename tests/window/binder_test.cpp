// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/form_fixture.h"

#include <QLineEdit>

namespace {

using BinderTest = FormTest;

// The drill goes on changing every kind of control whose widget is gone: nothing is drawn on
// it any more (the sanitized build catches a listener left behind), and the widgets still
// there go on following theirs.
TEST_F(BinderTest, AWidgetTakenDownNoLongerFollowsItsControl) {
    for (const char* name : {"Label1", "B0", "EA", "Cdo", "wynik", "Memo1", "CzasMax"}) {
        delete widget(name);
    }
    auto& model = form.model;
    model.Cdo.setChecked(false);
    model.CzasMax.setText("5");
    model.BStartClick();
    model.B7Click();
    model.BEnterClick();
    model.BpauzaClick();
    model.Label1.setText("pytania");
    EXPECT_EQ(model.Memo1.paragraphCount(), 2u);
    EXPECT_EQ(model.EA.text(), "");
    EXPECT_EQ(widget<QLineEdit>("Epyt")->text(), "1");
    EXPECT_EQ(widget<QLineEdit>("EB")->text(), "");
    EXPECT_TRUE(widget("BStart")->isEnabled());
}

} // namespace
