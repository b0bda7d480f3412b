// Files of the game's data that cannot be read: why, as the file's place
// tells; each named once, relative to the resource root, in the log and, when
// asked, in one line on stderr (at most kMaxLines, then one line for the
// rest); a line said once is not printed again when it becomes the report.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Base/App/DamagedData.h"
#include "Base/App/DataFile.h"
#include "Base/App/FatalError.h"
#include "Base/App/PathManager.h"
#include "tests/support/TestSupport.h"

namespace {

class DamagedDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        DamagedData::reset();
        FatalError::reset();
        PathManager::instance()->setRoot(m_dir.path() + "/");
    }
    void TearDown() override {
        DamagedData::sayOnStderr(false);
        DamagedData::reset();
        FatalError::reset();
        PathManager::instance()->setRoot("./");
    }
    static std::vector<std::string> linesOf(const std::string& text) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    TempDir m_dir;
};

}  // namespace

TEST_F(DamagedDataTest, WhyAFileCannotBeReadIsWhatItsPlaceTells) {
    ASSERT_EQ(0, mkdir(m_dir.file("Textures").c_str(), 0755));
    writeFile(m_dir.file("Textures/empty.pcx"), "");
    writeFile(m_dir.file("Textures/cut.pcx"), "\x0a\x05");
    writeFile(m_dir.file("Textures/file"), "x");
    ASSERT_EQ(0, mkdir(m_dir.file("Textures/folder.pcx").c_str(), 0755));
    ASSERT_EQ(0, mkfifo(m_dir.file("Textures/pipe.pcx").c_str(), 0644));
    ASSERT_EQ(0, symlink("/dev/null", m_dir.file("Textures/device.pcx").c_str()));
    ASSERT_EQ(0, symlink("folder.pcx", m_dir.file("Textures/link.pcx").c_str()));
    const struct {
        const char* name;
        const char* why;
    } rows[] = {
        {"Textures/missing.pcx", "missing"},
        {"Textures/file/below.pcx", "missing"},
        {"Textures/empty.pcx", "empty"},
        {"Textures/folder.pcx", "a folder"},
        {"Textures/link.pcx", "a folder"},
        {"Textures/pipe.pcx", "not a regular file"},
        {"Textures/device.pcx", "not a regular file"},
        {"Textures/cut.pcx", "not a picture"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.why, DamagedData::whyUnreadable(m_dir.file(row.name), "not a picture"));
    }
    // Relative to the resource root, however the path was built.
    EXPECT_EQ("Textures/a.pcx", DamagedData::shown(m_dir.path() + "/Textures/a.pcx"));
    EXPECT_EQ("Audio/b.ogg", DamagedData::shown("./Audio/b.ogg"));
    EXPECT_EQ("/elsewhere/c.pcx", DamagedData::shown("/elsewhere/c.pcx"));
}

TEST_F(DamagedDataTest, EachFileIsNamedOnceInTheLogAndOnStderr) {
    LogCapture log;
    DamagedData::sayOnStderr(true);
    testing::internal::CaptureStderr();
    const std::string title = m_dir.file("Textures/title_overlay.pcx");
    DamagedData::report(DamagedData::Kind::Picture, title, "missing");
    DamagedData::report(DamagedData::Kind::Picture, title, "missing");
    DamagedData::report(DamagedData::Kind::Sound, m_dir.file("Audio/click.ogg"), "empty");
    // The application ends its start on the picture: the line is not said
    // twice.
    FatalError::report(DamagedData::line(DamagedData::files()[0]));
    const std::vector<std::string> lines = linesOf(testing::internal::GetCapturedStderr());
    ASSERT_EQ(2u, lines.size());
    EXPECT_NE(std::string::npos,
              lines[0].find(": cannot read Textures/title_overlay.pcx (missing): the game's data is damaged: "
                            "make it again or install again"))
        << lines[0];
    EXPECT_NE(std::string::npos, lines[1].find(": cannot read Audio/click.ogg (empty): "));
    EXPECT_TRUE(FatalError::reported());
    ASSERT_EQ(2u, DamagedData::files().size());
    EXPECT_EQ(DamagedData::Kind::Sound, DamagedData::files()[1].kind);
    EXPECT_TRUE(log.contains("ERROR! Game data cannot be read: Textures/title_overlay.pcx (missing)"));
    EXPECT_TRUE(log.contains("Stopping: cannot read Textures/title_overlay.pcx"));
}

