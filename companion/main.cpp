// SPDX-License-Identifier: GPL-3.0-or-later
#include "companion/command_line.h"
#include "companion/window/results_window.h"
#include "window/application/application_setup.h"

#include <QApplication>
#include <algorithm>
#include <iostream>

int main(int argc, char* argv[]) {
    // The table and the exports need no display: they run before any window exists.
    const companion::CommandLineOutcome outcome = companion::runCommandLine(
        std::vector<std::string>(argv + std::min(argc, 1), argv + argc), std::cout, std::cerr);
    if (outcome.exitStatus) {
        return *outcome.exitStatus;
    }
    window::ignoreWriteSignals();
    // The paths are the program's own arguments: Qt sees only the program's name.
    int qtArgc = std::min(argc, 1);
    QApplication application(qtArgc, argv);
    window::keepNoSettings();
    QGuiApplication::setDesktopFileName(TARVELIO_COMPANION_ID);
    window::installQtTranslations();
    window::giveWindowsTheIcon();

    companion::ResultsWindow results;
    results.show();
    results.open(outcome.windowPaths);
    return application.exec();
}
