// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/form_fixture.h"
#include "window/accessibility/speaker.h"
#include "window/accessibility/spoken_words.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <algorithm>
#include <map>
#include <vector>

namespace {

// Checks the Polish sentences spoken about the drill and what its controls tell assistive
// software. Free functions that make the wording are tested on tables first; the later tests drive
// a live form by clicks, keys and timer ticks. The fixture gathers the speaker's sentences in one
// list, which a test counts and compares in order. Controls are asked through their QAccessible
// interfaces for role, text, state, value and the place of each character. What depends on the
// question on screen has to be read before an answer replaces it.
TEST(SpokenWords, TheSignsAreSpokenAndThePlaceholderStaysAsItIs) {
    const std::pair<const char*, const char*> cases[] = {
        {"+", "plus"}, {"-", "minus"}, {"*", "razy"}, {":", "podzielić przez"}, {"op", "op"},
    };
    for (const auto& [sign, spoken] : cases) {
        EXPECT_EQ(window::spokenSign(sign), QString::fromUtf8(spoken)) << sign;
    }
}

// The last digit chooses the form, except that 12 to 14 go with 5: 22 is spoken like 2, but 12 is
// not. 21 does not go with 1, which has a form of its own. A negative count takes the form of its
// digits, so -3 reads like 3.
TEST(SpokenWords, TheSecondsLeftTakeThePolishPluralForms) {
    const std::pair<int, const char*> cases[] = {
        {1, "została 1 sekunda"},  {2, "zostały 2 sekundy"},  {4, "zostały 4 sekundy"},
        {5, "zostało 5 sekund"},   {11, "zostało 11 sekund"}, {12, "zostało 12 sekund"},
        {14, "zostało 14 sekund"}, {21, "zostało 21 sekund"}, {22, "zostały 22 sekundy"},
        {30, "zostało 30 sekund"}, {0, "zostało 0 sekund"},   {-3, "zostały -3 sekundy"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(window::secondsLeftText(seconds), QString::fromUtf8(text)) << seconds;
    }
}

TEST(SpokenWords, AVerdictIsShortAndGivesTheCorrectAnswerWhenThereIsAWholeOne) {
    struct Case {
        const char* name;
        std::int32_t first;
        char sign;
        std::int32_t second;
        bool right;
        bool timedOut;
        const char* said;
    };
    const Case cases[] = {
        {"right", 28, '+', 7, true, false, "dobrze"},
        {"sum", 28, '+', 7, false, false, "źle, 35"},
        {"difference", 7, '-', 9, false, false, "źle, -2"},
        {"product", 9, '*', 8, false, false, "źle, 72"},
        {"quotient", 72, ':', 8, false, false, "źle, 9"},
        {"timed out", 72, ':', 8, false, true, "czas minął, 9"},
        {"right as the time ran out", 72, ':', 8, true, true, "czas minął, dobrze"},
        {"no whole quotient", 7, ':', 2, false, false, "źle"},
        {"no whole quotient, timed out", 7, ':', 2, false, true, "czas minął"},
        {"division by zero", 7, ':', 0, false, false, "źle"},
        {"the placeholder sign", 1, 'o', 2, false, false, "źle"},
        {"beyond 32 bits", INT32_MAX, '*', INT32_MAX, false, false, "źle, 4611686014132420609"},
        {"the lowest quotient", INT32_MIN, ':', -1, false, false, "źle, 2147483648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window::verdictText(c.right, c.timedOut,
                                      window::correctAnswer(c.first, c.sign, c.second)),
                  QString::fromUtf8(c.said))
            << c.name;
    }
    EXPECT_EQ(window::scoreText(2, 3), "2 z 3 dobrze");
}

TEST(SpokenWords, AHistoryLineIsSaidInWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"16 :  4 =    (BŁĄD!!!)", "16 podzielić przez 4 równa się, błąd"},
        {" 9 *  6 = 54 (OK)", "9 razy 6 równa się 54, dobrze"},
        {"28 + 7 = 35 (OK)", "28 plus 7 równa się 35, dobrze"},
        {"81 - 11 = -70 (BŁĄD!!!)", "81 minus 11 równa się -70, błąd"},
        {"<pauza>", "pauza"},
        {" a +  b = c5 (OK)", "a plus b równa się c5, dobrze"},
        {"(OK)", "dobrze"},
        {"typed: by hand (OK)x", "typed: by hand (OK)x"},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& [line, said] : cases) {
        EXPECT_EQ(window::spokenHistoryLine(QString::fromUtf8(line)), QString::fromUtf8(said))
            << line;
    }
}

