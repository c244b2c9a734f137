// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>

class QDialog;

namespace window {

// Runs a modal box or dialog of the window; when it closes the window is active again, as the
// owner of a closed box is on the platform the design comes from.
int runModal(QDialog& dialog, QWidget& window);

// A confirmation box centred on the screen, titled "Confirm", with the question icon and Yes
// as its default button; returns the button pressed, or escape when the box is closed.
QMessageBox::StandardButton askToConfirm(QWidget& window, const QString& question,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton escape);

// The error box: the error icon, an OK button, the application's title.
void showErrorBox(QWidget& window, const QString& message);

} // namespace window
