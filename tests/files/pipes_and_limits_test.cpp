// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/rewrite_in_place.h"
#include "files/save_file.h"
#include "tests/files/save_fixture.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <thread>

namespace {

using namespace save_test;

// The test must take the program's path: nothing in it ignores or holds these signals.
void expectDefaultDisposition(int signal) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_DFL) << strsignal(signal);
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    EXPECT_EQ(sigismember(&mask, signal), 0) << strsignal(signal);
}

// Nothing raised by the save is left to end the program later.
void expectNothingPending() {
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
    EXPECT_EQ(sigismember(&pending, SIGXFSZ), 0);
}

class SaveFaultTest : public SaveTest {
  protected:
    void SetUp() override {
        SaveTest::SetUp();
        pipe_ = dir_ / "pipe";
        ASSERT_EQ(mkfifo(pipe_.c_str(), 0600), 0);
    }
    fs::path pipe_;
    // More than a pipe holds.
    const Lines large = report::reportLines(1, 1, Lines(100'000, "12 + 34 = 46 (OK)"));
};

TEST_F(SaveFaultTest, APipeWhoseReaderLeavesFailsWithItsErrorAndTheProgramGoesOn) {
    expectDefaultDisposition(SIGPIPE);
    const int reader = open(pipe_.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::thread leaving([reader] {
        pollfd data{reader, POLLIN, 0};
        poll(&data, 1, 10'000);
        char some[100];
        EXPECT_GT(read(reader, some, sizeof some), 0);
        close(reader);
    });
    EXPECT_EQ(messageOfSave(pipe_, large), "I/O error 32");
    leaving.join();
    expectNothingPending();
    expectDefaultDisposition(SIGPIPE);
}

TEST_F(SaveFaultTest, APipeWithoutAReaderFailsAtOnce) {
    EXPECT_EQ(messageOfSave(pipe_, report), "I/O error 6");
    EXPECT_TRUE(fs::is_fifo(pipe_));
}

TEST_F(SaveFaultTest, APipeThatTakesNothingFailsInsteadOfWaitingForEver) {
    const int reader = open(pipe_.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(messageOfSave(pipe_, large), "I/O error 11");
    close(reader);
}

// Above the limit the system raises SIGXFSZ, which ends a program that does not hold it.
TEST_F(SaveTest, TheFileSizeLimitFailsWithItsErrorAndLeavesEveryFileAsItWas) {
    expectDefaultDisposition(SIGXFSZ);
    write(dir_ / "old.txt", "old");
    // A second link makes the file be rewritten in place, which has to restore it.
    write(dir_ / "linked.txt", std::string(500, 'x'));
    fs::create_hard_link(dir_ / "linked.txt", dir_ / "link.txt");
    for (const char* name : {"new.txt", "old.txt", "linked.txt"}) {
        const LoweredLimit fileSize(RLIMIT_FSIZE, 100);
        expectRefused(dir_ / name, "I/O error 27");
    }
    expectNothingPending();
    expectDefaultDisposition(SIGXFSZ);
}

// Rewriting in place holds the earlier bytes it covers to write them back: a report over a file
// too large to hold is still saved, and only where both are that large is the rewrite refused.
// Sparse, the old file costs the test no disk; the refused report is never written.
TEST_F(SaveTest, TheSizeLimitOfARewriteRefusesOnlyWhereItIsTheCause) {
    const fs::path path = dir_ / "large.txt";
    const fs::path link = dir_ / "link.txt";
    write(path, "old");
    fs::resize_file(path, files::largestRewrittenFile + 1);
    fs::create_hard_link(path, link);

    const std::string huge(files::largestRewrittenFile + 1, 'x');
    EXPECT_EQ(messageOf(failureOf([&] { files::saveFile(path, [&] { return huge; }); })),
              "I/O error 27");
    EXPECT_EQ(fs::file_size(path), files::largestRewrittenFile + 1);
    EXPECT_EQ(contentsOf(path).substr(0, 4), std::string("old\0", 4));

    EXPECT_EQ(messageOfSave(path, report), "saved");
    ASSERT_EQ(fs::file_size(path), reportBytes.size());
    EXPECT_EQ(contentsOf(path), reportBytes);
    EXPECT_EQ(contentsOf(link), reportBytes);
}

// Saves take turns through a lock on the file: one released soon is waited for; one another
// program keeps fails the save after a while, instead of holding it for ever, and the file is
// left as it was.
TEST_F(SaveTest, ALockOnTheFileIsWaitedForOnlyAWhile) {
    const fs::path path = dir_ / "report.txt";
    const struct {
        const char* name;
        std::chrono::milliseconds heldFor;
        const char* message;
    } cases[] = {
        {"released soon", std::chrono::milliseconds(300), "saved"},
        {"kept", std::chrono::milliseconds(6000), "I/O error 11"},
    };
    for (const auto& c : cases) {
        write(path, "old");
        const int holder = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(flock(holder, LOCK_EX), 0);
        std::thread release([&] {
            std::this_thread::sleep_for(c.heldFor);
            close(holder);
        });
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(messageOfSave(path, report), c.message) << c.name;
        const auto waited = std::chrono::steady_clock::now() - start;
        release.join();
        EXPECT_GE(waited, std::min(c.heldFor, std::chrono::milliseconds(4000))) << c.name;
        EXPECT_EQ(contentsOf(path), c.message == std::string("saved") ? reportBytes : "old")
            << c.name;
    }
}

} // namespace
