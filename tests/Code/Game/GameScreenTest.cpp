// The game screen inside the whole application, headless: a new game, levels
// written by the test into the resource root's Levels/, the key, joystick and
// focus table, deaths, game over, completion, leaving and resuming.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Base/App/JoystickCode.h"
#include "Base/App/PathManager.h"
#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphViewportOrthogonal.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Snd/SndListener.h"
#include "Base/Snd/SndManager.h"
#include "Base/Snd/SndRecorder.h"
#include "Base/Ui/UiButton.h"
#include "Base/Ui/UiIcon.h"
#include "Base/Ui/UiTextBox.h"
#include "Code/Common/Level.h"
#include "Code/Common/Map.h"
#include "Code/Game/DigitRow.h"
#include "Code/Game/GameOptions.h"
#include "Code/Game/GameScreen.h"
#include "Code/Game/HighScoreScreen.h"
#include "Code/Game/KrelApplication.h"
#include "Code/Game/MainMenuScreen.h"
#include "Code/Game/OptionScreen.h"
#include "Code/Game/PageScreen1.h"
#include "Code/Game/PageScreen6.h"
#include "Code/Game/Pda.h"
#include "Code/Game/SaveScreen.h"
#include "Code/Game/Score.h"
#include "Code/Game/ScoreBox.h"
#include "Code/Krel/Player.h"
#include "tests/support/TestSupport.h"

namespace {

// Must match PLAYER_X and PLAYER_Y in levelText: the restart tests compare the player's position
// with these.
constexpr double kStartX = 100.0;
constexpr double kStartY = 40.0;

// A level of one map: a floor along the bottom, the player standing on it
// at (100, 40), whatever else the test adds to the map.
std::string levelText(const std::string& mapBody = "", const std::string& head = "") {
    // head lands at level scope ahead of INITIAL_MAP, mapBody inside the map after its floor. A
    // test can thus add items, a cut scene or a broken tag without repeating the rest.
    return "<LEVEL>\n<PLAYER_X> 100 </PLAYER_X> <PLAYER_Y> 40 </PLAYER_Y>\n"
           "<CAMERA_X> 400 </CAMERA_X> <CAMERA_Y> 300 </CAMERA_Y>\n"
           "<OBJECTIVE> goal.pcx </OBJECTIVE>\n" +
           head +
           "<INITIAL_MAP> 1 </INITIAL_MAP>\n"
           "<MAP>\n<MAP_ID> 1 </MAP_ID> <MAP_WIDTH> 1600 </MAP_WIDTH> <MAP_HEIGHT> 1200 </MAP_HEIGHT> "
           "<GRAVITY> 1800 </GRAVITY>\n"
           "<FLOOR> <BARRIER> <EDGES> 0 1600 40 0 </EDGES> <OFFSET> 40 </OFFSET> </BARRIER> </FLOOR>\n" +
           mapBody + "</MAP>\n</LEVEL>\n";
}

// Three items, but the treasure total of the level is 2, so one found treasure makes 50 percent.
const std::string kTwoTreasures =
    "<ITEM> 0 600 60 </ITEM>\n<ITEM> 3 700 60 </ITEM>\n<ITEM> 9 800 60 </ITEM>\n";
// Put into a map, this makes the level open with a picture showing, the state the tests read with
// isShowingHint().
const std::string kCutScene = "<CUTSCENE> <DIALOGUE> talk1.pcx 400 400 </DIALOGUE> </CUTSCENE>\n";

// Runs a whole KrelApplication for each test on two temporary folders, m_data for the user's files
// and m_root for the resources. Tests drive it through the dispatch calls and frame(), then read
// the state of the screens. No time passes between frames, so whatever is put off to the next
// update stays pending until a test calls frame().
class GameScreenTest : public ::testing::Test {
protected:
    // The order matters: headless mode and the folders are set before the application is built and
    // initialised, and GameOptions::path() gives the right place only once the product and data
    // folders are set.
    void SetUp() override {
        GphWindow::setHeadless(true);
        PathManager* paths = PathManager::instance();
        paths->setProductFolder("zuvuvoduded");
        paths->setApplicationDataFolder(m_data.path());
        paths->setRoot(m_root.path() + "/");
        // Full screen off, score box, music and effects on. The drawing test relies on the score
        // box being on at the start.
        writeFile(GameOptions::path(), "0 1 1 1 \n");
        m_recorder = std::make_unique<SndRecorder>();
        m_app = std::make_unique<KrelApplication>();
        m_app->init();
        ASSERT_NE(nullptr, m_app->getWindow());
        writeLevel("test.xml", levelText(kTwoTreasures));
    }
    // The application goes before the recorder, and the sound manager is reset after both. Paths
    // and the headless flag are shared by the whole process, so they are set back for the tests
    // that follow. Resetting m_app is harmless when a test has already done it.
    void TearDown() override {
        m_app.reset();
        m_recorder.reset();
        SndManager::reset();
        PathManager::instance()->setApplicationDataFolder("");
        PathManager::instance()->setRoot("./");
        GphWindow::setHeadless(false);
    }

public:
    // The rows of the input table reach these through the fixture.

    void writeLevel(const std::string& name, const std::string& text) {
        // create_directories does nothing when the folder is there, so a test may write several
        // levels.
        const std::string folder = m_root.file("Levels");
        std::filesystem::create_directories(folder);
        writeFile(folder + "/" + name, text);
    }