// A reader moving by words in the box reads each shown word as it is said, and a place set in
// the words lands where the word is shown: every place maps into the other line, in order.
TEST(SpokenWords, EachWordOfAHistoryLineStandsWhereItIsShown) {
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"16 :  4 =    (BŁĄD!!!)", {"16", "podzielić przez", "4", "równa się", "błąd"}},
        {" 9 *  6 = 54 (OK)", {"9", "razy", "6", "równa się", "54", "dobrze"}},
        {"<pauza>  ", {"pauza"}},
        {"   ", {}},
    };
    for (const auto& [shown, said] : cases) {
        const QString line = QString::fromUtf8(shown);
        const window::SpokenLine spoken(line);
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        ASSERT_EQ(words.size(), static_cast<qsizetype>(said.size())) << shown;
        int start = 0;
        for (qsizetype i = 0; i < words.size(); ++i) {
            start = static_cast<int>(line.indexOf(words[i], start));
            const int end = start + static_cast<int>(words[i].size());
            const int from = spoken.spokenPlace(start);
            const int to = spoken.spokenPlace(end);
            const QString expected = QString::fromUtf8(said[static_cast<std::size_t>(i)]);
            EXPECT_EQ(spoken.text().mid(from, to - from), expected) << shown;
            // The box stops inside "(BŁĄD!!!)" where its own words end: the reader reads
            // "błąd" whole.
            for (int inside = start + 1; inside < end && words[i] != expected; ++inside) {
                EXPECT_EQ(spoken.spokenPlace(inside), from) << shown << ' ' << inside;
            }
            // The words' start and end are the line's.
            EXPECT_EQ(spoken.shownPlace(from), i == 0 ? 0 : start) << shown;
            EXPECT_EQ(spoken.shownPlace(to), i == words.size() - 1 ? line.size() : end) << shown;
            start = end;
        }
        const auto length = static_cast<int>(line.size());
        const auto spokenLength = static_cast<int>(spoken.text().size());
        for (int place = -2; place <= length + 2; ++place) {
            EXPECT_LE(spoken.spokenPlace(place - 1), spoken.spokenPlace(place)) << shown;
            EXPECT_GE(spoken.spokenPlace(place), 0) << shown;
            EXPECT_LE(spoken.spokenPlace(place), spokenLength) << shown;
        }
        for (int place = -2; place <= spokenLength + 2; ++place) {
            EXPECT_LE(spoken.shownPlace(place - 1), spoken.shownPlace(place)) << shown;
            EXPECT_GE(spoken.shownPlace(place), 0) << shown;
            EXPECT_LE(spoken.shownPlace(place), length) << shown;
        }
    }
}

// Half the limit is rounded down, so 19 gives 9 and 3 gives 1. At 10 both points fall on 5, which
// is listed once. At 19 the 5 is dropped, being four seconds after the 9, while at 20 the five
// seconds between 10 and 5 are enough. Limits of 1 and less have no point.
TEST(SpokenWords, TheTimeIsToldAtHalfTheLimitAndFiveSecondsBeforeTheEnd) {
    const std::pair<int, std::vector<int>> cases[] = {
        {0, {}},   {1, {}},   {2, {1}},      {3, {1}},      {4, {2}},
        {10, {5}}, {19, {9}}, {20, {10, 5}}, {30, {15, 5}}, {-4, {}},
    };
    for (const auto& [limit, points] : cases) {
        EXPECT_EQ(window::spokenTimePoints(limit), points) << limit;
    }
}

// The events that reach a screen reader need its bridge, which the end-to-end tests have; here
// the sentences are heard from the speaker itself.
class AccessibilityTest : public FormTest {
  protected:
    AccessibilityTest() {
        QObject::connect(form.findChild<window::Speaker*>(), &window::Speaker::said, &form,
                         [this](const QString& sentence) {
                             said << sentence;
                             shownWhenSaid
                                 << QString::fromStdString(form.model.ECzas.text()).toInt();
                         });
    }

