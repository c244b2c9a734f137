// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/cp1250_text.h"
#include "tests/files/save_fixture.h"

#include <climits>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <linux/fs.h>
#include <set>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

namespace {

using namespace save_test;

// What must survive when a file is rewritten in place. The inode and link count tell rewriting
// from replacing, since a new file moved over the name brings another inode.
struct Identity {
    ino_t inode;
    nlink_t links;
    uid_t owner;
    gid_t group;
    mode_t mode;
    bool operator==(const Identity&) const = default;
};

Identity identityOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return {status.st_ino, status.st_nlink, status.st_uid, status.st_gid, status.st_mode & 07777};
}

// Lets a failed comparison print readable values. The stream keeps its number base, so it is set
// back to decimal after the mode.
std::ostream& operator<<(std::ostream& out, const Identity& identity) {
    return out << "inode " << identity.inode << ", " << identity.links << " links, owner "
               << identity.owner << ":" << identity.group << ", mode " << std::oct << identity.mode
               << std::dec;
}

// Neither root nor the user that messageOfSaveAsUser() switches to, so files given to this id
// belong to somebody else in either case.
constexpr uid_t otherUser = 23456;
constexpr gid_t otherGroup = 23456;

// Saves as an unprivileged user: "nobody" in a child process when the test runs as root, the
// test's own user otherwise.
std::string messageOfSaveAsUser(const fs::path& path, const Lines& lines) {
    if (geteuid() != 0) {
        return messageOfSave(path, lines);
    }
    int channel[2];
    EXPECT_EQ(pipe(channel), 0);
    // The child gives up root for good and the test process keeps it; the message comes back
    // through the pipe.
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const uid_t nobody = 65534;
        // The user id goes last: once it is no longer root, the process may not change its groups.
        // Real, effective and saved ids are all set, so nothing of root remains to return to.
        if (setgroups(0, nullptr) != 0 || setresgid(nobody, nobody, nobody) != 0 ||
            setresuid(nobody, nobody, nobody) != 0) {
            // _exit() leaves without running the exit handlers or flushing the buffers copied from
            // the test process. Codes 2 and 3 tell a failed change of identity from a message not
            // fully sent; either fails the check on the child's status.
            _exit(2);
        }
        const std::string message = messageOfSave(path, lines);
        const bool sent = ::write(channel[1], message.data(), message.size()) ==
                          static_cast<ssize_t>(message.size());
        _exit(sent ? 0 : 3);
    }
    // The parent must close its copy of the writing end, or the read loop would never see the end
    // of the data.
    close(channel[1]);
    std::string message;
    char buffer[256];
    for (ssize_t count; (count = read(channel[0], buffer, sizeof buffer)) > 0;) {
        message.append(buffer, static_cast<std::size_t>(count));
    }
    close(channel[0]);
    int status = 0;
    // Waits only after reading to the end, so a child with much to write cannot be stuck on a full
    // pipe.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return message;
}

// Full paths of the direct entries, so a temporary left behind by a save shows up as an extra
// name.
std::set<fs::path> namesIn(const fs::path& folder) {
    return {fs::directory_iterator(folder), fs::directory_iterator()};
}

// Must name the same user that messageOfSaveAsUser() saves as.
uid_t theUser() {
    return geteuid() == 0 ? 65534 : geteuid();
}

// The unchanged inode and count of two links show that the file was not replaced; otherwise the
// other name would still show "old".
TEST_F(SaveTest, AHardLinkedFileIsRewrittenSoEveryNameShowsTheNewReport) {
    write(dir_ / "report.txt", "old");
    fs::create_hard_link(dir_ / "report.txt", dir_ / "other name.txt");
    const Identity before = identityOf(dir_ / "report.txt");
    report::save(dir_ / "report.txt", report);
    EXPECT_EQ(identityOf(dir_ / "report.txt"), before);
    EXPECT_EQ(contentsOf(dir_ / "other name.txt"), reportBytes);
    EXPECT_EQ(snapshot().size(), 2u);
}