    GameScreen& game() const { return *m_app->getGameScreen(); }
    UiWindow* current() const { return m_app->getListener(); }
    GphCamera& camera() const { return *m_app->getWindow()->getCamera(); }
    double cameraX() const { return camera().getPosition()->x(); }
    double cameraY() const { return camera().getPosition()->y(); }
    // The tests expect 400 in the game view and 512 in the menu view. The cast gives null for
    // another kind of viewport, so this works only while the window has an orthogonal one.
    double halfSize() const {
        return dynamic_cast<GphViewportOrthogonal*>(m_app->getWindow()->getViewport())->getSize();
    }
    // One update of the whole application. Tests pass 300 instead of 30 to move the overlay's
    // slide along in a single step.
    void frame(std::uint32_t ms = 30) { m_app->update(ms); }
    // player() and level() dereference without a check. There is no player before the first new
    // game, and no level on a chapter page or after a failed load, so assert on getPlayer() or
    // getLevel() first where that is in doubt.
    Player& player() const { return *game().getPlayer(); }
    Level& level() const { return *game().getLevel(); }

    // The main menu's start button.
    void newGame() {
        m_app->showMainMenu();
        m_app->getMainMenu()->getButton(MainMenuScreen::kStart)->onLeftButtonUp(0.0, 0.0);
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller goes
        // on.
        ASSERT_EQ(&game(), current());
    }
    // A new game and the level started from it, drawn once so that keys
    // reach it.
    void play(const std::string& name = "test.xml") {
        newGame();
        // Starts the level by file name, past the chapter page's buttons, so test.xml needs no
        // place in a chapter. On a failed load the log text is printed with the assertion.
        game().startLevel(name);
        ASSERT_NE(nullptr, game().getLevel()) << m_log.text();
        frame();
    }

    // Members are destroyed in reverse order, so the application and the recorder, should they
    // still exist, go before the log and the folders they may use.
    TempDir m_data;
    TempDir m_root;
    LogCapture m_log;
    std::unique_ptr<SndRecorder> m_recorder;
    std::unique_ptr<KrelApplication> m_app;
};

}  // namespace

TEST_F(GameScreenTest, ANewGameShowsChapterOneInTheGameView) {
    // Before a new game the screen exists but has no player, and it does not count as a menu
    // screen.
    EXPECT_FALSE(m_app->isGameInProgress());
    EXPECT_EQ(nullptr, game().getPlayer());
    EXPECT_FALSE(m_app->isMenuScreen(&game()));
    newGame();
    EXPECT_EQ(1, game().getChapter());
    EXPECT_EQ(400.0, halfSize());
    ASSERT_NE(nullptr, game().getPlayer());
    EXPECT_EQ(3, player().getLives());
    ASSERT_NE(nullptr, game().getScoreBox());
    EXPECT_TRUE(game().getScoreBox()->isVisible());
    ASSERT_NE(nullptr, game().getPda());
    EXPECT_FALSE(game().getPda()->isOpen());
    for (UiWindow* page :
         {static_cast<UiWindow*>(game().getPage1()), static_cast<UiWindow*>(game().getPage6())}) {
        EXPECT_NE(nullptr, page);
    }
    EXPECT_EQ(static_cast<UiWindow*>(game().getPage1()), game().getCurrentPage());
    ASSERT_NE(nullptr, game().getLoadingIcon());
    EXPECT_FALSE(game().getLoadingIcon()->isOnScreen());
    EXPECT_EQ(nullptr, game().getLevel());
    EXPECT_FALSE(m_app->isGameInProgress());
    // No game in progress: the main menu keeps return-to-game disabled.
    m_app->showMainMenu();
    // The menu sets the state of its game buttons in its update, so the frame has to come before
    // the check.
    frame();
    EXPECT_FALSE(m_app->getMainMenu()->getButton(MainMenuScreen::kReturnToGame)->isEnabled());
}

TEST_F(GameScreenTest, AStartedLevelRunsWithItsObjectiveAndTreasureCount) {
    play();
    EXPECT_TRUE(level().isStarted());
    EXPECT_EQ("test.xml", level().getFileName());
    EXPECT_EQ("goal.pcx", game().getPda()->getObjectiveFileName());
    // Both counts come from the items of kTwoTreasures: 2 to find, none found yet.
    EXPECT_EQ(2, game().getPda()->getTotal());
    EXPECT_EQ(0, game().getPda()->getFound());
    EXPECT_FALSE(game().getLoadingIcon()->isOnScreen());
    EXPECT_TRUE(m_app->isGameInProgress());
    // The listener follows the camera in a running level.
    camera().setPosition(ShpCoord(640.0, 320.0, 0.0));
    frame();
    const ShpCoord& heard = *SndManager::listener()->getPosition();
    // Compared with where the camera is after the frame, not with 640 and 320, so the check holds
    // even if the level moves the camera in its update.
    EXPECT_EQ(cameraX(), heard.x());
    EXPECT_EQ(cameraY(), heard.y());
    EXPECT_EQ(0.0, heard.z());
    // Treasure reports count in the overlay.
    game().treasureFound();
    // One of two treasures: 1 / 2 = 50 percent.
    EXPECT_EQ(50, game().getPda()->getPercent());
}

