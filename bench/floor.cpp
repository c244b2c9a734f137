// SPDX-License-Identifier: GPL-3.0-or-later
// The floor the program is held to: the lightest Qt Widgets window of the same size. With the
// argument "countdown", a click starts 20 s countdowns that draw what the program's do, a box with
// the seconds left and a 197 px bar filling in 2000 ticks of 10 ms, waking only when one of them
// changes.
#include "bench/floor_window.h"
#include "window/application/step_times.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <chrono>
#include <cstring>

namespace {

constexpr int ticks = 2000;
constexpr int barWidth = 197;

int secondsShown(int tick) {
    return (ticks - tick) / 100 + 1;
}
int fill(int tick) {
    return barWidth * tick / ticks;
}

// It paints its whole rectangle: opaque, so that its parent is not repainted beneath it.
class Bar : public QWidget {
  public:
    explicit Bar(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    int filled = 0;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
        painter.fillRect(0, 0, filled, height(), palette().highlight());
    }
};

class CountdownFloor : public FloorWindow {
  public:
    CountdownFloor() : seconds_(this), bar_(this) {
        // As the program's seconds box: no focus, so no blinking cursor.
        seconds_.setGeometry(408, 72, 65, 45);
        seconds_.setReadOnly(true);
        seconds_.setFocusPolicy(Qt::NoFocus);
        bar_.setGeometry(198, 78, barWidth, 29);
        wake_.setSingleShot(true);
        wake_.setTimerType(Qt::PreciseTimer);
        connect(&wake_, &QTimer::timeout, this, [this] { step(); });
    }

  protected:
    void mousePressEvent(QMouseEvent*) override {
        start_ = std::chrono::steady_clock::now();
        tick_ = 0;
        step();
    }

  private:
    void step() {
        const int due = static_cast<int>((std::chrono::steady_clock::now() - start_) /
                                         std::chrono::milliseconds(10));
        tick_ = std::min(due, ticks);
        seconds_.setText(QString::number(secondsShown(tick_)));
        if (fill(tick_) != bar_.filled) {
            bar_.update(std::min(bar_.filled, fill(tick_)), 0, std::abs(fill(tick_) - bar_.filled),
                        bar_.height());
            bar_.filled = fill(tick_);
        }
        if (tick_ == ticks) {
            start_ += std::chrono::milliseconds(10 * ticks);
            tick_ = 0;
        }
        int next = tick_ + 1;
        while (next < ticks && fill(next) == fill(tick_) &&
               secondsShown(next) == secondsShown(tick_)) {
            ++next;
        }
        const auto at = start_ + std::chrono::milliseconds(10 * next);
        wake_.start(static_cast<int>(std::max<long>(
            0, std::chrono::ceil<std::chrono::milliseconds>(at - std::chrono::steady_clock::now())
                   .count())));
    }

    QLineEdit seconds_;
    Bar bar_;
    QTimer wake_;
    std::chrono::steady_clock::time_point start_;
    int tick_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    window::StepTimes steps;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    steps.note("application object");
    const bool countdown = argc > 1 && std::strcmp(argv[1], "countdown") == 0;
    std::unique_ptr<QWidget> form;
    if (countdown) {
        form = std::make_unique<CountdownFloor>();
    } else {
        form = std::make_unique<FloorWindow>();
    }
    steps.note("building the window");
    form->show();
    steps.note("showing it");
    window::afterFirstFrame(
        *form, [&steps] { steps.note("until exposed"); },
        [&steps] {
            steps.note("first paint");
            steps.finish();
        });
    return app.exec();
}
