// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <string_view>

namespace files {

// Calls the system call again while a signal interrupts it; the result is the call's own.
template <typename Call> auto retryInterrupted(Call call) {
    auto result = call();
    while (result < 0 && errno == EINTR) {
        result = call();
    }
    return result;
}

// An open file descriptor, closed when the object ends.
class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release();
    void reset();
    // Closes now; the result is 0 or the error number of a failed close.
    int close();

  private:
    int fd_ = -1;
};

// The result of these is 0 or the error number of the call that failed.

// Writes every byte from the descriptor's position. A pipe or device opened without blocking
// that takes nothing for a second fails with EAGAIN, so a reader that never reads cannot hang
// the caller.
int writeAll(int fd, std::string_view bytes);
int syncData(int fd);

} // namespace files