TEST_F(DamagedDataTest, ManyFilesGiveALineEachUpToTheLimitThenOneForTheRest) {
    DamagedData::sayOnStderr(true);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 40; ++i) {
        DamagedData::report(DamagedData::Kind::Picture, m_dir.file("Textures/p" + std::to_string(i) + ".pcx"),
                            "empty");
    }
    const std::vector<std::string> lines = linesOf(testing::internal::GetCapturedStderr());
    ASSERT_EQ(DamagedData::kMaxLines + 1, lines.size());
    EXPECT_NE(std::string::npos, lines[DamagedData::kMaxLines - 1].find("Textures/p9.pcx"));
    EXPECT_NE(std::string::npos, lines.back().find("more files of the game's data cannot be read"));
    EXPECT_EQ(40u, DamagedData::files().size());
}

TEST_F(DamagedDataTest, QuietUntilTheProgramAsks) {
    LogCapture log;
    testing::internal::CaptureStderr();
    DamagedData::report(DamagedData::Kind::Level, m_dir.file("Levels/level1-1.xml"), "damaged at byte 7");
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_TRUE(log.contains("ERROR! Game data cannot be read: Levels/level1-1.xml (damaged at byte 7)"));
}

// The game's data is read whole, from a regular file only: a folder, a pipe
// (with or without a writer) and a device are refused at once, with the
// words DamagedData names them by; a file beyond any picture's size is not
// read into memory.
TEST_F(DamagedDataTest, DataFilesAreReadWholeFromRegularFilesOnly) {
    const std::string level("<LEVEL>\0</LEVEL>", 16);
    writeFile(m_dir.file("level.xml"), level);
    writeFile(m_dir.file("empty.xml"), "");
    ASSERT_EQ(0, mkdir(m_dir.file("folder.xml").c_str(), 0755));
    ASSERT_EQ(0, mkfifo(m_dir.file("pipe.xml").c_str(), 0644));
    ASSERT_EQ(0, mkfifo(m_dir.file("written.xml").c_str(), 0644));
    ASSERT_EQ(0, symlink("/dev/zero", m_dir.file("zero.xml").c_str()));
    ASSERT_EQ(0, symlink("level.xml", m_dir.file("link.xml").c_str()));
    {
        const int huge = ::open(m_dir.file("huge.xml").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(huge, 0);
        ASSERT_EQ(0, ftruncate(huge, static_cast<off_t>(DataFile::kMaxSize) + 1));
        ::close(huge);
    }
    // A writer holds the pipe open: a read would wait for its data forever.
    const int writer = ::open(m_dir.file("written.xml").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const struct {
        const char* name;
        bool read;
        std::string content;
        const char* why;
    } rows[] = {
        {"level.xml", true, level, ""},
        {"link.xml", true, level, ""},
        {"empty.xml", true, "", ""},
        {"missing.xml", false, "", "missing"},
        {"folder.xml", false, "", "a folder"},
        {"pipe.xml", false, "", "not a regular file"},
        {"written.xml", false, "", "not a regular file"},
        {"zero.xml", false, "", "not a regular file"},
        {"huge.xml", false, "", "too large"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string bytes = "left over";
        std::string why;
        EXPECT_EQ(row.read, DataFile::read(m_dir.file(row.name), bytes, &why));
        EXPECT_EQ(row.content, bytes);
        EXPECT_EQ(row.why, why);
        std::vector<unsigned char> raw;
        EXPECT_EQ(row.read, DataFile::read(m_dir.file(row.name), raw));
        EXPECT_EQ(bytes.size(), raw.size());
        if (!row.read) {
            EXPECT_EQ(-1, DataFile::open(m_dir.file(row.name)));
        }
    }
    ::close(writer);
}
