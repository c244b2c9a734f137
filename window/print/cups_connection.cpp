// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/print/cups_connection.h"

#include "drill/error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace window {

namespace {

// How often a wait looks at the clock and at a cancel.
constexpr double pollSeconds = 0.1;

bool saysNothing(const char* message) {
    return message == nullptr || *message == '\0' || std::strcmp(message, "Success") == 0 ||
           std::strcmp(message, "successful-ok") == 0;
}

} // namespace

CupsConnection::CupsConnection(const CupsLibrary& cups, const PrintLimit& limit)
    : cups_(cups), limit_(limit) {
    // Connected apart, so that the connection's own error is at hand when it fails.
    http_ = cups_.httpConnect2(cups_.cupsServer(), cups_.ippPort(), nullptr, AF_UNSPEC,
                               cups_.cupsEncryption(), 1, 0, nullptr);
    if (http_ == nullptr) {
        throw drill::Error(failure());
    }
    cups_.httpSetTimeout(http_, pollSeconds, &CupsConnection::keepWaiting, this);
    int cancel = 0;
    if (cups_.httpReconnect2(forCall(), static_cast<int>(limit_.wait.count()), &cancel) != 0) {
        // A constructor that throws has no destructor run.
        const std::string message = failure();
        cups_.httpClose(http_);
        throw drill::Error(message);
    }
    // libcups looks for room before it sends, but a blocking send of more than the room waits
    // for the server however long it takes; without blocking, libcups asks keepWaiting.
    const int fd = cups_.httpGetFd(http_);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

CupsConnection::~CupsConnection() {
    if (http_ != nullptr) {
        cups_.httpClose(http_);
    }
}

http_t* CupsConnection::forCall() {
    callStart_ = std::chrono::steady_clock::now();
    return http_;
}

// libcups retries a request that timed out, and goes on to the next one: once given up, every
// wait on the connection is.
int CupsConnection::keepWaiting(http_t*, void* self) {
    auto& connection = *static_cast<CupsConnection*>(self);
    const bool cancelled =
        connection.limit_.cancelled != nullptr && connection.limit_.cancelled->load();
    if (cancelled ||
        std::chrono::steady_clock::now() - connection.callStart_ >= connection.limit_.wait) {
        connection.gaveUp_ = true;
    }
    return connection.gaveUp_ ? 0 : 1;
}

bool CupsConnection::transferred() const {
    return !gaveUp_ && http_ != nullptr && cups_.httpGetStatus(http_) != HTTP_STATUS_ERROR &&
           cups_.httpError(http_) == 0;
}

std::string CupsConnection::failure() const {
    const int error = http_ != nullptr ? cups_.httpError(http_) : 0;
    if (gaveUp_ || error == ETIMEDOUT) {
        return notAnsweringMessage;
    }
    if (error != 0) {
        return std::strerror(error);
    }
    const char* message = cups_.cupsLastErrorString();
    return saysNothing(message) ? "The print server did not accept the job" : message;
}

} // namespace window
