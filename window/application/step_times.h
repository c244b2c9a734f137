// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace window {

// With TARVELIO_STEP_TIMES set in the environment, a start-up notes when each of its steps ends
// and, once it is finished, prints the milliseconds of each step to standard output, a line
// "step<TAB>milliseconds<TAB>name" each, then its other figures as "figure<TAB>...", and ends the
// program: the benchmark's view from inside whichever build it measures. Without it, noting does
// nothing.
class StepTimes {
  public:
    StepTimes();
    void note(const char* step);
    // A figure that is no step of its own, such as work done on another thread.
    void noteFigure(const char* name, double milliseconds);
    void finish();

  private:
    bool enabled_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    std::vector<std::pair<double, const char*>> steps_;
    std::vector<std::pair<double, const char*>> figures_;
};

// Calls exposed when the window system first exposes the shown window, and painted once that
// first frame is painted and handed to the window system.
void afterFirstFrame(QWidget& window, std::function<void()> exposed, std::function<void()> painted);

} // namespace window
