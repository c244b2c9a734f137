// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/message_boxes.h"

#include "window/application/app_title.h"
#include "window/focus_frame.h"

#include <QScreen>

namespace window {

namespace {

// Qt centres a box on its parent window; the platform's boxes stand in the screen's centre.
class ScreenCentredBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        // Follows the base handler, so rect() has the size that handler left. With an available
        // area of 1920 by 1040 at the origin and a box of 400 by 200, the centres are (959, 519)
        // and (199, 99), and the box moves to (760, 420).
        move(screen()->availableGeometry().center() - rect().center());
    }
};

} // namespace

int runModal(QDialog& dialog, QWidget& window) {
    showFocusFrameAlways(dialog);
    // Blocks in a nested event loop until the dialog closes, so the window is activated only
    // afterwards.
    const int result = dialog.exec();
    window.activateWindow();
    return result;
}

QMessageBox::StandardButton askToConfirm(QWidget& window, const QString& question,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton escape) {
    ScreenCentredBox box(QMessageBox::Question, "Confirm", question, buttons, &window);
    box.setDefaultButton(QMessageBox::Yes);
    // Takes effect only if escape is one of the buttons shown.
    box.setEscapeButton(escape);
    // For standard buttons, exec() returns the value of the button pressed, which makes the cast
    // valid.
    return static_cast<QMessageBox::StandardButton>(runModal(box, window));
}

void showErrorBox(QWidget& window, const QString& message) {
    ScreenCentredBox box(QMessageBox::Critical, applicationTitle(), message, QMessageBox::Ok,
                         &window);
    runModal(box, window);
}

} // namespace window
