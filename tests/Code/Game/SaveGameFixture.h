#pragma once
// The whole application without a window, a temporary user data folder and
// a resource root whose Levels/ holds small level files written by the
// tests, for saving and loading games through the game screen and through
// the save and load screens.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Base/App/PathManager.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphViewportOrthogonal.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Snd/SndManager.h"
#include "Base/Snd/SndRecorder.h"
#include "Code/Common/Level.h"
#include "Code/Game/GameOptions.h"
#include "Code/Game/GameScreen.h"
#include "Code/Game/KrelApplication.h"
#include "Code/Game/MainMenuScreen.h"
#include "Code/Game/PageScreen1.h"
#include "Code/Game/Pda.h"
#include "Code/Game/ScoreBox.h"
#include "Code/Krel/Player.h"
#include "tests/support/TestSupport.h"

// Two maps: the player starts on map 1 with three treasures and a power-up
// ahead; map 2 is reached through a door.
inline std::string saveTestLevel(const std::string& extra = "") {
    return "<LEVEL>\n<PLAYER_X> 100 </PLAYER_X> <PLAYER_Y> 40 </PLAYER_Y>\n"
           "<CAMERA_X> 400 </CAMERA_X> <CAMERA_Y> 300 </CAMERA_Y>\n"
           "<OBJECTIVE> goal.pcx </OBJECTIVE>\n"
           "<MUSIC> chapter1.ogg 1 </MUSIC>\n"
           "<INITIAL_MAP> 1 </INITIAL_MAP>\n"
           "<MAP>\n<MAP_ID> 1 </MAP_ID> <MAP_WIDTH> 2400 </MAP_WIDTH> <MAP_HEIGHT> 1200 </MAP_HEIGHT> "
           "<GRAVITY> 1800 </GRAVITY>\n"
           "<FLOOR> <BARRIER> <EDGES> 0 2400 40 0 </EDGES> <OFFSET> 40 </OFFSET> </BARRIER> </FLOOR>\n"
           "<ITEM> 0 300 60 </ITEM>\n<ITEM> 3 700 60 </ITEM>\n<ITEM> 4 900 60 2 </ITEM>\n"
           "<ITEM> 12 1100 60 </ITEM>\n" +
           extra +
           "</MAP>\n"
           "<MAP>\n<MAP_ID> 2 </MAP_ID> <MAP_WIDTH> 1600 </MAP_WIDTH> <MAP_HEIGHT> 1200 </MAP_HEIGHT> "
           "<GRAVITY> 1800 </GRAVITY>\n"
           "<FLOOR> <BARRIER> <EDGES> 0 1600 40 0 </EDGES> <OFFSET> 40 </OFFSET> </BARRIER> </FLOOR>\n"
           "<ITEM> 0 500 60 </ITEM>\n"
           "</MAP>\n</LEVEL>\n";
}

class SaveGameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GphWindow::setHeadless(true);
        PathManager* paths = PathManager::instance();
        paths->setProductFolder("zuvuvoduded");
        paths->setApplicationDataFolder(m_data.path());
        paths->setRoot(m_root.path() + "/");
        writeFile(GameOptions::path(), "0 1 1 1 \n");
        writeLevel("level1-1.xml", saveTestLevel());
        writeLevel("level1-2.xml", saveTestLevel());
        m_recorder = std::make_unique<SndRecorder>();
        m_app = std::make_unique<KrelApplication>();
        m_app->init();
        ASSERT_NE(nullptr, m_app->getWindow());
    }
    void TearDown() override {
        m_app.reset();
        m_recorder.reset();
        SndManager::reset();
        PathManager::instance()->setApplicationDataFolder("");
        PathManager::instance()->setRoot("./");
        GphWindow::setHeadless(false);
    }

public:
    void writeLevel(const std::string& name, const std::string& text) {
        const std::string folder = m_root.file("Levels");
        std::filesystem::create_directories(folder);
        writeFile(folder + "/" + name, text);
    }

    GameScreen& game() const { return *m_app->getGameScreen(); }
    UiWindow* current() const { return m_app->getListener(); }
    GphCamera& camera() const { return *m_app->getWindow()->getCamera(); }
    double cameraX() const { return camera().getPosition()->x(); }
    double cameraY() const { return camera().getPosition()->y(); }
    double halfSize() const {
        return dynamic_cast<GphViewportOrthogonal*>(m_app->getWindow()->getViewport())->getSize();
    }
    void frame(std::uint32_t ms = 30) { m_app->update(ms); }
    void frames(int count, std::uint32_t ms = 30) {
        for (int i = 0; i < count; ++i) {
            frame(ms);
        }
    }
    Player& player() const { return *game().getPlayer(); }
    Level& level() const { return *game().getLevel(); }

    // The main menu's start button.
    void newGame() {
        m_app->showMainMenu();
        m_app->startNewGame();
        ASSERT_EQ(&game(), current());
    }
    // A game with level 1-1 done (so it is in progress between levels), a
    // few counters changed.
    void gameBetweenLevels() {
        newGame();
        game().getPage1()->levelCompleted("level1-1.xml", 1);
        game().setObjective("level1-2objective.pcx");
        game().getPda()->setTotal(4);
        game().treasureFound();
        game().getScoreBox()->setTimer(1200, 5000);
        player().setScore(4321);
        player().setGrenades(7);
        ASSERT_TRUE(m_app->isGameInProgress());
    }
    // A new game in level 1-1, run for a while and left with Esc for the
    // main menu, as a player does before saving from the menu.
    void gameInLevel(int runFrames = 20) {
        newGame();
        game().startLevel("level1-1.xml");
        ASSERT_NE(nullptr, game().getLevel());
        frame();
        game().dispatchKeyDown(5);  // right arrow
        frames(runFrames);
        game().dispatchKeyUp(5);
        frame();
        game().dispatchCharDown(27);
        ASSERT_EQ(m_app->getMainMenu(), current());
    }
    // The game as the writer gives it; empty when it fails.
    std::string written() {
        std::ostringstream out;
        if (game().writeGame(out) != 0) {
            return std::string();
        }
        return out.str();
    }

    TempDir m_data;
    TempDir m_root;
    LogCapture m_log;
    std::unique_ptr<SndRecorder> m_recorder;
    std::unique_ptr<KrelApplication> m_app;
};

// Whitespace-separated tokens of a text.
inline std::vector<std::string> tokensOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> tokens;
    std::string token;
    while (in >> token) {
        tokens.push_back(token);
    }
    return tokens;
}

inline std::string joinTokens(const std::vector<std::string>& tokens) {
    std::string text;
    for (const std::string& token : tokens) {
        text += token + " ";
    }
    return text;
}
