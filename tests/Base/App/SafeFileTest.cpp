#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "Base/App/SafeFile.h"
#include "tests/support/TestSupport.h"

namespace {

int countEntries(const std::string& folder) {
    int count = 0;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return -1;
    }
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        count += name != "." && name != ".." ? 1 : 0;
    }
    closedir(dir);
    return count;
}

}  // namespace

TEST(SafeFile, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    TempDir dir;
    const std::string path = dir.file("config.dat");
    ASSERT_EQ(0, SafeFile::write(path, "1 1 1 1\n"));
    EXPECT_EQ("1 1 1 1\n", readFile(path));
    ASSERT_EQ(0, SafeFile::write(path, "0\n"));  // shorter content leaves no tail
    EXPECT_EQ("0\n", readFile(path));
    ASSERT_EQ(0, SafeFile::write(path, ""));
    EXPECT_EQ("", readFile(path));
    EXPECT_EQ(1, countEntries(dir.path()));
}

TEST(SafeFile, FailureKeepsTheOldFileAndReportsMinusOne) {
    TempDir dir;
    LogCapture log;
    // The folder does not exist: nothing can be written.
    EXPECT_EQ(-1, SafeFile::write(dir.file("missing/scores.dat"), "x"));
    EXPECT_TRUE(log.contains("Failed to create file: "));

    // The target is a folder that cannot be replaced by a file: the rename fails,
    // the folder stays and no temporary file is left.
    const std::string target = dir.file("save1.dat");
    ASSERT_EQ(0, mkdir(target.c_str(), 0755));
    writeFile(target + "/keep", "old");
    EXPECT_EQ(-1, SafeFile::write(target, "new"));
    EXPECT_EQ("old", readFile(target + "/keep"));
    EXPECT_EQ(1, countEntries(dir.path()));
}

TEST(SafeFile, ReadsRegularFilesOnlyAndNeverMoreThanItsLimit) {
    TempDir dir;
    LogCapture log;
    std::string content = "old";
    // A missing file: -1 with ENOENT and no log line.
    EXPECT_EQ(-1, SafeFile::read(dir.file("missing"), 100, content));
    EXPECT_EQ(ENOENT, errno);
    EXPECT_TRUE(content.empty());
    EXPECT_TRUE(log.lines().empty());
    // A regular file, whole or cut at the limit.
    writeFile(dir.file("file"), "0123456789");
    EXPECT_EQ(0, SafeFile::read(dir.file("file"), 100, content));
    EXPECT_EQ("0123456789", content);
    EXPECT_EQ(0, SafeFile::read(dir.file("file"), 4, content));
    EXPECT_EQ("0123", content);
    // Through a symbolic link: read, and said.
    ASSERT_EQ(0, symlink(dir.file("file").c_str(), dir.file("link").c_str()));
    EXPECT_EQ(0, SafeFile::read(dir.file("link"), 100, content));
    EXPECT_EQ("0123456789", content);
    EXPECT_TRUE(log.contains("Reading through a symbolic link: " + dir.file("link")));
    // A folder, a pipe nobody writes to (never waited on) and a device that
    // never ends (through a link): refused.
    ASSERT_EQ(0, mkdir(dir.file("folder").c_str(), 0755));
    EXPECT_EQ(-1, SafeFile::read(dir.file("folder"), 100, content));
    EXPECT_TRUE(log.contains("Not a regular file, not read: " + dir.file("folder")));
    ASSERT_EQ(0, mkfifo(dir.file("pipe").c_str(), 0644));
    EXPECT_EQ(-1, SafeFile::read(dir.file("pipe"), 100, content));
    EXPECT_TRUE(log.contains("Not a regular file, not read: " + dir.file("pipe")));
    ASSERT_EQ(0, symlink("/dev/zero", dir.file("zero").c_str()));
    EXPECT_EQ(-1, SafeFile::read(dir.file("zero"), 100, content));
    EXPECT_TRUE(content.empty());
}

