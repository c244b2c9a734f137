// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/temporary_file.h"

#include <fcntl.h>
#include <random>
#include <stdio.h>
#include <unistd.h>

namespace files {

namespace {

// Mode 0666 lets the umask and the folder's default ACL decide, as for any new file.
constexpr mode_t newFileMode = 0666;

bool lacksUnnamedFiles(int error) {
    // EISDIR: a kernel that does not know O_TMPFILE sees a folder opened for writing.
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Tries new hidden names until one is free; the result is 0 or the last error, with `name` the
// name last tried.
template <typename Use> int withHiddenName(std::string& name, Use use) {
    constexpr int attempts = 100;
    std::random_device random;
    int error = EEXIST;
    for (int attempt = 0; attempt < attempts && error == EEXIST; ++attempt) {
        name = ".report-" + std::to_string(random()) + ".tmp";
        error = use(name);
    }
    return error;
}

} // namespace

int TemporaryFile::create(int folder) {
    folder_ = folder;
    fd_ = Descriptor(retryInterrupted(
        [&] { return openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, newFileMode); }));
    if (fd_) {
        return 0;
    }
    return lacksUnnamedFiles(errno) ? createNamed() : errno;
}

int TemporaryFile::createNamed() {
    std::string name;
    const int error = withHiddenName(name, [&](const std::string& tried) {
        fd_ = Descriptor(retryInterrupted([&] {
            return openat(folder_, tried.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          newFileMode);
        }));
        return fd_ ? 0 : errno;
    });
    if (error == 0) {
        name_ = std::move(name);
    }
    return error;
}

void TemporaryFile::discard() {
    if (!name_.empty()) {
        unlinkat(folder_, name_.c_str(), 0);
        name_.clear();
    }
    fd_.reset();
}

// An unnamed file gets a name through its /proc link; without /proc, AT_EMPTY_PATH needs a
// privilege, but is worth a try.
int TemporaryFile::giveName(const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
    if (retryInterrupted([&] {
            return linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW);
        }) == 0) {
        return 0;
    }
    if (errno != ENOENT) {
        return errno;
    }
    return retryInterrupted(
               [&] { return linkat(fd_.get(), "", folder_, name.c_str(), AT_EMPTY_PATH); }) == 0
               ? 0
               : errno;
}

int TemporaryFile::publish(const std::string& name) {
    if (name_.empty()) {
        // A new name needs no replacing; an existing one is replaced through a hidden name.
        const int error = giveName(name);
        if (error != EEXIST) {
            return error;
        }
        const int linked =
            withHiddenName(name_, [&](const std::string& tried) { return giveName(tried); });
        if (linked != 0) {
            name_.clear();
            return linked;
        }
    }
    if (retryInterrupted([&] { return renameat(folder_, name_.c_str(), folder_, name.c_str()); }) !=
        0) {
        return errno;
    }
    name_.clear();
    return 0;
}

} // namespace files
