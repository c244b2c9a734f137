// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/rewrite_in_place.h"

#include "files/descriptor.h"

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace files {

namespace {

int readAll(int fd, std::string& contents) {
    contents.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t count = retryInterrupted(
            [&] { return pread(fd, buffer, sizeof buffer, static_cast<off_t>(contents.size())); });
        if (count < 0) {
            return errno;
        }
        if (count == 0) {
            return 0;
        }
        contents.append(buffer, static_cast<size_t>(count));
    }
}

// Writes from the start of the file.
int overwrite(int fd, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = retryInterrupted([&] {
            return pwrite(fd, bytes.data() + written, bytes.size() - written,
                          static_cast<off_t>(written));
        });
        if (count < 0) {
            return errno;
        }
        written += static_cast<size_t>(count);
    }
    return 0;
}

int truncate(int fd, size_t size) {
    return retryInterrupted([&] { return ftruncate(fd, static_cast<off_t>(size)); }) == 0 ? 0
                                                                                          : errno;
}

// Reserving fails at once when the disk is too full, before any byte has changed; a file system
// that cannot reserve is simply written.
int reserve(int fd, size_t size) {
    if (size == 0 || retryInterrupted([&] {
                         return fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
                     }) == 0) {
        return 0;
    }
    return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : errno;
}

// Best effort: where writing back stops (at the file-size limit that stopped the rewrite, say),
// the rest was never overwritten.
void restore(int fd, std::string_view earlier) {
    overwrite(fd, earlier);
    truncate(fd, earlier.size());
    syncData(fd);
}

} // namespace

int rewriteInPlace(int fd, std::string_view bytes) {
    std::string earlier;
    if (const int error = readAll(fd, earlier)) {
        return error;
    }
    if (const int error = reserve(fd, bytes.size())) {
        return error;
    }
    int error = overwrite(fd, bytes);
    if (error == 0 && bytes.size() < earlier.size()) {
        error = truncate(fd, bytes.size());
    }
    if (error == 0) {
        error = syncData(fd);
    }
    if (error != 0) {
        restore(fd, earlier);
    }
    return error;
}

} // namespace files
