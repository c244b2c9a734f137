// SPDX-License-Identifier: GPL-3.0-or-later
// Figures measured inside the program's own window. "questions": the length of whole 20 s
// questions started by a real click, on the clock (run it on a busy machine). "judgements KIND N":
// N answers of a kind (right, wrong, empty or mixed) typed and judged by the Enter key, one at a
// time, each painted before the next (under callgrind, collection toggled at judge counts the
// judgements alone; a folder as well saves the first frame and a screenshot after each judgement,
// and counts their pixels). "report": saving and printing the report of a long history along the
// program's own path, from the drill's history through its lines and the report's lines to the
// file.
#include "bench/worked_answer.h"
#include "drill/drill.h"
#include "report/report_file.h"
#include "report/report_lines.h"
#include "tests/support/null_screen.h"
#include "window/Unit1.h"
#include "window/application/application_setup.h"
#include "window/print/report_document.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>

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
    // xdotool takes the window's own pixels, which a scaled screen makes more than Qt's.
    const QPoint start =
        form.findChild<QWidget*>("BStart")->geometry().center() * form.devicePixelRatio();
    QProcess::execute("xdotool",
                      {"mousemove", "--window", QString::number(form.winId()),
                       QString::number(start.x()), QString::number(start.y()), "click", "1"});
}

// What a judgement is given: nothing typed, the right answer, or a wrong one.
enum class Answer { Empty, Right, Wrong };

// "right", "wrong" and "empty" judge one kind of answer; "mixed" judges right, wrong, right,
// empty in turn, which moves the gauge both ways and changes both counters.
Answer answerFor(const std::string& kind, int judgement) {
    if (kind == "right") {
        return Answer::Right;
    }
    if (kind == "wrong") {
        return Answer::Wrong;
    }
    if (kind == "mixed") {
        constexpr Answer cycle[] = {Answer::Right, Answer::Wrong, Answer::Right, Answer::Empty};
        return cycle[judgement % 4];
    }
    return Answer::Empty;
}

// A key as the window system delivers it, pressed and released.
void press(window::TForm1& form, Qt::Key key, const QString& text) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        QApplication::sendEvent(form.windowHandle(), &event);
    }
}

// Types the answer with the keyboard's digits and paints it: input before the judgement.
void typeAnswer(window::TForm1& form, Answer answer) {
    if (answer == Answer::Empty) {
        return;
    }
    const std::int64_t number = bench::workedAnswer(form.model) + (answer == Answer::Wrong ? 1 : 0);
    for (const QChar digit : QString::number(number)) {
        press(form, static_cast<Qt::Key>(Qt::Key_0 + digit.digitValue()), digit);
    }
    QApplication::processEvents();
}

// The judgement alone: Enter, and the window painted with its result. Run under callgrind with
// --toggle-collect='(anonymous namespace)::judge(window::TForm1&)' to count only these
// instructions (a pattern such as *::judge(* also toggles at the drill's own judge, leaving its
// work out), or with --toggle-collect='*::judgeRightAnswer(*' for the right answers' alone.
[[gnu::noinline]] void judge(window::TForm1& form) {
    press(form, Qt::Key_Return, "\r");
    QApplication::processEvents();
    asm volatile("");
}
[[gnu::noinline]] void judgeRightAnswer(window::TForm1& form) {
    judge(form);
    asm volatile("");
}

// Adds up the pixels of every paint event any widget is sent: what Qt repaints.
class PaintedPixels : public QObject {
  public:
    long long pixels = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region()) {
                pixels += static_cast<long long>(rect.width()) * rect.height();
            }
        }
        return false;
    }
};

long long differingPixels(const QImage& before, const QImage& after) {
    long long differing = 0;
    for (int y = 0; y < std::min(before.height(), after.height()); ++y) {
        for (int x = 0; x < std::min(before.width(), after.width()); ++x) {
            differing += before.pixel(x, y) != after.pixel(x, y);
        }
    }
    return differing;
}

// With a folder: a screenshot after each judgement, and the pixels Qt painted beside those
// that changed on screen.
void measureJudgements(const std::string& kind, int judgements, const QString& screenshots) {
    // The same questions every run, and no blinking cursor, so that runs compare pixel by pixel.
    QApplication::setCursorFlashTime(0);
    window::TForm1 form;
    form.model.random.seed(7);
    // Away from the window, where the last run's click left it: a pointer over a button
    // highlights it.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    const bool looking = !screenshots.isEmpty();
    const auto grab = [&form] { return form.screen()->grabWindow(form.winId()).toImage(); };
    const auto save = [&screenshots](const QImage& shot, int judgement) {
        shot.save(QString("%1/%2.png").arg(screenshots).arg(judgement, 3, 10, QChar('0')));
    };
    showAndWaitForExposure(form);
    if (looking) {
        // The first frame as the user sees it: with the window active and a control focused.
        QElapsedTimer waited;
        waited.start();
        while (!form.isActiveWindow() && waited.elapsed() < 2000) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        QApplication::processEvents();
        save(grab(), 0);
    }
    clickStart(form);
    while (!form.model.Timer.enabled()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    QApplication::processEvents();
    PaintedPixels painted;
    long long judgedPainted = 0;
    long long changed = 0;
    if (looking) {
        QApplication::instance()->installEventFilter(&painted);
    }
    for (int i = 1; i <= judgements; ++i) {
        const Answer answer = answerFor(kind, i - 1);
        typeAnswer(form, answer);
        const QImage typed = looking ? grab() : QImage();
        painted.pixels = 0;
        if (answer == Answer::Right) {
            judgeRightAnswer(form);
        } else {
            judge(form);
        }
        if (looking) {
            const QImage judged = grab();
            save(judged, i);
            changed += differingPixels(typed, judged);
            judgedPainted += painted.pixels;
        }
    }
    std::printf("%d judgements (%s), %d right\n", judgements, kind.c_str(), form.model.odpok);
    if (looking) {
        std::printf("pixels a judgement: %lld painted, %lld changed on screen\n",
                    judgedPainted / judgements, changed / judgements);
    }
}

// Listens for as long as what it returns is kept. The bench is also built around earlier
// revisions of the program (scripts/judgement-pixels.sh), whose listeners were never removed.
template <class Control, class Listener> auto listenWhileKept(Control& control, Listener listener) {
    if constexpr (std::is_void_v<decltype(control.listen(listener))>) {
        control.listen(std::move(listener));
        return 0;
    } else {
        return control.listen(std::move(listener));
    }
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
    [[maybe_unused]] const auto barMoved = listenWhileKept(
        form.model.czas, [&](drill::Change) { ticks += form.model.czas.position() > 0; });
    [[maybe_unused]] const auto timerSwitched =
        listenWhileKept(form.model.Timer, [&](drill::Change) {
            if (form.model.Timer.enabled()) {
                posed = Clock::now();
            }
        });
    [[maybe_unused]] const auto judged =
        listenWhileKept(form.model.Memo1, [&](drill::Change change) {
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

// The report of a 100 000-answer drill, made from the paragraphs the drill holds.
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
        std::vector<std::string> history;
        for (std::size_t i = 0; i < drill.Memo1.paragraphCount(); ++i) {
            history.push_back(drill.Memo1.paragraph(i));
        }
        return report::reportLines(drill.pyt, drill.odpok, history, ".");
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
    if (argc > 3 && std::strcmp(argv[1], "judgements") == 0) {
        measureJudgements(argv[2], std::atoi(argv[3]),
                          argc > 4 ? QString::fromLocal8Bit(argv[4]) : "");
        return 0;
    }
    measureReport();
    return 0;
}