TEST_F(GameScreenTest, ALevelThatFailsToLoadLeavesNoLevelAndThePageAsItWas) {
    writeLevel("nomap.xml",
               "<LEVEL>\n<PLAYER_X> 100 </PLAYER_X>\n<INITIAL_MAP> 7 </INITIAL_MAP>\n"
               "<MAP>\n<MAP_ID> 1 </MAP_ID> <GRAVITY> 1800 </GRAVITY>\n</MAP>\n</LEVEL>\n");
    // The EDGES tag never closes, but the objective goal.pcx comes before it in the text. This
    // file therefore tests that an objective read before the failure is dropped again.
    writeLevel("broken.xml", levelText("<FLOOR> <BARRIER> <EDGES> 0 1600 40"));
    writeLevel("unknown.xml", levelText("", "<SURPRISE> 1 </SURPRISE>\n"));
    newGame();
    // A known value that differs from the goal.pcx in the level files, so an objective left over
    // from a failed load would show.
    game().setObjective("before.pcx");
    UiWindow* page = game().getCurrentPage();
    // Four ways to fail: no file, an initial map 7 where only map 1 exists, a tag that is not
    // closed, and an unknown tag.
    for (const char* name : {"missing.xml", "nomap.xml", "broken.xml", "unknown.xml"}) {
        // Cleared for each name, so the message found below comes from this attempt.
        m_log.clear();
        game().startLevel(name);
        EXPECT_TRUE(m_log.contains(std::string("Failed to load level ") + name)) << name;
        EXPECT_EQ(nullptr, game().getLevel()) << name;
        EXPECT_EQ(nullptr, game().getRetiredLevel()) << name;
        EXPECT_EQ(page, game().getCurrentPage()) << name;
        EXPECT_EQ(1, game().getChapter()) << name;
        EXPECT_FALSE(game().getLoadingIcon()->isOnScreen()) << name;
        // Said on the page, in its objective's place.
        EXPECT_TRUE(game().getNotLoadedIcon()->isOnScreen()) << name;
        EXPECT_EQ(-203.0, game().getNotLoadedIcon()->getY()) << name;
        EXPECT_FALSE(m_app->isGameInProgress()) << name;
        // The objective its file named before the failure is not kept.
        EXPECT_EQ("before.pcx", game().getPda()->getObjectiveFileName()) << name;
        EXPECT_EQ(&game(), current()) << name;
        // One more frame shows that the failure leaves nothing pending that would change the
        // screen later.
        frame();
        EXPECT_EQ(&game(), current()) << name;
    }
    // A good level still starts afterwards, and the caption is gone.
    game().startLevel("test.xml");
    EXPECT_NE(nullptr, game().getLevel());
    EXPECT_FALSE(game().getNotLoadedIcon()->isOnScreen());
}

// What each input does in each state of the game screen.
TEST_F(GameScreenTest, FromThePageIntoALevelAndBackToTheNextLevels) {
    writeLevel("level1-1.xml", levelText(kTwoTreasures));
    // The text breaks off inside MAP_ID, so the file exists but cannot be loaded.
    writeLevel("level1-2.xml", "<LEVEL>\n<INITIAL_MAP> 1 </INITIAL_MAP>\n<MAP> <MAP_ID> x");
    newGame();
    PageScreen1& page = *game().getPage1();
    // Buttons 5 and 6 belong to levels 1-1 and 1-2: completing 1-1 enables the second, and Enter
    // on it asks for level1-2.xml.
    UiButton* first = page.getFrame().getButton(5);
    UiButton* second = page.getFrame().getButton(6);
    ASSERT_TRUE(first->isEnabled());
    ASSERT_FALSE(second->isEnabled());
    // The stick picks 1-1, the third button starts it.
    game().dispatchJoyButtonDown(JC_RIGHT);
    EXPECT_TRUE(first->isHover());
    // Joystick buttons count from 0, so JC_BUTTON0 + 2 is the third.
    game().dispatchJoyButtonDown(JC_BUTTON0 + 2);
    ASSERT_NE(nullptr, game().getLevel());
    EXPECT_EQ("level1-1.xml", level().getFileName());
    EXPECT_FALSE(game().getLoadingIcon()->isOnScreen());
    frame();

    level().complete(1);  // as the exit reports it
    frame();
    EXPECT_EQ(nullptr, game().getLevel());
    EXPECT_TRUE(page.isFirstLevelDone());
    EXPECT_TRUE(second->isEnabled());
    // The hover moves on to the newly opened level, which is why Enter alone starts 1-2 below.
    EXPECT_TRUE(second->isHover());
    EXPECT_TRUE(m_app->isGameInProgress());

    // 1-2 does not load: the page stays as it was, and so does the
    // objective, which only a running 1-2 replaces with its own picture.
    // The page says so, and stays usable: Enter tries again.
    const std::string objective = game().getPda()->getObjectiveFileName();
    // The second round repeats every check: had the first failure disabled the button or lost its
    // hover, Enter would not start another attempt.
    for (int attempt = 0; attempt < 2; ++attempt) {
        m_log.clear();
        game().dispatchCharDown(13);
        EXPECT_TRUE(m_log.contains("Failed to load level level1-2.xml"));
        EXPECT_EQ(nullptr, game().getLevel());
        EXPECT_TRUE(game().getNotLoadedIcon()->isOnScreen());
        EXPECT_EQ(objective, game().getPda()->getObjectiveFileName());
        EXPECT_TRUE(second->isEnabled());
        EXPECT_TRUE(second->isHover());
        // isDone counts from 0, so index 1 is level 1-2.
        EXPECT_FALSE(page.getFrame().isDone(1));
        EXPECT_EQ(&game(), current());
        frame();
    }

    // The game is in progress on its page: Esc and return to game; the
    // caption went with the Esc.
    game().dispatchCharDown(27);
    ASSERT_EQ(m_app->getMainMenu(), current());
    frame();
    UiButton* resume = m_app->getMainMenu()->getButton(MainMenuScreen::kReturnToGame);
    ASSERT_TRUE(resume->isEnabled());
    resume->onLeftButtonUp(0.0, 0.0);
    EXPECT_EQ(&game(), current());
    EXPECT_FALSE(game().getNotLoadedIcon()->isOnScreen());
    EXPECT_EQ(static_cast<UiWindow*>(&page), game().getCurrentPage());
    EXPECT_EQ(400.0, halfSize());
}

