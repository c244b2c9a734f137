// SPDX-License-Identifier: GPL-3.0-or-later
// The drill keeps the box's paragraphs; what is saved and printed is the box's lines, broken
// where Qt's own layout of the shown box breaks them.
#include "report/report_file.h"
#include "tests/window/form_fixture.h"
#include "window/controls/history_box.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextDocumentLayout>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The box's lines as its layout shows them; a line separator is drawn as nothing.
Lines shownLines(const window::HistoryBox& box) {
    // The cast is unchecked: it holds because a QPlainTextEdit works with a document whose layout
    // is a QPlainTextDocumentLayout, which has the ensureBlockLayout() needed below.
    const auto* layout = static_cast<QPlainTextDocumentLayout*>(box.document()->documentLayout());
    // An empty QTextDocument still holds one empty block. Without this return the loop would yield
    // one empty line, while the drill counts an empty history as 0 lines.
    if (box.document()->isEmpty()) {
        return {};
    }
    Lines lines;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        // Plain text is laid out lazily, so a block that has not been drawn may have no lines yet.
        // Without this call lineCount() could be 0 and the block's text would be missing from the
        // result.
        layout->ensureBlockLayout(block);
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            // A QTextLine's start counts from its own block, so it indexes block.text() directly.
            QString text = block.text().mid(line.textStart(), line.textLength());
            if (text.endsWith(QChar::LineSeparator)) {
                text.chop(1);
            }
            lines.push_back(text.toStdString());
        }
    }
    return lines;
}

// Takes whole blocks without consulting the layout, so the result does not depend on the box's
// width. A line separator inside a block stays in its text here, unlike in shownLines().
Lines shownParagraphs(const window::HistoryBox& box) {
    if (box.document()->isEmpty()) {
        return {};
    }
    Lines paragraphs;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        paragraphs.push_back(block.text().toStdString());
    }
    return paragraphs;
}

Lines paragraphs(const drill::TMemo& memo) {
    Lines paragraphs;
    for (std::size_t i = 0; i < memo.paragraphCount(); ++i) {
        paragraphs.push_back(memo.paragraph(i));
    }
    return paragraphs;
}

std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

// Texts a line of the box breaks oddly, or that hold line ends of every kind.
const std::vector<std::string> oddTexts = {
    "aaaa-bbbb-cccc-dddd-eeee-ffff-gggg-hhhh",
    "12/34/56/78/90/12/34/56/78/90/12/34/56",
    "(1)(2)(3)(4)(5)(6)(7)(8)(9)(10)(11)(12)",
    "a-b/c)(d-e/f)(g-h/i)(j-k/l)(m-n/o)(p",
    "a\tb\tc\td\te\tf\tg\th\ti\tj\tk",
    "\t\t\t\t\t\t\t\t\t\tx",
    "12 + 3 = 15 (OK)\r\npasted\rline\nends\r\n\r\n",
    "\n\rleading line ends",
    "zażółć gęślą jaźń, ZAŻÓŁĆ GĘŚLĄ JAŹŃ zażółć",
    repeated("e\u0301", 40),
    repeated("a\u0328\u0301", 30),
    std::string(27, 'x'),
    std::string(28, 'y'),
    " 5 + 3 = 1234567890123456789012345 (BŁĄD!!!)",
    "a line\u2028separator and a paragraph\u2029separator",
    "no\u00a0break\u00a0spaces\u00a0between\u00a0these\u00a0words",
    "    spaces before, and many after                          ",
    repeated("\U0001F600", 30),
    "Qt's frame marks \uFDD0 and \uFDD1 end its paragraphs",
    std::string(51, '-'),
};

class HistoryTest : public FormTest {
  protected:
    // The base fixture is constructed before this initializer runs, so the form's widgets can
    // already be looked up here.
    HistoryTest() : box(*widget<window::HistoryBox>("Memo1")) {}

    // The drill's copy is the box's paragraphs; the box tells the lines its layout shows.
    void expectTheBoxsHistory(const std::string& why) {
        const auto& memo = form.model.Memo1;
        EXPECT_EQ(paragraphs(memo), shownParagraphs(box)) << why;
        const Lines lines = box.shownLines();
        EXPECT_EQ(lines, shownLines(box)) << why;
        for (const auto& line : lines) {
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << why;
        }
    }

