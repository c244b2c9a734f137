/*
 * Saves reports to real paths and checks the bytes, permissions, links and error messages that
 * come out. Each test works in a temporary folder of its own, which the fixture makes and removes.
 * Failures travel as an exception_ptr from failureOfSave to messageOf, which turns them into text,
 * and expectRefused adds a comparison of the folder before and after. Some tests change state of
 * the whole process, such as the umask, the current folder, a signal handler or a resource limit,
 * and must put it back for the tests that follow.
 */
#include "report/file_error.h"
#include "report/report_lines.h"
#include "report/save.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// the same here.
std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed by the end of the statement and the
// next line of a test can rely on it.
void write(const fs::path& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

// The mask drops the file type bits and keeps the permissions with the set-id and sticky bits.
// Symbolic links are followed.
mode_t modeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
}

// Catches whatever the save throws without looking at it, so that a caller can read the error
// later; null means that the save succeeded.
std::exception_ptr failureOfSave(const fs::path& path, const Lines& lines) {
    try {
        report::save(path, lines);
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// Success gives "saved" and a foreign exception gets a prefix, so neither can pass for an expected
// file error message.
std::string messageOf(const std::exception_ptr& failure) {
    if (!failure) {
        return "saved";
    }
    try {
        std::rethrow_exception(failure);
    } catch (const report::FileError& error) {
        return error.what();
    } catch (const std::exception& error) {
        return std::string("not a file error: ") + error.what();
    }
}

std::string messageOfSave(const fs::path& path, const Lines& lines) {
    return messageOf(failureOfSave(path, lines));
}

class SaveTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in this string with the name it chose, which is why the
        // pattern has to be a writable copy.
        std::string pattern = (fs::temp_directory_path() / "report-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
            // A folder left without write permission by a test would keep its entries from being
            // removed. Links are passed over because changing permissions through one would alter
            // its target.
            if (entry.is_directory() && !entry.is_symlink()) {
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
            }
        }
        fs::remove_all(dir_);
    }

    // Every file under the test folder with its contents.
    std::map<fs::path, std::string> snapshot() const {
        std::map<fs::path, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
            // Only regular files are read: folders and the like count by name alone, and opening a
            // pipe could block.
            files[entry.path()] = entry.is_regular_file() ? contentsOf(entry.path()) : "";
        }
        return files;
    }

    // The save fails with the message and leaves every file as it was, no temporary behind.
    void expectRefused(const fs::path& path, const std::string& message) {
        const auto before = snapshot();
        EXPECT_EQ(messageOfSave(path, report), message);
        // Names and contents are compared, not permissions; a temporary file left behind would
        // show as an extra key.
        EXPECT_EQ(snapshot(), before);
    }

    fs::path dir_;
    // The member shares its name with the namespace, but report::save still works in the tests,
    // since the lookup of a name before :: ignores variables.
    const Lines report = report::reportLines(3, 2, {"2 + 3 = 5 (OK)", "<pauza>"});
    // The report above in Windows-1250, 175 bytes long. The literal breaks off after \xEA so that
    // the d of the next word is not taken as a hex digit.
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

TEST_F(SaveTest, WritesWindows1250LinesEndedByCrLf) {
    // € has a code of its own, 0x80, while the three characters after it have none and give one ?
    // each, however many bytes they take in UTF-8. In the malformed text every stray byte counts:
    // \xFF gives one ?, the cut-off \xE2\x82 two and the encoded surrogate \xED\xA0\x80 three.
    const struct {
        const char* name;
        Lines lines;
        std::string bytes;
    } cases[] = {
        {"small report with a pause line", report, reportBytes},
        {"empty history", report::reportLines(0, 0, {}),
         "Liczba pyta\xF1: 0\r\nLiczba prawid\xB3owych odpowiedzi: 0\r\nLiczba b\xB3\xEA"
         "dnych odpowiedzi: 0\r\nWynik: 0.0%\r\n" +
             std::string(51, '-') + "\r\n"},
        {"Polish letters", {"ń ł ę Ł Ą"}, "\xF1 \xB3 \xEA \xA3 \xA5\r\n"},
        {"outside the code page, one ? a character", {"€☺ﬁ😀x"}, "\x80???x\r\n"},
        {"malformed UTF-8, one ? a byte",
         {"a\xFF"
          "b\xE2\x82"
          "c\xED\xA0\x80"},
         "a?b??c???\r\n"},
    };
    for (const auto& c : cases) {
        const fs::path path = dir_ / "report.txt";
        report::save(path, c.lines);
        EXPECT_EQ(contentsOf(path), c.bytes) << c.name;
    }
}

TEST_F(SaveTest, ReplacesAFileKeepingItsPermissions) {
    const fs::path path = dir_ / "report.txt";
    write(path, "old");
    chmod(path.c_str(), 0640);
    report::save(path, report);
    EXPECT_EQ(contentsOf(path), reportBytes);
    EXPECT_EQ(modeOf(path), 0640u);
    // The report must be the only entry in the folder.
    EXPECT_EQ(snapshot().size(), 1u) << "a temporary file was left behind";
}

TEST_F(SaveTest, NewFileGetsTheUmasksPermissions) {
    const mode_t previous = umask(027);
    report::save(dir_ / "report.txt", report);
    umask(previous);
    EXPECT_EQ(modeOf(dir_ / "report.txt"), 0640u);
}

