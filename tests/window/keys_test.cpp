// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/form_fixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

using KeysTest = FormTest;

TEST_F(KeysTest, EnterOnTheFocusedStartPressesItAndWritesNoHistory) {
    ASSERT_EQ(focusedName(), "BStart");
    key(Qt::Key_Return);
    EXPECT_EQ(form.model.pyt, 1);
    EXPECT_EQ(form.model.Memo1.paragraphCount(), 0u);
    EXPECT_EQ(focused(), &form) << "Start, disabled while focused, passed the focus on";
    key(Qt::Key_Return);
    EXPECT_EQ(form.model.Memo1.paragraphCount(), 1u) << "now Enter judges";
}

TEST_F(KeysTest, ADigitOnTheFocusedStartTypesIntoThePlaceholderAndEnterJudgesIt) {
    // The digit is appended to the placeholder "c", giving "c5". No question has been posed yet,
    // so the verdict is OK while odpok stays 0.
    key(Qt::Key_5);
    EXPECT_EQ(form.model.EC.text(), "c5");
    EXPECT_EQ(widget<QLineEdit>("EC")->text(), "c5");
    EXPECT_EQ(focused(), &form);
    key(Qt::Key_Return);
    EXPECT_EQ(lastHistoryLine(), " a +  b = c5 (OK)");
    EXPECT_EQ(form.model.odpok, 0);
}

TEST_F(KeysTest, TheKeyTableWorksInEveryDrillState) {
    const auto& model = form.model;
    // Idle: the keypad is disabled, the keys still type.
    type("7");
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    EXPECT_EQ(model.EC.text(), "");
    EXPECT_EQ(model.regime(), drill::Regime::Idle);
    // Running.
    click("BStart");
    type("x0129");
    key(Qt::Key_Backspace);
    EXPECT_EQ(model.EC.text(), "12") << "a letter does nothing, an answer never starts with 0";
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(model.Memo1.paragraphCount(), 1u);
    EXPECT_EQ(model.EC.text(), "");
    // Paused.
    click("Bpauza");
    type("3");
    EXPECT_EQ(model.EC.text(), "3");
    key(Qt::Key_Return);
    EXPECT_EQ(model.Memo1.paragraphCount(), 3u);
    EXPECT_EQ(model.regime(), drill::Regime::Running);
}

TEST_F(KeysTest, TheKeyHandlersCharactersAreConsumedAndOthersReachTheFocusedControl) {
    click("BStart");
    click("EC");
    ASSERT_EQ(focusedName(), "EC");
    type("x");
    EXPECT_EQ(form.model.EC.text(), "x") << "a letter goes into the focused box";
    key(Qt::Key_Backspace);
    type("7");
    EXPECT_EQ(form.model.EC.text(), "7") << "a digit lands once";
    EXPECT_EQ(widget<QLineEdit>("EC")->text(), "7");

    click("Memo1");
    ASSERT_EQ(focusedName(), "Memo1");
    type("ok");
    key(Qt::Key_Return);
    const auto& lines = form.model.Memo1.paragraphs();
    ASSERT_EQ(lines.size(), 2u) << "Enter judges and leaves no empty line";
    EXPECT_EQ(lines[0], "ok");
    EXPECT_NE(lines[1].find(" =  7 "), std::string::npos) << lines[1];
    EXPECT_EQ(widget<QPlainTextEdit>("Memo1")->toPlainText(),
              QString::fromStdString(form.model.Memo1.text()));
}

TEST_F(KeysTest, TheHandlersMoveTheFocusToTheWindowAndTabStartsFromTheFirstControl) {
    click("BStart");
    EXPECT_EQ(focused(), &form);
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "B0");
    click("B7");
    EXPECT_EQ(focused(), &form) << "a digit's handler";
    // Going backwards from the form wraps to the end of the tab order. CzasMax comes after Bzapisz
    // there, so stopping on Bzapisz shows that the limit box is passed over while the drill runs.
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), "Bzapisz") << "the last enabled control";
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "B0") << "BStart is disabled while running";
}