    // Goes through the system clipboard and the control's own paste(), replacing what the
    // clipboard held. A target that is not a QLineEdit must be a QPlainTextEdit, since the second
    // cast is unchecked.
    void paste(QWidget& into, const std::string& text) {
        QApplication::clipboard()->setText(QString::fromStdString(text));
        if (auto* edit = qobject_cast<QLineEdit*>(&into)) {
            edit->paste();
        } else {
            static_cast<QPlainTextEdit&>(into).paste();
        }
    }

    window::HistoryBox& box;
};

TEST_F(HistoryTest, AHistoryLineOfPastedOperandsIsTheBoxsLines) {
    click("BStart");
    auto& first = *widget<QLineEdit>("EA");
    for (const auto& text : oddTexts) {
        // The paste replaces the selection. Without it each text would be added to the one before,
        // and the equality check below would fail from the second text on.
        first.selectAll();
        paste(first, text);
        ASSERT_EQ(form.model.EA.text(), text) << "the pasted text reaches the drill";
        form.model.BEnterClick();
        expectTheBoxsHistory(text);
    }
}

TEST_F(HistoryTest, TextPastedOrTypedIntoTheBoxIsTheBoxsLines) {
    click("BStart");
    form.model.BEnterClick();
    form.model.BEnterClick();
    QTextCursor cursor = box.textCursor();
    for (const auto& text : oddTexts) {
        cursor.movePosition(QTextCursor::End);
        box.setTextCursor(cursor);
        paste(box, text);
        expectTheBoxsHistory("pasted at the end: " + text);
        cursor.movePosition(QTextCursor::Start);
        cursor.movePosition(QTextCursor::NextBlock);
        box.setTextCursor(cursor);
        paste(box, text);
        expectTheBoxsHistory("pasted into the second paragraph: " + text);
    }
    // Typed: a letter, a line end, a deletion across paragraphs, and everything deleted.
    box.setFocus();
    QTest::keyClicks(&box, "ab");
    expectTheBoxsHistory("typed");
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 3);
    cursor.removeSelectedText();
    expectTheBoxsHistory("three paragraphs joined");
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Delete);
    expectTheBoxsHistory("all deleted");
    EXPECT_EQ(form.model.Memo1.paragraphCount(), 0u);
    box.undo();
    expectTheBoxsHistory("deletion undone");
    EXPECT_GT(form.model.Memo1.paragraphCount(), 0u);
}

TEST_F(HistoryTest, TheDrillsTextIsTheBoxsLinesAtAnyWidth) {
    auto& memo = form.model.Memo1;
    // Here the text travels the other way from the typing test: it is appended to the drill's memo
    // and has to appear in the box.
    for (const auto& text : oddTexts) {
        memo.append(text);
    }
    expectTheBoxsHistory("as designed");
    // The box is designed 225 wide, so these widths make it narrower, then wider, then bring it
    // back. A resize changes no text, so a copy refreshed just on edits would keep stale line
    // breaks.
    for (const int width : {120, 301, 225}) {
        box.resize(width, box.height());
        expectTheBoxsHistory("width " + std::to_string(width));
    }
    // Replaces the whole history, using CR LF and a lone CR as line ends.
    memo.setText("one\r\ntwo\rthree");
    expectTheBoxsHistory("set");
}

TEST_F(HistoryTest, ALongHistoryLineIsShownAndCountedAsTwoLines) {
    // Before the first question nothing is compared, so an answer of any length is judged.
    type("12345678901234");
    key(Qt::Key_Return);
    click("Bpauza");
    // The space right after the last character that fits still ends the first line.
    EXPECT_EQ(box.shownLines(), (Lines{" a +  b = c12345678901234 ", "(OK)", "<pauza>"}));
    expectTheBoxsHistory("judged");
}

TEST_F(HistoryTest, TheReportHoldsNoBareLineEnd) {
    click("BStart");
    form.model.EA.setText("1\n2\r3\r\n");
    form.model.BEnterClick();
    const QTemporaryDir folder;
    const std::string file = folder.filePath("report.txt").toStdString();
    report::save(file, form.reportLines());
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t lineEnds = 0;
    for (std::size_t at; (at = bytes.find("\r\n")) != std::string::npos; ++lineEnds) {
        bytes.erase(at, 2);
    }
    EXPECT_EQ(bytes.find_first_of("\r\n"), std::string::npos) << "a bare CR or LF";
    EXPECT_EQ(lineEnds, 5u + 4u);
    const auto lines = box.shownLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], "2");
    EXPECT_EQ(lines[2], "3");
}

} // namespace
