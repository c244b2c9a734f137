// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <atomic>
#include <mutex>

namespace window {

// What the print thread tells the progress box: the step it is at, and the pages the server
// has read of the document.
class PrintProgress {
  public:
    void say(const QString& step) {
        const std::lock_guard lock(mutex_);
        step_ = step;
    }
    QString step() const {
        const std::lock_guard lock(mutex_);
        return step_;
    }

    std::atomic<bool> sending{false};
    std::atomic<int> pagesTaken{0};
    std::atomic<int> pages{0};

  private:
    mutable std::mutex mutex_;
    QString step_;
};

} // namespace window
