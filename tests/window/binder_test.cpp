// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/form_fixture.h"

#include <QLabel>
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

// A label's size follows its caption whichever captions came before it, and its font: a caption
// shown again in another font is measured again.
TEST_F(BinderTest, ALabelTakesTheSizeOfEachCaptionItShows) {
    auto& sign = *widget<QLabel>("Lop");
    const auto measured = [&sign](const char* caption) {
        QLabel alone(caption);
        alone.setFont(sign.font());
        return alone.sizeHint();
    };
    const QPoint place = sign.pos();
    for (const char* caption : {"+", ":", "*", "+", "-", ":", "op", "-"}) {
        form.model.Lop.setText(caption);
        EXPECT_EQ(sign.size(), measured(caption)) << caption;
        EXPECT_EQ(sign.pos(), place) << caption;
    }
    QFont larger = sign.font();
    larger.setPixelSize(larger.pixelSize() * 2);
    sign.setFont(larger);
    for (const char* caption : {"+", "-"}) {
        form.model.Lop.setText(caption);
        EXPECT_EQ(sign.size(), measured(caption)) << caption << " in the larger font";
    }
}

} // namespace
