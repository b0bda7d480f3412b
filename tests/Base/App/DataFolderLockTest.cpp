#include "Base/App/DataFolderLock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

using Result = DataFolderLock::Result;

bool isLink(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// A process that holds the lock on the folder until it is killed.
class Holder {
public:
    explicit Holder(const std::string& folder) {
        int ready[2];
        if (pipe(ready) != 0) {
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            close(ready[0]);
            DataFolderLock lock;
            const char answer = lock.acquire(folder) == Result::Taken ? 'y' : 'n';
            if (write(ready[1], &answer, 1) != 1) {
                _exit(2);
            }
            for (;;) {
                pause();
            }
        }
        close(ready[1]);
        char answer = 0;
        m_taken = m_pid > 0 && read(ready[0], &answer, 1) == 1 && answer == 'y';
        close(ready[0]);
    }
    ~Holder() { kill(SIGKILL); }
    bool taken() const { return m_taken; }
    // Ends the process with the signal and waits for it.
    void kill(int signal) {
        if (m_pid > 0) {
            ::kill(m_pid, signal);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

private:
    pid_t m_pid = -1;
    bool m_taken = false;
};

}  // namespace

TEST(DataFolderLockTest, OneHolderAtATimeAndTheFileStaysAsItWas) {
    TempDir dir;
    DataFolderLock first;
    ASSERT_EQ(Result::Taken, first.acquire(dir.path()));
    EXPECT_TRUE(first.held());
    EXPECT_EQ(dir.file("krel.lock"), first.path());
    // A second lock on the same folder, even in the same process.
    DataFolderLock second;
    EXPECT_EQ(Result::HeldByAnother, second.acquire(dir.path()));
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.reason().empty());
    first.release();
    EXPECT_EQ(Result::Taken, second.acquire(dir.path()));
    // Another folder is another lock.
    TempDir other;
    EXPECT_EQ(Result::Taken, first.acquire(other.path()));
    // Nothing is ever written into the file, nor is it removed.
    second.release();
    EXPECT_EQ("", readFile(dir.file("krel.lock")));
}

TEST(DataFolderLockTest, AProcessKilledOrCrashedLeavesNothingThatStopsTheNextStart) {
    for (int signal : {SIGKILL, SIGABRT, SIGTERM}) {
        TempDir dir;
        Holder holder(dir.path());
        ASSERT_TRUE(holder.taken()) << signal;
        DataFolderLock lock;
        EXPECT_EQ(Result::HeldByAnother, lock.acquire(dir.path())) << signal;
        holder.kill(signal);
        EXPECT_EQ(Result::Taken, lock.acquire(dir.path())) << signal;
    }
}

TEST(DataFolderLockTest, ALinkInTheFilesPlaceIsReplacedAndWhatItNamesStays) {
    TempDir dir;
    TempDir elsewhere;
    writeFile(elsewhere.file("theirs"), "theirs");
    ASSERT_EQ(0, symlink(elsewhere.file("theirs").c_str(), dir.file("krel.lock").c_str()));
    // A dangling link would have the file made where it points.
    ASSERT_EQ(0, symlink(elsewhere.file("made-here").c_str(), dir.file("dangling").c_str()));
    {
        DataFolderLock lock;
        EXPECT_EQ(Result::Taken, lock.acquire(dir.path()));
        EXPECT_FALSE(isLink(dir.file("krel.lock")));
        // The file the link named is not the lock: another copy locking it
        // would not be stopped.
        DataFolderLock second;
        EXPECT_EQ(Result::HeldByAnother, second.acquire(dir.path()));
    }
    EXPECT_EQ("theirs", readFile(elsewhere.file("theirs")));

    TempDir other;
    ASSERT_EQ(0, symlink(elsewhere.file("made-here").c_str(), other.file("krel.lock").c_str()));
    DataFolderLock lock;
    EXPECT_EQ(Result::Taken, lock.acquire(other.path()));
    EXPECT_NE(0, access(elsewhere.file("made-here").c_str(), F_OK));
}

TEST(DataFolderLockTest, WithoutAFolderOrARegularFileThereIsNoLock) {
    TempDir dir;
    writeFile(dir.file("a-file"), "x");
    struct Case {
        const char* what;
        std::string folder;
        const char* reason;
    };
    ASSERT_EQ(0, mkdir(dir.file("folder-in-place").c_str(), 0755));
    ASSERT_EQ(0, mkdir(dir.file("folder-in-place/krel.lock").c_str(), 0755));
    ASSERT_EQ(0, mkdir(dir.file("pipe-in-place").c_str(), 0755));
    ASSERT_EQ(0, mkfifo(dir.file("pipe-in-place/krel.lock").c_str(), 0644));
    const Case cases[] = {
        {"a file in the folder's place", dir.file("a-file"), "Not a directory"},
        {"no folder", dir.file("missing"), "No such file or directory"},
        {"a folder in the file's place", dir.file("folder-in-place"), "Is a directory"},
        {"a pipe in the file's place", dir.file("pipe-in-place"), "not a regular file"},
    };
    for (const Case& c : cases) {
        DataFolderLock lock;
        EXPECT_EQ(Result::Unavailable, lock.acquire(c.folder)) << c.what;
        EXPECT_EQ(c.reason, lock.reason()) << c.what;
        EXPECT_FALSE(lock.held()) << c.what;
    }
    EXPECT_EQ("x", readFile(dir.file("a-file")));
}

namespace {

// What an acquire gave, as one text: "t" taken, "h" held by another, "u "
// and the reason when unavailable.
std::string said(DataFolderLock& lock, const std::string& folder) {
    const Result result = lock.acquire(folder);
    return result == Result::Taken           ? "t"
           : result == Result::HeldByAnother ? "h"
                                             : "u " + lock.reason();
}

}  // namespace

// A folder the user cannot write (as a user, not root: runAsUser drops to
// "nobody" when the tests run as root). An existing lock file is still
// locked there, read-only; without one there is no lock.
TEST(DataFolderLockTest, AFolderThatCannotBeWrittenStillSeesASecondCopy) {
    TempDir dir;
    const std::string withFile = dir.file("with-file");
    const std::string without = dir.file("without");
    ASSERT_EQ(0, mkdir(withFile.c_str(), 0755));
    ASSERT_EQ(0, mkdir(without.c_str(), 0755));
    {
        DataFolderLock made;
        ASSERT_EQ(Result::Taken, made.acquire(withFile));
    }
    ASSERT_EQ(0, chmod(dir.path().c_str(), 0755));
    ASSERT_EQ(0, chmod(withFile.c_str(), 0555));
    ASSERT_EQ(0, chmod(without.c_str(), 0555));
    ASSERT_EQ(0, chmod((withFile + "/krel.lock").c_str(), 0444));

    // Each answer from a child process running as an ordinary user.
    const auto askAsAUser = [](const std::string& folder) {
        return runAsUser([&folder] {
            DataFolderLock lock;
            return said(lock, folder);
        });
    };
    EXPECT_EQ("t", askAsAUser(withFile));
    {
        DataFolderLock running;
        ASSERT_EQ(Result::Taken, running.acquire(withFile));
        EXPECT_EQ("h", askAsAUser(withFile));
    }
    EXPECT_EQ("u Permission denied", askAsAUser(without));
    EXPECT_NE(0, access((without + "/krel.lock").c_str(), F_OK));
    // Writable again, so that the folder can be removed.
    chmod(withFile.c_str(), 0755);
    chmod(without.c_str(), 0755);
}

// A lock file of the user's own that its mode closes to them (chmod 000;
// root opens it whatever the mode says, so the copies run as an ordinary
// user): it is given back to its owner and locked, so a second copy is
// still stopped, also when the mode was taken away while the first copy
// held the file; in a folder that cannot be written as well.
TEST(DataFolderLockTest, ALockFileClosedToItsOwnerStillStopsASecondCopy) {
    TempDir dir;
    ASSERT_EQ(0, chmod(dir.path().c_str(), 0777));
    const std::string answer = runAsUser([&dir] {
        std::string text;
        for (const bool readOnly : {false, true}) {
            const std::string folder = dir.file(readOnly ? "read-only" : "writable");
            const std::string file = folder + "/krel.lock";
            if (mkdir(folder.c_str(), 0755) != 0 || close(open(file.c_str(), O_CREAT | O_WRONLY, 0644)) != 0 ||
                chmod(file.c_str(), 0) != 0 || (readOnly && chmod(folder.c_str(), 0555) != 0)) {
                return "cannot make " + folder;
            }
            // The mode does stop this user.
            text += access(file.c_str(), R_OK) == 0 ? "open" : "closed";
            DataFolderLock first;
            DataFolderLock second;
            text += " " + said(first, folder);
            text += " " + said(second, folder);
            chmod(file.c_str(), 0);
            text += " " + said(second, folder);
            first.release();
            text += " " + said(second, folder);
            struct stat status {};
            lstat(file.c_str(), &status);
            text += " mode " + std::to_string(status.st_mode & 0777) + "; ";
            chmod(folder.c_str(), 0755);
        }
        return text;
    });
    // 420: 0644, reading and writing for the owner, reading for others (so
    // that a copy of another user's locks it too).
    EXPECT_EQ("closed t h h t mode 420; closed t h h t mode 420; ", answer);
}

namespace {

// A folder in the mode given, owned by "nobody" (the user runAsUser runs as
// under root) or else by root, with a krel.lock of root's in the mode given,
// as a copy run with sudo and the user's home leaves it. False when it cannot
// be made.
bool makeFolderWithRootsLock(const std::string& folder, mode_t folderMode, mode_t fileMode,
                             bool nobodysFolder = true) {
    const passwd* nobody = getpwnam("nobody");
    const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
    const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
    const std::string file = folder + "/krel.lock";
    const int fd = open(file.c_str(), O_CREAT | O_WRONLY, 0644);
    return fd >= 0 && close(fd) == 0 && chmod(file.c_str(), fileMode) == 0 &&
           (!nobodysFolder || chown(folder.c_str(), uid, gid) == 0) && chmod(folder.c_str(), folderMode) == 0;
}

// Whose the file at the path is, as the user asking: "mine" or "theirs".
std::string whose(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
        return "gone";
    }
    return status.st_uid == geteuid() ? "mine" : "theirs";
}

}  // namespace

