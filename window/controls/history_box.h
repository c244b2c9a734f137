// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <cstddef>
#include <string_view>
#include <vector>

namespace window {

class HistoryScrollBar;

// The history box: a vertical scroll bar, long lines wrapped at its width. It answers where it
// breaks a paragraph into shown lines, and reports the user's edits paragraph by paragraph
// (the drill's copy takes only what changed), apart from the drill's own changes.
class HistoryBox : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit HistoryBox(QWidget* parent);

    // The UTF-8 byte offset of each line after the first that paragraph is shown on, laid out
    // as the box lays out its own text; as its index-th paragraph, if it holds it laid out.
    std::vector<std::size_t> lineBreaks(std::size_t index, std::string_view paragraph) const;
    // An empty box holds no paragraph.
    int paragraphCount() const;
    void appendParagraphs(const QStringList& paragraphs);
    void replaceText(const QString& text);
    // While it reports a change of its own, which it need not be shown back.
    bool isReporting() const { return reporting_; }

  signals:
    // The user turned the paragraphs from first, removed of them, into these.
    void paragraphsEdited(int first, int removed, const QStringList& paragraphs);
    // Its lines break differently now: another width or font.
    void layoutChanged();

  protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    qreal lineWidth() const;
    void takeChange(int position, int charsAdded);
    // Tells the drill the box's paragraphs from first to last replace removed of its own.
    void report(const QTextBlock& first, const QTextBlock& last, int removed);
    void reportLayout();

    HistoryScrollBar* scrollBar_;
    bool replacing_ = false;
    bool reporting_ = false;
    int blockCount_ = 0;
    // The paragraph the drill appended last, which Qt laid out to show it, until the next change.
    int appendedLaidOut_ = -1;
    qreal lineWidth_ = 0;
};

} // namespace window
