// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/background_save.h"

#include "files/file_error.h"
#include "report/save.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <exception>
#include <memory>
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

// The user's input, dropped while a save runs: nothing the user does may run a handler then.
class DropInput : public QObject {
  public:
    DropInput() { qApp->installEventFilter(this); }
    ~DropInput() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
        }
    }
};

} // namespace

bool saving() {
    return savingNow;
}

void saveWhileDrawing(const std::string& path, std::vector<std::string> lines) {
    auto state = std::make_shared<SaveState>();
    std::thread([state, path, lines = std::move(lines)] {
        try {
            report::save(path, lines);
        } catch (...) {
            state->error = std::current_exception();
        }
        state->done = true;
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

} // namespace window
