#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Base/App/PathManager.h"
#include "tests/support/TestSupport.h"

namespace {

bool isFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        if (m_had) {
            m_old = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_had) {
            setenv(m_name, m_old.c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    bool m_had = false;
    std::string m_old;
};

class PathManagerTest : public testing::Test {
protected:
    void SetUp() override { PathManager::instance()->setProductFolder("zuvuvoduded"); }
    void TearDown() override { PathManager::destroy(); }
};

}  // namespace

TEST_F(PathManagerTest, DataFolderIsCreatedBelowTheGivenApplicationDataFolder) {
    TempDir dir;
    const std::string base = dir.file("deep/share");  // missing parents are created too
    PathManager::instance()->setApplicationDataFolder(base);
    const std::string folder = PathManager::instance()->getUserDataFolder();
    EXPECT_EQ(base + "/Hollerwick/zuvuvoduded", folder);
    EXPECT_TRUE(isFolder(base + "/Hollerwick"));
    EXPECT_TRUE(isFolder(folder));
    // A second call finds the folders there and gives the same answer.
    EXPECT_EQ(folder, PathManager::instance()->getUserDataFolder());
}

TEST_F(PathManagerTest, ApplicationDataFolderFollowsTheEnvironment) {
    TempDir dir;
    {
        ScopedEnv xdg("XDG_DATA_HOME", dir.path().c_str());
        EXPECT_EQ(dir.path(), PathManager::defaultApplicationDataFolder());
        EXPECT_EQ(dir.path() + "/Hollerwick/zuvuvoduded", PathManager::instance()->getUserDataFolder());
        EXPECT_TRUE(isFolder(dir.path() + "/Hollerwick/zuvuvoduded"));
    }
    {
        // A relative XDG_DATA_HOME is ignored in favour of the home folder.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/share");
        ScopedEnv home("HOME", dir.path().c_str());
        EXPECT_EQ(dir.path() + "/.local/share", PathManager::defaultApplicationDataFolder());
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        // Falls back to the password database's home folder, which is absolute.
        const std::string fallback = PathManager::defaultApplicationDataFolder();
        if (!fallback.empty()) {
            EXPECT_EQ('/', fallback[0]);
            EXPECT_NE(std::string::npos, fallback.find("/.local/share"));
        }
    }
}

TEST_F(PathManagerTest, RootAndSeparator) {
    EXPECT_EQ("", PathManager::instance()->getRoot());
    PathManager::instance()->setRoot("./");
    EXPECT_EQ("./", PathManager::instance()->getRoot());
    EXPECT_EQ("/", PathManager::getSeparator());
    PathManager::destroy();
    EXPECT_EQ("", PathManager::instance()->getRoot());  // a new instance starts empty
}

TEST_F(PathManagerTest, FileHelpers) {
    TempDir dir;
    const std::string path = dir.file("save1.dat");
    EXPECT_FALSE(PathManager::fileExists(path));
    EXPECT_EQ(0, PathManager::deleteFile(path));  // nothing there: still 0
    writeFile(path, "x");
    EXPECT_TRUE(PathManager::fileExists(path));
    PathManager::instance()->setRoot(dir.path() + "/");
    EXPECT_TRUE(PathManager::existsUnderRoot("save1.dat"));
    EXPECT_FALSE(PathManager::existsUnderRoot("save2.dat"));
    EXPECT_EQ(0, PathManager::deleteFile(path));
    EXPECT_FALSE(PathManager::fileExists(path));
}

TEST_F(PathManagerTest, ScreenSizeIsZeroWithoutVideo) {
    int width = -1;
    int height = -1;
    PathManager::getScreenSize(width, height);
    EXPECT_EQ(0, width);
    EXPECT_EQ(0, height);
}

TEST_F(PathManagerTest, NamesFromDataFilesStayBelowTheResourceRoot) {
    struct Case {
        const char* name;
        bool accepted;
    };
    const Case cases[] = {
        {"level1-2objective.pcx", true},
        {"chapter1.ogg", true},
        {"..pcx", true},              // a dot-dot inside a name, not a part
        {"a..b/c.pcx", true},
        {"Textures/x.pcx", true},
        {"../x.pcx", false},
        {"../../../etc/passwd", false},
        {"sub/../../x.pcx", false},
        {"sub/..", false},
        {"..", false},
        {"/etc/passwd", false},
        {"/tmp/x.ogg", false},
        {"//x.pcx", false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(c.accepted, PathManager::acceptResourceName(c.name)) << c.name;
        EXPECT_EQ(!c.accepted, log.contains(std::string("Name outside the resource folder refused: ") + c.name))
            << c.name;
    }
}

TEST_F(PathManagerTest, AFolderIsWritableWhenAFileCanBeMadeThere) {
    TempDir dir;
    std::string reason;
    EXPECT_TRUE(PathManager::canWriteFolder(dir.path(), reason));
    EXPECT_TRUE(reason.empty());
    // The test file is gone again: the folder is empty and can be removed.
    ASSERT_EQ(0, rmdir(dir.path().c_str()));
    ASSERT_EQ(0, mkdir(dir.path().c_str(), 0700));

    writeFile(dir.file("a-file"), "x");
    EXPECT_FALSE(PathManager::canWriteFolder(dir.file("a-file"), reason));
    EXPECT_EQ("Not a directory", reason);
    EXPECT_FALSE(PathManager::canWriteFolder(dir.file("missing"), reason));
    EXPECT_EQ("No such file or directory", reason);
    // The data folder below a file cannot be made: not writable.
    PathManager::instance()->setApplicationDataFolder(dir.file("a-file"));
    EXPECT_FALSE(PathManager::canWriteFolder(PathManager::instance()->getUserDataFolder(), reason));
    EXPECT_EQ("Not a directory", reason);
}

namespace {

// A folder holding the game's data as the program looks for it.
void makeGameData(const std::string& folder) {
    for (const char* name : {"Textures", "Audio", "Levels"}) {
        ASSERT_EQ(0, std::system(("mkdir -p '" + folder + "/" + name + "'").c_str()));
    }
    writeFile(folder + "/Textures/menu_background.pcx", "picture");
}

const char* const kNeeded = "Textures/menu_background.pcx";

std::vector<std::string> shownPlaces(const std::vector<PathManager::ResourcePlace>& places) {
    std::vector<std::string> shown;
    for (const PathManager::ResourcePlace& place : places) {
        shown.push_back(place.shown + " = " + place.what);
    }
    return shown;
}

}  // namespace

TEST_F(PathManagerTest, DataIsLookedForInTheCurrentFolderThenBesideTheProgramThenInTheInstall) {
    using Places = std::vector<std::string>;
    const std::string program = "lib/games/krel";
    const std::string data = "share/games/krel";
    // A build: the current folder, then the program's folder.
    EXPECT_EQ((Places{"/home/u = the current folder", "/src/build/release = the program's folder"}),
              shownPlaces(PathManager::resourcePlaces("/home/u", "/src/build/release/krel", program, data)));
    // An install: its data folder from the program's path, as the launcher
    // finds it.
    EXPECT_EQ(
        (Places{"/home/u = the current folder", "/opt/x/lib/games/krel = the program's folder",
                "/opt/x/share/games/krel = the install's data folder"}),
        shownPlaces(PathManager::resourcePlaces("/home/u", "/opt/x/lib/games/krel/krel", program, data)));
    // Only a whole folder name counts: "mylib/games/krel" is not an install.
    EXPECT_EQ(2u, PathManager::resourcePlaces("/home/u", "/opt/mylib/games/krel/krel", program, data).size());
    // Started in its own folder: that folder once, as the current one.
    const auto inItsFolder = PathManager::resourcePlaces("/src/build", "/src/build/krel", program, data);
    EXPECT_EQ((Places{"/src/build = the current folder"}), shownPlaces(inItsFolder));
    EXPECT_EQ(".", inItsFolder[0].folder);
    // Started in the install's data folder (the launcher does so).
    EXPECT_EQ(
        (Places{"/usr/share/games/krel = the current folder", "/usr/lib/games/krel = the program's folder"}),
        shownPlaces(
            PathManager::resourcePlaces("/usr/share/games/krel", "/usr/lib/games/krel/krel", program, data)));
    // The program's path unknown, the current folder unknown.
    EXPECT_EQ((Places{". = the current folder"}),
              shownPlaces(PathManager::resourcePlaces("", "", program, data)));
}

TEST_F(PathManagerTest, TheFirstPlaceThatHoldsTheGameDataBecomesTheRoot) {
    TempDir dir;
    const std::string prefix = dir.file("prefix");
    const std::string programFolder = prefix + "/lib/games/krel";
    const std::string installData = prefix + "/share/games/krel";
    ASSERT_EQ(0, std::system(("mkdir -p '" + programFolder + "'").c_str()));
    // The test runs in the build folder, which holds the game's data: the
    // current folder is given as a folder of its own.
    std::vector<PathManager::ResourcePlace> places = PathManager::resourcePlaces(
        dir.path(), programFolder + "/krel", "lib/games/krel", "share/games/krel");
    ASSERT_EQ(3u, places.size());
    places[0].folder = dir.file("current");
    ASSERT_EQ(0, mkdir(places[0].folder.c_str(), 0755));
    PathManager* paths = PathManager::instance();
    paths->setRoot("unchanged/");

    {
        LogCapture log;
        EXPECT_EQ(-1, paths->findRoot(places, kNeeded));
        EXPECT_EQ("unchanged/", paths->getRoot());
        EXPECT_TRUE(log.contains("No game data in " + dir.path() +
                                 " (the current folder), missing Textures/, Audio/, Levels/"));
        EXPECT_TRUE(log.contains("No game data in " + installData + " (the install's data folder)"));
    }
    makeGameData(installData);
    {
        LogCapture log;
        EXPECT_EQ(2, paths->findRoot(places, kNeeded));
        EXPECT_EQ(installData + "/", paths->getRoot());
        EXPECT_TRUE(log.contains("Game data found in " + installData + " (the install's data folder)"));
    }
    makeGameData(programFolder);
    EXPECT_EQ(1, paths->findRoot(places, kNeeded));
    EXPECT_EQ(programFolder + "/", paths->getRoot());
    makeGameData(places[0].folder);
    EXPECT_EQ(0, paths->findRoot(places, kNeeded));
    EXPECT_EQ(places[0].folder + "/", paths->getRoot());
    // The current folder itself is the root "./", as it always was.
    places[0].folder = ".";
    EXPECT_EQ(0, paths->findRoot(places, kNeeded));
    EXPECT_EQ("./", paths->getRoot());
}

// A place with the data's folders whose needed picture is missing or not a
// file is the game's data, damaged, when no place holds the data whole: the
// start then names that picture, not "cannot find the game's data".
TEST_F(PathManagerTest, APlaceWithTheFoldersButNotTheNeededPictureIsTheRootWhenNoneIsWhole) {
    TempDir dir;
    std::vector<PathManager::ResourcePlace> places = {{dir.file("current"), "current", "the current folder"},
                                                      {dir.file("program"), "program", "the program's folder"}};
    ASSERT_EQ(0, mkdir(places[0].folder.c_str(), 0755));
    makeGameData(places[1].folder);
    ASSERT_EQ(0, std::system(("cd '" + places[1].folder + "' && rm Textures/menu_background.pcx && " +
                              "mkdir Textures/menu_background.pcx")
                                 .c_str()));
    PathManager* paths = PathManager::instance();
    {
        LogCapture log;
        EXPECT_EQ(1, paths->findRoot(places, kNeeded));
        EXPECT_EQ(places[1].folder + "/", paths->getRoot());
        EXPECT_TRUE(log.contains("Game data found in program (the program's folder), without a readable " +
                                 std::string(kNeeded)));
    }
    // A whole place wins over a damaged one before it.
    makeGameData(places[0].folder);
    ASSERT_EQ(0, std::system(("rm '" + places[0].folder + "/" + kNeeded + "'").c_str()));
    makeGameData(dir.file("whole"));
    places.push_back({dir.file("whole"), "whole", "the install's data folder"});
    EXPECT_EQ(2, paths->findRoot(places, kNeeded));
    // Without the folders anywhere, nothing is found.
    const std::vector<PathManager::ResourcePlace> empty = {{dir.file("nothing"), "nothing", "the current folder"}};
    paths->setRoot("unchanged/");
    EXPECT_EQ(-1, paths->findRoot(empty, kNeeded));
    EXPECT_EQ("unchanged/", paths->getRoot());
    paths->setRoot("./");
}

TEST_F(PathManagerTest, AFolderHoldsTheGameDataWhenNothingOfItIsMissing) {
    struct Case {
        const char* what;
        const char* breakIt;  // a shell command run in the folder
        const char* missing;
    };
    const Case cases[] = {
        {"complete", "true", ""},
        {"no Levels", "rmdir Levels", "Levels/"},
        {"no Textures", "rm -r Textures", "Textures/"},
        {"Audio a file", "rmdir Audio && touch Audio", "Audio/"},
        {"Levels a link to a folder", "rmdir Levels && mkdir real && ln -s real Levels", ""},
        {"Levels a dangling link", "rmdir Levels && ln -s nowhere Levels", "Levels/"},
        {"no needed picture", "rm Textures/menu_background.pcx", kNeeded},
        {"needed picture a folder", "rm Textures/menu_background.pcx && mkdir Textures/menu_background.pcx",
         kNeeded},
        {"needed picture a pipe", "rm Textures/menu_background.pcx && mkfifo Textures/menu_background.pcx",
         kNeeded},
        {"empty folder", "rm -r Textures Audio Levels", "Textures/, Audio/, Levels/"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        makeGameData(dir.path());
        ASSERT_EQ(0, std::system(("cd '" + dir.path() + "' && " + c.breakIt).c_str())) << c.what;
        EXPECT_EQ(c.missing, PathManager::missingResources(dir.path(), kNeeded)) << c.what;
    }
    EXPECT_EQ("Textures/, Audio/, Levels/",
              PathManager::missingResources("/nonexistent-krel-folder", kNeeded));
}

TEST_F(PathManagerTest, ProgramPathIsThisProcessesExecutable) {
    const std::string program = PathManager::programPath();
    ASSERT_FALSE(program.empty());
    EXPECT_EQ('/', program[0]);
    struct stat byPath {};
    struct stat running {};
    ASSERT_EQ(0, stat(program.c_str(), &byPath));
    ASSERT_EQ(0, stat("/proc/self/exe", &running));
    EXPECT_EQ(running.st_ino, byPath.st_ino);
}

// A data folder that could not be made says why: the first of its parents
// that is there tells (the read-only mount is played by game.write_errors).
// Asked as an ordinary user: root writes in folders without write permission.
TEST_F(PathManagerTest, AFolderThatCouldNotBeMadeSaysWhy) {
    TempDir dir;
    ASSERT_EQ(0, chmod(dir.path().c_str(), 0755));
    const std::string locked = dir.file("locked");
    ASSERT_EQ(0, mkdir(locked.c_str(), 0555));
    const std::string answer = runAsUser([&locked] {
        std::string reason;
        const bool writable = PathManager::canWriteFolder(locked + "/Hollerwick/zuvuvoduded", reason);
        return (writable ? "writable " : "not writable ") + reason;
    });
    EXPECT_EQ("not writable Permission denied", answer);
    ASSERT_EQ(0, chmod(locked.c_str(), 0755));
}