// Another user's lock file in the user's own data folder (root's, left by a
// copy run with sudo and the user's home): where the user cannot open it, it
// is replaced by a file of the user's, which is locked, so that a second
// lock object and a second process are still stopped; one the user can read
// is locked as it is; in a folder that does not let the user remove it (the
// sticky bit) there is no lock, and the reason is the file's.
TEST(DataFolderLockTest, AnotherUsersLockFileIsReplacedWhereItCannotBeOpened) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can leave a lock file of another user";
    }
    struct Case {
        const char* what;
        mode_t folderMode;
        mode_t fileMode;
        bool nobodysFolder;
        const char* expected;
    };
    const Case cases[] = {
        {"read and write for root alone", 0755, 0600, true,
         "t [a file of root (uid 0) that this user cannot open] h h mine; after: t h"},
        {"no mode at all", 0755, 0, true,
         "t [a file of root (uid 0) that this user cannot open] h h mine; after: t h"},
        {"readable by all", 0755, 0644, true, "t [] h h theirs; after: t h"},
        {"root's sticky folder open to all", 01777, 0600, false, "u Permission denied [] theirs"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        ASSERT_EQ(0, chmod(dir.path().c_str(), 0755));
        const std::string folder = dir.file("data");
        ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
        ASSERT_TRUE(makeFolderWithRootsLock(folder, c.folderMode, c.fileMode, c.nobodysFolder)) << c.what;
        const std::string answer = runAsUser([&folder] {
            DataFolderLock first;
            std::string text = said(first, folder) + " [" + first.replaced() + "]";
            if (!first.held()) {
                return text + " " + whose(first.path());
            }
            DataFolderLock second;
            text += " " + said(second, folder);
            {
                Holder process(folder);
                text += process.taken() ? " t" : " h";
            }
            text += " " + whose(first.path());
            // Once the first lets go, the file made stops the next ones as
            // the file of a first start does.
            first.release();
            text += "; after: " + said(second, folder);
            Holder process(folder);
            text += process.taken() ? " t" : " h";
            return text;
        });
        EXPECT_EQ(c.expected, answer) << c.what;
        chmod(folder.c_str(), 0755);
    }
}