TEST_F(GameScreenTest, KeyJoystickAndFocusTable) {
    writeLevel("hint.xml", levelText(kCutScene));
    // Where the loop below brings the game before the row's input. Overlay is a running level with
    // the overlay open, and Hint a level whose cut-scene picture is still showing.
    enum class State { Page, Level, Overlay, Hint };
    struct Row {
        const char* name;
        State state;
        std::function<void(GameScreen&)> input;
        // The checks reach the fixture through a reference to the base class. The test's own class
        // derives from it, so protected helpers could not be called that way, which is why they
        // are public.
        std::function<void(GameScreenTest&)> check;
    };
    // These three turn a code into an input function. The code is captured by value, since the
    // parameter is gone by the time the row runs.
    auto chr = [](char c) { return [c](GameScreen& g) { g.dispatchCharDown(c); }; };
    auto key = [](std::int32_t k) { return [k](GameScreen& g) { g.dispatchKeyDown(k); }; };
    auto joy = [](std::int32_t j) { return [j](GameScreen& g) { g.dispatchJoyButtonDown(j); }; };
    auto leftForTheMenu = [](GameScreenTest& t) {
        EXPECT_EQ(t.m_app->getMainMenu(), t.current());
        ASSERT_NE(nullptr, t.game().getLevel());
        EXPECT_TRUE(t.level().isPaused());
        // The setup held the right arrow, so this shows that leaving lets the key go. Otherwise
        // the player could walk on after a return, as the release would go to the menu.
        EXPECT_FALSE(t.player().isRightHeld());
        // The camera was remembered; the menu view is centred.
        EXPECT_EQ(640.0, t.game().getSavedCameraX());
        EXPECT_EQ(320.0, t.game().getSavedCameraY());
        EXPECT_EQ(0.0, t.cameraX());
        EXPECT_EQ(512.0, t.halfSize());
    };
    auto overlayOpened = [](GameScreenTest& t) {
        EXPECT_EQ(&t.game(), t.current());
        EXPECT_TRUE(t.game().getPda()->isOpen());
        EXPECT_FALSE(t.game().getPda()->isClosing());
        EXPECT_FALSE(t.player().isRightHeld());
        // The map keeps a right intent of its own beside the player's key state, so both have to
        // be cleared.
        EXPECT_FALSE(t.level().getCurrentMap()->isIntentRight());
        // The open overlay holds the level still without the pause flag, so isPaused() does not
        // tell whether the level is moving.
        EXPECT_FALSE(t.level().isPaused());
    };
    auto overlayClosing = [](GameScreenTest& t) {
        EXPECT_EQ(&t.game(), t.current());
        // The input only starts the slide: the overlay is closing, and the level stays loaded and
        // unpaused behind it.
        EXPECT_TRUE(t.game().getPda()->isClosing());
        ASSERT_NE(nullptr, t.game().getLevel());
        EXPECT_FALSE(t.level().isPaused());
    };
    auto stillOnThePage = [](GameScreenTest& t) {
        EXPECT_EQ(&t.game(), t.current());
        EXPECT_EQ(nullptr, t.game().getLevel());
    };
    const Row rows[] = {
        {"level: Esc leaves for the main menu", State::Level, chr(27), leftForTheMenu},
        {"level: F5 leaves for the save screen", State::Level, key(18),
         [&](GameScreenTest& t) {
             ASSERT_NE(nullptr, t.game().getLevel());
             EXPECT_TRUE(t.level().isPaused());
             EXPECT_EQ(640.0, t.game().getSavedCameraX());
             EXPECT_EQ(512.0, t.halfSize());
             ASSERT_EQ(t.m_app->getSaveScreen(), t.current());
             // With a level in progress the save screen offers the way back to the game, not the
             // one to the main menu.
             EXPECT_TRUE(t.m_app->getSaveScreen()->getReturnToGameButton()->isOnScreen());
             EXPECT_FALSE(t.m_app->getSaveScreen()->getReturnToMainMenuButton()->isOnScreen());
         }},
        {"level: Enter (13) opens the overlay", State::Level, chr(13), overlayOpened},
        {"level: Enter (10) opens the overlay", State::Level, chr(10), overlayOpened},
        {"level: the third joystick button opens the overlay", State::Level, joy(JC_BUTTON0 + 2),
         overlayOpened},
        {"level: an arrow reaches the player", State::Level, key(SK_UP),
         [](GameScreenTest& t) { EXPECT_TRUE(t.player().isUpHeld()); }},
        {"level: stick left is the left arrow", State::Level, joy(JC_LEFT),
         [](GameScreenTest& t) { EXPECT_TRUE(t.player().isLeftHeld()); }},
        {"level: stick down", State::Level, joy(JC_DOWN),
         [](GameScreenTest& t) { EXPECT_TRUE(t.player().isDownHeld()); }},
        {"level: first button jumps", State::Level, joy(JC_BUTTON0),
         [](GameScreenTest& t) { EXPECT_TRUE(t.player().isJumpHeld()); }},
        {"level: second button fires", State::Level, joy(JC_BUTTON0 + 1),
         [](GameScreenTest& t) { EXPECT_TRUE(t.player().isFireHeld()); }},
        {"level: the fourth button does nothing", State::Level, joy(JC_BUTTON0 + 3),
         [](GameScreenTest& t) {
             EXPECT_FALSE(t.player().isFireHeld());
             EXPECT_FALSE(t.player().isJumpHeld());
             EXPECT_FALSE(t.game().getPda()->isOpen());
         }},
        {"level: losing the focus pauses and cancels a charged throw", State::Level,
         [](GameScreen& g) {
             // The blank is the fire key. Holding it charges a throw, and losing the focus has to
             // cancel the charge, not release it as a throw later.
             g.dispatchCharDown(' ');
             ASSERT_TRUE(g.getPlayer()->isFireHeld());
             g.dispatchInputFocusLost();
         },
         [](GameScreenTest& t) {
             EXPECT_TRUE(t.level().isPaused());
             EXPECT_FALSE(t.player().isFireHeld());
             EXPECT_EQ(&t.game(), t.current());
         }},
        {"level: the focus back resumes", State::Level,
         [](GameScreen& g) {
             // Loss and return come without a frame between them, so the pause must be lifted by
             // the second call itself.
             g.dispatchInputFocusLost();
             g.dispatchInputFocusGained();
         },
         [](GameScreenTest& t) { EXPECT_FALSE(t.level().isPaused()); }},
        {"level: deactivation pauses and lets every key go", State::Level,
         [](GameScreen& g) { g.dispatchAppDeactivated(); },
         [](GameScreenTest& t) {
             EXPECT_TRUE(t.level().isPaused());
             EXPECT_FALSE(t.player().isRightHeld());
         }},
        {"level: activation resumes", State::Level,
         [](GameScreen& g) {
             g.dispatchAppDeactivated();
             g.dispatchAppActivated();
         },
         [](GameScreenTest& t) { EXPECT_FALSE(t.level().isPaused()); }},
        {"overlay: Esc closes it instead of leaving", State::Overlay, chr(27), overlayClosing},
        {"overlay: F5 closes it and opens no save screen", State::Overlay, key(18), overlayClosing},
        {"overlay: an arrow closes it and does not reach the player", State::Overlay, key(SK_LEFT),
         [&](GameScreenTest& t) {
             // The key that closes the overlay is used up by it: the overlay starts to slide away,
             // and the level does not see the arrow.
             overlayClosing(t);
             EXPECT_FALSE(t.player().isLeftHeld());
         }},
        {"overlay: a joystick button closes it", State::Overlay, joy(JC_BUTTON0 + 1), overlayClosing},
        {"overlay: Esc after it slid away leaves the level", State::Overlay,
         [](GameScreen& g) {
             g.dispatchCharDown(27);
             // Up to 20 * 30 = 600 ms for the slide. Only once isOpen() is false does the next Esc
             // reach the level instead of the overlay.
             for (int i = 0; i < 20; ++i) {
                 g.update(30);
             }
             ASSERT_FALSE(g.getPda()->isOpen());
             g.dispatchCharDown(27);
         },
         [](GameScreenTest& t) {
             EXPECT_EQ(t.m_app->getMainMenu(), t.current());
             EXPECT_TRUE(t.level().isPaused());
         }},
        {"hint: Enter takes the picture away and does not open the overlay", State::Hint, chr(13),
         [](GameScreenTest& t) {
             // The same Enter must not do two things: it takes the picture away, and the overlay
             // needs another press.
             EXPECT_FALSE(t.level().isShowingHint());
             EXPECT_FALSE(t.game().getPda()->isOpen());
         }},
        {"page: Esc leaves for the main menu", State::Page, chr(27),
         [](GameScreenTest& t) {
             EXPECT_EQ(t.m_app->getMainMenu(), t.current());
             // Leaving from a page stores the camera just as leaving from a level does.
             EXPECT_EQ(640.0, t.game().getSavedCameraX());
             EXPECT_EQ(320.0, t.game().getSavedCameraY());
             EXPECT_EQ(512.0, t.halfSize());
         }},
        {"page: F5 goes to the page, not to the save screen", State::Page, key(18), stillOnThePage},
        {"page: Enter goes to the page", State::Page, chr(13), stillOnThePage},
        {"page: the third joystick button goes to the page", State::Page, joy(JC_BUTTON0 + 2),
         stillOnThePage},
        {"page: focus loss is ignored", State::Page, [](GameScreen& g) { g.dispatchInputFocusLost(); },
         stillOnThePage},
    };
    // Each row starts a new game, brings it into its state, gives one input and checks the result.
    // A failed ASSERT in the loop body ends the whole test, so later rows do not run; the trace
    // names the row.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_log.clear();
        // All rows share one application. The new game drops the level and the screen that the row
        // before left behind.
        newGame();
        if (row.state != State::Page) {
            game().startLevel(row.state == State::Hint ? "hint.xml" : "test.xml");
            ASSERT_NE(nullptr, game().getLevel());
            frame();  // drawn once: keys reach the level from now on
            if (row.state == State::Hint) {
                ASSERT_TRUE(level().isShowingHint());
            } else {
                ASSERT_FALSE(level().isShowingHint());
                // Held on purpose, so that the checks can tell whether the input let the right
                // arrow go. The hint rows do without it.
                game().dispatchKeyDown(SK_RIGHT);
                ASSERT_TRUE(player().isRightHeld());
            }
            if (row.state == State::Overlay) {
                game().dispatchCharDown(13);
                ASSERT_TRUE(game().getPda()->isOpen());
                // Gives the overlay 300 ms to slide in before the row's input arrives.
                frame(300);
            }
        }
        // Set after the frames of the setup, which could move the camera. The rows that leave the
        // screen expect exactly 640 and 320 to be remembered.
        camera().setPosition(ShpCoord(640.0, 320.0, 0.0));
        row.input(game());
        row.check(*this);
    }
}

