// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/form_fixture.h"

#include <QAccessible>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <csignal>
#include <cstring>
#include <functional>
#include <unistd.h>

namespace {

struct Piece {
    QString text;
    int start;
    int end;
    bool operator==(const Piece&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Piece& piece) {
    return out << '\'' << piece.text.toStdString() << "' " << piece.start << ' ' << piece.end;
}

enum class Around { Before, At, After };

Piece ask(QAccessibleTextInterface& text, Around around, int offset,
          QAccessible::TextBoundaryType boundary) {
    int start = -9;
    int end = -9;
    QString found;
    switch (around) {
    case Around::Before:
        found = text.textBeforeOffset(offset, boundary, &start, &end);
        break;
    case Around::At:
        found = text.textAtOffset(offset, boundary, &start, &end);
        break;
    case Around::After:
        found = text.textAfterOffset(offset, boundary, &start, &end);
        break;
    }
    return {found, start, end};
}

// A query that never returns ends the test with the query named, not with a time-out of the
// whole run.
char asking[256];
void askedForTooLong(int) {
    const char prefix[] = "FAIL: no answer within the time limit to ";
    (void)!write(STDERR_FILENO, prefix, sizeof prefix - 1);
    (void)!write(STDERR_FILENO, asking, strnlen(asking, sizeof asking));
    _exit(1);
}

class Watchdog {
  public:
    explicit Watchdog(unsigned seconds) {
        std::signal(SIGALRM, askedForTooLong);
        alarm(seconds);
    }
    ~Watchdog() { alarm(0); }
};

const std::pair<QAccessible::TextBoundaryType, const char*> boundaries[] = {
    {QAccessible::CharBoundary, "character"},    {QAccessible::WordBoundary, "word"},
    {QAccessible::SentenceBoundary, "sentence"}, {QAccessible::ParagraphBoundary, "paragraph"},
    {QAccessible::LineBoundary, "line"},         {QAccessible::NoBoundary, "none"}};
const std::pair<Around, const char*> sides[] = {
    {Around::Before, "before"}, {Around::At, "at"}, {Around::After, "after"}};

// Where Qt's own line edit searches for ever: the word or sentence at the end of the text, and
// the word at the start of a text that starts with a gap. The answers a reader gets instead.
struct Endless {
    const char* text;
    QAccessible::TextBoundaryType boundary;
    int offset;
    Piece answer;
};
const Endless endless[] = {
    {"op", QAccessible::WordBoundary, 2, {"op", 0, 2}},
    {"op", QAccessible::SentenceBoundary, 2, {"op", 0, 2}},
    {"a", QAccessible::WordBoundary, 1, {"a", 0, 1}},
    {"a", QAccessible::SentenceBoundary, 1, {"a", 0, 1}},
    {"20", QAccessible::WordBoundary, 2, {"20", 0, 2}},
    {"20", QAccessible::SentenceBoundary, 2, {"20", 0, 2}},
    {"-5", QAccessible::WordBoundary, 0, {"-", 0, 1}},
    {"-5", QAccessible::WordBoundary, 2, {"5", 1, 2}},
    {"-5", QAccessible::SentenceBoundary, 2, {"-5", 0, 2}},
    {"81 plus 11", QAccessible::WordBoundary, 10, {"11", 8, 10}},
    {"81 plus 11", QAccessible::SentenceBoundary, 10, {"81 plus 11", 0, 10}},
    {"podzielić przez", QAccessible::WordBoundary, 15, {"przez", 10, 15}},
    {"podzielić przez", QAccessible::SentenceBoundary, 15, {"podzielić przez", 0, 15}},
    {"równa się", QAccessible::WordBoundary, 9, {"się", 6, 9}},
    {"równa się", QAccessible::SentenceBoundary, 9, {"równa się", 0, 9}},
    {"źle. Zostało 5 sekund", QAccessible::WordBoundary, 21, {"sekund", 15, 21}},
    {"źle. Zostało 5 sekund", QAccessible::SentenceBoundary, 21, {"Zostało 5 sekund", 5, 21}},
    {"odpowiedzi", QAccessible::WordBoundary, 10, {"odpowiedzi", 0, 10}},
    {"odpowiedzi", QAccessible::SentenceBoundary, 10, {"odpowiedzi", 0, 10}},
    {" 5 ", QAccessible::WordBoundary, 0, {" ", 0, 1}},
    {" 5 ", QAccessible::SentenceBoundary, 3, {" 5 ", 0, 3}},
};

class TextQueriesTest : public FormTest {};

// Every offset from the end (-1) and the caret (-2) through 0 to the length, every boundary:
// as a reader's word and line commands ask the answer box and a label of the window.
TEST_F(TextQueriesTest, EveryQueryIsAnsweredAsQtsOwnLineEditAnswersIt) {
    const Watchdog watchdog(20);
    QLineEdit qtsOwn;
    QAccessibleTextInterface* reference =
        QAccessible::queryAccessibleInterface(&qtsOwn)->textInterface();
    auto* box = widget<QLineEdit>("EC");
    auto* label = widget<QLabel>("Label2");
    const char* texts[] = {"",
                           "op",
                           "a",
                           "20",
                           "-5",
                           "81 plus 11",
                           "podzielić przez",
                           " 5 ",
                           "równa się",
                           "źle. Zostało 5 sekund"};
    int compared = 0;
    for (const char* text : texts) {
        box->setText(QString::fromUtf8(text));
        label->setText(QString::fromUtf8(text));
        for (QWidget* asked : {static_cast<QWidget*>(box), static_cast<QWidget*>(label)}) {
            QAccessibleTextInterface* ours =
                QAccessible::queryAccessibleInterface(asked)->textInterface();
            // A label of symbols alone reads as its name.
            const QString read = ours->text(0, ours->characterCount());
            qtsOwn.setText(read);
            for (int offset = -2; offset <= read.size(); ++offset) {
                for (const auto& boundaryAndName : boundaries) {
                    // Named, not bound: a lambda takes them.
                    const QAccessible::TextBoundaryType boundary = boundaryAndName.first;
                    const char* boundaryName = boundaryAndName.second;
                    for (const auto& [side, aroundName] : sides) {
                        const Around around = side;
                        std::snprintf(asking, sizeof asking, "%s %s %s %d of '%s'\n",
                                      asked->objectName().toUtf8().constData(), aroundName,
                                      boundaryName, offset, read.toUtf8().constData());
                        // A label has no caret: -2 is its start.
                        const int at = offset == -1 || (offset == -2 && asked == box)
                                           ? static_cast<int>(read.size())
                                           : std::max(offset, 0);
                        const auto literal = std::find_if(
                            std::begin(endless), std::end(endless), [&](const Endless& e) {
                                return around == Around::At && read == QString::fromUtf8(e.text) &&
                                       boundary == e.boundary && at == e.offset;
                            });
                        const Piece expected = literal != std::end(endless)
                                                   ? literal->answer
                                                   : ask(*reference, around, at, boundary);
                        compared += literal == std::end(endless);
                        EXPECT_EQ(ask(*ours, around, offset, boundary), expected) << asking;
                    }
                }
            }
        }
    }
    EXPECT_GT(compared, 1000) << "most answers are Qt's own";
}

// Texts a child or a drill can put on screen, on every text object of the window, asked at
// every offset a reader may send, even outside the text: each answer is a piece of the text
// where it says it is, within a bound a reader does not notice.
TEST_F(TextQueriesTest, OddTextsAreAnsweredWithPiecesOfThemInTime) {
    const Watchdog watchdog(30);
    const QString texts[] = {" ",
                             "\n",
                             "a\n",
                             "\n\n5",
                             "-5",
                             "żółć gęślą",
                             QString(200, '9'),
                             "1.\n2.",
                             "e\u0301 \u0301",
                             QString::fromUtf8("\xf0\x9f\x98\x80 5")};
    QList<QWidget*> asked;
    for (QWidget* child : form.findChildren<QWidget*>()) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(child);
        if (face && face->textInterface() && !qobject_cast<QPlainTextEdit*>(child)) {
            asked.append(child);
        }
    }
    ASSERT_GT(asked.size(), 4);
    for (const QString& text : texts) {
        for (QWidget* widget : asked) {
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                label->setText(text);
            } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
                edit->setText(text);
            }
            QAccessibleTextInterface* ours =
                QAccessible::queryAccessibleInterface(widget)->textInterface();
            const QString read = ours->text(0, ours->characterCount());
            for (int offset : {-3, -2, -1, 0, 1, int(read.size()) - 1, int(read.size()),
                               int(read.size()) + 1, 1 << 30}) {
                for (const auto& [boundary, boundaryName] : boundaries) {
                    for (const auto& [around, aroundName] : sides) {
                        std::snprintf(asking, sizeof asking, "%s %s %s %d of '%s'\n",
                                      widget->objectName().toUtf8().constData(), aroundName,
                                      boundaryName, offset, read.toUtf8().constData());
                        QElapsedTimer clock;
                        clock.start();
                        const Piece found = ask(*ours, around, offset, boundary);
                        EXPECT_LT(clock.elapsed(), 100) << asking;
                        if (!found.text.isEmpty()) {
                            EXPECT_TRUE(0 <= found.start && found.start < found.end &&
                                        found.end <= read.size())
                                << asking << found;
                            EXPECT_EQ(found.text, read.mid(found.start, found.end - found.start))
                                << asking;
                        }
                    }
                }
                ours->characterRect(offset);
                ours->attributes(offset, &offset, &offset);
            }
        }
    }
}

