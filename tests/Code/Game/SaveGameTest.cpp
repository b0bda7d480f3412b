// Saved games through the game screen and the application's actions: the
// file's frame, round trips between levels and in a level, the damage table
// (a damaged file never costs the game in progress), failing writes and a
// process killed while it saves.

#include <gtest/gtest.h>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Base/Ui/UiIcon.h"
#include "Base/Ui/UiTextBox.h"
#include "Code/Common/Map.h"
#include "Code/Game/ChapterPage.h"
#include "Code/Game/HighScoreScreen.h"
#include "Code/Game/LoadScreen.h"
#include "Code/Game/PageScreen2.h"
#include "Code/Game/PageScreen5.h"
#include "Code/Game/PageScreen6.h"
#include "Code/Game/SaveGameFile.h"
#include "Code/Game/SaveScreen.h"
#include "tests/Code/Game/SaveGameFixture.h"

namespace {

using SaveGameTest = SaveGameFixture;

// A token that parses as no value, tag, level or picture name.
const char* const kGarbage = "#?";

}  // namespace

TEST_F(SaveGameTest, ABetweenLevelsSaveHoldsTheFrameAndComesBackByteForByte) {
    gameBetweenLevels();
    game().nextPage();
    const std::string path = SaveGameFile::path(2);
    ASSERT_EQ(0, game().saveGame(path));
    const std::string saved = readFile(path);
    const std::vector<std::string> tokens = tokensOf(saved);
    // chapter, the five page blocks (7, 8, 7, 7, 7 tokens), overlay (4), score
    // box (2), the in-level flag, the player record.
    ASSERT_GT(tokens.size(), 45u);
    EXPECT_EQ("2", tokens[0]);
    EXPECT_EQ("1", tokens[1]);  // 1-1 done
    EXPECT_EQ("level1-2objective.pcx", tokens[37]);
    EXPECT_EQ("4", tokens[38]);
    EXPECT_EQ("1", tokens[39]);
    EXPECT_EQ("25", tokens[40]);
    EXPECT_EQ("1200", tokens[41]);
    EXPECT_EQ("5000", tokens[42]);
    EXPECT_EQ("0", tokens[43]);
    EXPECT_EQ("<PLAYER>", tokens[44]);
    EXPECT_EQ("4321", tokens[45]);
    EXPECT_EQ("</PLAYER>", tokens.back());

    // Into a game in another state: loaded, then saved again, the same bytes.
    newGame();
    player().setScore(99);
    ASSERT_EQ(0, m_app->loadGame(path));
    EXPECT_EQ(&game(), current());
    EXPECT_EQ(2, game().getChapter());
    EXPECT_TRUE(game().getPage1()->isFirstLevelDone());
    EXPECT_EQ(4321, player().getScore());
    EXPECT_EQ(7, player().getGrenades());
    EXPECT_EQ("level1-2objective.pcx", game().getPda()->getObjectiveFileName());
    EXPECT_EQ(nullptr, game().getLevel());
    EXPECT_EQ(400.0, halfSize());
    EXPECT_TRUE(m_app->isGameInProgress());
    EXPECT_EQ(saved, written());
}

TEST_F(SaveGameTest, AnEmptyObjectiveAndTheSummaryChapterComeBack) {
    gameBetweenLevels();
    game().setObjective("");
    for (int i = 0; i < 5; ++i) {
        game().nextPage();
    }
    ASSERT_EQ(6, game().getChapter());
    const std::string saved = written();
    EXPECT_NE(std::string::npos, saved.find(" <NO_OBJECTIVE> 4 1 25 "));
    newGame();
    ASSERT_EQ(0, game().loadGameText(saved));
    EXPECT_EQ("", game().getPda()->getObjectiveFileName());
    EXPECT_EQ(nullptr, game().getPda()->getObjectivePicture());
    EXPECT_EQ(static_cast<UiWindow*>(game().getPage6()), game().getCurrentPage());
    EXPECT_EQ(saved, written());
}

