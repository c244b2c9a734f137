// SPDX-License-Identifier: GPL-3.0-or-later
// The companion's window on a folder: the time from choosing it to the class table painted with
// its rows, as the teacher waits for it. `bench_companion_window FOLDER [RUNS]` prints each run.
#include "companion/window/results_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTableView>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [RUNS]\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    companion::ResultsWindow window;
    window.show();
    QApplication::processEvents();
    for (int run = 0; run < runs; ++run) {
        QEventLoop wait;
        QObject::connect(&window, &companion::ResultsWindow::shown, &wait, &QEventLoop::quit);
        QTimer::singleShot(60000, &wait, [&wait] { wait.exit(1); });
        QElapsedTimer clock;
        clock.start();
        window.open({folder});
        if (wait.exec() != 0) {
            std::fprintf(stderr, "the table did not appear\n");
            return 1;
        }
        // Painted: the update that showing the rows asked for.
        window.repaint();
        const qint64 ms = clock.elapsed();
        const auto* table = window.findChild<QTableView*>(QStringLiteral("classTable"));
        std::printf("run %d: %d files, %d children, table shown and painted in %lld ms\n", run + 1,
                    window.findChild<QTableView*>(QStringLiteral("files"))->model()->rowCount(),
                    table->model()->rowCount(), static_cast<long long>(ms));
    }
    return 0;
}