TEST_F(SaveTest, FollowsSymbolicLinksAndKeepsThem) {
    fs::create_directory(dir_ / "sub");
    write(dir_ / "sub" / "real.txt", "old");
    fs::create_symlink("sub/real.txt", dir_ / "link.txt");
    // The target does not exist yet; the save has to create it beside the link, not put a file in
    // the link's place.
    fs::create_symlink("new.txt", dir_ / "sub" / "dangling.txt");

    report::save(dir_ / "link.txt", report);
    report::save(dir_ / "sub" / "dangling.txt", report);

    EXPECT_EQ(fs::read_symlink(dir_ / "link.txt"), "sub/real.txt");
    EXPECT_EQ(contentsOf(dir_ / "sub" / "real.txt"), reportBytes);
    EXPECT_EQ(fs::read_symlink(dir_ / "sub" / "dangling.txt"), "new.txt");
    EXPECT_EQ(contentsOf(dir_ / "sub" / "new.txt"), reportBytes);
}

TEST_F(SaveTest, WritesAPipeDirectly) {
    const fs::path pipe = dir_ / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // An open reader lets the writer in at once; the pipe's buffer holds the whole report.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    report::save(pipe, report);
    std::string received(4096, '\0');
    const ssize_t size = read(reader, received.data(), received.size());
    close(reader);
    received.resize(size > 0 ? static_cast<size_t>(size) : 0);
    EXPECT_EQ(received, reportBytes);
    // A save that went through a temporary file and a rename would leave a regular file here.
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(SaveTest, ReportsAMissingFolderOrAFileInItsPlaceAsInvalidFilename) {
    write(dir_ / "file.txt", "old");
    expectRefused(dir_ / "missing" / "report.txt", "Invalid filename");
    expectRefused(dir_ / "file.txt" / "report.txt", "Invalid filename");
}

TEST_F(SaveTest, ReportsAnEmptyNameAsFileNotFound) {
    const fs::path previous = fs::current_path();
    fs::current_path(dir_);
    expectRefused("", "File not found");
    fs::current_path(previous);
}

TEST_F(SaveTest, RefusesAReadOnlyFileOrAFolderAsTheName) {
    write(dir_ / "report.txt", "old");
    chmod((dir_ / "report.txt").c_str(), 0444);
    fs::create_directory(dir_ / "folder");
    expectRefused(dir_ / "report.txt", "File access denied");
    expectRefused(dir_ / "folder", "File access denied");
}

TEST_F(SaveTest, RefusesAProtectedFolder) {
    // Root is not held back by permission bits, so the save would succeed.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root may write into any folder";
    }
    fs::create_directory(dir_ / "folder");
    write(dir_ / "folder" / "report.txt", "old");
    // The folder can be listed and entered, but no file can be created in it. The old report
    // itself stays writable, so writing straight into it would not be refused.
    chmod((dir_ / "folder").c_str(), 0555);
    expectRefused(dir_ / "folder" / "report.txt", "File access denied");
}

TEST_F(SaveTest, ReportsAFullDiskWithItsErrorNumber) {
    EXPECT_EQ(messageOfSave("/dev/full", report), "I/O error 28");
    // The device must still be there, not replaced by a regular file.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// Lowers a resource limit of the process for the life of the object.
class LoweredLimit {
  public:
    LoweredLimit(int resource, rlim_t soft) : resource_(resource) {
        getrlimit(resource_, &previous_);
        rlimit lowered = previous_;
        // Only the soft limit is lowered. The hard one stays, which lets the destructor raise the
        // soft limit again without privileges.
        lowered.rlim_cur = soft;
        EXPECT_EQ(setrlimit(resource_, &lowered), 0);
    }
    ~LoweredLimit() { setrlimit(resource_, &previous_); }

  private:
    int resource_;
    rlimit previous_{};
};

// The file size limit stops the temporary file half way.
TEST_F(SaveTest, KeepsTheOldFileWhenAWriteFails) {
    write(dir_ / "report.txt", "old");
    // Going over the file size limit sends SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write fails with EFBIG, 27 on Linux.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    {
        // The report has 175 bytes, so the limit of 100 is met inside the line of dashes. The
        // block lifts the limit before the signal's handler comes back.
        const LoweredLimit fileSize(RLIMIT_FSIZE, 100);
        expectRefused(dir_ / "report.txt", "I/O error 27");
    }
    std::signal(SIGXFSZ, previousHandler);
}

class NoDescriptorLeft {
  public:
    NoDescriptorLeft() {
        // dup takes the lowest free descriptor and returns -1 once the limit is reached, which
        // ends the loop.
        for (int fd = dup(0); fd >= 0; fd = dup(0)) {
            taken_.push_back(fd);
        }
    }
    ~NoDescriptorLeft() {
        for (int fd : taken_) {
            close(fd);
        }
    }

  private:
    // Members are built in this order, so the limit already holds when the constructor's loop
    // starts.
    LoweredLimit limit_{RLIMIT_NOFILE, 64};
    std::vector<int> taken_;
};

TEST_F(SaveTest, ReportsTooManyOpenFiles) {
    write(dir_ / "report.txt", "old");
    std::exception_ptr failure;
    {
        // The sanitizers' own checks need descriptors, so the error is read once they are back.
        const NoDescriptorLeft full;
        failure = failureOfSave(dir_ / "report.txt", report);
    }
    EXPECT_EQ(messageOf(failure), "Too many open files");
    // The failed save must not have emptied or replaced the old file.
    EXPECT_EQ(contentsOf(dir_ / "report.txt"), "old");
}

TEST_F(SaveTest, SavesAHundredThousandLinesQuickly) {
    // The two Polish letters make every history line pass through the conversion to the code page,
    // not just plain ASCII.
    const Lines history(100'000, "12 + 34 = 46 (OK) ąę");
    const Lines lines = report::reportLines(100'000, 100'000, history);
    const auto start = std::chrono::steady_clock::now();
    report::save(dir_ / "report.txt", lines);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(elapsed, std::chrono::milliseconds(100));
    EXPECT_EQ(fs::file_size(dir_ / "report.txt"), contentsOf(dir_ / "report.txt").size());
}

} // namespace
