#include "report/save.h"

#include "report/cp1250_text.h"
#include "report/file_error.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace report {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(int errorNumber) {
    throw FileError(errorNumber);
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

void writeAll(int fd, const std::string& bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(errno);
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
}

// A device or a pipe cannot be renamed over, nor flushed to disk.
void writeDirectly(const fs::path& path, const std::vector<std::string>& lines) {
    const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        fail(errno);
    }
    try {
        writeAll(fd, cp1250Text(lines));
    } catch (...) {
        close(fd);
        throw;
    }
    if (close(fd) != 0) {
        fail(errno);
    }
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

// A new file in the folder that is removed again unless it is renamed over its final name.
class TemporaryFile {
  public:
    explicit TemporaryFile(const fs::path& folder) {
        constexpr int attempts = 100;
        std::random_device random;
        for (int attempt = 0; attempt < attempts && fd_ < 0; ++attempt) {
            path_ = folder / (".report-" + std::to_string(random()) + ".tmp");
            // Mode 0666 lets the umask and the folder's default ACL decide, as for a new file.
            fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST) {
                // The only name looked up here is the folder's.
                fail(errno == ENOENT ? ENOTDIR : errno);
            }
        }
        if (fd_ < 0) {
            fail(EEXIST);
        }
    }
    ~TemporaryFile() {
        if (fd_ >= 0) {
            close(fd_);
        }
        if (!renamed_) {
            unlink(path_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }

    void closeAndRename(const fs::path& finalPath) {
        const int fd = fd_;
        fd_ = -1;
        if (close(fd) != 0) {
            fail(errno);
        }
        if (rename(path_.c_str(), finalPath.c_str()) != 0) {
            fail(errno);
        }
        renamed_ = true;
    }

  private:
    fs::path path_;
    int fd_ = -1;
    bool renamed_ = false;
};

void replaceSafely(const fs::path& path, const std::vector<std::string>& lines,
                   std::optional<mode_t> keptMode) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    TemporaryFile temporary(folder);
    if (keptMode && fchmod(temporary.fd(), *keptMode) != 0) {
        fail(errno);
    }
    writeAll(temporary.fd(), cp1250Text(lines));
    if (fsync(temporary.fd()) != 0) {
        fail(errno);
    }
    temporary.closeAndRename(path);
}

} // namespace

// Files are opened before the text is converted: with no descriptor left the converter would
// fail to load, and the system's error would be lost.
void save(const std::string& path, const std::vector<std::string>& lines) {
    const fs::path target = followLinks(path);
    struct stat status {};
    if (stat(target.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            fail(errno);
        }
        replaceSafely(target, lines, std::nullopt);
    } else if (!S_ISREG(status.st_mode)) {
        writeDirectly(target, lines);
    } else {
        refuseReadOnly(target, status.st_mode);
        replaceSafely(target, lines, status.st_mode & 07777);
    }
}

} // namespace report
