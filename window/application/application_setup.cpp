// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/application/application_setup.h"

#include "window/accessibility/display_bus.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QSettings>
#include <QThreadPool>
#include <QTranslator>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace window {

namespace {

// Where the program installs its icon in a theme (desktop/CMakeLists.txt).
const char* const installedIcons[] = {
    "scalable/apps/" TARVELIO_APP_ID ".svg", "16x16/apps/" TARVELIO_APP_ID ".png",
    "32x32/apps/" TARVELIO_APP_ID ".png",    "48x48/apps/" TARVELIO_APP_ID ".png",
    "64x64/apps/" TARVELIO_APP_ID ".png",    "128x128/apps/" TARVELIO_APP_ID ".png",
    "256x256/apps/" TARVELIO_APP_ID ".png",
};

// A program's icons are installed in the hicolor theme, which every theme falls back to. Where
// no hicolor folder holds one, the desktop has no icon of the program's: a look at the files
// saves Qt parsing the theme's index of hundreds of folders to find that out.
bool desktopHasTheIcon() {
    for (const QString& themes : QIcon::themeSearchPaths()) {
        for (const char* icon : installedIcons) {
            if (QFileInfo::exists(themes + "/hicolor/" + QLatin1String(icon))) {
                return true;
            }
        }
    }
    return false;
}

// Each size decoded once, as PNG, into the pixmap the window system is given.
QIcon builtInIcon() {
    QIcon icon;
    QDirIterator sizes(":/tarvelio/icons", QDir::Files, QDirIterator::Subdirectories);
    while (sizes.hasNext()) {
        QImageReader reader(sizes.next(), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

// libdbus's own test for a user's bus: a socket of this user's, not a link to one.
bool runtimeFolderHasABus() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
        return false;
    }
    struct stat bus {};
    return lstat((std::string(runtime) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode) &&
           bus.st_uid == getuid();
}

} // namespace

void ignoreWriteSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

void startNoSessionBus() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr && !runtimeFolderHasABus() &&
        !displayHasAUsersBus()) {
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    }
}

void keepNoSettings() {
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, "/dev/null");
    }
}

void useDesktopIdentity() {
    QGuiApplication::setDesktopFileName(TARVELIO_APP_ID);
}

void giveWindowsTheIcon() {
    QIcon icon;
    if (desktopHasTheIcon()) {
        icon = QIcon::fromTheme(TARVELIO_APP_ID);
    }
    QApplication::setWindowIcon(icon.isNull() ? builtInIcon() : icon);
}

void installQtTranslations() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale::system(), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator; // no translation for this language: Qt's texts stay English
    }
}

void limitThreadPool() {
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

} // namespace window