// The history of a long drill, lines wrapped and read in words; a reader's word and line
// commands at its end answer in time.
TEST_F(TextQueriesTest, ALongHistoryAnswersAtItsEndInTime) {
    const Watchdog watchdog(30);
    auto* history = form.findChild<QPlainTextEdit*>();
    ASSERT_NE(history, nullptr);
    QString lines;
    for (int line = 0; line < 1000; ++line) {
        lines += QString("%1 razy 7 = %2 (BŁĄD)\n").arg(line).arg(QString(40, '9'));
    }
    history->setPlainText(lines);
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(history)->textInterface();
    ASSERT_NE(text, nullptr);
    const int size = text->characterCount();
    for (int offset : {-1, 0, size / 2, size - 1, size, size + 1}) {
        for (const auto& [boundary, boundaryName] : boundaries) {
            for (const auto& [around, aroundName] : sides) {
                std::snprintf(asking, sizeof asking, "history %s %s %d of %d\n", aroundName,
                              boundaryName, offset, size);
                QElapsedTimer clock;
                clock.start();
                ask(*text, around, offset, boundary);
                EXPECT_LT(clock.elapsed(), 100) << asking;
            }
        }
    }
}

// Qt's dialogs and any widget outside the window keep Qt's own interfaces, which let a reader
// edit their text; the window's own boxes have the program's.
TEST_F(TextQueriesTest, OnlyTheWindowsWidgetsHaveTheProgramsInterfaces) {
    QDialog dialog(&form);
    auto* field = new QLineEdit("wyniki.txt", &dialog);
    auto* label = new QLabel("&Nazwa:", &dialog);
    QLineEdit alone;
    for (QLineEdit* edit : {field, &alone}) {
        EXPECT_NE(QAccessible::queryAccessibleInterface(edit)->editableTextInterface(), nullptr);
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), "&Nazwa:")
        << "Qt's own name";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(widget("EC"))->editableTextInterface(),
              nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(widget("EC"))->textInterface()->text(0, -1),
              widget<QLineEdit>("EC")->text());
}