TEST(SafeFile, ALinkAtTheTargetIsReplacedNeverWrittenThrough) {
    TempDir dir;
    TempDir outside;
    LogCapture log;
    writeFile(outside.file("theirs"), "theirs");
    ASSERT_EQ(0, symlink(outside.file("theirs").c_str(), dir.file("config.dat").c_str()));
    ASSERT_EQ(0, SafeFile::write(dir.file("config.dat"), "ours"));
    EXPECT_EQ("theirs", readFile(outside.file("theirs")));
    struct stat status;
    ASSERT_EQ(0, lstat(dir.file("config.dat").c_str(), &status));
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ("ours", readFile(dir.file("config.dat")));
    EXPECT_TRUE(log.contains("Replacing a symbolic link with the file: " + dir.file("config.dat")));
}

TEST(SafeFile, LeftoversOfCutWritesAreRemovedAndNothingElse) {
    TempDir dir;
    LogCapture log;
    struct Entry {
        const char* name;
        bool removed;
    };
    const Entry entries[] = {
        {"save1.dat.tmp-Ab12Cd", true},
        {"save_index.txt.tmp-zzzzzz", true},
        {"config.dat.tmp-000000", true},
        {"config.dat", false},               // the file itself
        {"save1.dat.tmp-Ab12C", false},      // five characters: not write's
        {"save1.dat.tmp-Ab12Cde", false},    // seven
        {"save1.dat.tmp-Ab-2Cd", false},     // not mkstemp's letters
        {"save2.dat.tmp-Ab12Cd", false},     // not a name given
        {"notes.txt.tmp-Ab12Cd", false},     // someone else's file
        {"xsave1.dat.tmp-Ab12Cd", false},
    };
    for (const Entry& entry : entries) {
        writeFile(dir.file(entry.name), "x");
    }
    // A link of that pattern goes (never what it names); a folder stays.
    TempDir outside;
    writeFile(outside.file("theirs"), "theirs");
    ASSERT_EQ(0, symlink(outside.file("theirs").c_str(), dir.file("scores.dat.tmp-L1nk00").c_str()));
    ASSERT_EQ(0, mkdir(dir.file("scores.dat.tmp-Folder").c_str(), 0755));

    EXPECT_EQ(4, SafeFile::removeLeftovers(dir.path(), {"save1.dat", "save_index.txt", "config.dat", "scores.dat"}));
    for (const Entry& entry : entries) {
        EXPECT_EQ(entry.removed, access(dir.file(entry.name).c_str(), F_OK) != 0) << entry.name;
    }
    struct stat status;
    EXPECT_NE(0, lstat(dir.file("scores.dat.tmp-L1nk00").c_str(), &status));
    EXPECT_EQ("theirs", readFile(outside.file("theirs")));
    EXPECT_EQ(0, stat(dir.file("scores.dat.tmp-Folder").c_str(), &status));
    EXPECT_TRUE(log.contains("Removed the temporary file of a write that did not finish: " +
                             dir.file("save1.dat.tmp-Ab12Cd")));
    // A second look finds nothing; a folder that is not there neither.
    EXPECT_EQ(0, SafeFile::removeLeftovers(dir.path(), {"save1.dat"}));
    EXPECT_EQ(0, SafeFile::removeLeftovers(dir.file("missing"), {"save1.dat"}));
}

TEST(SafeFile, AWriteKilledBeforeItsRenameLeavesWhatTheNextStartRemoves) {
    TempDir dir;
    const std::string path = dir.file("save1.dat");
    writeFile(path, "old");
    // The child stops itself inside write, after the temporary file is made
    // and before the rename: a kill there.
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        struct rlimit limit = {0, 0};
        setrlimit(RLIMIT_CORE, &limit);
        signal(SIGXFSZ, SIG_DFL);
        // Any write past the first byte ends the process, as a kill would.
        limit = {1, 1};
        setrlimit(RLIMIT_FSIZE, &limit);
        SafeFile::write(path, "new content");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ("old", readFile(path));
    EXPECT_EQ(2, countEntries(dir.path()));  // the file and a temporary one
    EXPECT_EQ(1, SafeFile::removeLeftovers(dir.path(), {"save1.dat"}));
    EXPECT_EQ(1, countEntries(dir.path()));
    EXPECT_EQ("old", readFile(path));
}
