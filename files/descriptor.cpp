// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/descriptor.h"

#include <poll.h>
#include <unistd.h>

namespace files {

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        reset();
        fd_ = other.release();
    }
    return *this;
}

int Descriptor::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void Descriptor::reset() {
    if (fd_ >= 0) {
        ::close(release());
    }
}

// Linux releases the descriptor even when close is interrupted, so a second close could end a
// descriptor opened meanwhile; the data was synced before, so EINTR loses nothing.
int Descriptor::close() {
    if (fd_ < 0) {
        return 0;
    }
    const int result = ::close(release());
    return result != 0 && errno != EINTR ? errno : 0;
}

namespace {

constexpr int patienceMs = 1000;

// Waits for room in a pipe or device; the result is 0, or EAGAIN when none came in time.
int waitForRoom(int fd) {
    pollfd room{fd, POLLOUT, 0};
    const int ready = retryInterrupted([&] { return poll(&room, 1, patienceMs); });
    if (ready < 0) {
        return errno;
    }
    return ready == 0 ? EAGAIN : 0;
}

} // namespace

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written =
            retryInterrupted([&] { return write(fd, bytes.data(), bytes.size()); });
        if (written < 0) {
            if (errno != EAGAIN) {
                return errno;
            }
            if (const int error = waitForRoom(fd)) {
                return error;
            }
            continue;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int syncData(int fd) {
    return retryInterrupted([&] { return fsync(fd); }) == 0 ? 0 : errno;
}

} // namespace files
