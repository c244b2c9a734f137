// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/files/save_fixture.h"

#include <fcntl.h>

namespace {

using namespace save_test;

TEST_F(SaveTest, WritesWindows1250LinesEndedByCrLf) {
    const struct {
        const char* name;
        Lines lines;
        // The literals are split after \xEA because the d that follows is a hex digit and would be
        // read as part of the escape.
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
        // The path is the same in every round, so from the second case on the save also replaces
        // the previous case's file, and leftover bytes would show in the comparison.
        const fs::path path = dir_ / "report.txt";
        report::save(path, c.lines);
        EXPECT_EQ(contentsOf(path), c.bytes) << c.name;
    }
}

TEST_F(SaveTest, ReplacesAFileKeepingItsPermissions) {
    const fs::path path = dir_ / "report.txt";
    write(path, "old");
    // The mode is set after the file exists, since the umask would otherwise have a say in it.
    chmod(path.c_str(), 0640);
    report::save(path, report);
    EXPECT_EQ(contentsOf(path), reportBytes);
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_EQ(snapshot().size(), 1u) << "a temporary file was left behind";
}

TEST_F(SaveTest, NewFileGetsTheUmasksPermissions) {
    // A file asked for with 0666 under umask 027 ends up as 0666 & ~027 = 0640. The umask belongs
    // to the whole process, so it is put back before the check.
    const mode_t previous = umask(027);
    report::save(dir_ / "report.txt", report);
    umask(previous);
    EXPECT_EQ(modeOf(dir_ / "report.txt"), 0640u);
}

TEST_F(SaveTest, FollowsSymbolicLinksAndKeepsThem) {
    fs::create_directory(dir_ / "sub");
    write(dir_ / "sub" / "real.txt", "old");
    fs::create_symlink("sub/real.txt", dir_ / "link.txt");
    fs::create_symlink("new.txt", dir_ / "sub" / "dangling.txt");

    report::save(dir_ / "link.txt", report);
    report::save(dir_ / "sub" / "dangling.txt", report);

    // Had the save renamed a new file over the link, read_symlink would throw here.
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
    // The save has returned by now, so one read takes what it left in the pipe. An error or an
    // empty pipe gives an empty string, which fails the comparison.
    const ssize_t size = read(reader, received.data(), received.size());
    close(reader);
    received.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    EXPECT_EQ(received, reportBytes);
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(SaveTest, ReportsAMissingFolderOrAFileInItsPlaceAsInvalidFilename) {
    write(dir_ / "file.txt", "old");
    expectRefused(dir_ / "missing" / "report.txt", "Invalid filename");
    // A file used as a folder is a different system error from a missing folder, yet both must
    // give the same message.
    expectRefused(dir_ / "file.txt" / "report.txt", "Invalid filename");
}

TEST_F(SaveTest, ReportsAnEmptyNameAsFileNotFound) {
    const fs::path previous = fs::current_path();
    // Anything written under a name relative to the current folder would land in the test's own
    // folder.
    fs::current_path(dir_);
    expectRefused("", "File not found");
    fs::current_path(previous);
}

TEST_F(SaveTest, RefusesAReadOnlyFileOrAFolderAsTheName) {
    write(dir_ / "report.txt", "old");
    // The folder stays writable, and a rename over a file asks only for the folder's permission,
    // so a save that merely renamed would succeed here.
    chmod((dir_ / "report.txt").c_str(), 0444);
    fs::create_directory(dir_ / "folder");
    expectRefused(dir_ / "report.txt", "File access denied");
    expectRefused(dir_ / "folder", "File access denied");
}

TEST_F(SaveTest, ReportsAFullDiskWithItsErrorNumber) {
    // Writes to /dev/full fail with ENOSPC, which is 28 on Linux.
    EXPECT_EQ(messageOfSave("/dev/full", report), "I/O error 28");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// Uses up the process's descriptors while it lives, so that the next open fails. The limit is
// lowered first, which keeps the loop to fewer than 64 calls that succeed.
class NoDescriptorLeft {
  public:
    NoDescriptorLeft() {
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
    // Declared before taken_ and so in force before the constructor's body runs; it is lifted only
    // after the destructor's body has closed the descriptors.
    LoweredLimit limit_{RLIMIT_NOFILE, 64};
    std::vector<int> taken_;
};

TEST_F(SaveTest, ReportsTooManyOpenFiles) {
    write(dir_ / "report.txt", "old");
    // An exception_ptr keeps the exception alive beyond the block in which it was caught.
    std::exception_ptr failure;
    {
        // The sanitizers' own checks need descriptors, so the error is read once they are back.
        const NoDescriptorLeft full;
        failure = failureOfSave(dir_ / "report.txt", report);
    }
    EXPECT_EQ(messageOf(failure), "Too many open files");
    EXPECT_EQ(contentsOf(dir_ / "report.txt"), "old");
}

} // namespace
