// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace window {

// The window's key preview: sees every key typed in the window before the control with the
// focus. The key handler gets the character first; one it handles is consumed, any other goes
// on to the focused control. Enter (without Shift, Ctrl or Alt) on a focused push button
// presses the button instead, as a click would, and types nothing; the digits and Backspace
// typed into the focused limit box are the box's alone.
class KeyPreview : public QObject {
  public:
    KeyPreview(QWidget& window, std::function<bool(char32_t)> keyPress);
    ~KeyPreview() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
    std::function<bool(char32_t)> keyPress_;
};

} // namespace window