TEST_F(SaveGameTest, AMidLevelSaveComesBackByteForByteAndPlaysOnAlike) {
    gameInLevel(40);
    EXPECT_EQ(1, game().getPda()->getFound());  // the coin was taken
    const double savedX = game().getSavedCameraX();
    const std::string path = SaveGameFile::path(1);
    ASSERT_EQ(0, m_app->saveGame(path, 1, "MID"));
    const std::string saved = readFile(path);
    const std::vector<std::string> tokens = tokensOf(saved);
    EXPECT_EQ("1", tokens[43]);
    EXPECT_EQ("level1-1.xml", tokens[44]);

    // What the game does from here on...
    m_app->resumeGame();
    game().dispatchKeyDown(5);
    frames(30);
    game().dispatchKeyUp(5);
    frames(5);
    game().dispatchCharDown(27);
    const std::string later = written();

    // ...it does again from the loaded file.
    ASSERT_EQ(0, m_app->loadGame(path));
    EXPECT_EQ(&game(), current());
    ASSERT_NE(nullptr, game().getLevel());
    EXPECT_TRUE(level().isStarted());
    EXPECT_EQ(savedX, cameraX());
    EXPECT_EQ(savedX, game().getSavedCameraX());
    EXPECT_EQ(400.0, halfSize());
    EXPECT_EQ(5, game().getPda()->getTotal());  // recounted over both maps
    EXPECT_EQ(saved, written());
    frame();
    game().dispatchKeyDown(5);
    frames(30);
    game().dispatchKeyUp(5);
    frames(5);
    game().dispatchCharDown(27);
    EXPECT_EQ(later, written());
}

TEST_F(SaveGameTest, ALoadAfterGameOverStartsFromAResetGame) {
    gameBetweenLevels();
    const std::string saved = written();
    ASSERT_FALSE(saved.empty());
    // A game lost in a level: no lives, the level retired.
    game().startLevel("level1-2.xml");
    ASSERT_NE(nullptr, game().getLevel());
    game().setObjective("other.pcx");
    player().setLives(0);
    game().playerDied();
    ASSERT_EQ(m_app->getHighScoreScreen(), current());
    ASSERT_FALSE(m_app->isGameInProgress());
    Player* lost = game().getPlayer();

    ASSERT_EQ(0, game().loadGameText(saved));
    EXPECT_NE(lost, game().getPlayer());
    EXPECT_EQ(nullptr, game().getLevel());
    EXPECT_EQ(nullptr, game().getRetiredLevel());
    EXPECT_EQ(3, player().getLives());
    EXPECT_EQ("level1-2objective.pcx", game().getPda()->getObjectiveFileName());
    EXPECT_TRUE(m_app->isGameInProgress());
    EXPECT_EQ(saved, written());
}

// Every way a file can be damaged gives -1 and leaves the game in progress as
// it was: written again, it gives the same bytes, and the level, the screen,
// the camera and the view are the ones of before.
class DamagedSaveTest : public SaveGameFixture {
public:
    void expectRefused(const std::string& text, const std::string& what) {
        SCOPED_TRACE(what);
        Level* levelBefore = game().getLevel();
        Player* playerBefore = game().getPlayer();
        UiWindow* screenBefore = current();
        const double x = cameraX();
        const double y = cameraY();
        const double half = halfSize();
        ASSERT_EQ(-1, game().loadGameText(text));
        EXPECT_EQ(m_before, written());
        EXPECT_EQ(levelBefore, game().getLevel());
        EXPECT_EQ(playerBefore, game().getPlayer());
        EXPECT_EQ(screenBefore, current());
        EXPECT_EQ(x, cameraX());
        EXPECT_EQ(y, cameraY());
        EXPECT_EQ(half, halfSize());
        if (levelBefore != nullptr && levelBefore->isStarted()) {
            // Its music is still there, paused.
            EXPECT_EQ(1, m_recorder->playingMusic());
            EXPECT_TRUE(m_recorder->isMusicPaused());
        }
    }