TEST_F(GameScreenTest, WhileTheOverlayIsOpenTheLevelStandsStillAndKeysGoToTheOverlay) {
    play();
    game().dispatchKeyDown(SK_RIGHT);
    frame();
    const double x = player().getX();
    // The one frame must have moved the player, or the comparisons below would hold for a player
    // who cannot move at all.
    ASSERT_GT(x, kStartX);
    game().dispatchCharDown(13);
    ASSERT_TRUE(game().getPda()->isOpen());
    EXPECT_FALSE(player().isRightHeld());
    frame();
    EXPECT_EQ(x, player().getX());
    game().dispatchKeyDown(SK_LEFT);
    EXPECT_FALSE(player().isLeftHeld());
    // The left arrow closes the overlay, as any key does, and is not handed on to the player.
    EXPECT_TRUE(game().getPda()->isClosing());
    // Bounded at 20 frames, so an overlay that never closes fails the ASSERT below instead of
    // hanging the test.
    for (int i = 0; i < 20 && game().getPda()->isOpen(); ++i) {
        frame();
        // This also runs after the frame in which the overlay closes, so even that frame must not
        // move the player.
        EXPECT_EQ(x, player().getX());
    }
    ASSERT_FALSE(game().getPda()->isOpen());
    // Closed: the next frame moves the level again.
    game().dispatchKeyDown(SK_RIGHT);
    // The arrow had to be pressed again because opening the overlay let it go.
    frame();
    EXPECT_GT(player().getX(), x);
}