    // QAccessible keeps ownership of the interface it returns; callers must not delete it.
    QAccessibleInterface* interface(const char* name) {
        return QAccessible::queryAccessibleInterface(widget(name));
    }
    // The range 0 to -1 asks for the whole text, whatever its length.
    QString textOf(const char* name) { return interface(name)->textInterface()->text(0, -1); }
    // What the window says of the question on screen.
    QString question() const {
        // Reads the model at the moment of the call: after an answer or a time-out this is already
        // the next question.
        const auto& model = form.model;
        return window::questionText(QString::fromStdString(model.EA.text()),
                                    QString::fromStdString(model.Lop.text()),
                                    QString::fromStdString(model.EB.text()));
    }
    // Needs a question with a whole answer, as it dereferences the result unchecked. Before
    // "BStart" the sign is still the placeholder, for which there is no answer to read.
    std::int64_t correct() const {
        const auto& model = form.model;
        return *window::correctAnswer(model.a, model.Lop.text().front(), model.b);
    }
    void answer(std::int64_t typed) {
        type(std::to_string(typed).c_str());
        key(Qt::Key_Return);
    }
    // Lets the sentences queued by the handlers be said.
    bool heard(qsizetype sentences) {
        // Counts from the start of the test, not from the last call. The wait ends as soon as
        // enough sentences are there, and the second comparison then fails if there are too many.
        return waitUntil([&] { return said.size() >= sentences; }, 2000) &&
               said.size() == sentences;
    }
    // Ticks until the seconds shown read seconds, letting what they bring be said.
    void tickUntilShown(const char* seconds) {
        // The timer's handler is called directly, so no real seconds pass. The check of the timer
        // ends the loop when the countdown stops before the wanted value is shown.
        while (form.model.ECzas.text() != seconds && form.model.Timer.enabled()) {
            form.model.TimerTimer();
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    }
    void tickUntilTimeUp() {
        // The question number changes when the time-out poses the next question, which ends the
        // loop; a countdown must therefore be running. Events are processed after each tick so
        // that a sentence due at one second is said before the next tick.
        const auto asked = form.model.pyt;
        while (form.model.pyt == asked) {
            form.model.TimerTimer();
            QCoreApplication::processEvents();
        }
    }

    QStringList said;
    // The seconds shown as each sentence was said.
    QList<int> shownWhenSaid;
};

TEST_F(AccessibilityTest, EachQuestionVerdictTimeOutAndPauseIsSaidInWordsOnce) {
    QStringList expected;
    click("BStart");
    expected << question();
    ASSERT_TRUE(heard(1)) << said.join(" | ").toStdString();

    answer(correct());
    expected << "dobrze. " + question();
    ASSERT_TRUE(heard(2));

    const auto wrong = correct() + 1;
    const auto right = correct();
    answer(wrong);
    expected << QString("źle, %1. %2").arg(right).arg(question());
    ASSERT_TRUE(heard(3));

    const auto timedOut = correct();
    tickUntilTimeUp();
    expected << "zostało 10 sekund"
             << "zostało 5 sekund" << QString("czas minął, %1. %2").arg(timedOut).arg(question());
    ASSERT_TRUE(heard(6));

    click("Bpauza");
    expected << "pauza. 1 z 3 dobrze";
    ASSERT_TRUE(heard(7));
    EXPECT_EQ(said, expected);
    EXPECT_EQ(QString::fromStdString(lastHistoryLine()), "<pauza>") << "the screen as it was";
}

// What is left of the answer, as the reader says an empty text, after each Backspace, by key
// or by the keypad's button.
TEST_F(AccessibilityTest, BackspaceIsFollowedByWhatIsLeftOfTheAnswer) {
    click("BStart");
    ASSERT_TRUE(heard(1));
    type("12");
    key(Qt::Key_Backspace);
    ASSERT_TRUE(heard(2));
    click("Bksp");
    ASSERT_TRUE(heard(3));
    key(Qt::Key_Backspace);
    ASSERT_TRUE(heard(4));
    EXPECT_EQ(said.mid(1), (QStringList{"1", "pusty", "pusty"}));
}

// The reader cancels what it says at the next key, so a child who answers at once hears the
// verdict and the question before the keys that answer it.
TEST_F(AccessibilityTest, TheNextQuestionEndsWhatIsSaidAfterAnAnswer) {
    click("BStart");
    ASSERT_TRUE(heard(1));
    for (const std::int64_t offBy : {0, 1}) {
        const qsizetype before = said.size();
        answer(correct() + offBy);
        ASSERT_TRUE(heard(before + 1));
        EXPECT_TRUE(said.back().endsWith(". " + question())) << said.back().toStdString();
        // Measured in the Polish voice: "źle, 56. 2 razy 8" reaches the question after 1.8 s.
        EXPECT_LE(said.back().size() - question().size(), 12) << said.back().toStdString();
    }
}

// Behind the box the drill goes on and nothing is said over the box; once the window is
// active again, the question now on screen and the seconds it shows.
TEST_F(AccessibilityTest, AfterABoxOrAnotherWindowTheQuestionAndTheTimeLeftAreSaid) {
    click("BStart");
    ASSERT_TRUE(heard(1));
    qsizetype saidBehindTheBox = -1;
    whenModal([&](QWidget* box) {
        tickUntilTimeUp();
        QTest::qWait(1200);
        saidBehindTheBox = said.size();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    click("BKoniec");
    EXPECT_EQ(saidBehindTheBox, 1);
    ASSERT_TRUE(heard(2)) << said.join(" | ").toStdString();
    EXPECT_EQ(said.back(), question() + ". " + window::secondsLeftText(shownWhenSaid.back()));
    EXPECT_FALSE(said.back().contains(QString::fromUtf8("czas minął")));

    activateAgain();
    ASSERT_TRUE(heard(3)) << said.join(" | ").toStdString();
    EXPECT_EQ(said.back(), question() + ". " + window::secondsLeftText(shownWhenSaid.back()));

    click("Bpauza");
    ASSERT_TRUE(heard(4));
    activateAgain();
    QTest::qWait(1500);
    EXPECT_EQ(said.size(), 4) << "no question on screen: " << said.back().toStdString();
}

// Back to the window twice within the wait for the reader to present it: the question is said
// once, and the answer that follows is judged aloud as promptly as any other.
TEST_F(AccessibilityTest, TwoReturnsInARowSayTheQuestionOnceAndHoldNothingBack) {
    click("BStart");
    ASSERT_TRUE(heard(1));
    activateAgain();
    activateAgain();
    ASSERT_TRUE(heard(2)) << said.join(" | ").toStdString();
    QTest::qWait(1200);
    EXPECT_EQ(said.size(), 2) << said.join(" | ").toStdString();

    QElapsedTimer clock;
    clock.start();
    answer(correct());
    ASSERT_TRUE(heard(3)) << said.join(" | ").toStdString();
    EXPECT_LT(clock.elapsed(), 500) << said.back().toStdString();
}

// A box opened in the same moment the time runs out: what the time-out brings is not said
// over it, and the question is said once it has closed.
TEST_F(AccessibilityTest, ABoxOpenedAsTheTimeRunsOutHearsNothingOfIt) {
    click("BStart");
    ASSERT_TRUE(heard(1));
    const auto asked = form.model.pyt;
    while (form.model.pyt == asked) {
        form.model.TimerTimer();
    }
    qsizetype saidBehindTheBox = -1;
    whenModal([&](QWidget* box) {
        QTest::qWait(1200);
        saidBehindTheBox = said.size();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    click("BKoniec");
    EXPECT_EQ(saidBehindTheBox, 1) << said.join(" | ").toStdString();
    ASSERT_TRUE(heard(2)) << said.join(" | ").toStdString();
    EXPECT_EQ(said.back(), question() + ". " + window::secondsLeftText(shownWhenSaid.back()));
}

TEST_F(AccessibilityTest, ATimePointThatWouldCutTheLastSentenceOffIsLeftOut) {
    form.model.CzasMax.setText("4");
    click("BStart");
    ASSERT_TRUE(heard(1));
    ASSERT_LT(said.back().size() * 110, 2000) << "said in less than two seconds";
    tickUntilShown("2");
    ASSERT_TRUE(heard(2));
    EXPECT_EQ(said.back(), "zostały 2 sekundy");

    tickUntilTimeUp();
    form.model.CzasMax.setText("20");
    click("Bpauza");
    click("BStart");
    ASSERT_TRUE(heard(4)) << "the pause and the next question together";
    tickUntilShown("7");
    ASSERT_TRUE(heard(5)) << said.join(" | ").toStdString();
    activateAgain();
    ASSERT_TRUE(heard(6));
    ASSERT_GT(said.back().size() * 110, 2000) << said.back().toStdString() << " takes two seconds";
    tickUntilShown("5");
    EXPECT_TRUE(heard(6)) << said.back().toStdString();
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
TEST_F(AccessibilityTest, SentencesAreShownAsANotificationOfAStatusBarNothingOnScreen) {
    click("BStart");
    ASSERT_TRUE(heard(1));
    const auto spoken =
        std::find_if(form.children().begin(), form.children().end(), [](QObject* o) {
            auto* i = QAccessible::queryAccessibleInterface(o);
            return i && i->role() == QAccessible::StatusBar;
        });
    ASSERT_NE(spoken, form.children().end());
    QAccessibleInterface* statusBar = QAccessible::queryAccessibleInterface(*spoken);
    ASSERT_EQ(statusBar->childCount(), 1);
    QAccessibleInterface* notification = statusBar->child(0);
    EXPECT_EQ(notification->role(), QAccessible::Notification);
    EXPECT_EQ(notification->text(QAccessible::Name), said.back());
    EXPECT_TRUE(statusBar->state().invisible);
}
#endif

TEST_F(AccessibilityTest, ASavedReportIsSaidAndAFailedSaveIsNot) {
    QTemporaryDir folder;
    // The first path lies in an existing folder and can be written; the second names folders that
    // do not exist, so its save fails.
    for (const QString& path : {folder.filePath("wyniki.txt"), folder.filePath("no/such/x.txt")}) {
        // Set up before the click, because the modal dialog holds the click up until it is closed.
        whenModal([this, path](QWidget* shown) {
            auto* dialog = qobject_cast<QFileDialog*>(shown);
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
            // The error box of a failed save.
            whenModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
            QTest::keyClick(dialog->findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
        });
        click("Bzapisz");
    }
    // Checked after both saves: one sentence in total means that the failed one added none.
    ASSERT_TRUE(heard(1));
    EXPECT_EQ(said, QStringList{"zapisano wyniki"});
}

// As a reader reviews the screen: each object's characters at their places, left to right.
QString lineAsReviewed(const std::vector<QAccessibleInterface*>& objects) {
    // The map sorts the words by the left edge of their first character, so the order of the
    // argument does not matter. Two objects starting at the same x would leave just one word.
    std::map<int, QString> words;
    for (QAccessibleInterface* object : objects) {
        QAccessibleTextInterface* text = object->textInterface();
        words[text->characterRect(0).left()] = text->text(0, -1);
    }
    QStringList line;
    for (const auto& [x, word] : words) {
        line << word;
    }
    return line.join(' ');
}

TEST_F(AccessibilityTest, TheTopLineIsReviewedAsItIsSaid) {
    click("BStart");
    const QString sign = window::spokenSign(QString::fromStdString(form.model.Lop.text()));
    EXPECT_EQ(textOf("Lop"), sign) << "symbols alone are read as the label's name";
    EXPECT_EQ(textOf("Leq"), "równa się");
    // The reading order comes from the labels' places, so this also fails if one of them is moved
    // out of its turn on the line.
    EXPECT_EQ(
        lineAsReviewed({interface("EA"), interface("Lop"), interface("EB"), interface("Leq")}),
        QString::fromStdString(form.model.EA.text()) + ' ' + sign + ' ' +
            QString::fromStdString(form.model.EB.text()) + " równa się");
}

TEST_F(AccessibilityTest, ALabelsCharactersLieWhereTheyAreDrawn) {
    auto* label = widget<QLabel>("Label2");
    QAccessibleTextInterface* text = interface("Label2")->textInterface();
    ASSERT_EQ(text->text(0, -1), "odpowiedzi");
    // characterRect answers in screen coordinates, so the label's rectangle is brought to the
    // screen as well.
    const QRect drawn(label->mapToGlobal(QPoint(0, 0)), label->size());
    const QFontMetrics metrics(label->font());
    for (int i = 0; i < text->characterCount(); ++i) {
        const QRect character = text->characterRect(i);
        EXPECT_TRUE(drawn.contains(character)) << i;
        // The expected width is the difference between two prefixes of the word, not the width of
        // the letter alone. Kerning and rounding then fall on the same pixels as in the drawn
        // word, and the widths add up to its length.
        EXPECT_EQ(character.width(), metrics.horizontalAdvance(QString("odpowiedzi").left(i + 1)) -
                                         metrics.horizontalAdvance(QString("odpowiedzi").left(i)))
            << i;
        if (i > 0) {
            // QRect::right() is the last column inside the rectangle, so a neighbour without gap
            // or overlap starts one further.
            EXPECT_EQ(character.left(), text->characterRect(i - 1).right() + 1) << i;
        }
        EXPECT_EQ(text->offsetAtPoint(character.center()), i);
    }
    // The index one past the last character is answered with an empty rectangle.
    EXPECT_EQ(text->characterRect(text->characterCount()), QRect());
    int start = -1;
    int end = -1;
    // Offset 4 is somewhere inside the word; the run of equal attributes around it must span its
    // 10 characters.
    text->attributes(4, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, 10));
}

TEST_F(AccessibilityTest, TextBoxesAreReadWholeWithTheirStatesAndCharacters) {
    click("BStart");
    // Gives the answer box and the seconds box two characters each, so that there are caret places
    // between characters to check.
    type("29");
    tickUntilShown("15");
    const std::pair<const char*, bool> boxes[] = {{"EA", true},     {"EB", true},
                                                  {"EC", true},     {"Epyt", true},
                                                  {"Eodpok", true}, {"ECzas", false}};
    for (const auto& [name, editable] : boxes) {
        auto* edit = widget<QLineEdit>(name);
        QAccessibleInterface* box = interface(name);
        QAccessibleTextInterface* text = box->textInterface();
        ASSERT_NE(text, nullptr) << name;
        EXPECT_EQ(box->role(), QAccessible::EditableText) << name;
        EXPECT_EQ(text->text(0, -1), edit->text()) << name;
        EXPECT_EQ(box->state().editable, editable) << name;
        EXPECT_EQ(box->state().readOnly, !editable) << name;
        for (int offset = 0; offset < text->characterCount(); ++offset) {
            int start = -1;
            int end = -1;
            text->attributes(offset, &start, &end);
            EXPECT_EQ(std::pair(start, end), std::pair(0, text->characterCount())) << name;
            // Where the box itself puts its caret before and after the character.
            const QRect character = text->characterRect(offset);
            ASSERT_FALSE(character.isEmpty()) << name << offset;
            // One pixel inside either edge is nearer to that edge, where the caret snaps to: the
            // left point gives the offset before the character, the right one the offset after it.
            const QPoint left =
                edit->mapFromGlobal(QPoint(character.left() + 1, character.center().y()));
            const QPoint right =
                edit->mapFromGlobal(QPoint(character.right() - 1, character.center().y()));
            EXPECT_EQ(edit->cursorPositionAt(left), offset) << name;
            EXPECT_EQ(edit->cursorPositionAt(right), offset + 1) << name;
        }
    }
    EXPECT_EQ(textOf("EC"), "29");
    EXPECT_EQ(textOf("ECzas"), "15");
}

// Qt's own interfaces, which let a reader edit the name, with the names cleaned.
TEST_F(AccessibilityTest, TheSaveDialogsNameFieldIsEditableAndNamedWithoutMnemonicOrColon) {
    QString label;
    QString field;
    bool editable = false;
    QString offered;
    QString lastWord;
    answerSaveDialog([&](QFileDialog& dialog) {
        auto* caption = dialog.findChild<QLabel*>("fileNameLabel");
        auto* box = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(caption && box);
        EXPECT_TRUE(caption->text().contains('&') && caption->text().endsWith(':'))
            << "the case shown";
        label = QAccessible::queryAccessibleInterface(caption)->text(QAccessible::Name);
        QAccessibleInterface* name = QAccessible::queryAccessibleInterface(box);
        field = name->text(QAccessible::Name);
        editable = name->editableTextInterface() != nullptr;
        box->setText("wyniki.txt");
        offered = name->textInterface()->text(0, name->textInterface()->characterCount());
        // Where Qt's own would search for ever.
        int start = 0;
        int end = 0;
        lastWord = name->textInterface()->textAtOffset(10, QAccessible::WordBoundary, &start, &end);
        dialog.reject();
    });
    click("Bzapisz");
    EXPECT_EQ(label, "File name");
    EXPECT_EQ(field, "File name");
    EXPECT_TRUE(editable);
    EXPECT_EQ(offered, "wyniki.txt");
    EXPECT_EQ(lastWord, "txt");
}

TEST_F(AccessibilityTest, TheLimitBoxIsASpinBoxWhoseValueIsItsTextReadAsTheDrillReadsIt) {
    QAccessibleInterface* box = interface("CzasMax");
    ASSERT_EQ(box->role(), QAccessible::SpinBox);
    EXPECT_TRUE(box->state().editable);
    QAccessibleValueInterface* value = box->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->minimumValue(), 1);
    EXPECT_EQ(value->maximumValue(), 30);
    // The value follows the text and is not held to the maximum: 45 stays 45 although 30 is the
    // upper bound. An empty box and "1-" both read as 1, while the text is still reported as
    // typed.
    const std::pair<const char*, int> cases[] = {{"20", 20}, {"45", 45}, {"", 1}, {"1-", 1}};
    for (const auto& [text, read] : cases) {
        form.model.CzasMax.setText(text);
        EXPECT_EQ(value->currentValue(), read) << text;
        EXPECT_EQ(box->textInterface()->text(0, -1), text);
    }
    // The children are the two step buttons, the one that raises the value first.
    ASSERT_EQ(box->childCount(), 2);
    EXPECT_EQ(box->child(0)->text(QAccessible::Name), "więcej");
    EXPECT_EQ(box->child(1)->text(QAccessible::Name), "mniej");
}

// A reader writes the value with as many decimals as the step needs, and writes none where
// the step has no decimals to count: an empty box is not read as a number.
TEST_F(AccessibilityTest, AnEmptyLimitBoxGivesTheReaderNoNumberToRead) {
    QAccessibleValueInterface* value = interface("CzasMax")->valueInterface();
    const std::pair<const char*, bool> cases[] = {{"20", true}, {"", false}, {"7", true}};
    for (const auto& [text, number] : cases) {
        form.model.CzasMax.setText(text);
        EXPECT_EQ(value->minimumStepSize().toDouble() > 0, number) << text;
    }
}

TEST_F(AccessibilityTest, TheHistoryIsReadOnlyWhileDisabledAndEditableWhileEnabled) {
    EXPECT_TRUE(interface("Memo1")->state().readOnly);
    click("BStart");
    EXPECT_FALSE(interface("Memo1")->state().readOnly);
    EXPECT_TRUE(interface("Memo1")->state().editable);
}

TEST_F(AccessibilityTest, TheBarHoldsTheSecondsLeftOutOfTheLimitAndTheGaugeItsPercentage) {
    QAccessibleInterface* bar = interface("czas");
    EXPECT_EQ(bar->role(), QAccessible::ProgressBar);
    EXPECT_EQ(bar->text(QAccessible::Description), "");
    click("BStart");
    EXPECT_EQ(bar->text(QAccessible::Description), "zostało 20 sekund");
    tickUntilShown("17");
    EXPECT_EQ(bar->text(QAccessible::Description), "zostało 17 sekund");
    EXPECT_EQ(bar->valueInterface()->currentValue(), 17);
    EXPECT_EQ(bar->valueInterface()->maximumValue(), 20);
    // One wrong and one right answer make 1 of 2, the 50 the gauge must report.
    answer(correct() + 1);
    answer(correct());
    QAccessibleInterface* gauge = interface("wynik");
    EXPECT_EQ(gauge->role(), QAccessible::ProgressBar);
    EXPECT_EQ(gauge->text(QAccessible::Name), "wynik");
    EXPECT_EQ(gauge->valueInterface()->currentValue(), 50);
    // A pause empties the bar: the description goes and the value falls to 0, as no countdown is
    // running.
    click("Bpauza");
    EXPECT_EQ(bar->text(QAccessible::Description), "");
    EXPECT_EQ(bar->valueInterface()->currentValue(), 0);
}

// A reader reviewing the screen reads a meter's text: its name, then its value in words.
TEST_F(AccessibilityTest, TheMetersAreReviewedByTheirNamesAndValues) {
    const auto review = [this](const char* name) { return textOf(name); };
    EXPECT_EQ(review("czas"), QString::fromUtf8("upływ czasu"));
    EXPECT_EQ(review("wynik"), "wynik, 0%");
    click("BStart");
    tickUntilShown("17");
    EXPECT_EQ(review("czas"), QString::fromUtf8("upływ czasu, zostało 17 sekund"));
    answer(correct());
    answer(correct() + 1);
    answer(correct() + 1);
    EXPECT_EQ(review("wynik"), "wynik, 33%");
    for (const char* meter : {"czas", "wynik"}) {
        QAccessibleTextInterface* text = interface(meter)->textInterface();
        const QRect drawn(widget(meter)->mapToGlobal(QPoint(0, 0)), widget(meter)->size());
        for (int offset = 0; offset < text->characterCount(); ++offset) {
            EXPECT_TRUE(drawn.contains(text->characterRect(offset))) << meter << offset;
        }
        EXPECT_EQ(text->characterRect(text->characterCount()), QRect()) << meter;
    }
}

// The box shows its own lines; a reader reads them in words, a paragraph a line, and the caret
// and each character map to their places in the shown lines.
TEST_F(AccessibilityTest, TheHistoryIsReadInWordsWhereItIsShown) {
    click("BStart");
    answer(correct());
    key(Qt::Key_Return);
    click("Bpauza");
    auto* box = widget<QPlainTextEdit>("Memo1");
    const QStringList shown = box->toPlainText().split('\n');
    ASSERT_EQ(shown.size(), 3);
    QAccessibleTextInterface* text = interface("Memo1")->textInterface();
    const QString words = text->text(0, -1);
    const QStringList lines = words.split('\n');
    ASSERT_EQ(lines.size(), 3) << words.toStdString();
    EXPECT_TRUE(lines[0].endsWith(QString::fromUtf8(", dobrze"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QString::fromUtf8(" równa się, błąd"))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], "pauza");
    EXPECT_TRUE(shown[2] == "<pauza>") << "the box's own text";

    const QRect viewport(box->viewport()->mapToGlobal(QPoint(0, 0)), box->viewport()->size());
    int start = 0;
    for (int line = 0; line < 3; ++line) {
        QTextCursor cursor(box->document()->findBlockByNumber(line));
        const int top = box->cursorRect(cursor).top();
        for (int offset = start; offset < start + lines[line].size(); ++offset) {
            const QRect character = text->characterRect(offset);
            EXPECT_TRUE(viewport.contains(character)) << line << ' ' << offset;
            EXPECT_EQ(character.top() - viewport.top(), top) << line << ' ' << offset;
            if (offset > start) {
                EXPECT_GE(character.left(), text->characterRect(offset - 1).left()) << offset;
            }
        }
        // The caret at a shown line's start and end is at its words' start and end.
        box->setTextCursor(cursor);
        EXPECT_EQ(text->cursorPosition(), start) << line;
        cursor.movePosition(QTextCursor::EndOfBlock);
        box->setTextCursor(cursor);
        EXPECT_EQ(text->cursorPosition(), start + lines[line].size()) << line;
        text->setCursorPosition(start);
        EXPECT_EQ(box->textCursor().position(),
                  box->document()->findBlockByNumber(line).position());
        start += static_cast<int>(lines[line].size()) + 1;
    }
    EXPECT_EQ(text->characterRect(static_cast<int>(words.size())), QRect());
    EXPECT_EQ(text->characterRect(-1), QRect());
}

// What a child may paste into the box: paragraphs of spaces alone, which have no words, and one
// long enough that its places multiplied pass the range of an int. Every place a reader asks
// for or sets maps into the box, which keeps its text.
TEST_F(AccessibilityTest, EveryPlaceOfAPastedHistoryMapsIntoTheBox) {
    click("BStart");
    click("Bpauza");
    auto* box = widget<QPlainTextEdit>("Memo1");
    const QString pasted[] = {"   \n16 :  4 =  4 (OK)\n \n<pauza>",
                              QString("(OK) = ").repeated(15000)};
    for (const QString& text : pasted) {
        box->setPlainText(text);
        QAccessibleTextInterface* words = interface("Memo1")->textInterface();
        const int count = words->characterCount();
        const int shownEnd = box->document()->characterCount() - 1;
        for (const int offset : {0, 1, count / 2, count - 1}) {
            EXPECT_GE(words->characterRect(offset).width(), 1) << offset;
        }
        words->setCursorPosition(count);
        EXPECT_EQ(box->textCursor().position(), shownEnd);
        EXPECT_EQ(words->cursorPosition(), count);
        words->setSelection(0, 0, count);
        EXPECT_EQ(box->textCursor().selectionStart(), 0);
        EXPECT_EQ(box->textCursor().selectionEnd(), shownEnd);
        int start = -1;
        int end = -1;
        words->selection(0, &start, &end);
        EXPECT_EQ(std::pair(start, end), std::pair(0, count));
        EXPECT_EQ(box->toPlainText(), text);
    }
}

} // namespace