TEST_F(SaveTest, AReplacedFileKeepsItsOwnerAndGroup) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    const fs::path path = dir_ / "report.txt";
    write(path, "old");
    if (chown(path.c_str(), otherUser, otherGroup) != 0) {
        GTEST_SKIP() << "this system cannot give a file to user " << otherUser;
    }
    // Set with chmod() because the umask would cut a mode given at creation.
    ASSERT_EQ(chmod(path.c_str(), 0664), 0);
    report::save(path, report);
    EXPECT_EQ(contentsOf(path), reportBytes);
    // The inode is not compared: a replaced file may have a new one, but its owner, group and mode
    // must be the old ones.
    const Identity after = identityOf(path);
    EXPECT_EQ(after.owner, otherUser);
    EXPECT_EQ(after.group, otherGroup);
    EXPECT_EQ(after.mode, 0664u);
    EXPECT_EQ(snapshot().size(), 1u);
}

// What the user may write is saved even where no new file can take its place, by rewriting it.
TEST_F(SaveTest, AFileTheUserMayWriteIsRewrittenWhereItCannotBeReplaced) {
    const bool root = geteuid() == 0;
    // Each case blocks replacing in its own way. Mode 0555 allows no new name in the folder; the
    // sticky bit lets only the owner of the file or folder rename over it; in the last case a new
    // file is possible, but the user could not give it the old group.
    const struct {
        const char* name;
        bool needsRoot;
        mode_t folderMode;
        uid_t fileOwner;
        gid_t fileGroup;
        mode_t fileMode;
        const char* newFile; // what saving a new file beside it gives
    } cases[] = {
        {"the user's file in a folder the user cannot write", false, 0555, theUser(), 0, 0644,
         "File access denied"},
        {"another user's world-writable file in a sticky folder", true, 01777, otherUser,
         otherGroup, 0666, "saved"},
        {"the user's file in a group the user is not in", true, 0777, theUser(), otherGroup, 0664,
         "saved"},
    };
    // mkdtemp() makes the folder for its owner alone; the unprivileged child has to pass through
    // it.
    ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
    int number = 0;
    for (const auto& c : cases) {
        if (c.needsRoot && !root) {
            std::cout << "skipped, needs root: " << c.name << "\n";
            continue;
        }
        const fs::path folder = dir_ / std::to_string(++number);
        const fs::path path = folder / "report.txt";
        fs::create_directory(folder);
        write(path, "old");
        // Without root the file is given to its own user and group, which is permitted, so the
        // first case runs for everybody.
        if (chown(path.c_str(), c.fileOwner, root ? c.fileGroup : getegid()) != 0) {
            std::cout << "skipped, this system cannot give the file away: " << c.name << "\n";
            continue;
        }
        ASSERT_EQ(chmod(path.c_str(), c.fileMode), 0);
        // Comes after the file is written, since mode 0555 would stop an ordinary user from
        // creating it.
        ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
        const Identity before = identityOf(path);

        EXPECT_EQ(messageOfSaveAsUser(path, report), "saved") << c.name;
        EXPECT_EQ(contentsOf(path), reportBytes) << c.name;
        EXPECT_EQ(identityOf(path), before) << c.name;
        // Saving a new name in the same folder confirms the premise of the case: denied where the
        // folder is closed, accepted in the other two.
        EXPECT_EQ(messageOfSaveAsUser(folder / "new.txt", report), c.newFile) << c.name;
        std::set<fs::path> expected{path};
        // The names must match exactly, so neither save may leave a temporary. Comparing with a
        // std::string compares the characters, not the pointers.
        if (c.newFile == std::string("saved")) {
            expected.insert(folder / "new.txt");
        }
        EXPECT_EQ(namesIn(folder), expected) << c.name;
    }
}

// A small file system of its own, mounted for the life of the object.
class SmallDisk {
  public:
    SmallDisk(const fs::path& where, const char* size) : where_(where) {
        fs::create_directory(where_);
        // Mounting fails without the right to do it; the object then stays usable and mounted()
        // says false, for the test to skip.
        mounted_ = mount("tmpfs", where_.c_str(), "tmpfs", 0,
                         (std::string("size=") + size + ",mode=0755").c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) {
            // Detaches even if something still uses the disk. The object lives inside the test
            // body, so this happens before TearDown() deletes the folder.
            umount2(where_.c_str(), MNT_DETACH);
        }
    }
    bool mounted() const { return mounted_; }

