// Saved games through the game screen and the application's actions: the
// file's frame, round trips between levels and in a level, the damage table
// (a damaged file never costs the game in progress), failing writes and a
// process killed while it saves.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Base/App/Random.h"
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
#include "Code/Krel/Item.h"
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
    // Its pop-up fades out before the save: a taken pick-up always loads
    // faded (APickUpSavedWhileItsPopUpFadesLoadsTakenAndFaded).
    m_app->resumeGame();
    frames(100);
    game().dispatchCharDown(27);
    ASSERT_EQ(-1.0f, level().getCurrentMap()->getPopups().at(0)->getPopupAlpha());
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
    EXPECT_EQ(4, game().getPda()->getTotal());  // the treasures of both maps
    EXPECT_EQ(saved, written());
    frame();
    game().dispatchKeyDown(5);
    frames(30);
    game().dispatchKeyUp(5);
    frames(5);
    game().dispatchCharDown(27);
    EXPECT_EQ(later, written());
}

namespace {

// A level with every object kind the world saves and one creature of every
// kind the game makes, far enough from the start that the hero lives; the
// game's own pictures are linked into the resource root.
std::string everyKindLevel() {
    const std::string barrier = "<BARRIER> <EDGES> ";
    return "<LEVEL>\n<PLAYER_X> 100 </PLAYER_X> <PLAYER_Y> 40 </PLAYER_Y>\n"
           "<CAMERA_X> 400 </CAMERA_X> <CAMERA_Y> 300 </CAMERA_Y>\n"
           "<INITIAL_MAP> 1 </INITIAL_MAP>\n"
           "<MAP>\n<MAP_ID> 1 </MAP_ID> <MAP_WIDTH> 5200 </MAP_WIDTH> <MAP_HEIGHT> 1200 </MAP_HEIGHT> "
           "<GRAVITY> 1800 </GRAVITY>\n<IMAGE> 1 docks_near.pcx 1 </IMAGE>\n"
           "<BACKDROP> 400 300 800 600 1 </BACKDROP>\n"
           "<LAYER3_OBJECT> 500 350 100 100 1 </LAYER3_OBJECT>\n"
           "<FLOOR> <BARRIER> <EDGES> 0 5200 40 0 </EDGES> <OFFSET> 40 </OFFSET> </BARRIER> </FLOOR>\n"
           "<WALL> <BARRIER> <EDGES> 0 20 1200 0 </EDGES> </BARRIER> </WALL>\n"
           "<CEILING> <BARRIER> <EDGES> 0 5200 1200 1180 </EDGES> </BARRIER> </CEILING>\n"
           "<PLATFORM> <ANIMATION> 1 </ANIMATION> <LOCATION> 600 200 100 20 </LOCATION> <FLOOR> <BARRIER> "
           "<EDGES> 550 650 210 184 </EDGES> <OFFSET> 26 </OFFSET> </BARRIER> </FLOOR> <WAYPOINTS> 2 600 200 "
           "900 200 </WAYPOINTS> <LOOPING> 1 </LOOPING> <ID> 4 </ID> </PLATFORM>\n"
           "<SWITCH> 260 60 30 50 4 1 </SWITCH>\n"
           "<DOOR> 5000 70 80 120 2 100 70 <ANIMATION> 1 </ANIMATION> </DOOR>\n"
           "<HAMMER> <ANIMATION> 1 </ANIMATION> <LOCATION> 1200 500 40 60 500 100 </LOCATION> "
           "<HAZARD> <ANIMATION> 1 </ANIMATION> <LOCATION> 1200 470 40 20 </LOCATION> </HAZARD> </HAMMER>\n"
           "<OBSTACLE> <ANIMATION> 1 </ANIMATION> <LOCATION> 450 70 60 60 </LOCATION> <PROPERTIES> 1 0 0 0 "
           "</PROPERTIES> <FALL_SOUND> fall_block.ogg </FALL_SOUND> <CRASH_SOUND> crash_block.ogg "
           "</CRASH_SOUND> <FLOOR> <BARRIER> <EDGES> 420 480 100 74 </EDGES> <OFFSET> 26 </OFFSET> "
           "</BARRIER> </FLOOR> <WALL> <BARRIER> <EDGES> 420 480 100 40 </EDGES> </BARRIER> </WALL> "
           "</OBSTACLE>\n"
           "<ITEM> 0 300 60 </ITEM>\n<ITEM> 7 1100 60 </ITEM>\n<ITEM> 6 1330 60 hint1.pcx goal.pcx </ITEM>\n"
           "<CHARACTER> 1 1500 40 1 0 1400 1600 -1 </CHARACTER>\n"
           "<CHARACTER> 24 1800 40 1 1 1750 1850 -1 </CHARACTER>\n"
           "<CHARACTER> 2 900 40 2 0 700 1100 -1 </CHARACTER>\n"
           "<CHARACTER> 3 2000 40 1 0 a.pcx b.pcx goal.pcx -1 </CHARACTER>\n"
           "<CHARACTER> 4 2200 40 1 0 1 -1 </CHARACTER>\n"
           "<CHARACTER> 11 300 900 14 1 0 9 -1 </CHARACTER>\n"
           "<CHARACTER> 13 1550 500 0 0 -1 </CHARACTER>\n"
           "<CHARACTER> 14 2600 40 1 0 2500 2800 -1 </CHARACTER>\n"
           "<CHARACTER> 15 1650 600 0 0 1650 600 1000 -1 </CHARACTER>\n"
           "<CHARACTER> 16 3000 40 0 0 1 350.5 -1 </CHARACTER>\n"
           "<CHARACTER> 17 3300 40 1 0 3200 3400 -1 </CHARACTER>\n"
           "<CHARACTER> 18 3600 40 1 1 3500 3700 -1 -1 </CHARACTER>\n"
           "<CHARACTER> 19 3900 40 1 0 3800 4000 -1 </CHARACTER>\n"
           "<CHARACTER> 20 4200 40 1 0 a.pcx b.pcx c.pcx 0 -1 </CHARACTER>\n"
           "<CHARACTER> 22 4500 40 1 0 4400 4600 -1 -1 </CHARACTER>\n"
           "<CHARACTER> 23 4800 40 1 0 4700 4900 -1 -1 </CHARACTER>\n"
           "</MAP>\n"
           "<MAP>\n<MAP_ID> 2 </MAP_ID> <MAP_WIDTH> 1600 </MAP_WIDTH> <MAP_HEIGHT> 1200 </MAP_HEIGHT> "
           "<GRAVITY> 1800 </GRAVITY>\n"
           "<FLOOR> <BARRIER> <EDGES> 0 1600 40 0 </EDGES> <OFFSET> 40 </OFFSET> </BARRIER> </FLOOR>\n"
           "<ITEM> 2 500 60 </ITEM>\n"
           "</MAP>\n</LEVEL>\n";
}

}  // namespace

