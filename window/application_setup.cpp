// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/application_setup.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QThreadPool>
#include <QTranslator>
#include <csignal>

namespace window {

void ignoreWriteSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

void keepNoSettings() {
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, "/dev/null");
}

void useDesktopIdentity() {
    QGuiApplication::setDesktopFileName(TARVELIO_APP_ID);
    QIcon builtIn;
    QDirIterator sizes(":/tarvelio/icons", QDir::Files, QDirIterator::Subdirectories);
    while (sizes.hasNext())
        builtIn.addFile(sizes.next());
    QApplication::setWindowIcon(QIcon::fromTheme(TARVELIO_APP_ID, builtIn));
}

void installQtTranslations() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale::system(), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator; // no translation for this language: Qt's texts stay English
}

void limitThreadPool() {
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

} // namespace window
