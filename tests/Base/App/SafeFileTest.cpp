#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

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
