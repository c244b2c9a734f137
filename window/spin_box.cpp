/*
 * Puts two arrow buttons inside a line edit and turns arrow clicks and the Up and Down keys into
 * the stepped signal, without changing the text itself. Typed characters pass a filter before
 * QLineEdit sees them, and leaving the box emits focusLost.
 */
#include "window/spin_box.h"

#include "drill/spinedit.h"
#include "window/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

namespace window {

namespace {

constexpr int arrowWidth = 15;

} // namespace

SpinBox::SpinBox(QWidget* parent)
    : QLineEdit(parent), up_(addArrow(Qt::UpArrow, +1)), down_(addArrow(Qt::DownArrow, -1)) {
    // Keeps the text from running underneath the arrows.
    setTextMargins(0, 0, arrowWidth, 0);
}

QToolButton* SpinBox::addArrow(Qt::ArrowType arrow, int direction) {
    auto* button = new QToolButton(this);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(400);
    button->setAutoRepeatInterval(100);
    // The buttons refuse focus, so a press hands it to the edit, before the click that emits the
    // step.
    connect(button, &QToolButton::pressed, this, [this] { setFocus(Qt::MouseFocusReason); });
    connect(button, &QToolButton::clicked, this, [this, direction] { emit stepped(direction); });
    return button;
}

void SpinBox::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    const int upperHeight = inside.height() / 2;
    // QRect::right() is the last pixel inside, hence the +1. In a box 100 by 25 the arrows start
    // at x 84, and the inner height of 23 splits into 11 and 12.
    up_->setGeometry(inside.right() + 1 - arrowWidth, inside.top(), arrowWidth, upperHeight);
    down_->setGeometry(inside.right() + 1 - arrowWidth, inside.top() + upperHeight, arrowWidth,
                       inside.height() - upperHeight);
}

void SpinBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        emit stepped(+1);
        return;
    case Qt::Key_Down:
        emit stepped(-1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QApplication::beep();
        return;
    default:
        break;
    }
    const std::optional<char32_t> character = typedCharacter(*event);
    // Keys without a printable character skip this test, so editing keys still reach QLineEdit.
    if (character && QChar::isPrint(*character) &&
        !drill::TSpinEdit::accepts(*character, decimalSeparator_)) {
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SpinBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Another window becoming active leaves the box the window's focused control.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit focusLost();
}

} // namespace window
