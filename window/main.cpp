// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Unit1.h"
#include "window/application_setup.h"
#include "window/design.h"
#include "window/error_guard.h"
#include "window/fonts/font_configuration.h"
#include "window/message_boxes.h"

#include <QApplication>
#include <algorithm>
#include <cstdlib>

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
    try {
        window::TForm1 Form1;
        Form1.show();
        return application.exec();
    } catch (const window::DesignError& error) {
        // No window to show it over: the error box stands alone, and the program ends.
        QWidget none;
        window::showErrorBox(none, window::withFullStop(QString::fromUtf8(error.what())));
        return EXIT_FAILURE;
    }
}