  private:
    fs::path where_;
    bool mounted_ = false;
};

// A line takes 17 characters and 2 for its line end, so 29 * 1024 bytes make 29696 / 19 = 1562
// lines. The heading lines come on top, so the report is slightly larger than asked.
Lines historyOfBytes(std::size_t size) {
    const std::string line = "12 + 34 = 46 (OK)";
    return report::reportLines(1, 1, Lines(size / (line.size() + 2), line));
}

TEST_F(SaveTest, OnAFullDiskAReportSmallerThanTheOldOneIsStillSaved) {
    const fs::path disk = dir_ / "disk";
    const SmallDisk small(disk, "64k");
    if (!small.mounted()) {
        GTEST_SKIP() << "mounting a small file system needs root and the right to mount";
    }
    const std::string old(40 * 1024, 'o');
    // The disk holds 64 KB. 29 KB fits only once the old 40 KB are given up; 80 KB fits in no way,
    // and the old contents must then be back in place.
    const struct {
        const char* name;
        Lines lines;
        const char* message;
    } cases[] = {
        // 24 KB free: too little for a copy beside the old file, enough to rewrite it.
        {"29 KB over 40 KB", historyOfBytes(29 * 1024), "saved"},
        {"80 KB over 40 KB", historyOfBytes(80 * 1024), "I/O error 28"},
    };
    for (const auto& c : cases) {
        const fs::path path = disk / "report.txt";
        write(path, old);
        // Makes sure that the old file itself fitted, without which the case would prove nothing.
        ASSERT_EQ(contentsOf(path), old);
        const std::string bytes = report::cp1250Text(c.lines);
        EXPECT_EQ(messageOfSave(path, c.lines), c.message) << c.name;
        // Compared as a whole: a difference of 40 KB is no use printed.
        EXPECT_TRUE(contentsOf(path) == (c.message == std::string("saved") ? bytes : old))
            << c.name;
        // Nothing but the report may remain, not even after the failed save.
        EXPECT_EQ(std::distance(fs::directory_iterator(disk), fs::directory_iterator()), 1)
            << c.name;
    }
}

// A folder that takes new names but lets none go (chattr +a) would keep a copy for every save:
// the report is rewritten in place there, and nothing else appears.
// Marks a folder append-only for the life of the object, where the system lets it.
class AppendOnly {
  public:
    explicit AppendOnly(const fs::path& folder)
        : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        marked_ = fd_ >= 0 && ioctl(fd_, FS_IOC_GETFLAGS, &flags_) == 0 &&
                  (flags_ |= FS_APPEND_FL, ioctl(fd_, FS_IOC_SETFLAGS, &flags_) == 0);
    }
    ~AppendOnly() {
        if (marked_) {
            flags_ &= ~FS_APPEND_FL;
            ioctl(fd_, FS_IOC_SETFLAGS, &flags_);
        }
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    AppendOnly(const AppendOnly&) = delete;
    AppendOnly& operator=(const AppendOnly&) = delete;
    bool marked() const { return marked_; }

  private:
    int fd_;
    int flags_ = 0;
    bool marked_ = false;
};