    // The file cut at every token boundary and inside tokens at a spread of
    // bytes, and every token replaced by garbage.
    void damageEverywhere(const std::string& saved) {
        const std::vector<std::string> tokens = tokensOf(saved);
        for (std::size_t cut = 0; cut < tokens.size(); ++cut) {
            expectRefused(joinTokens(std::vector<std::string>(tokens.begin(), tokens.begin() + cut)),
                          "cut after " + std::to_string(cut) + " tokens");
        }
        // Cuts inside tokens too (a number cut inside still reads, 1200 as
        // 12: the file then ends before its player record).
        for (std::size_t at = 1; at < saved.size(); at += 7) {
            const std::string cut = saved.substr(0, at);
            if (tokensOf(cut) == tokens) {
                continue;  // only trailing whitespace was cut
            }
            expectRefused(cut, "cut at byte " + std::to_string(at));
        }
        for (std::size_t bad = 0; bad < tokens.size(); ++bad) {
            std::vector<std::string> damaged = tokens;
            damaged[bad] = kGarbage;
            expectRefused(joinTokens(damaged), "token " + std::to_string(bad) + " (" + tokens[bad] + ")");
        }
    }

    std::string m_before;
};

TEST_F(DamagedSaveTest, BetweenLevelsEveryCutAndEveryBadTokenIsRefused) {
    gameBetweenLevels();
    const std::string saved = written();
    // The game in progress is another one, in a level.
    gameInLevel();
    m_before = written();
    ASSERT_FALSE(m_before.empty());
    damageEverywhere(saved);
}

TEST_F(DamagedSaveTest, InALevelEveryCutAndEveryBadTokenIsRefused) {
    gameInLevel(40);
    const std::string saved = written();
    ASSERT_FALSE(saved.empty());
    // The game in progress stays in its level, paused with its music paused.
    m_before = saved;
    ASSERT_NE(nullptr, level().getMusic());
    ASSERT_TRUE(m_recorder->isMusicPaused());
    damageEverywhere(saved);
    EXPECT_TRUE(level().isStarted());
    EXPECT_TRUE(level().isPaused());
}

TEST_F(DamagedSaveTest, ValuesTheReaderMustNotTrust) {
    gameBetweenLevels();
    const std::string between = written();
    gameInLevel(40);
    const std::string inLevel = written();
    m_before = inLevel;
    auto replaced = [](const std::string& text, std::size_t index, const std::string& token) {
        std::vector<std::string> tokens = tokensOf(text);
        tokens[index] = token;
        return joinTokens(tokens);
    };
    for (const char* chapter : {"0", "7", "-1", "2147483648", "1.5"}) {
        expectRefused(replaced(between, 0, chapter), std::string("chapter ") + chapter);
    }
    // Level names: only the game's own levels, never a path.
    for (const char* name : {"level9-9.xml", "../level1-1.xml", "/etc/passwd", "Levels/level1-1.xml",
                             "level1-1.xml/", "LEVEL1-1.XML"}) {
        expectRefused(replaced(inLevel, 44, name), std::string("level ") + name);
    }
    // The overlay's counters, its objective name, a page's counter.
    for (std::size_t index : {38u, 39u, 40u}) {
        expectRefused(replaced(between, index, "-1"), "negative overlay counter " + std::to_string(index));
    }
    for (const char* picture : {"../secret.pcx", "/tmp/x.pcx", "goal", ".hidden.pcx", "a\\b.pcx"}) {
        expectRefused(replaced(between, 37, picture), std::string("objective ") + picture);
    }
    expectRefused(replaced(between, 14, "-3"), "page 2 counter");
    expectRefused(replaced(between, 43, "1"), "in-level flag without a level");
    expectRefused(replaced(inLevel, 43, "0"), "a level's block where the player should be");
    expectRefused(between + " extra", "data after the player");
    expectRefused("", "empty file");
    expectRefused(std::string("2 \0 1", 5), "a zero byte");
    EXPECT_TRUE(m_log.contains("Unknown level in saved game: ../level1-1.xml"));
    EXPECT_TRUE(m_log.contains("Bad chapter in saved game: 7"));
    EXPECT_TRUE(m_log.contains("Negative treasure counter in saved game: "));
    EXPECT_TRUE(m_log.contains("Bad objective picture name in saved game: "));
}

