#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>

#include "Base/App/FatalError.h"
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

// A line longer than what the log holds back while it cannot write (a long
// path, a file's content quoted) goes out whole while writing works, and no
// line is counted as lost for it.
TEST(Log, ALongLineIsWrittenWholeWhileTheLogCanWrite) {
    TempDir dir;
    const std::string path = dir.file("kmlog.txt");
    ASSERT_EQ(0, Log::open(path));
    const std::string longName(100 * 1024, 'n');
    KM_LOG("File = ", longName);
    // Still open: on disk at once, like any other line.
    EXPECT_NE(std::string::npos, readFile(path).find(" : File = " + longName + "\n"));
    KM_LOG("next");
    Log::close();
    const std::vector<std::string> lines = fileLines(path);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(std::string::npos, readFile(path).find("could not be written"));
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
    // ccache with a base folder hands the compiler paths relative to the build folder.
    EXPECT_STREQ("Base/App/AppBase.cpp", Log::relativePath("../../Base/App/AppBase.cpp"));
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

// A library that ends the process during a step that holds a line (Xlib on
// an X error): the line is reported at the exit; a report made before it
// wins, and a cleared line says nothing.
TEST(FatalErrorDeathTest, ALineHeldForAStepIsReportedWhenTheProcessExitsDuringIt) {
    EXPECT_EXIT(
        {
            FatalError::reportAtExit("the display refused the window");
            std::exit(1);
        },
        testing::ExitedWithCode(1), "^[^\n]*: the display refused the window\n$");
    EXPECT_EXIT(
        {
            FatalError::reportAtExit("the display refused the window");
            int* missing = nullptr;
            KM_CHECK_NEW(missing);
        },
        testing::ExitedWithCode(1), "^[^\n]*: out of memory\n$");
    EXPECT_EXIT(
        {
            FatalError::reportAtExit("the display refused the window");
            FatalError::clearAtExit();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "^$");
}

// A symbolic link, or a second name of a file elsewhere (a hard link): the
// log gets a new file of its own, and the other file keeps its content.
TEST(Log, ALinkInTheLogsPlaceIsReplacedNeverWrittenThrough) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard link" : "symbolic link");
        TempDir dir;
        // The same file system for a hard link.
        const std::string other = dir.file("notes.txt");
        writeFile(other, "not the game's\n");
        const std::string path = dir.file("kmlog.txt");
        ASSERT_EQ(0, hard ? link(other.c_str(), path.c_str()) : symlink(other.c_str(), path.c_str()));
        ASSERT_EQ(0, Log::open(path));
        EXPECT_EQ(path, Log::path());
        KM_LOG("first line of the run");
        Log::close();
        EXPECT_TRUE(Log::path().empty());

        EXPECT_EQ("not the game's\n", readFile(other));
        struct stat status;
        ASSERT_EQ(0, lstat(path.c_str(), &status));
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_EQ(1u, status.st_nlink);
        const std::vector<std::string> lines = fileLines(path);
        ASSERT_EQ(2u, lines.size());
        EXPECT_NE(std::string::npos, lines[0].find(std::string("Replaced ") + (hard ? "a hard" : "a symbolic") +
                                                   " link with a new log file: " + path));
        EXPECT_NE(std::string::npos, lines[1].find("first line of the run"));
    }
}

// A folder, a pipe nobody reads and a pipe someone reads: the log stays
// closed without waiting, says why once on stderr, and what is there stays.
// A log whose folder is not there says nothing: the data folder's check does.
TEST(Log, WhatIsNotAFileInTheLogsPlaceIsLeftAloneAndSaidOnStderr) {
    TempDir dir;
    ASSERT_EQ(0, mkdir(dir.file("folder").c_str(), 0755));
    ASSERT_EQ(0, mkfifo(dir.file("pipe").c_str(), 0644));
    ASSERT_EQ(0, mkfifo(dir.file("read-pipe").c_str(), 0644));
    // The reading end, opened without waiting for a writer.
    const int reader = ::open(dir.file("read-pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"folder", "a folder is in its place"},
        {"pipe", "a named pipe is in its place"},
        {"read-pipe", "a named pipe is in its place"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(-1, Log::open(dir.file(c.name))) << c.name;
        KM_LOG("dropped");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(Log::isOpen()) << c.name;
        EXPECT_EQ(std::string(program_invocation_short_name) + ": cannot open the log " + dir.file(c.name) +
                      " (" + c.reason + "): the game runs without a log\n",
                  said);
    }
    char byte = 0;
    // Nothing was written into the pipe that was read.
    EXPECT_EQ(0, ::read(reader, &byte, 1));
    ::close(reader);
    struct stat status;
    ASSERT_EQ(0, lstat(dir.file("pipe").c_str(), &status));
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    ASSERT_EQ(0, lstat(dir.file("folder").c_str(), &status));
    EXPECT_TRUE(S_ISDIR(status.st_mode));

    testing::internal::CaptureStderr();
    EXPECT_EQ(-1, Log::open(dir.file("missing/kmlog.txt")));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
}

// A file that may not grow (a size limit on the process, as a full disk):
// the write fails, once said on stderr; the lines wait, and reach the file,
// in order and with a line about the gap, as soon as it can grow again.
// More than the log holds back is counted as lost.
TEST(Log, ALogThatCannotBeWrittenSaysSoOnceAndWritesAgainWhenItCan) {
    TempDir dir;
    const std::string path = dir.file("kmlog.txt");
    ASSERT_EQ(0, Log::open(path));
    // Longer than what stderr takes while the limit holds (the test reads
    // stderr from a file, which may not grow beyond the limit either).
    KM_LOG("before ", std::string(400, '.'));
    struct rlimit unlimited;
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &unlimited));
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = unlimited;
    limited.rlim_cur = readFile(path).size();
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limited));

    testing::internal::CaptureStderr();
    const int kLines = 1500;
    for (int i = 1; i <= kLines; ++i) {
        KM_LOG("held ", i);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1u, fileLines(path).size());
    EXPECT_EQ(std::string(program_invocation_short_name) + ": cannot write the log " + path +
                  " (File too large); it is written again once it can be\n",
              said);

    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &unlimited));
    std::signal(SIGXFSZ, oldSignal);
    testing::internal::CaptureStderr();
    KM_LOG("after");
    Log::close();
    EXPECT_EQ("", testing::internal::GetCapturedStderr());

    const std::vector<std::string> lines = fileLines(path);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_NE(std::string::npos, lines.front().find(" : before"));
    EXPECT_NE(std::string::npos, lines.back().find(" : after"));
    // The lines held back, in order from the first, then the gap.
    int held = 0;
    for (std::size_t i = 1; i + 2 < lines.size(); ++i) {
        ++held;
        EXPECT_NE(std::string::npos, lines[i].find(" : held " + std::to_string(held))) << lines[i];
    }
    EXPECT_GT(held, 100);
    EXPECT_LT(held, kLines);
    const std::string gap = lines[lines.size() - 2];
    EXPECT_NE(std::string::npos, gap.find(" : The log could not be written for a while (File too large); " +
                                          std::to_string(kLines - held) + " lines were lost"))
        << gap;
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
