// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>
#include <string>
#include <vector>

namespace window {

class HistoryScrollBar;

// The history box: a vertical scroll bar, long lines wrapped at its width. It tells the lines
// it shows, and reports the user's edits paragraph by paragraph (the drill's copy takes only
// what changed), apart from the drill's own changes.
class HistoryBox : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit HistoryBox(QWidget* parent);

    // The lines its text is shown on now, in UTF-8: each paragraph broken where the box's own
    // layout wraps it, a line separator ending a line read as nothing.
    std::vector<std::string> shownLines() const;
    // An empty box holds no paragraph.
    int paragraphCount() const;
    void appendParagraphs(const QStringList& paragraphs);
    void replaceText(const QString& text);
    // While it reports a change of its own, which it need not be shown back.
    bool isReporting() const { return reporting_; }

  signals:
    // The user turned the paragraphs from first, removed of them, into these.
    void paragraphsEdited(int first, int removed, const QStringList& paragraphs);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void takeChange(int position, int charsAdded);
    // Tells the drill the box's paragraphs from first to last replace removed of its own.
    void report(const QTextBlock& first, const QTextBlock& last, int removed);

    HistoryScrollBar* scrollBar_;
    bool replacing_ = false;
    bool reporting_ = false;
    int blockCount_ = 0;
};

} // namespace window
