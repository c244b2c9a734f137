// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/print/print_limit.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cups/cups.h>
#include <mutex>
#include <string>
#include <thread>

namespace window {

// A connection of the program's own to the print server, on which no call waits for the server
// longer than the limit, nor more than a moment once the user has cancelled: such a call fails,
// and so does every later one. A reply that comes slowly, within the limit, is read whole.
class CupsConnection {
  public:
    // Throws drill::Error when the server cannot be reached.
    explicit CupsConnection(const PrintLimit& limit);
    ~CupsConnection();
    CupsConnection(const CupsConnection&) = delete;
    CupsConnection& operator=(const CupsConnection&) = delete;

    // Marks the start of a call: the limit counts from here.
    http_t* forCall();
    // Marks a time of no call, which has no limit.
    void rest();
    // Sends a request and reads its reply whole; nullptr when the call failed (see failure()).
    // A reply whose IPP status is an error is returned, and its status is in ippGetStatusCode.
    ipp_t* call(ipp_t* request);
    bool cancelled() const;
    bool gaveUp() const { return gaveUp_.load(); }
    // Whether the last call's transfer went through: its HTTP status is not an error.
    bool transferred() const;
    // Why the last call failed, in a teacher's words, without "Nothing was printed".
    std::string failure() const;
    // The bytes sent that the server has not read yet.
    long unread() const;

  private:
    static int keepWaiting(http_t* http, void* self);
    void watch();

    PrintLimit limit_;
    http_t* http_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::chrono::steady_clock::time_point callStart_;
    bool closing_ = false;
    std::atomic<bool> gaveUp_{false};
    std::thread watch_;
};

// What is said when the server did not answer within the limit.
inline constexpr const char* notAnsweringMessage = "the printer is not responding";

} // namespace window