TEST_F(GameScreenTest, EscThenReturnToGameContinuesWhereTheGameWasLeft) {
    play();
    camera().setPosition(ShpCoord(700.0, 350.0, 0.0));
    game().dispatchCharDown(27);
    ASSERT_EQ(m_app->getMainMenu(), current());
    frame();  // the menu enables its game buttons
    UiButton* resume = m_app->getMainMenu()->getButton(MainMenuScreen::kReturnToGame);
    ASSERT_TRUE(resume->isEnabled());
    EXPECT_TRUE(m_app->getMainMenu()->getButton(MainMenuScreen::kSave)->isEnabled());
    // In the menu the listener sits at the centre, and on the return it goes back to the camera's
    // 700 along with the view.
    EXPECT_EQ(0.0, SndManager::listener()->getPosition()->x());
    resume->onLeftButtonUp(0.0, 0.0);
    EXPECT_EQ(&game(), current());
    EXPECT_EQ(700.0, cameraX());
    EXPECT_EQ(350.0, cameraY());
    EXPECT_EQ(400.0, halfSize());
    EXPECT_EQ(700.0, SndManager::listener()->getPosition()->x());
    EXPECT_FALSE(level().isPaused());
    EXPECT_TRUE(level().isStarted());

    // Esc on the page and back: the page shows again at its camera.
    game().levelCompleted("test.xml", 1);
    frame();
    camera().setPosition(ShpCoord(0.0, 0.0, 0.0));
    game().dispatchCharDown(27);
    m_app->resumeGame();  // nothing in progress without level 1-1 done
    EXPECT_EQ(m_app->getMainMenu(), current());
}

