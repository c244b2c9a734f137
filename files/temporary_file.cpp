// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

// Mode 0666 lets the umask and the folder's default ACL decide, as for any new file.
constexpr mode_t newFileMode = 0666;

constexpr std::string_view hiddenMark = "~tarvelio";
constexpr std::string_view hiddenSuffix = ".tmp";
constexpr int hiddenNames = 100; // saves of one file at the same time, and more
constexpr std::size_t longestName = 255;

// The part of the target's name that the hidden names carry: as much as fits the system's
// limit, cut where no character is split.
std::string hiddenStem(const std::string& target) {
    constexpr std::size_t room = longestName - 1 - hiddenMark.size() - 3 - hiddenSuffix.size();
    std::size_t length = std::min(target.size(), room);
    while (length > 0 && length < target.size() &&
           (static_cast<unsigned char>(target[length]) & 0xC0) == 0x80) {
        --length;
    }
    std::string stem(1, '.');
    stem.append(target, 0, length).append(hiddenMark);
    return stem;
}

std::string hiddenName(const std::string& stem, int number) {
    std::string name = stem;
    if (number != 0) {
        name.append(1, '-').append(std::to_string(number));
    }
    return name.append(hiddenSuffix);
}

bool isHiddenName(std::string_view name, const std::string& stem) {
    if (!name.starts_with(stem) || !name.ends_with(hiddenSuffix)) {
        return false;
    }
    name.remove_prefix(stem.size());
    name.remove_suffix(hiddenSuffix.size());
    if (name.empty()) {
        return true;
    }
    if (!name.starts_with('-') || name.size() < 2) {
        return false;
    }
    return name.substr(1).find_first_not_of("0123456789") == std::string_view::npos;
}

bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Whether the name still holds the open file.
bool stillNamed(int folder, const std::string& name, int fd) {
    struct stat named {};
    struct stat open {};
    return fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           fstat(fd, &open) == 0 && sameFile(named, open);
}

// Removes the hidden file of that name if a killed save left it: the user's, one name, and
// no save holding its lock. The result tells whether it was removed.
bool removeIfLeftover(int folder, const std::string& name) {
    const Descriptor file(
        openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!file || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != geteuid() || status.st_nlink != 1 ||
        flock(file.get(), LOCK_EX | LOCK_NB) != 0 || !stillNamed(folder, name, file.get())) {
        return false;
    }
    return unlinkat(folder, name.c_str(), 0) == 0;
}

bool lacksUnnamedFiles(int error) {
    // EISDIR: a kernel that does not know O_TMPFILE sees a folder opened for writing; a FUSE
    // file system may refuse it with any of the others.
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS ||
           error == EPERM;
}

} // namespace

// Tries the hidden names in turn; one that a killed save left is removed and taken. `claim`
// gives the file a name and returns 0 or its error.
template <typename Claim> int TemporaryFile::claimHiddenName(Claim claim) {
    const std::string stem = hiddenStem(target_);
    int error = EEXIST;
    for (int number = 0; number < hiddenNames && error == EEXIST; ++number) {
        const std::string name = hiddenName(stem, number);
        error = claim(name);
        if (error == EEXIST && removeIfLeftover(folder_, name)) {
            error = claim(name);
        }
        if (error == 0) {
            name_ = name;
        }
    }
    return error;
}

int TemporaryFile::create() {
    fd_ = Descriptor(retryInterrupted(
        [&] { return openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, newFileMode); }));
    if (fd_) {
        flock(fd_.get(), LOCK_EX);
        return 0;
    }
    if (!lacksUnnamedFiles(errno)) {
        return errno;
    }
    return claimHiddenName([&](const std::string& name) {
        for (;;) {
            fd_ = Descriptor(retryInterrupted([&] {
                return openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              newFileMode);
            }));
            if (!fd_) {
                return errno;
            }
            // Another save may have taken the new name for a leftover before it was locked.
            if (retryInterrupted([&] { return flock(fd_.get(), LOCK_EX); }) != 0) {
                return errno;
            }
            if (stillNamed(folder_, name, fd_.get())) {
                return 0;
            }
        }
    });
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

int TemporaryFile::publish() {
    if (name_.empty()) {
        // A new name needs no replacing; an existing one is replaced through a hidden name.
        const int error = giveName(target_);
        if (error != EEXIST) {
            return error;
        }
        if (const int linked =
                claimHiddenName([&](const std::string& name) { return giveName(name); })) {
            return linked;
        }
    }
    if (retryInterrupted(
            [&] { return renameat(folder_, name_.c_str(), folder_, target_.c_str()); }) != 0) {
        return errno;
    }
    name_.clear();
    return 0;
}

void removeLeftovers(int folder, const std::string& target) {
    Descriptor listing(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DIR* entries = listing ? fdopendir(listing.get()) : nullptr;
    if (entries == nullptr) {
        return;
    }
    listing.release(); // closedir closes it
    const std::string stem = hiddenStem(target);
    while (const dirent* entry = readdir(entries)) {
        if (isHiddenName(entry->d_name, stem)) {
            removeIfLeftover(folder, entry->d_name);
        }
    }
    closedir(entries);
}

} // namespace files
