// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/rewrite_in_place.h"

#include "files/descriptor.h"
#include "files/held_signals.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace files {

namespace {

// Reads the whole file, refusing one above the limit; it may have grown since it was measured.
int readAll(int fd, std::string& contents) {
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        return errno;
    }
    if (static_cast<std::size_t>(status.st_size) > largestRewrittenFile) {
        return EFBIG;
    }
    contents.clear();
    contents.reserve(static_cast<std::size_t>(status.st_size));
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
        if (contents.size() + static_cast<std::size_t>(count) > largestRewrittenFile) {
            return EFBIG;
        }
        contents.append(buffer, static_cast<std::size_t>(count));
    }
}

// Writes from the start of the file.
int overwrite(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = retryInterrupted([&] {
            return pwrite(fd, bytes.data() + written, bytes.size() - written,
                          static_cast<off_t>(written));
        });
        if (count < 0) {
            return errno;
        }
        written += static_cast<std::size_t>(count);
    }
    return 0;
}

int truncate(int fd, std::size_t size) {
    return retryInterrupted([&] { return ftruncate(fd, static_cast<off_t>(size)); }) == 0 ? 0
                                                                                          : errno;
}

// A copy-on-write file system writes every overwritten block anew, so blocks it has reserved
// say nothing about room for the overwrite; a file marked not to be copied on write is
// overwritten where it lies.
bool copiesOnWrite(int fd) {
    struct statfs system {};
    if (fstatfs(fd, &system) != 0) {
        return true;
    }
    constexpr unsigned long zfsMagic = 0x2fc12fc1;
    constexpr unsigned long bcachefsMagic = 0xca451a4e;
    const auto type = static_cast<unsigned long>(system.f_type);
    if (type == zfsMagic || type == bcachefsMagic) {
        return true;
    }
    if (type != BTRFS_SUPER_MAGIC) {
        return false;
    }
    int flags = 0;
    return ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0 || (flags & FS_NOCOW_FL) == 0;
}

// Reserving fails at once when the disk is too full, before any byte has changed. A file system
// that cannot reserve is simply written, unless room must be promised.
int reserve(int fd, std::size_t size, Room room) {
    const bool promised = !copiesOnWrite(fd);
    if (room == Room::mustBePromised && !promised) {
        return ENOSPC;
    }
    if (size == 0 || retryInterrupted([&] {
                         return fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
                     }) == 0) {
        return 0;
    }
    const bool unsupported = errno == EOPNOTSUPP || errno == ENOSYS || errno == EPERM;
    if (!unsupported) {
        return errno;
    }
    return room == Room::mustBePromised ? ENOSPC : 0;
}

// Best effort: where writing back stops (at the file-size limit that stopped the rewrite, say),
// the rest was never overwritten.
void restore(int fd, std::string_view earlier) {
    overwrite(fd, earlier);
    truncate(fd, earlier.size());
    syncData(fd);
}

} // namespace

int rewriteInPlace(int fd, std::string_view bytes, Room room) {
    std::string earlier;
    if (const int error = readAll(fd, earlier)) {
        return error;
    }
    if (const int error = reserve(fd, bytes.size(), room)) {
        return error;
    }
    const DeferredTermination whole;
    // Truncated whatever the lengths: another process may have made the file longer meanwhile.
    int error = overwrite(fd, bytes);
    if (error == 0) {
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
