// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

namespace window {

// A read-only text box in the button-face colour whose text stays unselected when it gets the
// focus.
class ReadOnlyBox : public QLineEdit {
    Q_OBJECT

  public:
    explicit ReadOnlyBox(QWidget* parent);

  protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace window
