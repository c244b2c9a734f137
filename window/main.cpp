// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Unit1.h"
#include "window/desktop_identity.h"
#include "window/font_configuration.h"
#include "window/no_settings.h"
#include "window/qt_translations.h"
#include "window/signal_dispositions.h"
#include "window/thread_pool.h"

#include <QApplication>
#include <algorithm>

int main(int argc, char* argv[]) {
    window::ignoreWriteSignals();
    // The program reads no command line: Qt sees only the program's name.
    int qtArgc = std::min(argc, 1);
    window::startReadingFontConfiguration();
    QApplication application(qtArgc, argv);
    window::keepNoSettings();
    window::useDesktopIdentity();
    window::installQtTranslations();
    window::limitThreadPool();
    window::TForm1 Form1;
    Form1.show();
    return application.exec();
}