// Keys that come in one batch of events with the Esc that showed the main
// menu reach it before its first frame: its arrows skip the buttons the game
// needs by whether a game is in progress now, not by the frame before.
TEST_F(GameScreenTest, KeysBeforeTheMainMenusFirstFrameSeeWhetherAGameIsInProgress) {
    auto unhover = [this] {  // the pointer away from the buttons
        // With no button hovered, the first arrow down lands on the start button, so the key
        // counts below begin there. This relies on the button ids running without a gap from
        // kStart to kExit.
        for (std::int32_t id = MainMenuScreen::kStart; id <= MainMenuScreen::kExit; ++id) {
            m_app->getMainMenu()->getButton(id)->setHover(false);
        }
    };
    auto keys = [this](std::initializer_list<std::int32_t> arrows, char last) {
        for (std::int32_t key : arrows) {
            // No frame runs between the keys, which is the point of this test. current() is asked
            // anew each time, as a key may change the screen.
            current()->dispatchKeyDown(key);
        }
        current()->dispatchCharDown(last);
    };
    // The menu's last frame was before the game: Esc from the level, then
    // start, load, save, options, return to game.
    m_app->showMainMenu();
    frame();
    play();
    unhover();
    current()->dispatchCharDown(27);
    ASSERT_EQ(m_app->getMainMenu(), current());
    // Five steps down reach return to game only if save and return count as usable. Going by the
    // menu's last frame, before the game began, both would be skipped and Enter would act on
    // another button.
    keys({SK_DOWN, SK_DOWN, SK_DOWN, SK_DOWN, SK_DOWN}, 13);
    EXPECT_EQ(&game(), current());
    EXPECT_FALSE(level().isPaused());

    // The menu's last frame had a game in progress: a new game (chapter page
    // 1, nothing in progress), Esc, then start, load, options.
    current()->dispatchCharDown(27);
    frame();
    unhover();
    // One step down from no hover is start, so this Enter begins a new game.
    keys({SK_DOWN}, 13);
    ASSERT_EQ(&game(), current());
    ASSERT_FALSE(m_app->isGameInProgress());
    current()->dispatchCharDown(27);
    ASSERT_EQ(m_app->getMainMenu(), current());
    unhover();
    // Now save has to be skipped: start, load, options. If the menu still went by its last frame,
    // the third step would stop on save.
    keys({SK_DOWN, SK_DOWN, SK_DOWN}, 13);
    EXPECT_EQ(static_cast<UiWindow*>(m_app->getOptionScreen()), current());
}

TEST_F(GameScreenTest, ADeathWithLivesLeftRestartsTheLevelInPlace) {
    play();
    Level* running = game().getLevel();
    // Moved away from 100, so that the return to the start can be seen.
    player().setX(900.0);
    player().die();
    // Dying takes a number of frames. The loop stops as soon as a life is gone, and after 200
    // frames, 6 seconds of game time, at the latest.
    for (int i = 0; i < 200 && player().getLives() == 3; ++i) {
        frame();
    }
    ASSERT_EQ(2, player().getLives());
    // The same Level object goes on and nothing is retired, so pointers to the level stay good
    // across a death with lives left.
    EXPECT_EQ(running, game().getLevel());
    EXPECT_EQ(nullptr, game().getRetiredLevel());
    EXPECT_EQ(&game(), current());
    EXPECT_FALSE(player().isDying());
    EXPECT_EQ(kStartX, player().getX());
    EXPECT_EQ(kStartY, player().getY());
    EXPECT_TRUE(level().isStarted());
    frame();
    EXPECT_EQ(running, game().getLevel());
}

TEST_F(GameScreenTest, TheLastLifeEndsTheGameOnTheHighScoreScreenWithTheRowOpen) {
    play();
    // With one life, this death is the last one and takes the path to the high scores.
    player().setLives(1);
    // High enough to take the first row of the table, which is why row 0 is checked below.
    player().setScore(60000);
    player().die();
    for (int i = 0; i < 200 && current() == &game(); ++i) {
        frame();
    }
    HighScoreScreen* scores = m_app->getHighScoreScreen();
    ASSERT_EQ(scores, current());
    EXPECT_EQ(0, player().getLives());
    // Retired during the level's update, deleted once it had returned.
    EXPECT_EQ(nullptr, game().getLevel());
    EXPECT_EQ(nullptr, game().getRetiredLevel());
    EXPECT_FALSE(m_app->isGameInProgress());
    // The menu view; the new score's row is open for the name.
    EXPECT_EQ(512.0, halfSize());
    EXPECT_EQ(0.0, cameraX());
    EXPECT_EQ(0.0, cameraY());
    // The name box already has the focus, so the keys sent to the screen go straight into it.
    EXPECT_EQ(scores->getNameBox(0), scores->focusedChild());
    EXPECT_EQ("60000", scores->getPointsBox(0)->text());
    scores->dispatchCharDown('k');
    scores->dispatchCharDown(13);
    // Typed as a small k but stored as a capital.
    EXPECT_EQ("K", scores->getTable().entryAt(0)->name);

    // The main menu offers neither saving nor returning; a new game starts
    // from scratch.
    m_app->showMainMenu();
    frame();
    EXPECT_FALSE(m_app->getMainMenu()->getButton(MainMenuScreen::kReturnToGame)->isEnabled());
    EXPECT_FALSE(m_app->getMainMenu()->getButton(MainMenuScreen::kSave)->isEnabled());
    // Without a game in progress this call does nothing, and the main menu stays.
    m_app->resumeGame();
    EXPECT_EQ(m_app->getMainMenu(), current());
    newGame();
    EXPECT_EQ(3, player().getLives());
    EXPECT_EQ(0, player().getScore());
    EXPECT_EQ(1, game().getChapter());
    game().startLevel("test.xml");
    ASSERT_NE(nullptr, game().getLevel());
    // The player of the last game ended while dying; nothing of that may reach the new game's
    // first level.
    EXPECT_FALSE(player().isDying());
    EXPECT_EQ(kStartX, player().getX());
}