TEST_F(DamagedSaveTest, MissingUnreadableOrHugeFiles) {
    gameInLevel();
    m_before = written();
    Level* levelBefore = game().getLevel();
    const std::string missing = SaveGameFile::path(4);
    EXPECT_EQ(-1, m_app->loadGame(missing));
    EXPECT_TRUE(m_log.contains("Failed to load save game file: " + missing));
    EXPECT_EQ(m_app->getMainMenu(), current());
    EXPECT_EQ(levelBefore, game().getLevel());
    EXPECT_EQ(m_before, written());

    // A folder in the file's place, and a file past the size bound.
    std::filesystem::create_directories(SaveGameFile::path(3));
    EXPECT_EQ(-1, m_app->loadGame(SaveGameFile::path(3)));
    {
        std::ofstream huge(SaveGameFile::path(5), std::ios::binary);
        huge.seekp(static_cast<std::streamoff>(SaveGameFile::kMaxFileSize) + 10);
        huge << ' ';
    }
    EXPECT_EQ(-1, m_app->loadGame(SaveGameFile::path(5)));
    EXPECT_TRUE(m_log.contains("Saved game file too large: "));
    EXPECT_EQ(levelBefore, game().getLevel());
    EXPECT_EQ(m_before, written());
    EXPECT_EQ(m_app->getMainMenu(), current());
}

TEST_F(SaveGameTest, ALevelFileThatChangedOrWentFailsCleanly) {
    gameInLevel(40);
    const std::string saved = written();
    const std::string before = saved;
    // The level file changed: its second map is gone.
    writeLevel("level1-1.xml",
               saveTestLevel().substr(0, saveTestLevel().find("<MAP>\n<MAP_ID> 2")) + "</LEVEL>\n");
    EXPECT_EQ(-1, game().loadGameText(saved));
    EXPECT_EQ(before, written());
    // The level file removed.
    std::filesystem::remove(m_root.file("Levels/level1-1.xml"));
    m_log.clear();
    EXPECT_EQ(-1, game().loadGameText(saved));
    EXPECT_TRUE(m_log.contains("Failed to restore save game for level"));
    EXPECT_EQ(before, written());
}

