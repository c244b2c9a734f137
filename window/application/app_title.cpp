// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/application/app_title.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace window {

QString titleFromProgramPath(const QString& path) {
    const QString name = QFileInfo(path).fileName().section('.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString applicationTitle() {
    return titleFromProgramPath(QCoreApplication::applicationFilePath());
}

} // namespace window
