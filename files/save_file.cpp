// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/save_file.h"

#include "files/descriptor.h"
#include "files/file_attributes.h"
#include "files/file_error.h"
#include "files/held_signals.h"
#include "files/rewrite_in_place.h"
#include "files/temporary_file.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace files {

namespace {

[[noreturn]] void fail(int errorNumber) {
    throw FileError(errorNumber);
}

void check(int errorNumber) {
    if (errorNumber != 0) {
        fail(errorNumber);
    }
}

bool stickyAndWorldWritable(const struct stat& folder) {
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
}

bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// The kernel's rule for links in shared folders (fs.protected_symlinks), kept whatever the
// system's setting and for every link on the way: in a sticky world-writable folder only the
// user's own links and the folder owner's are followed, so another user cannot point a save at
// someone else's file or folder.
void refuseForeignLink(const struct stat& folder, const struct stat& link) {
    if (stickyAndWorldWritable(folder) && link.st_uid != geteuid() &&
        link.st_uid != folder.st_uid) {
        fail(EACCES);
    }
}

std::deque<std::string> namesIn(const std::string& path) {
    std::deque<std::string> names;
    for (std::size_t start = 0; start < path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) {
            names.emplace_back(path, start, end - start);
        }
        start = end + 1;
    }
    return names;
}

Descriptor openPath(int at, const char* name, int flags = 0) {
    return Descriptor(retryInterrupted(
        [&] { return openat(at, name, O_PATH | O_NOFOLLOW | O_CLOEXEC | flags); }));
}

std::string linkTarget(int link) {
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlinkat(link, "", target.data(), target.size());
    if (length < 0) {
        fail(errno);
    }
    target.resize(static_cast<std::size_t>(length));
    return target;
}

// The folder, opened once so that every name in it is short and relative: a target whose path
// just fits the system's limit still has room for a hidden name beside it.
struct Folder {
    Descriptor fd;
    bool listable = true;
    struct stat status {};
};

// Where the file of a path lies: its folder, and its name there, which may not be taken yet.
struct Place {
    Folder folder;
    std::string name;
};

// Walks the path a name at a time from an open folder, reading each link on the way itself, so
// that every link can be judged by the folder it lies in and nothing is looked up twice.
Place resolve(const std::string& path) {
    if (path.empty()) {
        fail(ENOENT);
    }
    const std::deque<std::string> given = namesIn(path);
    if (path.back() == '/' || given.empty() || given.back() == "." || given.back() == "..") {
        struct stat status {};
        fail(stat(path.c_str(), &status) == 0 ? EISDIR : ENOENT);
    }
    std::deque<std::string> pending = given;
    Descriptor folder = openPath(AT_FDCWD, path.front() == '/' ? "/" : ".", O_DIRECTORY);
    constexpr int maxLinks = 40; // the kernel's own limit
    int links = 0;
    for (;;) {
        if (!folder) {
            fail(errno);
        }
        const std::string name = pending.front();
        pending.pop_front();
        const bool last = pending.empty();
        if (last && (name == "." || name == "..")) {
            fail(EISDIR); // a link's target ends in a folder
        }
        if (name == ".") {
            continue;
        }
        // A folder is opened as one, which mounts it if it is mounted on demand.
        Descriptor found = openPath(folder.get(), name.c_str(), last ? 0 : O_DIRECTORY);
        if (!found && errno == ENOTDIR && !last) {
            found = openPath(folder.get(), name.c_str()); // a link, or not a folder
        }
        if (!found) {
            if (errno == ENOENT && last) {
                return {{std::move(folder)}, name};
            }
            fail(errno == ENOENT ? ENOTDIR : errno);
        }
        struct stat status {};
        if (fstat(found.get(), &status) != 0) {
            fail(errno);
        }
        if (S_ISLNK(status.st_mode)) {
            struct stat folderStatus {};
            if (fstat(folder.get(), &folderStatus) != 0) {
                fail(errno);
            }
            refuseForeignLink(folderStatus, status);
            if (++links > maxLinks) {
                fail(ELOOP);
            }
            const std::string target = linkTarget(found.get());
            if (target.empty()) {
                fail(ENOENT);
            }
            const std::deque<std::string> names = namesIn(target);
            pending.insert(pending.begin(), names.begin(), names.end());
            if (target.front() == '/') {
                folder = openPath(AT_FDCWD, "/", O_DIRECTORY);
            }
            if (pending.empty()) {
                fail(EISDIR); // a link to the root
            }
            continue;
        }
        if (last) {
            return {{std::move(folder)}, name};
        }
        if (!S_ISDIR(status.st_mode)) {
            fail(ENOTDIR);
        }
        folder = std::move(found);
    }
}

