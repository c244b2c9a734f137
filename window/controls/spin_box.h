// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

class QToolButton;

namespace window {

// The time limit box: a text box with up and down arrows inside its right edge. Of the
// printable characters it takes only digits, the two signs and the decimal separator; others,
// and Enter, are refused with a beep. The arrows (a step when pressed; held down, another after
// 400 ms and then every 100 ms) and the Up and Down keys ask for a step; what a step does is the
// drill's.
class SpinBox : public QLineEdit {
    Q_OBJECT

  public:
    explicit SpinBox(QWidget* parent);

    // The characters the box keeps for itself while it has the focus: the window's key handler
    // does not see them.
    static bool editsWith(char32_t character);
    // The text read as the drill reads the limit.
    int value() const;

    void setDecimalSeparator(char32_t separator) { decimalSeparator_ = separator; }

  signals:
    // +1 for up, -1 for down.
    void stepped(int direction);
    // The focus moved to another control or to the window itself.
    void focusLost();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QToolButton* addArrow(Qt::ArrowType arrow, int direction, const char* name);

    QToolButton* up_;
    QToolButton* down_;
    char32_t decimalSeparator_ = U'.';
};

} // namespace window
