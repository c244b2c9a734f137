// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/file_error.h"
#include "report/report_file.h"
#include "report/report_lines.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace save_test {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Reads in binary, so line ends and code page bytes come back unchanged. A file that cannot be
// opened gives an empty string, just as an empty file does.
inline std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncates an existing file rather than replacing it, so its inode, links and mode stay. The
// temporary stream closes at the end of the statement, so the contents can be read back at once.
inline void write(const fs::path& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

inline mode_t modeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0);
    // Drops the file type but keeps the set-id and sticky bits beside the permissions.
    return status.st_mode & 07777;
}

template <typename Save> std::exception_ptr failureOf(Save save) {
    try {
        save();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

inline std::exception_ptr failureOfSave(const fs::path& path, const Lines& lines) {
    return failureOf([&] { report::save(path, lines); });
}

// Turns a result into text that tests compare: "saved" for null, the bare message for a FileError.
// Other standard exceptions get a prefix, so they cannot pass for an expected file error.
inline std::string messageOf(const std::exception_ptr& failure) {
    if (!failure) {
        return "saved";
    }
    try {
        std::rethrow_exception(failure);
    } catch (const files::FileError& error) {
        return error.what();
    } catch (const std::exception& error) {
        return std::string("not a file error: ") + error.what();
    }
}

inline std::string messageOfSave(const fs::path& path, const Lines& lines) {
    return messageOf(failureOfSave(path, lines));
}

class SaveTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "report-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
            // A link first, not followed: the kernel may refuse to follow another user's.
            if (!entry.is_symlink() && entry.is_directory()) {
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
            }
        }
        fs::remove_all(dir_);
    }

    // Every file under the test folder with its contents; links are not followed (the kernel may
    // refuse to).
    std::map<fs::path, std::string> snapshot() const {
        std::map<fs::path, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
            files[entry.path()] =
                fs::is_regular_file(entry.symlink_status()) ? contentsOf(entry.path()) : "";
        }
        return files;
    }

    // The save fails with the message and leaves every file as it was, no temporary behind.
    void expectRefused(const fs::path& path, const std::string& message) {
        const auto before = snapshot();
        EXPECT_EQ(messageOfSave(path, report), message);
        EXPECT_EQ(snapshot(), before);
    }

    fs::path dir_;
    // Three questions with two right answers: one wrong, and 2 / 3 shown as 66.7%.
    const Lines report = report::reportLines(3, 2, {"2 + 3 = 5 (OK)", "<pauza>"});
    const std::string reportBytes = "Liczba pyta\xF1: 3\r\n"
                                    "Liczba prawid\xB3owych odpowiedzi: 2\r\n"
                                    "Liczba b\xB3\xEA"
                                    "dnych odpowiedzi: 1\r\n"
                                    "Wynik: 66.7%\r\n" +
                                    std::string(51, '-') +
                                    "\r\n"
                                    "2 + 3 = 5 (OK)\r\n"
                                    "<pauza>\r\n";
};

// Lowers a resource limit of the process for the life of the object.
class LoweredLimit {
  public:
    LoweredLimit(int resource, rlim_t soft) : resource_(resource) {
        getrlimit(resource_, &previous_);
        rlimit lowered = previous_;
        // Only the soft limit changes. With the hard limit left alone, the destructor may raise
        // the soft one again without privileges.
        lowered.rlim_cur = soft;
        EXPECT_EQ(setrlimit(resource_, &lowered), 0);
    }
    ~LoweredLimit() { setrlimit(resource_, &previous_); }

  private:
    int resource_;
    rlimit previous_{};
};

} // namespace save_test