// Every object and creature kind plugs into the same save path: a game saved
// in a level that holds them all loads, saves the same bytes, and plays on
// as the saved game does.
TEST_F(SaveGameTest, EveryObjectAndCreatureKindComesBackAndPlaysOnAlike) {
    std::filesystem::create_directory_symlink(std::filesystem::absolute("Textures"), m_root.file("Textures"));
    writeLevel("level1-3.xml", everyKindLevel());
    newGame();
    Random::restart(7);
    game().startLevel("level1-3.xml");
    ASSERT_NE(nullptr, game().getLevel());
    ASSERT_EQ(16u, level().getCurrentMap()->getCharacters().size());
    frame();
    game().dispatchKeyDown(5);  // right arrow: the block is pushed
    frames(40);
    game().dispatchKeyUp(5);
    frames(90);  // the coin's pop-up fades out
    game().dispatchCharDown(27);
    const std::string saved = written();
    ASSERT_FALSE(saved.empty()) << m_log.text();

    const auto playOn = [this]() {
        Random::restart(11);
        m_app->resumeGame();
        frame();
        game().dispatchKeyDown(5);
        frames(30);
        game().dispatchKeyUp(5);
        frames(30);
        game().dispatchCharDown(27);
        return written();
    };
    const std::string later = playOn();
    ASSERT_NE(saved, later);

    newGame();
    ASSERT_EQ(0, game().loadGameText(saved)) << m_log.text();
    EXPECT_EQ(saved, written());
    game().getLevel()->pause();
    EXPECT_EQ(later, playOn());
}

