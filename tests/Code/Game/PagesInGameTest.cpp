// The chapter pages inside the whole application, headless: the game screen
// forwards input to the page of its chapter, a level button starts its
// level file (written by the test), the completion comes back to the page,
// the next and previous buttons turn the pages, and the summary page shows
// the outcome of the secret level and ends the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Base/App/JoystickCode.h"
#include "Base/App/PathManager.h"
#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Snd/SndManager.h"
#include "Base/Snd/SndRecorder.h"
#include "Base/Ui/UiButton.h"
#include "Base/Ui/UiIcon.h"
#include "Code/Common/Level.h"
#include "Code/Game/GameOptions.h"
#include "Code/Game/GameScreen.h"
#include "Code/Game/HighScoreScreen.h"
#include "Code/Game/KrelApplication.h"
#include "Code/Game/MainMenuScreen.h"
#include "Code/Game/PageScreen1.h"
#include "Code/Game/PageScreen2.h"
#include "Code/Game/PageScreen3.h"
#include "Code/Game/PageScreen4.h"
#include "Code/Game/PageScreen5.h"
#include "Code/Game/PageScreen6.h"
#include "Code/Game/Pda.h"
#include "Code/Krel/Player.h"
#include "tests/Base/Gph/GphTestPictures.h"
#include "tests/Code/Game/PageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// A level of one map with a floor, the player standing on it.
const char* const kLevelText =
    "<LEVEL>\n<PLAYER_X> 100 </PLAYER_X> <PLAYER_Y> 40 </PLAYER_Y>\n"
    "<CAMERA_X> 400 </CAMERA_X> <CAMERA_Y> 300 </CAMERA_Y>\n"
    "<OBJECTIVE> goal.pcx </OBJECTIVE>\n<INITIAL_MAP> 1 </INITIAL_MAP>\n"
    "<MAP>\n<MAP_ID> 1 </MAP_ID> <MAP_WIDTH> 1600 </MAP_WIDTH> <MAP_HEIGHT> 1200 </MAP_HEIGHT> "
    "<GRAVITY> 1800 </GRAVITY>\n"
    "<FLOOR> <BARRIER> <EDGES> 0 1600 40 0 </EDGES> <OFFSET> 40 </OFFSET> </BARRIER> </FLOOR>\n"
    "</MAP>\n</LEVEL>\n";

class PagesInGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        GphWindow::setHeadless(true);
        PathManager* paths = PathManager::instance();
        paths->setProductFolder("zuvuvoduded");
        paths->setApplicationDataFolder(m_data.path());
        paths->setRoot(m_root.path() + "/");
        writeFile(GameOptions::path(), "0 1 1 1 \n");
        // The closing panels, so that the test can tell them apart.
        std::filesystem::create_directories(m_root.file("Textures"));
        std::filesystem::create_directories(m_root.file("Levels"));
        for (const char* name : {"summary2.pcx", "summary3.pcx"}) {
            ASSERT_TRUE(writePcx(m_root.file("Textures/") + name, 8, 8, [](int, int) {
                return Rgba{9, 9, 9, 255};
            }));
        }
        m_recorder = std::make_unique<SndRecorder>();
        m_app = std::make_unique<KrelApplication>();
        m_app->init();
        ASSERT_NE(nullptr, m_app->getWindow());
        m_app->showMainMenu();
        m_app->getMainMenu()->getButton(MainMenuScreen::kStart)->onLeftButtonUp(0.0, 0.0);
        ASSERT_EQ(&game(), m_app->getListener());
    }
    void TearDown() override {
        m_app.reset();
        m_recorder.reset();
        SndManager::reset();
        PathManager::instance()->setApplicationDataFolder("");
        PathManager::instance()->setRoot("./");
        GphWindow::setHeadless(false);
    }

    GameScreen& game() const { return *m_app->getGameScreen(); }
    void frame(std::uint32_t ms = 30) { m_app->update(ms); }
    void writeLevel(const std::string& name) { writeFile(m_root.file("Levels") + "/" + name, kLevelText); }
    std::string runningLevel() const {
        return game().getLevel() != nullptr ? game().getLevel()->getFileName() : "";
    }
    // The level ends through an exit, as the level reports it.
    void finishLevel(int exitCode = 1) {
        ASSERT_NE(nullptr, game().getLevel());
        game().levelCompleted(game().getLevel()->getFileName(), exitCode);
        frame();
        ASSERT_EQ(nullptr, game().getLevel());
    }
    // The pointer moves to the point and the left button goes down and up.
    void click(double x, double y) {
        game().onMouseMove(x, y);
        game().onLeftButtonDown(x, y);
        game().onLeftButtonUp(x, y);
    }
    void clickNext() { click(340.0, -261.0); }
    void clickPrevious() { click(-340.0, -261.0); }
    static std::string pictureOf(UiIcon* icon) {
        GphImage* image = icon->getPicture()->getTexture()->getCurrentTexture()->getImage();
        if (image == nullptr) {
            return "";
        }
        const std::string& path = image->getFileName();
        return path.substr(path.rfind('/') + 1);
    }

    TempDir m_data;
    TempDir m_root;
    LogCapture m_log;
    std::unique_ptr<SndRecorder> m_recorder;
    std::unique_ptr<KrelApplication> m_app;
};

}  // namespace

