// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/print/print_session.h"

#include "drill/error.h"
#include "window/controls/user_input.h"
#include "window/print/printing.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <exception>
#include <memory>

namespace window {

namespace {

// A box that appears at once for a short job would only flicker.
constexpr int showAfterMs = 500;
constexpr int refreshMs = 100;

// Keys, clicks and closing reach the progress box alone while it lives.
class InputHold : public QObject {
  public:
    // Installed on the application, the filter sees an event before the widget it is meant for.
    explicit InputHold(const QWidget& box) : box_(box) { qApp->installEventFilter(this); }
    ~InputHold() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType() || !isUserInput(event->type())) {
            return false;
        }
        // True swallows the event, so input passes only to widgets whose top-level window is the
        // box, its Cancel button among them.
        return static_cast<QWidget*>(watched)->window() != &box_;
    }

  private:
    const QWidget& box_;
};

} // namespace

bool printWithProgress(QWidget& window, const std::vector<std::string>& lines) {
    std::atomic<bool> cancelled{false};
    std::atomic<int> done{0};
    std::atomic<int> pages{0};
    std::exception_ptr failure;
    // Runs on the worker thread. Throwing here unwinds the printing from within, so a cancel takes
    // effect at the next page report at the latest.
    const auto pageDone = [&](int page, int count) {
        if (cancelled.load()) {
            throw drill::Error("Printing was cancelled");
        }
        done = page;
        pages = count;
    };
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            printOnDefaultPrinter(lines, {PrintLimit::perCall, &cancelled}, pageDone);
        } catch (...) {
            // An exception leaving the thread's function would end the program, so it is carried
            // over to the calling thread.
            failure = std::current_exception();
        }
    }));

    QProgressDialog box(&window);
    box.setWindowTitle(QString::fromUtf8("Drukowanie"));
    box.setWindowModality(Qt::WindowModal);
    // Otherwise the box would close or reset itself on reaching the maximum, while the job may
    // still be finishing.
    box.setAutoClose(false);
    box.setAutoReset(false);
    box.setMinimumDuration(showAfterMs);
    // An empty range shows a busy bar until the page count is known.
    box.setRange(0, 0);
    box.setLabelText(QString::fromUtf8("Łączenie z drukarką…"));
    const InputHold hold(box);
    QObject::connect(&box, &QProgressDialog::canceled, &box, [&] {
        cancelled = true;
        box.setLabelText(QString::fromUtf8("Anulowanie…"));
    });
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, &box, [&] {
        // After a cancel the label must keep its cancelling text, and a count of zero means
        // nothing has been reported yet.
        if (cancelled.load() || pages.load() == 0) {
            return;
        }
        box.setMaximum(pages.load());
        box.setValue(done.load());
        box.setLabelText(
            QString::fromUtf8("Wysłane strony: %1 z %2").arg(done.load()).arg(pages.load()));
    });
    refresh.start(refreshMs);

    QEventLoop loop;
    // Connected before the start so that a very short job cannot finish unnoticed; the quit is
    // queued to this thread and handled inside exec.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // The finished signal comes shortly before the thread really ends; after this wait, failure
    // can be read and the thread object destroyed.
    worker->wait();
    // Tested before the cancel flag: a cancel that came too late to stop the job still counts as
    // printed.
    if (!failure) {
        return true;
    }
    if (cancelled.load()) {
        return false;
    }
    std::rethrow_exception(failure);
}

} // namespace window
