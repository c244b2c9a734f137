// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/rewrite_in_place.h"

#include "files/descriptor.h"

#include <algorithm>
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

// Reads the first `size` bytes, which the rewrite will cover.
int readStart(int fd, std::size_t size, std::string& contents) {
    contents.assign(size, '\0');
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = retryInterrupted([&] {
            return pread(fd, contents.data() + done, size - done, static_cast<off_t>(done));
        });
        if (count < 0) {
            return errno;
        }
        if (count == 0) {
            break; // shortened meanwhile: nothing further to write back
        }
        done += static_cast<std::size_t>(count);
    }
    contents.resize(done);
    return 0;
}

int writeAt(int fd, std::string_view bytes, std::size_t offset) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = retryInterrupted([&] {
            return pwrite(fd, bytes.data() + written, bytes.size() - written,
                          static_cast<off_t>(offset + written));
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

// The bytes the user may still write on the file's volume, or 0 when it does not say.
unsigned long long freeBytes(int fd) {
    struct statfs system {};
    if (fstatfs(fd, &system) != 0) {
        return 0;
    }
    return static_cast<unsigned long long>(system.f_bavail) *
           static_cast<unsigned long long>(system.f_bsize);
}

// A copy-on-write overwrite holds the old blocks until it is committed and needs its metadata
// anew; free space of twice the data and a margin leaves room for both whatever the layout.
constexpr unsigned long long copyOnWriteMargin = 16ULL * 1024 * 1024;

// Makes the room for the new bytes certain before any earlier byte changes. Where the file
// system cannot reserve, the file is grown into its new length first, which needs every block
// that overwriting the rest will not; `grown` tells that the file has its new tail already.
int makeRoom(int fd, std::string_view bytes, std::size_t oldSize, bool& grown) {
    grown = false;
    if (copiesOnWrite(fd)) {
        return freeBytes(fd) >= 2ULL * bytes.size() + copyOnWriteMargin ? 0 : ENOSPC;
    }
    if (bytes.empty() || retryInterrupted([&] {
                             return fallocate(fd, FALLOC_FL_KEEP_SIZE, 0,
                                              static_cast<off_t>(bytes.size()));
                         }) == 0) {
        return 0;
    }
    if (errno != EOPNOTSUPP && errno != ENOSYS && errno != EPERM) {
        return fullDiskAs(fd, errno, bytes.size());
    }
    if (bytes.size() <= oldSize) {
        return 0;
    }
    if (const int error = writeAt(fd, bytes.substr(oldSize), oldSize)) {
        truncate(fd, oldSize);
        return fullDiskAs(fd, error, bytes.size() - oldSize);
    }
    grown = true;
    return 0;
}

// Best effort: where writing back stops (at the file-size limit that stopped the rewrite, say),
// the rest was never overwritten.
void restore(int fd, std::string_view earlier, std::size_t oldSize) {
    writeAt(fd, earlier, 0);
    truncate(fd, oldSize);
    syncData(fd);
}

} // namespace

int fullDiskAs(int fd, int error, std::size_t needed) {
    const bool mayBeFull = error == EPERM || error == EFBIG;
    return mayBeFull && freeBytes(fd) < needed ? ENOSPC : error;
}

int rewriteInPlace(int fd, std::string_view bytes) {
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        return errno;
    }
    const auto oldSize = static_cast<std::size_t>(status.st_size);
    const std::size_t covered = std::min(oldSize, bytes.size());
    if (covered > largestRewrittenFile) {
        return EFBIG;
    }
    std::string earlier;
    if (const int error = readStart(fd, covered, earlier)) {
        return error;
    }
    bool grown = false;
    if (const int error = makeRoom(fd, bytes, oldSize, grown)) {
        return error;
    }
    // Synced before the file is shortened: until then the earlier tail can still be written
    // back; after it the new report stands whole.
    int error = writeAt(fd, grown ? bytes.substr(0, oldSize) : bytes, 0);
    if (error == 0) {
        error = syncData(fd);
    }
    if (error == 0) {
        // Truncated whatever the lengths: another process may have made the file longer.
        error = truncate(fd, bytes.size());
        if (error == 0) {
            return syncData(fd);
        }
    }
    restore(fd, earlier, oldSize);
    return fullDiskAs(fd, error, bytes.size() > oldSize ? bytes.size() - oldSize : 0);
}

} // namespace files
