// SPDX-License-Identifier: GPL-3.0-or-later
// Times the steps from the start of the process to the first frame of its window, inside the
// process, for the program's window or (with the argument "floor") the floor's: the application
// object, building the window, showing it until the window system exposes it, and the first paint,
// which runs while the expose event is handled. Prints the milliseconds of each step and the
// threads running after the first frame.
#include "bench/floor_window.h"
#include "window/Unit1.h"
#include "window/application_setup.h"
#include "window/fonts/font_configuration.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Notes when the window system first exposes the window.
class ExposeWatch : public QObject {
  public:
    explicit ExposeWatch(const QElapsedTimer& clock) : clock_(clock) {}
    double exposedAt = -1;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose && exposedAt < 0)
            exposedAt = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
        return false;
    }

  private:
    const QElapsedTimer& clock_;
};

} // namespace

int main(int argc, char** argv) {
    QElapsedTimer clock;
    clock.start();
    const auto ms = [&clock] { return static_cast<double>(clock.nsecsElapsed()) / 1e6; };
    const bool floor = argc > 1 && std::strcmp(argv[1], "floor") == 0;

    int qtArgc = 1;
    if (!floor)
        window::startReadingFontConfiguration();
    QApplication application(qtArgc, argv);
    if (!floor)
        window::limitThreadPool();
    const double app = ms();
    std::unique_ptr<QWidget> form;
    if (floor)
        form = std::make_unique<FloorWindow>();
    else
        form = std::make_unique<window::TForm1>();
    const double built = ms();
    form->show();
    ExposeWatch watch(clock);
    form->windowHandle()->installEventFilter(&watch);
    while (!form->windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double painted = ms();
    const auto threads =
        QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    std::printf("%.2f %.2f %.2f %.2f %lld\n", app, built - app, watch.exposedAt - built,
                painted - watch.exposedAt, static_cast<long long>(threads));
    return 0;
}
