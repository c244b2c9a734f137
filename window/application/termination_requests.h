// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;
class QTimer;
class QWidget;

namespace window {

// A request to end the program (SIGTERM, SIGHUP, SIGINT, SIGQUIT) is the program's to handle,
// not any one thread's: blocked in every thread from the start, it is read on the window's
// thread. Call first in main, before any thread starts, so that every thread inherits it.
void holdTerminationRequests();

// Reads the held requests on the window's thread and closes the window once the handler in
// progress has finished, so that a file being saved is whole first. The boxes that a handler
// waits on are answered as dismissed meanwhile, so that a waiting box does not keep the program.
class TerminationRequests : public QObject {
  public:
    explicit TerminationRequests(QWidget& window);
    ~TerminationRequests() override;

    // The signal that asked the program to end, or 0.
    int received() const { return received_; }

  private:
    void read();
    void dismissBoxes();

    QWidget& window_;
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* dismissing_ = nullptr;
    int received_ = 0;
};

// Ends the process by the signal, as it would have ended without being held.
[[noreturn]] void endBy(int signal);

} // namespace window
