// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/background_save.h"

#include "files/file_error.h"
#include "report/report_file.h"
#include "window/input/user_input.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace window {

namespace {

constexpr int busyAfterMs = 500;
constexpr int lookEveryMs = 10;

// What the saving thread and the window's thread share; the thread may outlive the wait.
struct SaveState {
    std::atomic<bool> done = false;
    std::exception_ptr error; // written before done, read after it
};

bool savingNow = false;

// The saves whose threads still run, those the window gave up waiting for among them.
std::mutex runningLock;
std::condition_variable runningEnded;
int runningSaves = 0;

// The user's input, dropped while a save runs: nothing the user does may run a handler then.
class DropInput : public QObject {
  public:
    DropInput() { qApp->installEventFilter(this); }
    ~DropInput() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Asked to close, the window closes once the save is over.
        return isUserInput(event->type()) && event->type() != QEvent::Close;
    }
};

} // namespace

bool saving() {
    return savingNow;
}

void saveWhileDrawing(const std::string& path, std::vector<std::string> lines) {
    auto state = std::make_shared<SaveState>();
    {
        const std::scoped_lock counting(runningLock);
        ++runningSaves;
    }
    std::thread([state, path, lines = std::move(lines)] {
        try {
            report::save(path, lines);
        } catch (...) {
            state->error = std::current_exception();
        }
        state->done = true;
        // Told under the lock: once the program sees no save running it may end, and the
        // thread touches nothing of the program's after that.
        const std::scoped_lock counting(runningLock);
        --runningSaves;
        runningEnded.notify_all();
    }).detach();

    savingNow = true;
    const DropInput dropped;
    bool busyShown = false;
    QEventLoop loop;
    QTimer look;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (state->done || waited.elapsed() >= std::chrono::milliseconds(savePatience).count()) {
            loop.quit();
        } else if (!busyShown && waited.elapsed() >= busyAfterMs) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            busyShown = true;
        }
    });
    look.start(lookEveryMs);
    loop.exec();
    if (busyShown) {
        QApplication::restoreOverrideCursor();
    }
    savingNow = false;
    if (!state->done) {
        throw files::FileError(ETIMEDOUT);
    }
    if (state->error) {
        std::rethrow_exception(state->error);
    }
}

void waitForSaves() {
    std::unique_lock counting(runningLock);
    runningEnded.wait(counting, [] { return runningSaves == 0; });
}

} // namespace window