// A pick-up taken just before the save is written with its pop-up half
// faded; it loads taken and faded: not shown, not rising, not taken again.
TEST_F(SaveGameTest, APickUpSavedWhileItsPopUpFadesLoadsTakenAndFaded) {
    gameInLevel(40);
    const int score = player().getScore();
    const std::vector<std::string> tokens = tokensOf(written());
    const std::size_t coin =
        static_cast<std::size_t>(std::find(tokens.begin(), tokens.end(), "<ITEM>") - tokens.begin());
    ASSERT_LT(coin + 4, tokens.size());
    ASSERT_EQ("1", tokens[coin + 1]);
    const double alpha = std::stod(tokens[coin + 2]);
    EXPECT_GT(alpha, 0.0);
    EXPECT_LT(alpha, 1.0);
    const double y = std::stod(tokens[coin + 5]);
    // The overlay's total is counted again from the level, whatever the file
    // says.
    ASSERT_EQ("4", tokens[38]);
    std::vector<std::string> damaged = tokens;
    damaged[38] = "9";

    newGame();
    ASSERT_EQ(0, game().loadGameText(joinTokens(damaged))) << m_log.text();
    EXPECT_EQ(4, game().getPda()->getTotal());
    Map& map = *level().getCurrentMap();
    ASSERT_EQ(1u, map.getPopups().size());
    const Item& taken = *map.getPopups().at(0);
    EXPECT_TRUE(taken.isCollected());
    EXPECT_EQ(-1.0f, taken.getPopupAlpha());
    std::vector<std::string> expected = tokens;
    expected[coin + 2] = "-1";
    EXPECT_EQ(expected, tokensOf(written()));

    // Back over the coin's place: nothing more to take, the pop-up stays.
    frame();
    game().dispatchKeyDown(4);  // left arrow
    frames(20);
    game().dispatchKeyUp(4);
    frame();
    EXPECT_LT(player().getX(), 300.0 - 50.0);
    EXPECT_EQ(score, player().getScore());
    EXPECT_EQ(1, game().getPda()->getFound());
    EXPECT_EQ(1u, map.getPopups().size());
    EXPECT_EQ(-1.0f, taken.getPopupAlpha());
    EXPECT_EQ(y, taken.getY());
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
    {
        // A current map id the level does not have, the camera far outside
        // the world, another tag in the player's place.
        const std::vector<std::string> tokens = tokensOf(inLevel);
        const std::size_t player =
            static_cast<std::size_t>(std::find(tokens.begin(), tokens.end(), "<PLAYER>") - tokens.begin());
        ASSERT_LT(player + 6, tokens.size());
        ASSERT_EQ("1", tokens[player - 3]);
        for (const char* id : {"0", "3", "-1"}) {
            expectRefused(replaced(inLevel, player - 3, id), std::string("current map ") + id);
        }
        EXPECT_TRUE(m_log.contains("Failed to find map id: 3 on level level1-1.xml"));
        for (std::size_t index : {player - 2, player - 1}) {
            expectRefused(replaced(inLevel, index, "1e300"), "camera " + std::to_string(index));
        }
        expectRefused(replaced(inLevel, player, "<PLAYR>"), "player's opening tag");
    }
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

TEST_F(SaveGameTest, ALevelFileThatChangedLoadsWithoutTheLevelOneThatWentFailsCleanly) {
    gameInLevel(40);
    const std::string saved = written();
    // The level file changed: its second map is gone. The game loads, the
    // level does not.
    writeLevel("level1-1.xml",
               saveTestLevel().substr(0, saveTestLevel().find("<MAP>\n<MAP_ID> 2")) + "</LEVEL>\n");
    EXPECT_EQ(0, game().loadGameText(saved));
    EXPECT_EQ(nullptr, game().getLevel());
    EXPECT_EQ(1, game().getChapter());
    EXPECT_TRUE(m_log.contains("without the level: level1-1.xml"));
    // The level file removed: refused as a level that cannot be read, named
    // in the log; the game left as it was.
    const std::string before = written();
    std::filesystem::remove(m_root.file("Levels/level1-1.xml"));
    m_log.clear();
    EXPECT_EQ(GameScreen::kLevelNotRead, game().loadGameText(saved));
    EXPECT_TRUE(m_log.contains("Failed to restore save game for level: its file cannot be read: Levels/level1-1.xml"));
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
// child runs as user nobody, runAsUser). What `body` returns is the result.
int runWithoutWriteAccess(const std::string& folder, const std::function<int()>& body) {
    const bool root = geteuid() == 0;
    if (!root && chmod(folder.c_str(), 0555) != 0) {
        return 100;
    }
    const std::string answer = runAsUser([&body] { return std::to_string(body()); });
    if (!root) {
        chmod(folder.c_str(), 0755);
    }
    return answer.rfind("child: ", 0) == 0 ? 101 : std::stoi(answer);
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
        // The folder cannot be written at all: the caption says that no game
        // can be saved there.
        failures += screen->getCannotSaveCaption()->isOnScreen() ? 0 : 4;
        failures += screen->getSaveCaption()->isOnScreen() || screen->getNotSavedCaption()->isOnScreen() ? 8 : 0;
        failures += m_app->saveGame(path, 2, "NEW") == -1 ? 0 : 16;
        failures += m_log.contains("Failed to write saved game: " + path) ? 0 : 32;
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

// The fuzz target's corpus files that stand for whole games load (and stay fit as
// the format changes).
TEST_F(SaveGameTest, TheFuzzSeedsOfWholeGamesLoad) {
    const std::string corpus = KREL_SOURCE_ROOT "tests/fuzz/corpus/saved_game/";
    newGame();
    for (const char* sample : {"between_levels.txt", "summary.txt", "in_level.txt"}) {
        SCOPED_TRACE(sample);
        const std::string text = readFile(corpus + sample);
        ASSERT_EQ(0, game().loadGameText(text)) << m_log.text();
        EXPECT_EQ(text, written());
    }
    // Saved while a pop-up fades: it loads faded.
    ASSERT_EQ(0, game().loadGameText(readFile(corpus + "in_level_fading.txt"))) << m_log.text();
    EXPECT_EQ(-1.0f, level().getCurrentMap()->getPopups().at(0)->getPopupAlpha());
    for (const char* sample : {"cut_in_level.txt", "bad_values.txt"}) {
        EXPECT_EQ(-1, game().loadGameText(readFile(corpus + sample))) << sample;
    }
}

// Writes the corpus files of whole games in a level (run by hand when the format
// changes: --gtest_also_run_disabled_tests --gtest_filter=*WriteFuzzSeeds).
TEST_F(SaveGameTest, DISABLED_WriteFuzzSeeds) {
    const std::string corpus = KREL_SOURCE_ROOT "tests/fuzz/corpus/saved_game/";
    gameInLevel(40);
    std::ofstream(corpus + "in_level_fading.txt", std::ios::binary) << written();
    m_app->resumeGame();
    frames(100);
    game().dispatchCharDown(27);
    std::ofstream(corpus + "in_level.txt", std::ios::binary) << written();
}

// Counters at the end of int (score, apples, lives, grenades, treasure found
// and its share) come back at what play can reach, and the pick-ups taken
// after the load stop there instead of overflowing.
TEST_F(SaveGameTest, CountersAtTheIntLimitLoadBoundedAndPickUpsSaturate) {
    // A grenade, an extra life and an apple before the coin.
    writeLevel("level1-1.xml",
               saveTestLevel("<ITEM> 7 180 60 </ITEM>\n<ITEM> 9 220 60 </ITEM>\n<ITEM> 10 260 60 </ITEM>\n"));
    gameInLevel(0);
    std::vector<std::string> tokens = tokensOf(written());
    const std::size_t record =
        static_cast<std::size_t>(std::find(tokens.begin(), tokens.end(), "<PLAYER>") - tokens.begin());
    ASSERT_LT(record + 4, tokens.size());
    const std::string limit = "2147483647";
    for (std::size_t index : {record + 1, record + 2, record + 3, record + 4, std::size_t{39}, std::size_t{40}}) {
        tokens[index] = limit;
    }
    newGame();
    ASSERT_EQ(0, game().loadGameText(joinTokens(tokens))) << m_log.text();
    EXPECT_EQ(Player::kMaxScore, player().getScore());
    EXPECT_EQ(Player::kMaxApples, player().getApples());
    EXPECT_EQ(Player::kMaxLives, player().getLives());
    EXPECT_EQ(Player::kMaxGrenades, player().getGrenades());
    EXPECT_EQ(Pda::kMaxTreasures, game().getPda()->getFound());
    EXPECT_EQ(100, game().getPda()->getPercent());
    for (const char* what : {"Player score", "Apple count", "Life count", "Grenade count"}) {
        EXPECT_TRUE(m_log.contains(std::string(what) + " beyond reach in saved game: " + limit)) << what;
    }
    EXPECT_TRUE(m_log.contains("Treasure counter beyond reach in saved game, kept at its bound: " + limit));

    // The hero runs over the grenade, the life, the apple (the hundredth:
    // a life) and the coin.
    frame();
    game().dispatchKeyDown(5);  // right arrow
    frames(40);
    game().dispatchKeyUp(5);
    frames(5);
    ASSERT_GT(player().getX(), 320.0);
    EXPECT_EQ(Player::kMaxScore, player().getScore());
    EXPECT_EQ(0, player().getApples());
    EXPECT_EQ(Player::kMaxLives, player().getLives());
    EXPECT_EQ(Player::kMaxGrenades, player().getGrenades());
    EXPECT_EQ(Pda::kMaxTreasures, game().getPda()->getFound());
    EXPECT_EQ(100, game().getPda()->getPercent());
    // What it saves now loads as it is (once the pop-ups have faded: a
    // taken pick-up always loads faded).
    frames(100);
    game().dispatchCharDown(27);
    const std::string again = written();
    newGame();
    ASSERT_EQ(0, game().loadGameText(again));
    EXPECT_EQ(again, written());
}