TEST_F(SaveTest, AnAppendOnlyFolderIsRewrittenInPlaceAndKeepsNoCopy) {
    const fs::path folder = dir_ / "append-only";
    fs::create_directory(folder);
    const fs::path path = folder / "report.txt";
    write(path, "the old report");
    const AppendOnly appendOnly(folder);
    if (!appendOnly.marked()) {
        GTEST_SKIP() << "marking a folder append-only needs root and a file system that can";
    }
    struct stat old {};
    ASSERT_EQ(stat(path.c_str(), &old), 0);
    EXPECT_EQ(messageOfSave(path, report), "saved");
    EXPECT_EQ(messageOfSave(path, report), "saved");
    struct stat now {};
    ASSERT_EQ(stat(path.c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, old.st_ino);
    EXPECT_EQ(contentsOf(path), reportBytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// The report's own name just fits the system's limit; a hidden name beside it would not.
TEST_F(SaveTest, ATargetWhosePathJustFitsTheLimitIsSaved) {
    fs::path folder = dir_;
    const std::string part(200, 'd');
    // PATH_MAX counts the closing null, so the longest path has PATH_MAX - 1 characters. The 8
    // stands for a slash and a name of seven letters, the 1 for the slash before the next part.
    while (folder.string().size() + part.size() + 1 + 8 < PATH_MAX - 1) {
        folder /= part;
    }
    // Fills the rest exactly. With PATH_MAX 4096 and a dir_ of 23 characters, twenty parts make
    // 4043, the filler gets 43, and 4043 + 1 + 43 + 8 = 4095.
    folder /= std::string(PATH_MAX - 1 - 8 - 1 - folder.string().size(), 'e');
    fs::create_directories(folder);
    for (const char* name : {"old.txt", "new.txt"}) {
        const fs::path path = folder / name;
        ASSERT_EQ(path.string().size(), static_cast<std::size_t>(PATH_MAX - 1));
        // Only one of the names exists beforehand, so both overwriting and creating are tried at
        // the limit.
        if (name == std::string("old.txt")) {
            write(path, "old");
        }
        EXPECT_EQ(messageOfSave(path, report), "saved") << name;
        EXPECT_EQ(contentsOf(path), reportBytes) << name;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

} // namespace

namespace {

// Collects what the command prints; if it cannot be started the result is empty. Error output is
// included only where the command redirects it.
std::string outputOf(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        for (std::size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            output.append(buffer, count);
        }
        pclose(pipe);
    }
    return output;
}

// Makes the path one word for the shell, spaces included. The path must hold no single quote
// itself.
std::string quoted(const fs::path& path) {
    std::ostringstream out;
    out << '\'' << path.string() << '\'';
    return out.str();
}

// The ACL and the user attributes as the tools show them, without the file's name.
std::string attributesOf(const fs::path& path) {
    return outputOf("getfacl -cp " + quoted(path) + " 2>&1; getfattr -d --absolute-names " +
                    quoted(path) + " 2>&1 | tail -n +2");
}

TEST_F(SaveTest, AReplacedFileKeepsItsAclAndAttributesAndGainsNone) {
    const fs::path path = dir_ / "report.txt";
    write(path, "old");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    // The ACL lets one named user read and shuts the owning group out, so losing it would change
    // who can open the report.
    if (std::system(("setfacl -m u:nobody:r--,g::--- " + quoted(path) + " 2>/dev/null && " +
                     "setfattr -n user.class -v 3b " + quoted(path) + " 2>/dev/null")
                        .c_str()) != 0) {
        GTEST_SKIP() << "no setfacl/setfattr, or the file system keeps no ACL or attributes";
    }
    // A new file would take the folder's default ACL, which lets the group in.
    ASSERT_EQ(std::system(("setfacl -d -m g::rwx " + quoted(dir_)).c_str()), 0);
    write(dir_ / "plain.txt", "old");
    // The file was just created and took the folder's default ACL; removing that gives a file
    // without one, which must not gain any by being saved.
    ASSERT_EQ(std::system(("setfacl -b " + quoted(dir_ / "plain.txt")).c_str()), 0);
    for (const fs::path& file : {path, dir_ / "plain.txt"}) {
        const std::string before = attributesOf(file);
        report::save(file, report);
        EXPECT_EQ(contentsOf(file), reportBytes) << file;
        EXPECT_EQ(attributesOf(file), before) << file;
    }
    // attributesOf() also returns error messages, and two equal ones would pass the comparison
    // above; this makes sure that a real ACL was read.
    EXPECT_NE(attributesOf(path).find("group::---"), std::string::npos);
    EXPECT_EQ(snapshot().size(), 2u);
}

// Sets a system setting for the life of the object, where the test may.
class SystemSetting {
  public:
    SystemSetting(const char* file, const std::string& value) : file_(file) {
        previous_ = contentsOf(file_);
        std::ofstream(file_) << value;
        // The kernel shows the value with a line end. Reading it back is the test of success,
        // because a refused write only sets the stream's error state.
        set_ = contentsOf(file_) == value + "\n";
    }
    ~SystemSetting() {
        // Empty means that the setting could not be read, so there is nothing to put back.
        // Otherwise it has to be restored, as it applies to the whole system and not just this
        // process.
        if (!previous_.empty()) {
            std::ofstream(file_) << previous_;
        }
    }
    bool set() const { return set_; }

  private:
    fs::path file_;
    std::string previous_;
    bool set_ = false;
};

// A shared folder as /tmp is: sticky, writable by all, the user's and another user's files in
// it, and a file of the user's outside it.
class SharedFolderTest : public SaveTest {
  protected:
    void SetUp() override {
        SaveTest::SetUp();
        if (geteuid() != 0) {
            // Skipping in SetUp() also keeps the test body from running.
            GTEST_SKIP() << "only root can plant another user's links";
        }
        ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
        shared_ = dir_ / "shared";
        fs::create_directory(shared_);
        // create_directory() is subject to the umask, so the sticky bit and the write rights for
        // all are set separately.
        ASSERT_EQ(chmod(shared_.c_str(), 01777), 0);
        fs::create_directory(dir_ / "private");
        ASSERT_EQ(chmod((dir_ / "private").c_str(), 0755), 0);
    }

    // A file of the owner's, mode 0600, outside the shared folder.
    fs::path victim(uid_t owner) {
        const fs::path path = dir_ / "private" / ("of " + std::to_string(owner));
        // Called again for the same owner, this resets the contents that an earlier save may have
        // changed.
        write(path, "the owner's own");
        EXPECT_EQ(chown(path.c_str(), owner, owner), 0);
        EXPECT_EQ(chmod(path.c_str(), 0600), 0);
        return path;
    }

    fs::path plantLink(const std::string& name, const fs::path& target, uid_t owner) {
        const fs::path link = shared_ / name;
        fs::create_symlink(target, link);
        // lchown() changes the link itself, where chown() would give away its target.
        EXPECT_EQ(lchown(link.c_str(), owner, owner), 0);
        return link;
    }

    fs::path shared_;
};

TEST_F(SharedFolderTest, AnotherUsersLinkIsNotFollowedWhateverTheSystemSetting) {
    const dev_t noDisk = makedev(7, 250); // a loop device no one attached: nothing to write
    // Writable by all, so that the refusal has to come from the save and not from the device's
    // permissions.
    ASSERT_EQ(mknod((dir_ / "private" / "disk").c_str(), S_IFBLK | 0666, noDisk), 0);
    // With 1 the kernel itself refuses to follow such a link in a sticky folder, with 0 it would
    // follow. The save must answer alike for both, and for root as for a user.
    for (const char* setting : {"0", "1"}) {
        const SystemSetting protectedLinks("/proc/sys/fs/protected_symlinks", setting);
        if (!protectedLinks.set()) {
            std::cout << "fs.protected_symlinks left as it is, not " << setting << "\n";
        }
        for (const bool asRoot : {true, false}) {
            const uid_t saver = asRoot ? 0 : theUser();
            const auto save = [&](const fs::path& path) {
                return asRoot ? messageOfSave(path, report) : messageOfSaveAsUser(path, report);
            };
            // Belongs to whoever saves, so the file's own permissions would not stop a save that
            // followed the link.
            const fs::path own = victim(saver);
            const struct {
                const char* name;
                fs::path target;
            } links[] = {
                {"to the saver's own file", own},
                {"dangling", dir_ / "private" / "created"},
                {"to a disk", dir_ / "private" / "disk"},
            };
            for (const auto& link : links) {
                std::ostringstream what;
                what << link.name << ", setting " << setting
                     << (asRoot ? ", as root" : ", as a user");
                const fs::path planted = plantLink("report.txt", link.target, otherUser);
                // Taken with the link in place, so it covers the target's contents, the link and
                // any file that following the dangling one would create.
                const auto before = snapshot();
                EXPECT_EQ(save(planted), "File access denied") << what.str();
                EXPECT_EQ(snapshot(), before) << what.str();
                // Removes the link and not its target; the next one needs the same name, and
                // creating a link over an existing name fails.
                fs::remove(planted);
            }
        }
    }
}

// The test runs as root here, so links owned by user 0 are the saver's own. The target gets the
// report and the link stays a link.
TEST_F(SharedFolderTest, TheUsersOwnLinkIsFollowedButNeverToADisk) {
    const fs::path own = victim(0);
    const fs::path link = plantLink("report.txt", own, 0);
    EXPECT_EQ(messageOfSave(link, report), "saved");
    EXPECT_EQ(contentsOf(own), reportBytes);
    EXPECT_TRUE(fs::is_symlink(link));

    const fs::path disk = dir_ / "private" / "disk";
    ASSERT_EQ(mknod(disk.c_str(), S_IFBLK | 0600, makedev(7, 250)), 0);
    fs::remove(link);
    plantLink("report.txt", disk, 0);
    EXPECT_EQ(messageOfSave(link, report), "File access denied");
    // The device is refused when named directly as well, so it is the kind of file that decides
    // and not the way to it.
    EXPECT_EQ(messageOfSave(disk, report), "File access denied");
}

// A link to a folder anywhere on the way is judged as the last one is: another user's link in the
// shared folder, also reached through the saver's own link, is refused; outside a shared folder
// another user's link is followed as the system would.
TEST_F(SharedFolderTest, AnotherUsersLinkToAFolderIsNotFollowedAnywhereOnTheWay) {
    const fs::path outside = dir_ / "elsewhere";
    fs::create_symlink(dir_ / "private", outside);
    ASSERT_EQ(lchown(outside.c_str(), otherUser, otherGroup), 0);
    plantLink("folder", dir_ / "private", otherUser);
    for (const bool asRoot : {true, false}) {
        const uid_t saver = asRoot ? 0 : theUser();
        const fs::path own = victim(saver);
        const fs::path mine = plantLink("mine", shared_ / "folder", saver);
        const struct {
            const char* name;
            fs::path path;
            const char* expected;
        } cases[] = {
            {"another user's link to a folder", shared_ / "folder" / own.filename(),
             "File access denied"},
            {"the saver's own link to it", mine / own.filename(), "File access denied"},
            {"another user's link outside a shared folder", outside / own.filename(), "saved"},
        };
        for (const auto& c : cases) {
            const std::string what = std::string(c.name) + (asRoot ? ", as root" : ", as a user");
            write(own, "the owner's own");
            const auto before = snapshot();
            EXPECT_EQ(asRoot ? messageOfSave(c.path, report) : messageOfSaveAsUser(c.path, report),
                      c.expected)
                << what;
            if (c.expected == std::string("saved")) {
                EXPECT_EQ(contentsOf(own), reportBytes) << what;
            } else {
                EXPECT_EQ(snapshot(), before) << what;
            }
        }
        fs::remove(mine);
    }
}

// Root may write what another user put in a shared folder; the kernel's protection of regular
// files and pipes there is kept whatever the system's setting. The pipe has a reader, so that
// only the refusal keeps the report from it.
TEST_F(SharedFolderTest, RootDoesNotHandTheReportToWhoeverPutAFileOrAPipeThere) {
    const fs::path path = shared_ / "report.txt";
    write(path, "planted");
    ASSERT_EQ(chown(path.c_str(), otherUser, otherGroup), 0);
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    const Identity before = identityOf(path);
    EXPECT_EQ(messageOfSave(path, report), "File access denied");
    EXPECT_EQ(contentsOf(path), "planted");
    EXPECT_EQ(identityOf(path), before);

    const fs::path pipe = shared_ / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    ASSERT_EQ(chown(pipe.c_str(), otherUser, otherGroup), 0);
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(messageOfSave(pipe, report), "File access denied");
    char byte = 0;
    EXPECT_EQ(read(reader, &byte, 1), 0); // no writer ever came
    close(reader);
}

} // namespace
