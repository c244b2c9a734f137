// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/save_file.h"

#include "files/descriptor.h"
#include "files/file_attributes.h"
#include "files/file_error.h"
#include "files/held_signals.h"
#include "files/rewrite_in_place.h"
#include "files/temporary_file.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

namespace fs = std::filesystem;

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

// The kernel's rule for links in shared folders (fs.protected_symlinks), kept whatever the
// system's setting: in a sticky world-writable folder only the user's own links and the
// folder owner's are followed, so another user cannot point a save at someone else's file.
void refuseForeignLink(const fs::path& link, const struct stat& status) {
    const fs::path folderPath = link.has_parent_path() ? link.parent_path() : fs::path(".");
    struct stat folder {};
    if (stat(folderPath.c_str(), &folder) != 0) {
        fail(errno);
    }
    if (stickyAndWorldWritable(folder) && status.st_uid != geteuid() &&
        status.st_uid != folder.st_uid) {
        fail(EACCES);
    }
}

// The name that is really written: symbolic links followed, possibly to a name not there yet.
fs::path followLinks(fs::path path) {
    constexpr int maxLinks = 40; // the kernel's own limit
    for (int links = 0; links < maxLinks; ++links) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        refuseForeignLink(path, status);
        std::error_code error;
        const fs::path target = fs::read_symlink(path, error);
        if (error) {
            fail(error.value());
        }
        path = path.parent_path() / target; // a relative target counts from the link's folder
    }
    fail(ELOOP);
}

// The folder, opened once so that every name in it is short and relative: a target whose path
// just fits the system's limit still has room for a hidden name beside it.
struct Folder {
    Descriptor fd;
    bool listable = true;
    struct stat status {};
};

Folder openFolder(const fs::path& target) {
    const fs::path path = target.has_parent_path() ? target.parent_path() : fs::path(".");
    Folder folder{Descriptor(
        retryInterrupted([&] { return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }))};
    if (!folder.fd && errno == EACCES) {
        // A folder the user may write but not list can still take the file, not a sync.
        folder = {Descriptor(open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)), false};
    }
    if (!folder.fd) {
        fail(errno == ENOENT ? ENOTDIR : errno); // the only name looked up here is the folder's
    }
    if (fstat(folder.fd.get(), &folder.status) != 0) {
        fail(errno);
    }
    return folder;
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

// Root may replace any file in a shared folder, and would hand the report to whoever put a file
// of that name there (fs.protected_regular refuses it the same way).
void refuseForeignFileForRoot(const Folder& folder, const struct stat& status) {
    if (geteuid() == 0 && stickyAndWorldWritable(folder.status) && status.st_uid != 0 &&
        status.st_uid != folder.status.st_uid) {
        fail(EACCES);
    }
}

// The complete file, flushed to disk, under its name; the result is 0 or the failed call's
// error number.
int writeAndPublish(TemporaryFile& temporary, const std::string& name, const std::string& bytes) {
    if (const int error = writeAll(temporary.fd(), bytes)) {
        return error;
    }
    if (const int error = syncData(temporary.fd())) {
        return error;
    }
    return temporary.publish(name);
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
    removeLeftovers(folder.fd.get());
    TemporaryFile temporary;
    check(temporary.create(folder.fd.get()));
    check(writeAndPublish(temporary, name, bytes()));
    syncFolder(folder);
}

void rewrite(const Folder& folder, const std::string& name, const std::string& text, Room room) {
    struct stat status {};
    Descriptor file = openNamed(folder, name, O_RDWR, status);
    if (!S_ISREG(status.st_mode)) {
        fail(EACCES); // something else put in its place meanwhile
    }
    check(rewriteInPlace(file.get(), text, room));
    check(file.close());
}

// A replacement through a new file keeps the old one whole until the rename, but only where the
// new file can be everything the old one was; otherwise the file itself is rewritten.
void replace(const Folder& folder, const std::string& name, int old, const struct stat& status,
             const Bytes& bytes) {
    removeLeftovers(folder.fd.get());
    // Another link would keep the old contents under its name.
    const bool oneLink = status.st_nlink == 1;
    TemporaryFile temporary;
    int error = oneLink ? temporary.create(folder.fd.get()) : 0;
    if (error != 0 && !rewritingHelps(error)) {
        fail(error);
    }
    Room room = outOfRoom(error) ? Room::mustBePromised : Room::mayRunOut;
    bool replaceable = oneLink && error == 0;
    if (replaceable) {
        const Identity identity = takeIdentity(temporary.fd(), old, status);
        check(identity.error);
        replaceable = identity.same;
    }
    const std::string text = bytes();
    if (replaceable) {
        error = writeAndPublish(temporary, name, text);
        if (error == 0) {
            syncFolder(folder);
            return;
        }
        if (!rewritingHelps(error)) {
            fail(error);
        }
        if (outOfRoom(error)) {
            room = Room::mustBePromised;
        }
    }
    temporary.discard(); // frees the space its data took
    rewrite(folder, name, text, room);
}

} // namespace

void saveFile(const std::string& path, const Bytes& bytes) {
    const HeldSignals held;
    const fs::path target = followLinks(path);
    const Folder folder = openFolder(target);
    const std::string name = target.filename();
    if (name.empty()) {
        struct stat status {};
        fail(stat(target.c_str(), &status) == 0 ? EISDIR : ENOENT);
    }
    // Opened without following a link or touching the file: a link put in its place since is
    // not followed, a device is not opened, a read lease is not broken.
    Descriptor found(retryInterrupted(
        [&] { return openat(folder.fd.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC); }));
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
    if (!S_ISREG(status.st_mode)) {
        writeDirectly(folder, name, bytes);
        return;
    }
    refuseReadOnly(folder, name, status);
    refuseForeignFileForRoot(folder, status);
    replace(folder, name, found.get(), status, bytes);
}

} // namespace files
