#include "Base/App/DataFolderLock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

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
    // 384: 0600, reading and writing for the owner.
    EXPECT_EQ("closed t h h t mode 384; closed t h h t mode 384; ", answer);
}
