// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/print/cups_library.h"
#include "window/print/print_limit.h"

#include <chrono>
#include <string>

namespace window {

// A connection of the program's own to the print server, on which no call waits for the server
// longer than the limit, nor at all once the user has cancelled: such a call fails as timed out.
class CupsConnection {
  public:
    // Throws drill::Error when the server cannot be reached.
    CupsConnection(const CupsLibrary& cups, const PrintLimit& limit);
    ~CupsConnection();
    CupsConnection(const CupsConnection&) = delete;
    CupsConnection& operator=(const CupsConnection&) = delete;

    // Marks the start of a call: the limit counts from here.
    http_t* forCall();
    // Whether the last call's transfer went through: its HTTP status is not an error.
    bool transferred() const;
    // Why the last call failed, in words: the connection's own error before the server's answer,
    // which libcups can leave at success after a broken transfer.
    std::string failure() const;

  private:
    static int keepWaiting(http_t* http, void* self);

    const CupsLibrary& cups_;
    PrintLimit limit_;
    http_t* http_ = nullptr;
    std::chrono::steady_clock::time_point callStart_;
    bool gaveUp_ = false;
};

// What the box says when the server did not answer within the limit.
inline constexpr const char* notAnsweringMessage = "The printer is not responding";

} // namespace window