// The folder found by its path opened for listing and syncing; one the user may write but not
// list can still take the file, not a sync.
void openForUse(Folder& folder) {
    Descriptor listing(retryInterrupted(
        [&] { return openat(folder.fd.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (listing) {
        folder.fd = std::move(listing);
    } else if (errno == EACCES) {
        folder.listable = false;
    } else {
        fail(errno);
    }
    if (fstat(folder.fd.get(), &folder.status) != 0) {
        fail(errno);
    }
}

// A folder whose names can be added but never removed would keep every copy made there.
bool appendOnly(const Folder& folder) {
    int flags = 0;
    return folder.listable && ioctl(folder.fd.get(), FS_IOC_GETFLAGS, &flags) == 0 &&
           (flags & FS_APPEND_FL) != 0;
}

// Without this, a power cut after the rename could lose the new name.
void syncFolder(const Folder& folder) {
    const int error = folder.listable ? syncData(folder.fd.get()) : 0;
    if (error != EINVAL) { // a file system that cannot sync folders
        check(error);
    }
}

// The file the name holds, opened for access as it is now: a link is not followed and a pipe
// without a reader fails at once; status tells what it is.
Descriptor openNamed(const Folder& folder, const std::string& name, int access,
                     struct stat& status) {
    Descriptor file(retryInterrupted([&] {
        return openat(folder.fd.get(), name.c_str(),
                      access | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    }));
    if (!file) {
        fail(errno);
    }
    if (fstat(file.get(), &status) != 0) {
        fail(errno);
    }
    return file;
}

// A pipe or a character device cannot be renamed over, nor flushed to disk. A disk or a
// partition is never written: a report over its first blocks would destroy what it holds.
void writeDirectly(const Folder& folder, const std::string& name, const Bytes& bytes) {
    struct stat status {};
    Descriptor file = openNamed(folder, name, O_WRONLY, status);
    if (S_ISBLK(status.st_mode) || S_ISREG(status.st_mode)) {
        fail(EACCES); // a regular file put in place meanwhile would be written without a copy
    }
    check(writeAll(file.get(), bytes()));
    check(file.close());
}

// The system grants root writing whatever the mode bits say, so they are checked as well.
void refuseReadOnly(const Folder& folder, const std::string& name, const struct stat& status) {
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        fail(EACCES);
    }
    if (faccessat(folder.fd.get(), name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
        fail(errno);
    }
}

// Root may write any file in a shared folder, and would hand the report to whoever put a file
// or a pipe of that name there (fs.protected_regular and fs.protected_fifos refuse it the same
// way).
void refuseForeignFileForRoot(const Folder& folder, const struct stat& status) {
    if (geteuid() == 0 && (S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode)) &&
        stickyAndWorldWritable(folder.status) && status.st_uid != 0 &&
        status.st_uid != folder.status.st_uid) {
        fail(EACCES);
    }
}

// The complete file, flushed to disk, under its name; the result is 0 or the failed call's
// error number.
int writeAndPublish(TemporaryFile& temporary, const std::string& bytes) {
    if (const int error = writeAll(temporary.fd(), bytes)) {
        return fullDiskAs(temporary.fd(), error, bytes.size());
    }
    if (const int error = syncData(temporary.fd())) {
        return error;
    }
    return temporary.publish();
}

// The failures that rewriting the file itself avoids: a folder the user cannot create files in
// or rename in, a file system that cannot name a new file so, no room for two copies.
bool rewritingHelps(int error) {
    return error == EACCES || error == EPERM || error == ENOSYS || error == EOPNOTSUPP ||
           error == ENOSPC || error == EDQUOT;
}

bool outOfRoom(int error) {
    return error == ENOSPC || error == EDQUOT;
}

void saveNew(const Folder& folder, const std::string& name, const Bytes& bytes) {
    removeLeftovers(folder.fd.get(), name);
    TemporaryFile temporary(folder.fd.get(), name);
    check(temporary.create());
    check(writeAndPublish(temporary, bytes()));
    syncFolder(folder);
}

// The file of the name, still the one found, rewritten; `copyError` is why no copy could stand
// in for it, which a file too large to rewrite does not hide.
void rewrite(const Folder& folder, const std::string& name, const struct stat& found,
             const std::string& text, int copyError) {
    struct stat status {};
    Descriptor file = openNamed(folder, name, O_RDWR, status);
    if (!S_ISREG(status.st_mode) || !sameFile(status, found)) {
        fail(EACCES); // something else put in its place meanwhile
    }
    const int error = rewriteInPlace(file.get(), text);
    check(error == EFBIG && outOfRoom(copyError) ? copyError : error);
    check(file.close());
}

// A replacement through a new file keeps the old one whole until the rename, but only where the
// new file can be everything the old one was; otherwise the file itself is rewritten.
void replace(const Folder& folder, const std::string& name, int old, const struct stat& status,
             const Bytes& bytes) {
    removeLeftovers(folder.fd.get(), name);
    // Another link would keep the old contents under its name; an append-only folder, the copy.
    const bool copyable = status.st_nlink == 1 && !appendOnly(folder);
    TemporaryFile temporary(folder.fd.get(), name);
    int error = copyable ? temporary.create() : 0;
    if (error != 0 && !rewritingHelps(error)) {
        fail(error);
    }
    bool replaceable = copyable && error == 0;
    if (replaceable) {
        const Identity identity = takeIdentity(temporary.fd(), old, status);
        check(identity.error);
        replaceable = identity.same;
    }
    const std::string text = bytes();
    if (replaceable) {
        error = writeAndPublish(temporary, text);
        if (error == 0) {
            syncFolder(folder);
            return;
        }
        if (!rewritingHelps(error)) {
            fail(error);
        }
    }
    temporary.discard(); // frees the space its data took
    rewrite(folder, name, status, text, error);
}

// A save of this program holds its lock for as long as it writes; one held longer is another
// program's, which the file is not kept from.
constexpr auto lockPatience = std::chrono::seconds(5);
constexpr auto lockLookEvery = std::chrono::milliseconds(10);

// The result is 0, or the error of a lock that could not be had in time or at all; a file
// system that keeps no locks gives no turns.
int waitForLock(int fd) {
    const auto end = std::chrono::steady_clock::now() + lockPatience;
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 || errno == ENOLCK || errno == EOPNOTSUPP) {
            return 0;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return errno;
        }
        if (std::chrono::steady_clock::now() >= end) {
            return EWOULDBLOCK;
        }
        std::this_thread::sleep_for(lockLookEvery);
    }
}

// Saves of one file take turns: each holds a lock on the file it replaces or rewrites. The
// result is that lock, or none when the name meanwhile holds another file, which is then to be
// looked at anew. The file is opened for reading where the user may, which breaks no lease.
Descriptor lockFound(const Folder& folder, const std::string& name, const struct stat& found) {
    const auto open = [&](int access) {
        return Descriptor(retryInterrupted([&] {
            return openat(folder.fd.get(), name.c_str(),
                          access | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        }));
    };
    Descriptor lock = open(O_RDONLY);
    if (!lock && errno == EACCES) {
        lock = open(O_WRONLY);
    }
    if (!lock) {
        fail(errno);
    }
    int error = waitForLock(lock.get());
    if (error == EBADF) {
        // NFS and SMB make it a byte-range lock on the whole file, which wants a descriptor open
        // for writing.
        lock = open(O_WRONLY);
        if (!lock) {
            fail(errno);
        }
        error = waitForLock(lock.get());
    }
    check(error);
    struct stat locked {};
    struct stat named {};
    if (fstat(lock.get(), &locked) != 0) {
        fail(errno);
    }
    const bool same = sameFile(locked, found) &&
                      fstatat(folder.fd.get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                      sameFile(named, found);
    return same ? std::move(lock) : Descriptor();
}

} // namespace

void saveFile(const std::string& path, const Bytes& bytes) {
    const HeldSignals held;
    Place place = resolve(path);
    openForUse(place.folder);
    const Folder& folder = place.folder;
    const std::string& name = place.name;
    for (;;) {
        // Opened without following a link or touching the file: a link put in its place since
        // is not followed, a device is not opened, a read lease is not broken.
        const Descriptor found = openPath(folder.fd.get(), name.c_str());
        if (!found) {
            check(errno == ENOENT ? 0 : errno);
            saveNew(folder, name, bytes);
            return;
        }
        struct stat status {};
        if (fstat(found.get(), &status) != 0) {
            fail(errno);
        }
        if (S_ISLNK(status.st_mode)) {
            fail(ELOOP);
        }
        if (S_ISBLK(status.st_mode)) {
            fail(EACCES);
        }
        refuseForeignFileForRoot(folder, status);
        if (!S_ISREG(status.st_mode)) {
            writeDirectly(folder, name, bytes);
            return;
        }
        refuseReadOnly(folder, name, status);
        const Descriptor lock = lockFound(folder, name, status);
        if (lock) {
            replace(folder, name, found.get(), status, bytes);
            return;
        }
    }
}

} // namespace files
