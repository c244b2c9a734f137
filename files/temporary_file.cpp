// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/temporary_file.h"

#include "files/held_signals.h"

#include <charconv>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

// Mode 0666 lets the umask and the folder's default ACL decide, as for any new file.
constexpr mode_t newFileMode = 0666;

constexpr std::string_view hiddenPrefix = ".report-";
constexpr std::string_view hiddenSuffix = ".tmp";

std::string hiddenName(unsigned long long number) {
    return std::string(hiddenPrefix) + std::to_string(number) + std::string(hiddenSuffix);
}

bool lacksUnnamedFiles(int error) {
    // EISDIR: a kernel that does not know O_TMPFILE sees a folder opened for writing; a FUSE
    // file system may refuse it with any of the others.
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS ||
           error == EPERM;
}

// Tries new hidden names until one is free; the result is 0 or the last error, with `name` the
// name last tried.
template <typename Use> int withHiddenName(std::string& name, Use use) {
    constexpr int attempts = 100;
    std::random_device random;
    int error = EEXIST;
    for (int attempt = 0; attempt < attempts && error == EEXIST; ++attempt) {
        name = hiddenName(random());
        error = use(name);
    }
    return error;
}

// The inode number a hidden name carries, or 0.
ino_t numberIn(std::string_view name) {
    if (!name.starts_with(hiddenPrefix) || !name.ends_with(hiddenSuffix)) {
        return 0;
    }
    name.remove_prefix(hiddenPrefix.size());
    name.remove_suffix(hiddenSuffix.size());
    ino_t number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    return error == std::errc() && end == name.data() + name.size() ? number : 0;
}

bool isLeftover(int folder, const char* name, ino_t number) {
    Descriptor file(openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!file || fstat(file.get(), &status) != 0) {
        return false;
    }
    // A save still running holds the lock until its file is renamed or removed.
    return S_ISREG(status.st_mode) && status.st_ino == number && status.st_uid == geteuid() &&
           status.st_nlink == 1 && flock(file.get(), LOCK_EX | LOCK_NB) == 0;
}

} // namespace

int TemporaryFile::create(int folder) {
    folder_ = folder;
    fd_ = Descriptor(retryInterrupted(
        [&] { return openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, newFileMode); }));
    if (fd_) {
        flock(fd_.get(), LOCK_EX | LOCK_NB);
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

// The name carries the file's own inode number, which tells a leftover of a killed save from a
// file of the user's.
int TemporaryFile::giveHiddenName() {
    struct stat status {};
    if (fstat(fd_.get(), &status) == 0) {
        name_ = hiddenName(status.st_ino);
        const int error = giveName(name_);
        if (error != EEXIST) {
            if (error != 0) {
                name_.clear();
            }
            return error;
        }
    }
    const int error =
        withHiddenName(name_, [&](const std::string& tried) { return giveName(tried); });
    if (error != 0) {
        name_.clear();
    }
    return error;
}

int TemporaryFile::publish(const std::string& name) {
    const DeferredTermination untilRenamed;
    if (name_.empty()) {
        // A new name needs no replacing; an existing one is replaced through a hidden name.
        const int error = giveName(name);
        if (error != EEXIST) {
            return error;
        }
        if (const int linked = giveHiddenName()) {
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

void removeLeftovers(int folder) {
    Descriptor listing(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* entries = listing ? fdopendir(listing.get()) : nullptr;
    if (entries == nullptr) {
        return;
    }
    listing.release(); // closedir closes it
    while (const dirent* entry = readdir(entries)) {
        const ino_t number = numberIn(entry->d_name);
        if (number != 0 && entry->d_ino == number && isLeftover(folder, entry->d_name, number)) {
            unlinkat(folder, entry->d_name, 0);
        }
    }
    closedir(entries);
}

} // namespace files
