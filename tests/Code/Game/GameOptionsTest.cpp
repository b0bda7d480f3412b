/*
 * Checks that GameOptions reads four flags from a text file, falls back to "on" from the first bad
 * value, and writes the same format back. The reading rules are a table whose rows each get their
 * own folder and log; the other tests cover a path that cannot be read, the exact text written,
 * failed writes and the place of the file. The text after each write is compared literally, so a
 * change of format shows up even when reader and writer still agree.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Base/App/PathManager.h"
#include "Code/Game/GameOptions.h"
#include "tests/support/TestSupport.h"

namespace {

struct OptionsCase {
    const char* name;
    const char* content;  // nullptr: no file at all
    bool fullScreen, scoreBox, music, effects;
    bool damaged;  // a log line names the file
};

// The flags stand in the order full screen, score box, music, effects. In "0 0 x 0" the first two
// turn off, x stops the reading, and the last 0 is not used, so music and effects stay on.
const OptionsCase kCases[] = {
    {"missing file", nullptr, true, true, true, true, false},
    {"empty file", "", true, true, true, true, true},
    {"all four given", "0 1 0 1", false, true, false, true, false},
    {"as written", "0 0 0 0 \n", false, false, false, false, false},
    {"only two values", "0 1", false, true, true, true, true},
    {"a value other than 0 and 1 stops the reading", "1 5 0 0", true, true, true, true, true},
    {"garbage", "full screen please", true, true, true, true, true},
    {"garbage after two values", "0 0 x 0", false, false, true, true, true},
    {"newlines between values", "0\n0\n0\n0\n", false, false, false, false, false},
    {"anything after the fourth value is ignored", "0 1 1 0 junk 7", false, true, true, false, false},
    {"negative value", "-1 0 0 0", true, true, true, true, true},
};

}  // namespace

TEST(GameOptions, ReadsTheFourFlagsAndKeepsDefaultsAfterTheFirstBadValue) {
    for (const OptionsCase& c : kCases) {
        // Made anew for each row, so the message count belongs to this row alone and the missing
        // file is really missing.
        LogCapture log;
        TempDir dir;
        const std::string path = dir.file("config.dat");
        if (c.content != nullptr) {
            writeFile(path, c.content);
        }
        const GameOptions options = GameOptions::readFile(path);
        EXPECT_EQ(c.fullScreen, options.fullScreen) << c.name;
        EXPECT_EQ(c.scoreBox, options.scoreBox) << c.name;
        EXPECT_EQ(c.music, options.music) << c.name;
        EXPECT_EQ(c.effects, options.effects) << c.name;
        // The reader's own line on the bad value, then the one naming the file.
        const std::vector<std::string> messages = log.messages();
        // A missing file is a normal start and logs nothing; a damaged one logs exactly two lines.
        EXPECT_EQ(c.damaged ? 2u : 0u, messages.size()) << c.name;
        // EXPECT_EQ does not stop the test, and back() on an empty vector is undefined, hence the
        // check for emptiness.
        if (c.damaged && !messages.empty()) {
            EXPECT_EQ("Options file damaged, the options from its first bad value on are on: " + path,
                      messages.back())
                << c.name;
        }
    }
}

TEST(GameOptions, AnOptionsFileThatCannotBeReadIsNamedInTheLog) {
    TempDir dir;
    LogCapture log;
    // A folder in the file's place.
    ASSERT_EQ(0, mkdir(dir.file("config.dat").c_str(), 0755));
    EXPECT_EQ(GameOptions(), GameOptions::readFile(dir.file("config.dat")));
    EXPECT_TRUE(log.contains("Options file not read, every option on: " + dir.file("config.dat")));
}

TEST(GameOptions, WritesOneLineOfFourFlagsEachFollowedByABlank) {
    TempDir dir;
    const std::string path = dir.file("config.dat");
    ASSERT_EQ(0, GameOptions().writeFile(path));
    EXPECT_EQ("1 1 1 1 \n", readFile(path));

    GameOptions options;
    options.fullScreen = false;
    options.music = false;
    ASSERT_EQ(0, options.writeFile(path));
    EXPECT_EQ("0 1 0 1 \n", readFile(path));
    EXPECT_EQ(options, GameOptions::readFile(path));
}

TEST(GameOptions, AFailedWriteReportsFailureAndLeavesNoFileBehind) {
    LogCapture log;
    TempDir dir;
    // The parent folder does not exist, and the write fails instead of creating it.
    EXPECT_EQ(-1, GameOptions().writeFile(dir.file("missing-folder/config.dat")));
    // A folder in the file's place cannot be replaced by a file.
    const std::string blocked = dir.file("config.dat");
    ASSERT_EQ(0, mkdir(blocked.c_str(), 0755));
    EXPECT_EQ(-1, GameOptions().writeFile(blocked));
    // The folder must still be there after the failed write, neither removed nor replaced.
    struct stat info {};
    ASSERT_EQ(0, stat(blocked.c_str(), &info));
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_TRUE(log.contains("config.dat"));
}

TEST(GameOptions, LivesInTheUserDataFolder) {
    TempDir dir;
    PathManager::instance()->setProductFolder("zuvuvoduded");
    PathManager::instance()->setApplicationDataFolder(dir.path());
    EXPECT_EQ(dir.path() + "/Hollerwick/zuvuvoduded/config.dat", GameOptions::path());
    // The PathManager instance outlives this test, so it must not go on naming a temporary folder.
    PathManager::instance()->setApplicationDataFolder("");
}
