// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/controls/read_only_box.h"

namespace window {

// Gives the box the palette's button colour as its background and, once QLineEdit has handled a
// focus event, drops any selection that made.
ReadOnlyBox::ReadOnlyBox(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Button));
    setPalette(colours);
}

void ReadOnlyBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    deselect();
}

} // namespace window
