#pragma once

#include <QPlainTextEdit>

namespace window {

// The history box: a vertical scroll bar, long lines wrapped at its width. It tells how many
// characters of its monospaced font a shown line holds, so that the drill counts the lines as
// they are shown, and tells the user's edits from the drill's.
class HistoryBox : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit HistoryBox(QWidget* parent);

    int charactersPerLine() const;
    void appendParagraph(const QString& paragraph);
    void replaceText(const QString& text);

  signals:
    void edited();
    void charactersPerLineChanged(int characters);

  protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    bool replacing_ = false;
};

} // namespace window