TEST_F(KeysTest, TheSecondsBoxKeepsItsTextUnselectedWhenTabbedInto) {
    click("BStart");
    // BStart sits between B9 and ECzas in the tab order but is disabled while running, so one Tab
    // reaches ECzas.
    widget("B9")->setFocus();
    key(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "ECzas");
    EXPECT_FALSE(widget<QLineEdit>("ECzas")->hasSelectedText());
    key(Qt::Key_Tab);
    EXPECT_TRUE(widget<QLineEdit>("EA")->hasSelectedText()) << "an ordinary box selects";
}

TEST_F(KeysTest, SpacePressesAFocusedButtonAndTogglesAFocusedCheckBox) {
    click("BStart");
    key(Qt::Key_Tab); // B0
    // The first Tab landed on B0, and three more go through B1 and B2 to B3.
    for (int i = 0; i < 3; ++i) {
        key(Qt::Key_Tab);
    }
    ASSERT_EQ(focusedName(), "B3");
    key(Qt::Key_Space);
    EXPECT_EQ(form.model.EC.text(), "3");

    // The box starts out checked, so one toggle has to clear it in both the model and the widget.
    widget("Cmn")->setFocus();
    key(Qt::Key_Space);
    EXPECT_FALSE(form.model.Cmn.checked());
    EXPECT_FALSE(widget<QCheckBox>("Cmn")->isChecked());
}

TEST_F(KeysTest, ActivationWithNoFocusedControlFocusesTheFirstEnabledOne) {
    click("BStart");
    ASSERT_EQ(focused(), &form);
    activateAgain();
    // A fatal assertion inside the helper ends just the helper, so the test has to check for it
    // before going on.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(focusedName(), "B0");
}

TEST_F(KeysTest, TheLimitBoxStepsWithTheArrowKeysAndRefusesOtherCharacters) {
    auto* limit = widget<QLineEdit>("CzasMax");
    limit->setFocus();
    // The limit starts at 20, so one step makes 21, and the bar's range is 100 times the limit:
    // 2100.
    key(Qt::Key_Up);
    EXPECT_EQ(form.model.CzasMax.text(), "21");
    EXPECT_EQ(form.model.czas.max(), 2100);
    // More presses than there is room for: 25 steps down from 21 would reach -4, but the value
    // stops at 1.
    for (int i = 0; i < 25; ++i) {
        key(Qt::Key_Down);
    }
    EXPECT_EQ(limit->text(), "1");
    type("a-");
    EXPECT_EQ(form.model.CzasMax.text(), "1-") << "a letter refused, a sign taken";
    // "1-" does not parse as a number, so the value keeps the last good limit, 1. The click
    // further down steps from that value and replaces the text with "2".
    EXPECT_EQ(form.model.CzasMax.value(), 1);
    key(Qt::Key_Tab);
    EXPECT_EQ(form.model.CzasMax.text(), "1-") << "not a number: left as it is";

    // An arrow's click steps and gives the box the focus.
    const QList<QToolButton*> arrows = limit->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    // The up arrow is picked by its type, so the test does not depend on the order of the child
    // buttons.
    QTest::mouseClick(arrows[0]->arrowType() == Qt::UpArrow ? arrows[0] : arrows[1],
                      Qt::LeftButton);
    EXPECT_EQ(form.model.CzasMax.text(), "2");
    EXPECT_EQ(focused(), limit);
}

TEST_F(KeysTest, ANegativeLimitPastedIntoTheBoxIsRefusedByTheBar) {
    auto* limit = widget<QLineEdit>("CzasMax");
    limit->setFocus();
    limit->selectAll();
    QGuiApplication::clipboard()->setText("-5");
    // Must be set up before the key is sent: the message box runs its own event loop inside the
    // paste, and the test would hang there with nothing to close it.
    whenModal([](QWidget* shown) {
        auto* box = qobject_cast<QMessageBox*>(shown);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "TProgressBar property out of range.");
        QTest::keyClick(box, Qt::Key_Return);
    });
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.model.CzasMax.text(), "-5");
    // The text keeps the refused "-5", while the bar stays at 20 × 100 from the initial limit.
    EXPECT_EQ(form.model.czas.max(), 2000) << "the bar keeps its range";
}

} // namespace
