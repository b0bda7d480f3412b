#include <gtest/gtest.h>

#include <iostream>

#include "Base/App/Log.h"
#include "tests/support/TestSupport.h"

namespace {

std::vector<std::string> fileLines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(readFile(path));
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

TEST(Log, LinesHaveFileLineMessageAndValueLayout) {
    TempDir dir;
    const std::string path = dir.file("kmlog.txt");
    ASSERT_EQ(0, Log::open(path));
    const int first = __LINE__ + 1;
    KM_LOG("Initialized.");
    KM_LOG("Failed to load: ", "Textures/missing.pcx");
    KM_LOG("       SDL returned error: ", 42);
    Log::close();

    const std::vector<std::string> lines = fileLines(path);
    ASSERT_EQ(3u, lines.size());
    const std::string file = "tests/Base/App/LogTest.cpp";
    EXPECT_EQ(file + " : " + std::to_string(first) + " : Initialized.", lines[0]);
    EXPECT_EQ(file + " : " + std::to_string(first + 1) + " : Failed to load: Textures/missing.pcx", lines[1]);
    EXPECT_EQ(file + " : " + std::to_string(first + 2) + " :        SDL returned error: 42", lines[2]);
}

TEST(Log, EveryLineIsOnDiskAtOnce) {
    TempDir dir;
    const std::string path = dir.file("kmlog.txt");
    ASSERT_EQ(0, Log::open(path));
    KM_LOG("first");
    // Still open: the line must already have been flushed.
    EXPECT_NE(std::string::npos, readFile(path).find("first\n"));
    Log::close();
}

TEST(Log, OpeningTruncatesAnEarlierLog) {
    TempDir dir;
    const std::string path = dir.file("kmlog.txt");
    writeFile(path, "old run\n");
    ASSERT_EQ(0, Log::open(path));
    KM_LOG("new run");
    Log::close();
    EXPECT_EQ(std::string::npos, readFile(path).find("old run"));
}

TEST(Log, WritesAreDroppedWhenNoLogIsOpen) {
    TempDir dir;
    EXPECT_EQ(-1, Log::open(dir.file("no-such-folder/kmlog.txt")));
    EXPECT_FALSE(Log::isOpen());
    KM_LOG("dropped");  // must not crash
    Log::close();
}

TEST(Log, SourcePathsAreRelativeToTheSourceRoot) {
    EXPECT_STREQ("Base/App/AppBase.cpp", Log::relativePath(KREL_SOURCE_ROOT "Base/App/AppBase.cpp"));
    EXPECT_STREQ("elsewhere/file.cpp", Log::relativePath("elsewhere/file.cpp"));
}

TEST(LogDeathTest, NewFailedLogsAndEndsTheProcessWithFailure) {
    EXPECT_EXIT(
        {
            Log::attach(&std::cerr);
            int* missing = nullptr;
            KM_CHECK_NEW(missing);
        },
        testing::ExitedWithCode(1), " : [0-9]+ : New failed");
}