// Qt's boxes and dialogs over the window, as a reader reading word by word asks their labels
// and text boxes: every offset, boundary and side, in time; the boxes stay editable.
TEST_F(TextQueriesTest, QtsBoxesAndDialogsAnswerEveryQueryInTime) {
    QMessageBox box(QMessageBox::Question, "Confirm", "Jestes pewien?",
                    QMessageBox::Yes | QMessageBox::No, &form);
    QFileDialog dialog(&form);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.findChild<QLineEdit*>("fileNameEdit")->setText("wyniki 2.txt");
    QMessageBox overwrite(QMessageBox::Warning, "Save", "wyniki.txt already exists.\nReplace?",
                          QMessageBox::Yes | QMessageBox::No, &dialog);
    QList<QWidget*> asked;
    for (QWidget* shown : {static_cast<QWidget*>(&box), static_cast<QWidget*>(&dialog),
                           static_cast<QWidget*>(&overwrite)}) {
        for (QLabel* label : shown->findChildren<QLabel*>()) {
            asked += label;
        }
        for (QLineEdit* edit : shown->findChildren<QLineEdit*>()) {
            EXPECT_NE(QAccessible::queryAccessibleInterface(edit)->editableTextInterface(),
                      nullptr);
            asked += edit;
        }
    }
    const Watchdog watchdog(20);
    int answered = 0;
    for (QWidget* widget : asked) {
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(widget)->textInterface();
        if (!text) {
            continue;
        }
        const QString read = text->text(0, text->characterCount());
        for (int offset = -2; offset <= read.size(); ++offset) {
            for (const auto& [boundary, boundaryName] : boundaries) {
                for (const auto& [around, aroundName] : sides) {
                    std::snprintf(asking, sizeof asking, "%s %s %s %d of '%s'\n",
                                  widget->metaObject()->className(), aroundName, boundaryName,
                                  offset, read.toUtf8().constData());
                    QElapsedTimer clock;
                    clock.start();
                    const Piece found = ask(*text, around, offset, boundary);
                    EXPECT_LT(clock.elapsed(), 100) << asking;
                    EXPECT_EQ(found.text, read.mid(found.start, found.end - found.start)) << asking;
                    ++answered;
                }
            }
        }
    }
    EXPECT_GT(answered, 200) << "the name box at least";
}

// A reader edits a dialog's text box as Qt's own interface lets it; edits outside the text or
// of a read-only box change nothing.
TEST_F(TextQueriesTest, ADialogsTextBoxIsEditedAsQtsOwnIs) {
    QDialog dialog(&form);
    auto* box = new QLineEdit(&dialog);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    QAccessibleEditableTextInterface* editable = face->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    const struct {
        std::function<void()> edit;
        bool readOnly;
        const char* left;
    } cases[] = {
        {[&] { editable->insertText(6, "_2"); }, false, "wyniki_2.txt"},
        {[&] { editable->deleteText(0, 6); }, false, ".txt"},
        {[&] { editable->replaceText(7, 10, "csv"); }, false, "wyniki.csv"},
        {[&] { editable->replaceText(8, 20, "x"); }, false, "wyniki.txt"},
        {[&] { editable->deleteText(-1, 3); }, false, "wyniki.txt"},
        {[&] { editable->insertText(0, "x"); }, true, "wyniki.txt"},
        {[&] { face->setText(QAccessible::Value, "raport.txt"); }, false, "raport.txt"},
    };
    for (const auto& edited : cases) {
        box->setText("wyniki.txt");
        box->setReadOnly(edited.readOnly);
        edited.edit();
        EXPECT_EQ(box->text(), edited.left);
        EXPECT_EQ(face->textInterface()->text(0, -1), box->text());
    }
}

} // namespace
