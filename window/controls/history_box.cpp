// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/controls/history_box.h"

#include "window/controls/history_scroll_bar.h"

#include <QPlainTextDocumentLayout>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <utility>

namespace window {

namespace {

// Only a repaint saving, nothing is read from it. Appending a paragraph inserts a paragraph
// separator at the end of the last one, and QPlainTextDocumentLayout::documentChanged lays out
// and repaints from the block that holds the change's first position: that unchanged paragraph
// again. Told from the new paragraph on, Qt leaves it alone (undocumented: Qt's layout takes
// the blocks the range touches). HistoryBoxTest.AnAppendedLineRepaintsNotTheLineAboveIt
// guards it.
class AppendingLayout : public QPlainTextDocumentLayout {
  public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

  protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override {
        const QTextDocument& text = *document();
        const QTextBlock block = text.findBlock(from);
        if (charsRemoved == 0 && charsAdded > 0 && from + charsAdded == text.characterCount() - 1 &&
            text.characterAt(from) == QChar::ParagraphSeparator &&
            from == block.position() + block.length() - 1) {
            ++from;
            --charsAdded;
        }
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    }
};

} // namespace

HistoryBox::HistoryBox(QWidget* parent)
    : QPlainTextEdit(parent), scrollBar_(new HistoryScrollBar(this)) {
    auto* text = new QTextDocument(this);
    text->setDocumentLayout(new AppendingLayout(text));
    // Set while the viewport has no width, the document is unwrapped until the box is given its
    // size, as the one it came with is.
    const QSize viewportSize = viewport()->size();
    viewport()->resize(0, viewportSize.height());
    setDocument(text);
    viewport()->resize(viewportSize);
    blockCount_ = blockCount();
    setVerticalScrollBar(scrollBar_);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int charsAdded) { takeChange(position, charsAdded); });
}

// A line after a line separator that ends its paragraph holds nothing but the cursor: no line.
std::vector<std::string> HistoryBox::shownLines() const {
    std::vector<std::string> lines;
    if (document()->isEmpty()) {
        return lines;
    }
    auto& layout = static_cast<QPlainTextDocumentLayout&>(*document()->documentLayout());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        layout.ensureBlockLayout(block);
        const QString text = block.text();
        std::vector<qsizetype> ends;
        for (int i = 1; i < block.layout()->lineCount(); ++i) {
            const qsizetype start = block.layout()->lineAt(i).textStart();
            if (start > (ends.empty() ? 0 : ends.back()) && start < text.size()) {
                ends.push_back(start);
            }
        }
        ends.push_back(text.size());
        qsizetype start = 0;
        for (const qsizetype end : ends) {
            QStringView line = QStringView(text).sliced(start, end - start);
            if (line.endsWith(QChar::LineSeparator)) {
                line.chop(1);
            }
            lines.push_back(line.toString().toStdString());
            start = end;
        }
    }
    return lines;
}

int HistoryBox::paragraphCount() const {
    return document()->isEmpty() ? 0 : blockCount();
}

// Qt also ends a paragraph at the two characters it marks frames with; where it did, the drill
// takes the box's paragraphs for the ones it gave.
void HistoryBox::appendParagraphs(const QStringList& paragraphs) {
    if (paragraphs.isEmpty()) {
        return;
    }
    const int before = paragraphCount();
    {
        const QScopedValueRollback replacing(replacing_, true);
        const HistoryScrollBar::Together shownOnce(*scrollBar_);
        appendPlainText(paragraphs.join(u'\n'));
    }
    const auto given = static_cast<int>(paragraphs.size());
    if (paragraphCount() != before + given) {
        report(document()->findBlockByNumber(before), document()->lastBlock(), given);
    }
}

void HistoryBox::replaceText(const QString& text) {
    {
        const QScopedValueRollback replacing(replacing_, true);
        const HistoryScrollBar::Together shownOnce(*scrollBar_);
        setPlainText(text);
    }
    const auto given = text.isEmpty() ? 0 : static_cast<int>(text.count(u'\n')) + 1;
    if (paragraphCount() != given) {
        report(document()->firstBlock(), document()->lastBlock(), given);
    }
}

void HistoryBox::report(const QTextBlock& first, const QTextBlock& last, int removed) {
    QStringList paragraphs;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        paragraphs.push_back(block.text());
        if (block == last) {
            break;
        }
    }
    const QScopedValueRollback reporting(reporting_, true);
    emit paragraphsEdited(first.blockNumber(), removed, paragraphs);
}

// The blocks from the one where the change starts to the one where the added text ends hold
// all of it; the change in the number of blocks tells how many there were before.
void HistoryBox::takeChange(int position, int charsAdded) {
    const int blocks = blockCount();
    const int before = std::exchange(blockCount_, blocks);
    if (replacing_) {
        return;
    }
    const QTextDocument& text = *document();
    const QTextBlock first = text.findBlock(position);
    const QTextBlock last =
        text.findBlock(std::min(position + charsAdded, text.characterCount() - 1));
    report(first, last, last.blockNumber() - first.blockNumber() + 1 + before - blocks);
}

// A screen reader tells a disabled box as read-only; enabled, it is an ordinary editable text.
void HistoryBox::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        setReadOnly(!isEnabled());
    }
}

} // namespace window
