// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Unit1.h"
#include "window/application/application_setup.h"
#include "window/application/step_times.h"
#include "window/application/termination_requests.h"
#include "window/background_save.h"
#include "window/error_guard.h"
#include "window/fonts/font_configuration.h"

#include <QApplication>
#include <algorithm>

int main(int argc, char* argv[]) {
    // Before any thread starts, so that no thread takes a request to end while a file is saved.
    window::holdTerminationRequests();
    window::StepTimes steps;
    window::ignoreWriteSignals();
    window::startNoSessionBus();
    window::readFontConfigurationAhead();
    steps.note("write signals, session bus, font configuration ahead");
    // The program reads no command line: Qt sees only the program's name.
    int qtArgc = std::min(argc, 1);
    QApplication application(qtArgc, argv);
    steps.note("application object");
    window::keepNoSettings();
    window::useDesktopIdentity();
    steps.note("settings kept nowhere, desktop identity");
    window::installQtTranslations();
    steps.note("Qt's translations");
    window::limitThreadPool();
    steps.note("thread pool");
    window::TForm1 Form1;
    steps.note("building the window");
    const window::TerminationRequests requests(Form1);
    Form1.show();
    steps.note("showing it");
    window::afterFirstFrame(
        Form1, [&steps] { steps.note("until exposed"); },
        [&steps] {
            steps.note("first paint");
            window::giveWindowsTheIcon();
            steps.note("window icon");
            const window::FontConfigurationTimes fonts = window::fontConfigurationTimes();
            steps.noteFigure("font configuration read on its thread", fonts.reading);
            steps.noteFigure("the window waited for it", fonts.waited);
            steps.finish();
        });
    const int status = application.exec();
    window::waitForSaves();
    if (const int signal = requests.received()) {
        window::endBy(signal);
    }
    return status;
}
