// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/save_file.h"

#include "files/descriptor.h"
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

// The name that is really written: symbolic links followed, possibly to a name not there yet.
fs::path followLinks(fs::path path) {
    constexpr int maxLinks = 40; // the kernel's own limit
    for (int links = 0; links < maxLinks; ++links) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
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
    bool syncable = true;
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
    return folder;
}

// Without this, a power cut after the rename could lose the new name.
void syncFolder(const Folder& folder) {
    const int error = folder.syncable ? syncData(folder.fd.get()) : 0;
    if (error != EINVAL) { // a file system that cannot sync folders
        check(error);
    }
}

// A device or a pipe cannot be renamed over, nor flushed to disk. Opening without blocking
// makes a pipe without a reader fail at once instead of waiting for one.
void writeDirectly(const fs::path& path, const Bytes& bytes) {
    Descriptor file(retryInterrupted(
        [&] { return open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC); }));
    if (!file) {
        fail(errno);
    }
    check(writeAll(file.get(), bytes()));
    check(file.close());
}

// The system grants root writing whatever the mode bits say, so they are checked as well.
void refuseReadOnly(const fs::path& path, mode_t mode) {
    if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        fail(EACCES);
    }
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        fail(errno);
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

// Gives the new file the owner, group and mode of the one it replaces. The result is 0 or the
// error number when they cannot all be restored.
int takeIdentity(int fd, const struct stat& replaced) {
    struct stat own {};
    if (fstat(fd, &own) != 0) {
        return errno;
    }
    if ((own.st_uid != replaced.st_uid || own.st_gid != replaced.st_gid) &&
        fchown(fd, replaced.st_uid, replaced.st_gid) != 0) {
        return errno;
    }
    // After fchown, which drops the set-id bits.
    return fchmod(fd, replaced.st_mode & 07777) == 0 ? 0 : errno;
}

// The failures that rewriting the file itself avoids: a folder the user cannot create files in
// or rename in, an owner or group that cannot be given to a new file, no room for two copies.
bool rewritingHelps(int error) {
    return error == EACCES || error == EPERM || error == ENOSPC || error == EDQUOT;
}

void saveNew(const fs::path& target, const Bytes& bytes) {
    const std::string name = target.filename();
    if (name.empty()) {
        fail(ENOENT);
    }
    const Folder folder = openFolder(target);
    TemporaryFile temporary;
    check(temporary.create(folder.fd.get()));
    check(writeAndPublish(temporary, name, bytes()));
    syncFolder(folder);
}

// A replacement through a new file keeps the old one whole until the rename, but only where the
// new file can be everything the old one was; otherwise the file itself is rewritten.
void replace(const fs::path& target, const struct stat& status, const Bytes& bytes) {
    const Folder folder = openFolder(target);
    Descriptor file(retryInterrupted(
        [&] { return open(target.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC); }));
    const int fileError = file ? 0 : errno;
    if (fileError != 0 && fileError != EACCES && fileError != ETXTBSY) {
        fail(fileError);
    }
    // Another link would keep the old contents under its name.
    const bool oneLink = status.st_nlink == 1;
    TemporaryFile temporary;
    int error = oneLink ? temporary.create(folder.fd.get()) : 0;
    if (oneLink && error == 0) {
        error = takeIdentity(temporary.fd(), status);
    }
    if (error != 0 && !rewritingHelps(error)) {
        fail(error);
    }
    const std::string text = bytes();
    if (oneLink && error == 0) {
        error = writeAndPublish(temporary, target.filename(), text);
        if (error == 0) {
            syncFolder(folder);
            return;
        }
        if (!rewritingHelps(error)) {
            fail(error);
        }
    }
    temporary.discard(); // frees the space its data took
    check(fileError);
    check(rewriteInPlace(file.get(), text));
    check(file.close());
}

} // namespace

void saveFile(const std::string& path, const Bytes& bytes) {
    const HeldSignals held;
    const fs::path target = followLinks(path);
    struct stat status {};
    if (stat(target.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            fail(errno);
        }
        saveNew(target, bytes);
    } else if (!S_ISREG(status.st_mode)) {
        writeDirectly(target, bytes);
    } else {
        refuseReadOnly(target, status.st_mode);
        replace(target, status, bytes);
    }
}

} // namespace files
