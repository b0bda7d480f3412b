#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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

TEST(Log, ALinkInTheLogsPlaceIsReplacedNeverWrittenThrough) {
    TempDir dir;
    TempDir outside;
    writeFile(outside.file("notes.txt"), "not the game's\n");
    const std::string path = dir.file("kmlog.txt");
    ASSERT_EQ(0, symlink(outside.file("notes.txt").c_str(), path.c_str()));
    ASSERT_EQ(0, Log::open(path));
    EXPECT_EQ(path, Log::path());
    KM_LOG("first line of the run");
    Log::close();
    EXPECT_TRUE(Log::path().empty());

    EXPECT_EQ("not the game's\n", readFile(outside.file("notes.txt")));
    struct stat status;
    ASSERT_EQ(0, lstat(path.c_str(), &status));
    EXPECT_TRUE(S_ISREG(status.st_mode));
    const std::vector<std::string> lines = fileLines(path);
    ASSERT_EQ(2u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("Replaced a symbolic link with a new log file: " + path));
    EXPECT_NE(std::string::npos, lines[1].find("first line of the run"));
}

TEST(Log, WhatIsNotAFileInTheLogsPlaceIsLeftAlone) {
    TempDir dir;
    // A folder, and a pipe nobody reads (opening it must not wait).
    ASSERT_EQ(0, mkdir(dir.file("folder").c_str(), 0755));
    ASSERT_EQ(0, mkfifo(dir.file("pipe").c_str(), 0644));
    for (const char* name : {"folder", "pipe"}) {
        EXPECT_EQ(-1, Log::open(dir.file(name))) << name;
        EXPECT_FALSE(Log::isOpen()) << name;
    }
    struct stat status;
    ASSERT_EQ(0, lstat(dir.file("pipe").c_str(), &status));
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST(Log, DamagedBytesAreEscapedAndEveryMessageStaysOneLine) {
    struct Case {
        std::string message;
        std::string written;
    };
    const Case cases[] = {
        {"plain words: 12", "plain words: 12"},
        {std::string("Unknown tag: <ITE\x1b[2JM>"), "Unknown tag: <ITE\\x1B[2JM>"},
        {"two\nlines\r", "two\\x0Alines\\x0D"},
        {std::string("nul \0 inside", 12), "nul \\x00 inside"},
        {"tab\tand del\x7f", "tab\\x09and del\\x7F"},
        // Text in UTF-8 stays; bytes that are not UTF-8 are escaped.
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae"},
        {"\xff\xfe stray \x80, cut \xc3, overlong \xc0\xaf, surrogate \xed\xa0\x80",
         "\\xFF\\xFE stray \\x80, cut \\xC3, overlong \\xC0\\xAF, surrogate \\xED\\xA0\\x80"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        KM_LOG("Unknown tag: ", c.message);
        const std::vector<std::string> messages = log.messages();
        ASSERT_EQ(1u, messages.size()) << c.written;
        EXPECT_EQ("Unknown tag: " + c.written, messages[0]);
    }
}
