// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/print/cups_connection.h"

#include "drill/error.h"

#include <cerrno>
#include <cstring>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace window {

namespace {

// How often the watch looks at the clock and at a cancel.
constexpr std::chrono::milliseconds watchEvery{50};

bool accepted(ipp_status_t status) {
    return status <= IPP_STATUS_OK_CONFLICTING;
}

// The server's words without their full stop, for a sentence that goes on.
std::string serversWords() {
    std::string words = cupsLastErrorString() != nullptr ? cupsLastErrorString() : "";
    while (!words.empty() && words.back() == '.') {
        words.pop_back();
    }
    return words;
}

} // namespace

CupsConnection::CupsConnection(const PrintLimit& limit) : limit_(limit) {
    // Connected apart, so that the connection's own error is at hand when it fails.
    http_ =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr);
    if (http_ == nullptr) {
        throw drill::Error(failure());
    }
    // libcups waits for the server a whole timeout at some steps (the body of a reply after its
    // header) without asking keepWaiting: the limit itself, then, and the watch cuts any wait
    // short at the call's limit or at a cancel.
    httpSetTimeout(http_, std::chrono::duration<double>(limit_.wait).count(),
                   &CupsConnection::keepWaiting, this);
    int cancel = 0;
    if (httpReconnect2(forCall(), static_cast<int>(limit_.wait.count()), &cancel) != 0) {
        // A constructor that throws has no destructor run.
        const std::string message = failure();
        httpClose(http_);
        throw drill::Error(message);
    }
    watch_ = std::thread([this] { watch(); });
}

CupsConnection::~CupsConnection() {
    if (watch_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            closing_ = true;
        }
        wake_.notify_all();
        watch_.join();
    }
    httpClose(http_);
}

http_t* CupsConnection::forCall() {
    const std::lock_guard lock(mutex_);
    callStart_ = std::chrono::steady_clock::now();
    return http_;
}

void CupsConnection::rest() {
    const std::lock_guard lock(mutex_);
    callStart_ = std::chrono::steady_clock::time_point::max();
}

ipp_t* CupsConnection::call(ipp_t* request) {
    ipp_t* response = cupsDoRequest(forCall(), request, "/");
    if (response != nullptr && !transferred()) {
        ippDelete(response);
        return nullptr;
    }
    return response;
}

bool CupsConnection::cancelled() const {
    return limit_.cancelled != nullptr && limit_.cancelled->load();
}

// A wait given up ends at once: the socket is shut, which wakes whatever waits on it. libcups
// retries a request that failed on a new socket, and goes on to the next one: once given up,
// every wait on the connection is, and each new socket is shut as well.
void CupsConnection::watch() {
    std::unique_lock lock(mutex_);
    int shut = -1;
    while (!closing_) {
        wake_.wait_for(lock, watchEvery);
        const bool calling = callStart_ != std::chrono::steady_clock::time_point::max();
        if (cancelled() ||
            (calling && std::chrono::steady_clock::now() - callStart_ >= limit_.wait)) {
            gaveUp_ = true;
        }
        if (const int socket = httpGetFd(http_); gaveUp_ && !closing_ && socket != shut) {
            shutdown(socket, SHUT_RDWR);
            shut = socket;
        }
    }
}

int CupsConnection::keepWaiting(http_t*, void* self) {
    return static_cast<CupsConnection*>(self)->gaveUp() ? 0 : 1;
}

bool CupsConnection::transferred() const {
    return !gaveUp() && httpGetStatus(http_) != HTTP_STATUS_ERROR && httpError(http_) == 0;
}

long CupsConnection::unread() const {
    int queued = 0;
    if (ioctl(httpGetFd(http_), SIOCOUTQ, &queued) != 0) {
        return 0;
    }
    return queued;
}

std::string CupsConnection::failure() const {
    if (cancelled()) {
        return "printing was cancelled";
    }
    const int error = http_ != nullptr ? httpError(http_) : errno;
    if (gaveUp() || error == ETIMEDOUT) {
        return notAnsweringMessage;
    }
    switch (error) {
    case 0:
        break;
    case EPIPE:
    case ECONNRESET:
        return "the connection to the print server was lost";
    case ECONNREFUSED:
    case ENOENT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETUNREACH:
        return "the print server is not running";
    default:
        return std::string("the print server cannot be reached (") + std::strerror(error) + ")";
    }
    const ipp_status_t status = cupsLastError();
    const std::string words = serversWords();
    if (status == IPP_STATUS_ERROR_NOT_FOUND) {
        return "the printer was removed (" + words + ")";
    }
    if (accepted(status) || words.empty()) {
        return "the print server did not accept the job";
    }
    return "the print server refused the job (" + words + ")";
}

} // namespace window
