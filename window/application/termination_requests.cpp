// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/application/termination_requests.h"

#include "window/error_guard.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <array>
#include <csignal>
#include <cstdlib>
#include <sys/signalfd.h>
#include <unistd.h>

namespace window {

namespace {

sigset_t terminationSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : std::array{SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
        sigaddset(&set, signal);
    }
    return set;
}

constexpr int dismissEveryMs = 50;

} // namespace

void holdTerminationRequests() {
    const sigset_t set = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TerminationRequests::TerminationRequests(QWidget& window) : window_(window) {
    const sigset_t set = terminationSignals();
    fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd_ < 0) {
        return; // the requests stay held: the program then ends only when closed
    }
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { read(); });
    dismissing_ = new QTimer(this);
    dismissing_->setInterval(dismissEveryMs);
    connect(dismissing_, &QTimer::timeout, this, [this] { dismissBoxes(); });
}

TerminationRequests::~TerminationRequests() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

void TerminationRequests::read() {
    signalfd_siginfo info{};
    while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        if (received_ == 0) {
            received_ = static_cast<int>(info.ssi_signo);
        }
    }
    if (received_ == 0 || dismissing_->isActive()) {
        return;
    }
    dismissing_->start();
    dismissBoxes();
    ErrorGuard::afterHandlers([this] { window_.close(); });
}

// A handler that writes a file shows no box meanwhile; every other box only waits for the user.
void TerminationRequests::dismissBoxes() {
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        box->reject();
    }
}

void endBy(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    raise(signal);
    std::_Exit(128 + signal); // a signal whose default is to go on
}

} // namespace window
