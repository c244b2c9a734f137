// Figures measured inside the program's own window: the length of whole 20 s questions started
// by a real click, and saving and printing the report of a long history.
#include "drill/drill.h"
#include "report/report_lines.h"
#include "report/save.h"
#include "window/Unit1.h"
#include "window/printing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

// The median of five runs of the action, in milliseconds.
double medianMs(const std::function<void()>& action) {
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        action();
        ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[2];
}

std::vector<std::string> longHistory(std::size_t lines) {
    std::vector<std::string> history;
    history.reserve(lines);
    for (std::size_t i = 0; i < lines; ++i)
        history.push_back(drill::historyLine(std::to_string(i % 99 + 1), '+', "1",
                                             std::to_string(i % 99 + 2),
                                             i % 3 ? "(OK)" : "(BŁĄD!!!)"));
    return history;
}

// Clicks "Start" for real and times the questions that follow until each times out.
void measureQuestions(int questions) {
    window::TForm1 form;
    form.show();
    form.activateWindow();
    while (!form.windowHandle() || !form.windowHandle()->isExposed())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    QElapsedTimer clock;
    long ticks = 0;
    int done = 0;
    // Every tick moves the bar on; only the next question's reset brings it back to 0.
    form.model.czas.listen([&](drill::Change) { ticks += form.model.czas.position() > 0; });
    form.model.Timer.listen([&](drill::Change) {
        if (form.model.Timer.enabled())
            clock.start();
    });
    form.model.Memo1.listen([&](drill::Change change) {
        if (change != drill::Change::LineAppended)
            return;
        std::printf("%-34s %.3f s, %ld ticks  (target 20.0 s +- 0.5 %%)\n", "a whole 20 s question",
                    static_cast<double>(clock.nsecsElapsed()) / 1e9, ticks);
        ticks = 0;
        if (++done == questions)
            QApplication::quit();
    });
    QProcess::execute("xdotool", {"mousemove", "--window", QString::number(form.winId()), "236",
                                  "160", "click", "1"});
    QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    measureQuestions(3);

    const auto folder = std::filesystem::temp_directory_path() / "tarvelio-bench";
    std::filesystem::create_directories(folder);
    const auto lines = report::reportLines(100000, 66667, longHistory(100000));
    const double save = medianMs([&] { report::save((folder / "report.txt").string(), lines); });
    std::printf("%-34s %.1f ms  (target <= 100 ms)\n", "save a 100 000-line report", save);
    const double print =
        medianMs([&] { window::printToPdf(lines, (folder / "report.pdf").string()); });
    std::printf("%-34s %.1f ms\n", "print it to a PDF file", print);
    std::filesystem::remove_all(folder);
    return 0;
}