// A copy of root's (run with sudo and the user's home) that holds its lock
// file plays with the user's folder: the user's copy is stopped, whether that
// file is closed to the user (left so by an older copy: the lock is seen in
// the system's list of locks, and the file is not replaced) or was made
// under a strict umask by this code (which opens it to reading by all, so
// the user's copy locks it and is stopped as by a copy of its own).
TEST(DataFolderLockTest, AnotherUsersCopyThatHoldsItsLockFileStopsTheUsersCopy) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can leave a lock file of another user";
    }
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    for (const bool closedFile : {true, false}) {
        SCOPED_TRACE(closedFile ? "a closed file held" : "a file made under umask 077");
        TempDir dir;
        ASSERT_EQ(0, chmod(dir.path().c_str(), 0755));
        const std::string folder = dir.file("data");
        ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
        int held = -1;
        DataFolderLock roots;
        if (closedFile) {
            ASSERT_TRUE(makeFolderWithRootsLock(folder, 0755, 0600));
            held = open((folder + "/krel.lock").c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(held, 0);
            ASSERT_EQ(0, flock(held, LOCK_EX | LOCK_NB));
        } else {
            ASSERT_EQ(0, chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid));
            const mode_t before = umask(077);
            const Result result = roots.acquire(folder);
            umask(before);
            ASSERT_EQ(Result::Taken, result);
        }
        const std::string answer = runAsUser([&folder] {
            DataFolderLock lock;
            return said(lock, folder) + " [" + lock.replaced() + "] " + whose(folder + "/krel.lock");
        });
        EXPECT_EQ("h [] theirs", answer);
        if (held >= 0) {
            close(held);
        }
        roots.release();
    }
}

