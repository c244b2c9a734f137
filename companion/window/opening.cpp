// SPDX-License-Identifier: GPL-3.0-or-later
#include "companion/window/opening.h"

#include "window/message_boxes.h"

#include <QDir>
#include <QFileDialog>
#include <QMimeData>
#include <QUrl>

namespace companion {

namespace {

// Qt's own dialog, the same on every desktop and answerable from a test; it starts in the
// current folder, not one Qt remembers from another program.
QStringList ask(QWidget& window, QFileDialog::FileMode mode, const QString& title) {
    QFileDialog dialog(&window, title, QDir::currentPath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(mode);
    if (mode == QFileDialog::ExistingFiles) {
        dialog.setNameFilters(
            {QStringLiteral("Wyniki (*.txt *.TXT)"), QStringLiteral("Wszystkie pliki (*)")});
    } else {
        dialog.setOption(QFileDialog::ShowDirsOnly);
    }
    if (window::runModal(dialog, window) != QDialog::Accepted) {
        return {};
    }
    return dialog.selectedFiles();
}

} // namespace

QStringList droppedPaths(const QMimeData& data) {
    QStringList paths;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) {
            paths.append(url.toLocalFile());
        }
    }
    return paths;
}

QStringList askForFolder(QWidget& window) {
    return ask(window, QFileDialog::Directory, QStringLiteral("Otwórz folder z wynikami"));
}

QStringList askForFiles(QWidget& window) {
    return ask(window, QFileDialog::ExistingFiles, QStringLiteral("Otwórz pliki z wynikami"));
}

} // namespace companion