TEST_F(PagesInGameTest, LevelButtonsStartTheirLevelsAndCompletionsComeBackToThePage) {
    for (const char* name : {"level1-1.xml", "level1-2.xml", "level1-4.xml"}) {
        writeLevel(name);
    }
    PageScreen1& page = *game().getPage1();
    ChapterPage& frame = page.getFrame();
    // A click on the closed 1-2 does nothing; one on 1-1 starts it.
    game().onLeftButtonUp(250.0, 150.0);
    EXPECT_EQ("", runningLevel());
    game().onMouseMove(0.0, 150.0);
    EXPECT_EQ("1-1", hoveredButtons(frame));
    game().onLeftButtonUp(0.0, 150.0);
    EXPECT_EQ("level1-1.xml", runningLevel()) << m_log.text();
    // The view scrolls with the level; the completion puts the camera back.
    m_app->getWindow()->getCamera()->setPosition(ShpCoord(700.0, 500.0, 0.0));
    finishLevel();
    EXPECT_TRUE(page.isFirstLevelDone());
    EXPECT_EQ(0.0, m_app->getWindow()->getCamera()->getPosition()->x());
    EXPECT_EQ("1-2", hoveredButtons(frame));
    EXPECT_EQ(&game(), m_app->getListener());

    // Enter starts the hovered 1-2 and sets its own objective picture.
    game().dispatchCharDown(13);
    EXPECT_EQ("level1-2.xml", runningLevel());
    EXPECT_EQ("level1-2objective.pcx", game().getPda()->getObjectiveFileName());
    finishLevel();
    EXPECT_EQ("1-3 1-4 1-5", enabledButtons(frame));
    EXPECT_EQ("1-3", hoveredButtons(frame));

    // The joystick's right and third button: the hover to 1-4, which starts.
    game().dispatchJoyButtonDown(JC_RIGHT);
    EXPECT_EQ("1-4", hoveredButtons(frame));
    game().dispatchJoyButtonDown(JC_BUTTON0 + 2);
    EXPECT_EQ("level1-4.xml", runningLevel());
    finishLevel();
    EXPECT_TRUE(frame.getNextButton()->isOnScreen());

    // A level file that is missing: logged, the page stays as it was.
    click(-250.0, -75.0);  // 1-3
    EXPECT_EQ("", runningLevel());
    EXPECT_TRUE(m_log.contains("Failed to load level level1-3.xml"));
    EXPECT_EQ("1-3 1-5 next", enabledButtons(frame));
    EXPECT_EQ(1, game().getChapter());
    // Said on the page until the page is turned.
    EXPECT_TRUE(game().getNotLoadedIcon()->isOnScreen());
    clickNext();
    ASSERT_EQ(2, game().getChapter());
    EXPECT_FALSE(game().getNotLoadedIcon()->isOnScreen());
}

TEST_F(PagesInGameTest, NextAndPreviousTurnThePagesUpToTheSummaryWhichTellsTheSecretOutcome) {
    // Chapter 1 to 5 opened by their pages' own rules.
    for (const char* level : {"1-1", "1-2", "1-4"}) {
        game().getPage1()->levelCompleted(levelFile(level), 1);
    }
    clickNext();
    ASSERT_EQ(2, game().getChapter());
    EXPECT_EQ(static_cast<UiWindow*>(game().getPage2()), game().getCurrentPage());
    clickPrevious();
    ASSERT_EQ(1, game().getChapter());
    // The hover stayed on page 1's next button: Enter turns the page again.
    game().dispatchCharDown(13);
    ASSERT_EQ(2, game().getChapter());

    for (const char* level : {"2-2", "2-4"}) {
        game().getPage2()->levelCompleted(levelFile(level), 1);
    }
    clickNext();
    ASSERT_EQ(3, game().getChapter());
    for (const char* level : {"3-1", "3-3", "3-6"}) {
        game().getPage3()->levelCompleted(levelFile(level), 1);
    }
    clickNext();
    ASSERT_EQ(4, game().getChapter());
    for (const char* level : {"4-2", "4-5"}) {
        game().getPage4()->levelCompleted(levelFile(level), 1);
    }
    clickNext();
    ASSERT_EQ(5, game().getChapter());
    PageScreen5& page5 = *game().getPage5();
    for (const char* level : {"5-1", "5-3", "5-5"}) {
        page5.levelCompleted(levelFile(level), level == std::string("5-3") ? 2 : 1);
    }
    clickNext();
    ASSERT_EQ(6, game().getChapter());
    PageScreen6& summary = *game().getPage6();
    ASSERT_NE(nullptr, summary.getClosingPanel());
    EXPECT_EQ("summary2.pcx", pictureOf(summary.getClosingPanel()));

    // Back to chapter 5, the revealed 5-x completed, and the summary again.
    clickPrevious();
    ASSERT_EQ(5, game().getChapter());
    page5.levelCompleted("level5-x.xml", 1);
    EXPECT_TRUE(page5.isSecretLevelDone());
    clickNext();
    ASSERT_EQ(6, game().getChapter());
    EXPECT_EQ("summary3.pcx", pictureOf(summary.getClosingPanel()));
    int panels = 0;
    for (const UiControl* child : summary.children()) {
        panels += child->getId() == PageScreen6::kClosingPanelId ? 1 : 0;
    }
    EXPECT_EQ(1, panels);

    // Its next button ends the game with lives left: the score goes to the table.
    ASSERT_GT(game().getPlayer()->getLives(), 0);
    game().onMouseMove(0.0, 0.0);
    game().dispatchKeyDown(SK_RIGHT);
    EXPECT_TRUE(summary.getNextButton()->isHover());
    game().dispatchCharDown(13);
    EXPECT_EQ(static_cast<UiWindow*>(m_app->getHighScoreScreen()), m_app->getListener());
    EXPECT_EQ(0, game().getPlayer()->getLives());
    EXPECT_FALSE(m_app->isGameInProgress());
}
