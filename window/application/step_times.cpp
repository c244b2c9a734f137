// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/application/step_times.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace window {

namespace {

class FirstFrameWatch : public QObject {
  public:
    FirstFrameWatch(QWindow& window, std::function<void()> exposed, std::function<void()> painted)
        : QObject(&window), exposed_(std::move(exposed)), painted_(std::move(painted)) {
        window.installEventFilter(this);
    }

  protected:
    // The window paints its first frame while it handles this event; the queued call comes
    // after.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            exposed_();
            QMetaObject::invokeMethod(
                this,
                [this] {
                    painted_();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    std::function<void()> exposed_;
    std::function<void()> painted_;
};

} // namespace

StepTimes::StepTimes() : enabled_(std::getenv("TARVELIO_STEP_TIMES") != nullptr) {
    clock_.start();
}

void StepTimes::note(const char* step) {
    if (!enabled_) {
        return;
    }
    const qint64 now = clock_.nsecsElapsed();
    steps_.emplace_back(static_cast<double>(now - last_) / 1e6, step);
    last_ = now;
}

void StepTimes::noteFigure(const char* name, double milliseconds) {
    if (enabled_) {
        figures_.emplace_back(milliseconds, name);
    }
}

void StepTimes::finish() {
    if (!enabled_) {
        return;
    }
    for (const auto& [milliseconds, step] : steps_) {
        std::printf("step\t%.3f\t%s\n", milliseconds, step);
    }
    for (const auto& [milliseconds, figure] : figures_) {
        std::printf("figure\t%.3f\t%s\n", milliseconds, figure);
    }
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

void afterFirstFrame(QWidget& window, std::function<void()> exposed,
                     std::function<void()> painted) {
    new FirstFrameWatch(*window.windowHandle(), std::move(exposed), std::move(painted));
}

} // namespace window
