// SPDX-License-Identifier: GPL-3.0-or-later
// Figures measured inside the program's own window. "questions": the length of whole 20 s
// questions started by a real click, on the clock (run it on a busy machine). "judgements N":
// N answers judged by the Enter key, one at a time, each painted before the next, between two
// calls of judgementsMark (run it under callgrind with --dump-before=judgementsMark to count
// their instructions, or give a folder as well to save a screenshot after each). "report": saving
// and printing the report of a long history along the program's own path, from the drill's
// history through its lines and the report's lines to the file.
#include "drill/drill.h"
#include "report/report_lines.h"
#include "report/save.h"
#include "tests/support/null_screen.h"
#include "window/Unit1.h"
#include "window/application_setup.h"
#include "window/print/printing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

namespace {

// The median, fastest and slowest of runs of the action, in milliseconds.
void printMs(const char* what, int runs, const std::function<void()>& action) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        action();
        ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-40s %.1f ms (%.1f-%.1f)\n", what, ms[ms.size() / 2], ms.front(), ms.back());
}

void showAndWaitForExposure(window::TForm1& form) {
    form.show();
    form.activateWindow();
    while (!form.windowHandle() || !form.windowHandle()->isExposed()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

void clickStart(const window::TForm1& form) {
    const QPoint start = form.findChild<QWidget*>("BStart")->geometry().center();
    QProcess::execute("xdotool",
                      {"mousemove", "--window", QString::number(form.winId()),
                       QString::number(start.x()), QString::number(start.y()), "click", "1"});
}

// Callgrind dumps its counts on entering it: the instructions between two calls are the
// judgements'.
[[gnu::noinline]] void judgementsMark() {
    asm volatile("");
}

// Judges the empty answer with Enter as a real key would reach the window, and paints the result.
void judge(window::TForm1& form) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(form.windowHandle(), &key);
    }
    QApplication::processEvents();
}

void measureJudgements(int judgements, const QString& screenshots) {
    // The same questions every run, and no blinking cursor, so that runs compare pixel by pixel.
    QApplication::setCursorFlashTime(0);
    window::TForm1 form;
    form.model.random.seed(7);
    showAndWaitForExposure(form);
    clickStart(form);
    while (!form.model.Timer.enabled()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    QApplication::processEvents();
    judgementsMark();
    for (int i = 1; i <= judgements; ++i) {
        judge(form);
        if (!screenshots.isEmpty()) {
            form.screen()
                ->grabWindow(form.winId())
                .save(QString("%1/%2.png").arg(screenshots).arg(i, 3, 10, QChar('0')));
        }
    }
    judgementsMark();
    std::printf("%d judgements\n", judgements);
}

// Clicks "Start" for real and times the questions that follow until each times out.
void measureQuestions(int questions) {
    window::TForm1 form;
    showAndWaitForExposure(form);

    using Clock = std::chrono::steady_clock;
    Clock::time_point posed;
    long ticks = 0;
    int done = 0;
    std::vector<double> lengths;
    // Every tick moves the bar on; only the next question's reset brings it back to 0.
    form.model.czas.listen([&](drill::Change) { ticks += form.model.czas.position() > 0; });
    form.model.Timer.listen([&](drill::Change) {
        if (form.model.Timer.enabled()) {
            posed = Clock::now();
        }
    });
    form.model.Memo1.listen([&](drill::Change change) {
        if (change != drill::Change::LineAppended) {
            return;
        }
        lengths.push_back(std::chrono::duration<double>(Clock::now() - posed).count());
        std::printf("question %d: %.4f s, %ld ticks\n", done + 1, lengths.back(), ticks);
        ticks = 0;
        if (++done == questions) {
            QApplication::quit();
        }
    });
    clickStart(form);
    QApplication::exec();
}

// The report of a 100 000-answer drill, read as the window reads it when the user confirms.
void measureReport() {
    support::NullScreen screen;
    drill::Drill drill(screen);
    constexpr int answers = 100000;
    for (int i = 0; i < answers; ++i) {
        drill.Memo1.append(drill::historyLine(std::to_string(i % 99 + 1), '+', "1",
                                              std::to_string(i % 99 + 2),
                                              i % 3 ? drill::verdictRight : drill::verdictWrong));
    }
    drill.pyt = answers;
    drill.odpok = answers * 2 / 3;
    const auto lines = [&drill] {
        return report::reportLines(drill.pyt, drill.odpok, drill.Memo1.lines(), ".");
    };

    const auto folder = std::filesystem::temp_directory_path() / "tarvelio-bench";
    std::filesystem::create_directories(folder);
    printMs("save a 100 000-line report, ms", 5,
            [&] { report::save((folder / "report.txt").string(), lines()); });
    printMs("  of which the history and report lines", 5, [&] { (void)lines(); });
    printMs("print it to a PDF file, ms", 3,
            [&] { window::printToPdf(lines(), (folder / "report.pdf").string()); });
    std::filesystem::remove_all(folder);
}

} // namespace

int main(int argc, char** argv) {
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    window::limitThreadPool();
    if (argc > 1 && std::strcmp(argv[1], "questions") == 0) {
        measureQuestions(3);
        return 0;
    }
    if (argc > 2 && std::strcmp(argv[1], "judgements") == 0) {
        measureJudgements(std::atoi(argv[2]), argc > 3 ? QString::fromLocal8Bit(argv[3]) : "");
        return 0;
    }
    measureReport();
    return 0;
}
