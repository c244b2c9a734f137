// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/desktop_identity.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>

namespace window {

// Sets the desktop file name, then the window icon, looked up in the icon theme with the icon
// files in the program's resources as the fallback.
void useDesktopIdentity() {
    QGuiApplication::setDesktopFileName(TARVELIO_APP_ID);
    QIcon builtIn;
    QDirIterator sizes(":/tarvelio/icons", QDir::Files, QDirIterator::Subdirectories);
    while (sizes.hasNext())
        builtIn.addFile(sizes.next());
    QApplication::setWindowIcon(QIcon::fromTheme(TARVELIO_APP_ID, builtIn));
}

} // namespace window
