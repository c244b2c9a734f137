// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QMimeData;
class QWidget;

namespace companion {

// The local files and folders a drag carries; none for anything else (a web address, text).
QStringList droppedPaths(const QMimeData& data);

// Asks for a folder of reports; none when the user cancels.
QStringList askForFolder(QWidget& window);

// Asks for one or more report files; none when the user cancels.
QStringList askForFiles(QWidget& window);

} // namespace companion
