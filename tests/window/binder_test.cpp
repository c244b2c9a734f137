// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/form_fixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <utility>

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

// A box the user ticks or unticks by any means tells the drill, and the drill's own change is
// drawn without coming back: a screen reader's toggle action clicks nothing.
TEST_F(BinderTest, ACheckBoxTellsTheDrillOfEveryChangeByAnyMeans) {
    auto* box = widget<QCheckBox>("Cdo");
    auto& model = form.model;
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"click", [&] { click("Cdo"); }},
        {"Space",
         [&] {
             box->setFocus();
             key(Qt::Key_Space);
         }},
        {"toggle action",
         [&] {
             QAccessible::queryAccessibleInterface(box)->actionInterface()->doAction(
                 QAccessibleActionInterface::toggleAction());
         }},
    };
    for (const auto& [way, change] : ways) {
        const bool before = box->isChecked();
        change();
        EXPECT_NE(box->isChecked(), before) << way;
        EXPECT_EQ(model.Cdo.checked(), box->isChecked()) << way;
    }
    int changes = 0;
    const drill::Connection counting = model.Cdo.listen(
        [&](drill::Change change) { changes += change == drill::Change::Checked; });
    model.Cdo.setChecked(!model.Cdo.checked());
    EXPECT_EQ(box->isChecked(), model.Cdo.checked());
    EXPECT_EQ(changes, 1) << "the drawn change came back to the drill";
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