// Two copies that find another user's lock file at the same moment: one
// replaces it and plays, the other is stopped; neither removes the file the
// other has just made and locked (which would let both play).
TEST(DataFolderLockTest, TwoCopiesFacingAnotherUsersLockFileAtOnceLetOnePlay) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can leave a lock file of another user";
    }
    constexpr int kRounds = 40;
    TempDir dir;
    ASSERT_EQ(0, chmod(dir.path().c_str(), 0755));
    std::vector<std::string> folders;
    for (int round = 0; round < kRounds; ++round) {
        folders.push_back(dir.file("data" + std::to_string(round)));
        ASSERT_EQ(0, mkdir(folders.back().c_str(), 0755));
        ASSERT_TRUE(makeFolderWithRootsLock(folders.back(), 0755, 0600));
    }
    const std::string answer = runAsUser([&folders] {
        std::string text;
        for (const std::string& folder : folders) {
            // go: closed to start both at once; results: one letter each;
            // done: closed to end both (each holds what it got until then).
            int go[2];
            int results[2];
            int done[2];
            if (pipe(go) != 0 || pipe(results) != 0 || pipe(done) != 0) {
                return std::string("no pipe");
            }
            pid_t copies[2];
            for (pid_t& copy : copies) {
                copy = fork();
                if (copy == 0) {
                    close(go[1]);
                    close(done[1]);
                    close(results[0]);
                    char byte = 0;
                    while (read(go[0], &byte, 1) > 0) {
                    }
                    DataFolderLock lock;
                    const Result result = lock.acquire(folder);
                    const char letter = result == Result::Taken           ? 't'
                                        : result == Result::HeldByAnother ? 'h'
                                                                          : 'u';
                    if (write(results[1], &letter, 1) != 1) {
                        _exit(2);
                    }
                    while (read(done[0], &byte, 1) > 0) {
                    }
                    _exit(0);
                }
            }
            close(go[0]);
            close(done[0]);
            close(results[1]);
            close(go[1]);
            std::string letters;
            char letter = 0;
            while (letters.size() < 2 && read(results[0], &letter, 1) == 1) {
                letters += letter;
            }
            close(done[1]);
            close(results[0]);
            for (pid_t copy : copies) {
                waitpid(copy, nullptr, 0);
            }
            std::sort(letters.begin(), letters.end());
            if (letters != "ht") {
                text += folder + ": " + letters + "; ";
            }
        }
        return text.empty() ? std::string("one played each time") : text;
    });
    EXPECT_EQ("one played each time", answer);
}
