// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/print/print_document.h"

#include "drill/error.h"
#include "window/input/user_input.h"
#include "window/print/print_conversation.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <exception>
#include <memory>
#include <thread>

namespace window {

namespace {

// A box that appears at once for a short job would only flicker.
constexpr int showAfterMs = 500;
constexpr int refreshMs = 100;

// Keys, clicks and closing reach the progress box alone while it lives.
class InputHold : public QObject {
  public:
    explicit InputHold(const QWidget& box) : box_(box) { qApp->installEventFilter(this); }
    ~InputHold() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType() || !isUserInput(event->type())) {
            return false;
        }
        return static_cast<QWidget*>(watched)->window() != &box_;
    }

  private:
    const QWidget& box_;
};

// What the print thread shares with the window, kept by both: a cancelled job is cancelled on
// the server after the window has been given back.
struct Shared {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> layingOut{false};
    std::atomic<bool> ended{false};
    PrintProgress progress;
    std::exception_ptr failure;
};

// A thread still cancelling its job, joined by the next print thread before it starts and at
// exit, so that no print thread outlives the program.
class Leftover {
  public:
    ~Leftover() { join(); }
    void join() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    std::thread take() { return std::move(thread_); }
    void keep(std::thread thread) { thread_ = std::move(thread); }

  private:
    std::thread thread_;
};

Leftover leftover;

} // namespace

bool printDocument(QWidget& window, const std::string& title, const LayOut& layOut) {
    // Waited for by the new thread: the window and its box stay live while a server that has
    // stalled keeps the last cancel for up to its limit.
    std::thread previous = leftover.take();
    const auto shared = std::make_shared<Shared>();
    // The caller's document is used only while the window waits for the thread.
    const LayOut guarded = [&layOut, &shared = *shared](const PrintPage& page) {
        shared.layingOut = true;
        if (shared.cancelled.load()) {
            shared.layingOut = false;
            throw drill::Error("Printing was cancelled");
        }
        try {
            LaidOutDocument document = layOut(page);
            shared.layingOut = false;
            return document;
        } catch (...) {
            shared.layingOut = false;
            throw;
        }
    };
    std::thread worker([shared, title, guarded, previous = std::move(previous)]() mutable {
        if (previous.joinable()) {
            previous.join();
        }
        try {
            printOnDefaultQueue(title, guarded, {PrintLimit::perCall, &shared->cancelled},
                                shared->progress);
        } catch (...) {
            shared->failure = std::current_exception();
        }
        shared->ended = true;
    });

    QProgressDialog box(&window);
    box.setWindowTitle(QString::fromUtf8("Drukowanie"));
    box.setWindowModality(Qt::WindowModal);
    box.setAutoClose(false);
    box.setAutoReset(false);
    // Shown by its own timer: the box's own starts only with a value.
    box.setMinimumDuration(std::numeric_limits<int>::max());
    box.setRange(0, 0);
    box.setLabelText(shared->progress.step());
    const InputHold hold(box);
    QEventLoop loop;
    QObject::connect(&box, &QProgressDialog::canceled, &box, [&] {
        shared->cancelled = true;
        box.setLabelText(QString::fromUtf8("Anulowanie…"));
        // The box has gone: input held until the next refresh would be lost.
        if (!shared->layingOut.load()) {
            loop.quit();
        }
    });
    QTimer::singleShot(showAfterMs, &box, [&] { box.show(); });

    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, &loop, [&] {
        const bool cancelled = shared->cancelled.load();
        if (shared->ended.load() || (cancelled && !shared->layingOut.load())) {
            loop.quit();
            return;
        }
        if (cancelled) {
            return;
        }
        const PrintProgress& progress = shared->progress;
        if (progress.sending.load() && progress.pages.load() > 0) {
            box.setMaximum(progress.pages.load());
            box.setValue(progress.pagesTaken.load());
            box.setLabelText(QString::fromUtf8("Wysłane strony: %1 z %2")
                                 .arg(progress.pagesTaken.load())
                                 .arg(progress.pages.load()));
        } else {
            box.setRange(0, 0);
            box.setLabelText(progress.step());
        }
    });
    refresh.start(refreshMs);
    loop.exec();
    // As after any box: the window takes the next key and click itself, not as its activation.
    window.activateWindow();

    if (shared->cancelled.load()) {
        // Its job is cancelled on the server in its own time.
        leftover.keep(std::move(worker));
        return false;
    }
    worker.join();
    if (shared->failure) {
        std::rethrow_exception(shared->failure);
    }
    return true;
}

} // namespace window