TEST_F(GameScreenTest, TheSummaryPageEndsTheGameWithoutALevel) {
    newGame();
    player().setScore(1234);
    // On a page there is no level to restart, so the call ends the game at once: the lives go from
    // 3 to 0, not to 2.
    game().playerDied();  // the summary page's next button
    EXPECT_EQ(m_app->getHighScoreScreen(), current());
    EXPECT_EQ(0, player().getLives());
    EXPECT_FALSE(m_app->isGameInProgress());
}

TEST_F(GameScreenTest, ACompletedLevelIsDeletedAtTheNextFrameAndThePageShowsAgain) {
    play();
    player().setX(700.0);
    game().dispatchKeyDown(SK_RIGHT);
    // As the map's exit reports it, from inside the level.
    level().complete(1);
    EXPECT_EQ(nullptr, game().getLevel());
    // The exit reports from inside the level's own update, so the level cannot be deleted on the
    // spot. It is moved aside as the retired level, and the next frame deletes it. Until then
    // getLevel() is already null.
    ASSERT_NE(nullptr, game().getRetiredLevel());
    frame();
    EXPECT_EQ(nullptr, game().getRetiredLevel());
    EXPECT_EQ(&game(), current());
    EXPECT_EQ(static_cast<UiWindow*>(game().getPage1()), game().getCurrentPage());
    // Keys now go to the page, and nothing of the last level's motion
    // carries into the next one.
    game().dispatchKeyUp(SK_RIGHT);
    game().startLevel("test.xml");
    ASSERT_NE(nullptr, game().getLevel());
    // The release above went to the page, so the player never saw it. The held key must be cleared
    // between the levels, or the player would start off running to the right.
    EXPECT_FALSE(player().isRightHeld());
    EXPECT_EQ(0.0, player().getVelocityX());
    EXPECT_EQ(kStartX, player().getX());
}

TEST_F(GameScreenTest, ScoreBoxAndOverlayAreDrawnOverTheLevelByTheOptions) {
    writeLevel("hint.xml", levelText(kCutScene));
    play();
    ScoreBox& box = *game().getScoreBox();
    const DigitRow& boxDigits = box.getDigits();
    // A hidden box clears its record of drawn digits when asked to draw.
    auto forgetBoxDigits = [&box] {
        // getDrawnCount() keeps the digits of the last drawing. If the screen skips the box, that
        // old count would stand and the checks for 0 would fail, so it is cleared first through a
        // hidden draw.
        box.hide();
        box.draw();
        box.show();
    };
    frame();
    // The box does draw with the option on, which gives the zeros below their meaning.
    EXPECT_GT(boxDigits.getDrawnCount(), 0);
    // The overlay draws only while open.
    EXPECT_EQ(0, game().getPda()->getDigits().getDrawnCount());
    game().dispatchCharDown(13);
    frame(300);
    EXPECT_GT(game().getPda()->getDigits().getDrawnCount(), 0);
    // With the option off the box is not drawn; the overlay still is.
    m_app->setScoreBoxEnabled(false);
    EXPECT_FALSE(game().isScoreBoxEnabled());
    forgetBoxDigits();
    frame();
    EXPECT_EQ(0, boxDigits.getDrawnCount());
    // The overlay draws digits of its own and does not depend on the score box option.
    EXPECT_GT(game().getPda()->getDigits().getDrawnCount(), 0);

    // Nor while a cut-scene picture shows.
    m_app->setScoreBoxEnabled(true);
    game().getPda()->close();
    // Ends the running level first; the frame after it deletes the retired level before the next
    // one starts.
    game().levelCompleted("test.xml", 1);
    frame();
    game().startLevel("hint.xml");
    forgetBoxDigits();
    frame();
    // Without the picture on screen, the count of 0 below would say nothing about cut scenes.
    ASSERT_TRUE(level().isShowingHint());
    EXPECT_EQ(0, game().getScoreBox()->getDigits().getDrawnCount());
}

TEST_F(GameScreenTest, PowerUpTimerReachesTheScoreBoxEveryFrame) {
    play();
    // A timer put in by hand, which the next frame replaces with the level's own values.
    game().getScoreBox()->setTimer(5, 10);
    frame();
    int value = -1;
    int maximum = -1;
    level().getPowerUpTimer(value, maximum);
    EXPECT_EQ(value, game().getScoreBox()->getTimerValue());
    EXPECT_EQ(maximum, game().getScoreBox()->getTimerMaximum());
}

TEST_F(GameScreenTest, StartingANewGameDiscardsTheRunningOne) {
    play();
    player().setScore(500);
    game().dispatchCharDown(27);
    m_app->getMainMenu()->getButton(MainMenuScreen::kStart)->onLeftButtonUp(0.0, 0.0);
    EXPECT_EQ(&game(), current());
    // The level that Esc had paused is gone as soon as start is pressed, with no frame needed in
    // between.
    EXPECT_EQ(nullptr, game().getLevel());
    EXPECT_EQ(0, player().getScore());
    EXPECT_EQ(400.0, halfSize());
    EXPECT_FALSE(m_app->isGameInProgress());
}

TEST_F(GameScreenTest, TheApplicationTearsDownARunningGame) {
    play();
    game().dispatchCharDown(13);
    frame();
    // Taken down in the middle of play, with the level loaded and the overlay open. TearDown then
    // finds m_app empty, and its own reset does nothing.
    m_app.reset();  // the leak checker sees whatever the teardown forgets
    SUCCEED();
}