TEST_F(SaveGameTest, SavingNeedsAGameInProgressAndAGoodLevel) {
    const std::string path = SaveGameFile::path(1);
    EXPECT_EQ(-1, m_app->saveGame(path, 1, "NONE"));  // no game at all
    newGame();
    EXPECT_EQ(-1, m_app->saveGame(path, 1, "NONE"));  // 1-1 not done
    EXPECT_FALSE(std::filesystem::exists(path));
    // A level not of the game's own (tests start any file) is not written.
    writeLevel("other.xml", saveTestLevel());
    game().startLevel("other.xml");
    ASSERT_NE(nullptr, game().getLevel());
    EXPECT_EQ(-1, m_app->saveGame(path, 1, "OTHER"));
    EXPECT_TRUE(m_log.contains("Level cannot be saved: other.xml"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ("[EMPTY]", m_app->getLoadScreen()->getSlot(1)->text());
}

namespace {

// Runs `body` in a child process that cannot write into `folder` (as an
// ordinary user the folder is made read-only; root writes anywhere, so the
// child drops to user nobody). The child's exit status is the result.
int runWithoutWriteAccess(const std::string& folder, const std::function<int()>& body) {
    const bool root = geteuid() == 0;
    if (!root && chmod(folder.c_str(), 0555) != 0) {
        return 100;
    }
    const pid_t child = fork();
    if (child == 0) {
        if (root) {
            const passwd* nobody = getpwnam("nobody");
            const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
            if (setgid(nobody != nullptr ? nobody->pw_gid : 65534) != 0 || setuid(uid) != 0) {
                _exit(101);
            }
        }
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!root) {
        chmod(folder.c_str(), 0755);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 102;
}

}  // namespace

TEST_F(SaveGameTest, AWriteThatFailsLeavesTheOldFileAndLabel) {
    gameBetweenLevels();
    // The old game in slot 2, under its name.
    SaveScreen* screen = m_app->getSaveScreen();
    m_app->showSaveScreen(true);
    screen->onTextBoxActivated(SaveScreen::kFirstSlot + 1);
    for (char c : std::string("OLD")) {
        screen->dispatchCharDown(c);
    }
    screen->dispatchCharDown(13);
    const std::string path = SaveGameFile::path(2);
    const std::string old = readFile(path);
    ASSERT_FALSE(old.empty());
    const std::string index = readFile(m_data.file("Hollerwick/zuvuvoduded/save_index.txt"));
    player().setScore(777);

    const int result = runWithoutWriteAccess(m_data.file("Hollerwick/zuvuvoduded"), [&]() {
        int failures = 0;
        screen->onTextBoxActivated(SaveScreen::kFirstSlot + 1);
        for (char c : std::string("NEW")) {
            screen->dispatchCharDown(c);
        }
        screen->dispatchCharDown(13);
        failures += screen->getSlot(2)->text() == "OLD" ? 0 : 1;
        failures += m_app->getLoadScreen()->getSlot(2)->text() == "OLD" ? 0 : 2;
        failures += screen->getNotSavedCaption()->isOnScreen() ? 0 : 4;
        failures += screen->getSaveCaption()->isOnScreen() ? 8 : 0;
        failures += m_app->saveGame(path, 2, "NEW") == -1 ? 0 : 16;
        failures += m_log.contains("Failed to open filename for save: " + path) ? 0 : 32;
        return failures;
    });
    EXPECT_EQ(0, result);
    EXPECT_EQ(old, readFile(path));
    EXPECT_EQ(index, readFile(m_data.file("Hollerwick/zuvuvoduded/save_index.txt")));
}

TEST_F(SaveGameTest, AProcessKilledWhileSavingLeavesTheOldOrTheNewFile) {
    gameBetweenLevels();
    const std::string path = SaveGameFile::path(1);
    // Two games that differ in size and content.
    player().setScore(1);
    const std::string first = written();
    game().setObjective("a_much_longer_objective_picture_name_than_before.pcx");
    player().setScore(222222222);
    const std::string second = written();
    ASSERT_NE(first.size(), second.size());
    ASSERT_EQ(0, game().saveGame(path));
    ASSERT_EQ(second, readFile(path));

    for (int round = 0; round < 12; ++round) {
        int ready[2];
        ASSERT_EQ(0, pipe(ready));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            // Saves the two games in turn for ever, telling after each.
            for (int i = 0;; ++i) {
                if (i % 2 == 0) {
                    player().setScore(1);
                    game().setObjective("level1-2objective.pcx");
                } else {
                    game().setObjective("a_much_longer_objective_picture_name_than_before.pcx");
                    player().setScore(222222222);
                }
                if (game().saveGame(path) != 0) {
                    _exit(3);
                }
                const char done = 'x';
                if (write(ready[1], &done, 1) != 1) {
                    _exit(4);
                }
            }
        }
        close(ready[1]);
        // Let it save a varying number of times, then kill it wherever it is.
        for (int seen = 0; seen < 1 + round * 3;) {
            char done = 0;
            ASSERT_EQ(1, read(ready[0], &done, 1));
            ++seen;
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(ready[0]);
        EXPECT_TRUE(WIFSIGNALED(status)) << "round " << round;
        const std::string now = readFile(path);
        EXPECT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
    }
    // Whatever it left loads.
    EXPECT_EQ(0, game().loadGameText(readFile(path)));
}

// The fuzz target's seeds that stand for whole games load (and stay fit as
// the format changes).
TEST_F(SaveGameTest, TheFuzzSeedsOfWholeGamesLoad) {
    const std::string seeds = KREL_SOURCE_ROOT "tests/fuzz/corpus/saved_game/";
    newGame();
    for (const char* seed : {"between_levels.txt", "summary.txt"}) {
        SCOPED_TRACE(seed);
        const std::string text = readFile(seeds + seed);
        ASSERT_EQ(0, game().loadGameText(text)) << m_log.text();
        EXPECT_EQ(text, written());
    }
    for (const char* seed : {"cut_in_level.txt", "bad_values.txt"}) {
        EXPECT_EQ(-1, game().loadGameText(readFile(seeds + seed))) << seed;
    }
}
