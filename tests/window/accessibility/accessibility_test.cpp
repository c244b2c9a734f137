// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/form_fixture.h"
#include "window/accessibility/accessibility.h"
#include "window/accessibility/announcer.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <vector>

namespace {

TEST(SpokenWords, TheSignsAreSpokenAndThePlaceholderStaysAsItIs) {
    const std::pair<const char*, const char*> cases[] = {
        {"+", "plus"}, {"-", "minus"}, {"*", "razy"}, {":", "podzielić przez"}, {"op", "op"},
    };
    for (const auto& [sign, spoken] : cases)
        EXPECT_EQ(window::spokenSign(sign), QString::fromUtf8(spoken)) << sign;
}

TEST(SpokenWords, TheSecondsLeftTakeThePolishPluralForms) {
    const std::pair<int, const char*> cases[] = {
        {1, "została 1 sekunda"},  {2, "zostały 2 sekundy"},  {4, "zostały 4 sekundy"},
        {5, "zostało 5 sekund"},   {11, "zostało 11 sekund"}, {12, "zostało 12 sekund"},
        {14, "zostało 14 sekund"}, {21, "zostało 21 sekund"}, {22, "zostały 22 sekundy"},
        {30, "zostało 30 sekund"}, {0, "zostało 0 sekund"},   {-3, "zostały -3 sekundy"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(window::secondsLeftText(seconds), QString::fromUtf8(text)) << seconds;
}

// What the interfaces tell; the events they raise need a screen reader's bridge, which the
// end-to-end test has.
class AccessibilityTest : public FormTest {
  protected:
    QAccessibleInterface* interface(const char* name) {
        return QAccessible::queryAccessibleInterface(widget(name));
    }
    QString said() const { return form.accessibleDescription(); }
    // What the window says of the question on screen.
    QString question() const {
        const auto& model = form.model;
        return QString::fromStdString(model.EA.text()) + ' ' +
               window::spokenSign(QString::fromStdString(model.Lop.text())) + ' ' +
               QString::fromStdString(model.EB.text());
    }
    // Lets the events that the handlers queued run.
    static void settle() { QCoreApplication::processEvents(); }
};

TEST_F(AccessibilityTest, TheLimitBoxIsASpinBoxWhoseValueIsItsTextReadAsTheDrillReadsIt) {
    QAccessibleInterface* box = interface("CzasMax");
    ASSERT_EQ(box->role(), QAccessible::SpinBox);
    QAccessibleValueInterface* value = box->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue(), 1);
    EXPECT_EQ(value->maximumValue(), 30);
    const std::pair<const char*, int> cases[] = {{"20", 20}, {"45", 45}, {"", 1}, {"1-", 1}};
    for (const auto& [text, read] : cases) {
        form.model.CzasMax.setText(text);
        EXPECT_EQ(value->currentValue(), read) << text;
        EXPECT_EQ(box->textInterface()->text(0, -1), text);
    }
    ASSERT_EQ(box->childCount(), 2);
    EXPECT_EQ(box->child(0)->text(QAccessible::Name), "więcej");
    EXPECT_EQ(box->child(1)->text(QAccessible::Name), "mniej");
}

TEST_F(AccessibilityTest, TheHistoryIsReadOnlyWhileDisabledAndEditableWhileEnabled) {
    EXPECT_TRUE(interface("Memo1")->state().readOnly);
    click("BStart");
    EXPECT_FALSE(interface("Memo1")->state().readOnly);
    EXPECT_TRUE(interface("Memo1")->state().editable);
}

TEST_F(AccessibilityTest, AQuestionAndEachVerdictAreSaidOnceTheEventIsDone) {
    const auto& model = form.model;
    EXPECT_EQ(interface("Lop")->text(QAccessible::Name), "op");
    click("BStart");
    settle();
    EXPECT_EQ(said(), question());
    EXPECT_EQ(interface("Lop")->text(QAccessible::Name),
              window::spokenSign(QString::fromStdString(model.Lop.text())));
    EXPECT_EQ(interface("Lop")->textInterface()->text(0, -1),
              QString::fromStdString(model.Lop.text()));
    EXPECT_EQ(interface("Lop")->text(QAccessible::Description), "działanie");

    key(Qt::Key_Return);
    settle();
    EXPECT_EQ(said(), QString::fromStdString(lastHistoryLine()) + ". " + question())
        << "the verdict, then the next question";

    click("Bpauza");
    settle();
    EXPECT_EQ(said(), "<pauza>") << "no question on screen";
}

TEST_F(AccessibilityTest, TheBarHoldsTheSecondsShownAsItsDescription) {
    auto& model = form.model;
    EXPECT_EQ(interface("czas")->role(), QAccessible::ProgressBar);
    EXPECT_EQ(interface("czas")->text(QAccessible::Description), "");
    click("BStart");
    EXPECT_EQ(interface("czas")->text(QAccessible::Description), "zostało 20 sekund");
    for (int tick = 0; tick < 400; ++tick)
        model.TimerTimer();
    ASSERT_EQ(model.ECzas.text(), "17");
    EXPECT_EQ(interface("czas")->text(QAccessible::Description), "zostało 17 sekund")
        << "at once, though a reader hears of it at most once a second";
    QAccessibleValueInterface* value = interface("czas")->valueInterface();
    EXPECT_EQ(value->currentValue(), 400);
    EXPECT_EQ(value->maximumValue(), 2000);
    click("Bpauza");
    EXPECT_EQ(interface("czas")->text(QAccessible::Description), "");
}

} // namespace
