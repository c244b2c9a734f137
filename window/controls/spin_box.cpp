// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/controls/spin_box.h"

#include "drill/form/spinedit.h"
#include "window/input/typed_character.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

namespace window {

namespace {

// Turns arrow presses and the Up and Down keys into stepped signals and leaves the text alone;
// whoever listens carries out the step. Other keys pass a filter in keyPressEvent before QLineEdit
// edits with them. Each text change is announced to accessibility with the value the drill reads
// from the new text. The arrow buttons are children laid over the right text margin, so arrowWidth
// sets both that margin and their geometry.
constexpr int arrowWidth = 15;

} // namespace

SpinBox::SpinBox(QWidget* parent)
    : QLineEdit(parent), up_(addArrow(Qt::UpArrow, +1, "więcej")),
      down_(addArrow(Qt::DownArrow, -1, "mniej")) {
    setTextMargins(0, 0, arrowWidth, 0);
    connect(this, &QLineEdit::textChanged, this, [this] {
        QAccessibleValueChangeEvent event(this, value());
        QAccessible::updateAccessibility(&event);
    });
}

bool SpinBox::editsWith(char32_t character) {
    return (character >= U'0' && character <= U'9') || character == U'\b';
}

int SpinBox::value() const {
    return drill::TSpinEdit::valueOf(text().toStdString());
}

// A held button repeats as released, clicked and pressed again, and ends released and clicked:
// stepping on each press steps at once and not on the release.
QToolButton* SpinBox::addArrow(Qt::ArrowType arrow, int direction, const char* name) {
    auto* button = new QToolButton(this);
    button->setArrowType(arrow);
    button->setAccessibleName(QString::fromUtf8(name));
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(400);
    button->setAutoRepeatInterval(100);
    connect(button, &QToolButton::pressed, this, [this, direction] {
        // The buttons refuse the focus themselves, so a press hands it to the box before the step
        // is announced.
        setFocus(Qt::MouseFocusReason);
        emit stepped(direction);
    });
    return button;
}

void SpinBox::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    // In a 49 x 25 box this is 47 x 23 from (1, 1): both buttons start at x = 47 + 1 - 15 = 33,
    // the upper is 11 high and the lower takes the remaining 12, so an odd height leaves no gap.
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    const int upperHeight = inside.height() / 2;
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
    // Keys that type nothing printable, such as Backspace, the cursor keys or a Ctrl shortcut,
    // skip the filter and reach QLineEdit.
    const std::optional<char32_t> character = typedCharacter(*event);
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
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        emit focusLost();
    }
}

} // namespace window
