// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/cups_job.h"

#include "drill/error.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <cups/cups.h>
#include <utility>

namespace window {

namespace {

// Holds SIGPIPE back while the job's socket is written: a server that has gone away then shows
// as the write's own error instead of ending the program.
class SigpipeHeld {
  public:
    SigpipeHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~SigpipeHeld() {
        if (!wasPending_) { // one raised meanwhile is ours: take it before it is let through
            const timespec now{};
            int taken = 0;
            do {
                taken = sigtimedwait(&pipe_, nullptr, &now);
            } while (taken == SIGPIPE || (taken < 0 && errno == EINTR));
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;

  private:
    sigset_t pipe_;
    sigset_t old_;
    bool wasPending_ = false;
};

bool accepted(ipp_status_t status) {
    return status <= IPP_STATUS_OK_CONFLICTING;
}

} // namespace

CupsJob::CupsJob(std::string queue, std::string media)
    : queue_(std::move(queue)), media_(std::move(media)) {}

CupsJob::~CupsJob() {
    const SigpipeHeld held;
    if (id_ != 0 && !finished_) {
        // On a connection of its own: the job's may be broken halfway through a request.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue_.c_str(), id_, 0);
    }
    if (http_ != nullptr) {
        httpClose(http_);
    }
}

qint64 CupsJob::readData(char*, qint64) {
    return -1;
}

qint64 CupsJob::writeData(const char* data, qint64 size) {
    if (!error_.empty() || (id_ == 0 && !start())) {
        return -1;
    }
    const SigpipeHeld held;
    if (cupsWriteRequestData(http_, data, static_cast<size_t>(size)) != HTTP_STATUS_CONTINUE) {
        fail(cupsLastErrorString());
        return -1;
    }
    return size;
}

bool CupsJob::start() {
    const SigpipeHeld held;
    // Connected apart, so that the connection's own error is at hand when it fails.
    http_ =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr);
    if (http_ == nullptr) {
        fail(cupsLastErrorString());
        return false;
    }
    if (httpReconnect2(http_, 30000, nullptr) != 0) {
        fail(std::strerror(httpError(http_)));
        return false;
    }
    cups_option_t* options = nullptr;
    const int optionCount = cupsAddOption("media", media_.c_str(), 0, &options);
    // The document has no title.
    id_ = cupsCreateJob(http_, queue_.c_str(), nullptr, optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (id_ == 0) {
        fail(cupsLastErrorString());
        return false;
    }
    if (cupsStartDocument(http_, queue_.c_str(), id_, nullptr, CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE) {
        fail(cupsLastErrorString());
        return false;
    }
    return true;
}

int CupsJob::finish() {
    if (error_.empty() && id_ == 0) {
        fail("The document was empty");
    }
    if (error_.empty()) {
        const SigpipeHeld held;
        if (accepted(cupsFinishDocument(http_, queue_.c_str()))) {
            finished_ = true;
            return id_;
        }
        fail(cupsLastErrorString());
    }
    throw drill::Error(error_);
}

void CupsJob::fail(const char* message) {
    if (error_.empty()) {
        error_ = *message != '\0' ? message : "The print server did not accept the job";
    }
}

} // namespace window
