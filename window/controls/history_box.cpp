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

// Bytes the UTF-16 code unit takes in UTF-8; a surrogate pair takes four.
std::size_t utf8Bytes(QChar unit) {
    const char16_t code = unit.unicode();
    if (code < 0x80) {
        return 1;
    }
    if (code < 0x800 || unit.isSurrogate()) {
        return 2;
    }
    return 3;
}

// Appending a paragraph puts a paragraph separator after the last one, and Qt would then lay
// out and repaint that unchanged paragraph again: the change is told from the new one on.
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
    lineWidth_ = lineWidth();
    setVerticalScrollBar(scrollBar_);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int charsAdded) { takeChange(position, charsAdded); });
}

// Every line of a block is laid out at the same width; the box's own layout knows it.
qreal HistoryBox::lineWidth() const {
    const QTextBlock first = document()->firstBlock();
    static_cast<QPlainTextDocumentLayout*>(document()->documentLayout())->ensureBlockLayout(first);
    return first.layout()->lineCount() > 0 ? first.layout()->lineAt(0).width() : 0;
}

std::vector<std::size_t> HistoryBox::lineBreaks(std::size_t index,
                                                std::string_view paragraph) const {
    const QString text =
        QString::fromUtf8(paragraph.data(), static_cast<qsizetype>(paragraph.size()));
    std::vector<int> starts;
    const QTextBlock appended = document()->lastBlock();
    if (appended.blockNumber() == appendedLaidOut_ &&
        index == static_cast<std::size_t>(appendedLaidOut_) && appended.layout()->lineCount() > 0 &&
        appended.layout()->lineAt(0).width() == lineWidth_ && appended.text() == text) {
        for (int i = 1; i < appended.layout()->lineCount(); ++i) {
            starts.push_back(appended.layout()->lineAt(i).textStart());
        }
    } else {
        QTextLayout layout(text, document()->defaultFont());
        layout.setTextOption(document()->defaultTextOption());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth_);
            if (line.textStart() > 0) {
                starts.push_back(line.textStart());
            }
        }
        layout.endLayout();
    }

    std::vector<std::size_t> breaks;
    std::size_t bytes = 0;
    int unit = 0;
    for (const int start : starts) {
        for (; unit < start; ++unit) {
            bytes += utf8Bytes(text[unit]);
        }
        breaks.push_back(bytes);
    }
    return breaks;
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
    if (paragraphs.size() == 1) {
        appendedLaidOut_ = document()->lastBlock().blockNumber();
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
    appendedLaidOut_ = -1;
    if (replacing_) {
        return;
    }
    const QTextDocument& text = *document();
    const QTextBlock first = text.findBlock(position);
    const QTextBlock last =
        text.findBlock(std::min(position + charsAdded, text.characterCount() - 1));
    report(first, last, last.blockNumber() - first.blockNumber() + 1 + before - blocks);
}

void HistoryBox::reportLayout() {
    lineWidth_ = lineWidth();
    const QScopedValueRollback reporting(reporting_, true);
    emit layoutChanged();
}

// A screen reader tells a disabled box as read-only; enabled, it is an ordinary editable text.
void HistoryBox::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        setReadOnly(!isEnabled());
    } else if (event->type() == QEvent::FontChange) {
        reportLayout();
    }
}

void HistoryBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    if (lineWidth() != lineWidth_) {
        reportLayout();
    }
}

} // namespace window
