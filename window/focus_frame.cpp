// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/focus_frame.h"

#include <QEvent>
#include <QWidget>

namespace window {

namespace {

// Qt sets the attribute on a Tab, clears it when the window is shown, and never otherwise.
class FocusFrameKeeper : public QObject {
  public:
    explicit FocusFrameKeeper(QWidget& window) : QObject(&window), window_(window) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) {
            window_.setAttribute(Qt::WA_KeyboardFocusChange);
        }
        return false;
    }

  private:
    QWidget& window_;
};

} // namespace

void showFocusFrameAlways(QWidget& window) {
    window.installEventFilter(new FocusFrameKeeper(window));
}

} // namespace window
