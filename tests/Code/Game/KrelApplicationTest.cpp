/*
 * Starts the whole application without a display and checks how its screens work together: which
 * input leads where, how hover moves, when options take effect and are saved, what a frame moves
 * and draws, and how a start with unreadable pictures ends. Input goes to the application's
 * listener, the current screen, while frame runs one update that also draws. Tests that need
 * another start destroy the application first and then prepare its files. The last part of the
 * tests also checks the backdrop and the slide sets without the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Base/App/DamagedData.h"
#include "Base/App/FatalError.h"
#include "Base/App/JoystickCode.h"
#include "Base/App/PathManager.h"
#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphViewportOrthogonal.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Snd/SndManager.h"
#include "Base/Snd/SndMusic.h"
#include "Base/Snd/SndSoundEffect.h"
#include "Base/Ui/UiButton.h"
#include "Base/Ui/UiCheckBox.h"
#include "Base/Ui/UiSlideShow.h"
#include "Base/Ui/UiWindow.h"
#include "Code/Game/GameOptions.h"
#include "Code/Game/GameScreen.h"
#include "Code/Game/HighScoreFile.h"
#include "Code/Game/HighScoreScreen.h"
#include "Code/Game/LoadScreen.h"
#include "Code/Game/KrelApplication.h"
#include "Code/Game/MainMenuScreen.h"
#include "Code/Game/MenuBackdrop.h"
#include "Code/Game/OptionScreen.h"
#include "Code/Game/Pda.h"
#include "Code/Game/SlideShowScreen.h"
#include "Code/Game/SlotIndex.h"
#include "Code/Game/TitleScreen.h"
#include "Code/Game/TutorialScreen.h"
#include "tests/support/TestSupport.h"

namespace {

// A window that counts its updates and draws and may run an action in its
// update (a screen that switches screens during the frame).
class ProbeWindow : public UiWindow {
public:
    explicit ProbeWindow(AppBase* app) : UiWindow(app, 1, true) {}
    void update(std::uint32_t) override {
        ++updates;
        // Without an action set the window just counts.
        if (onUpdate) {
            onUpdate();
        }
    }
    void draw() override { ++draws; }
    int updates = 0;
    int draws = 0;
    std::function<void()> onUpdate;
};

// An application whose display cannot change mode.
class StuckDisplayApplication : public KrelApplication {
protected:
    // Reports failure, so the application has to stay in the mode it was in.
    int switchDisplayMode() override { return -1; }
};

// Holds an application started in a window, with sound options on, that reads and writes its files
// in a temporary folder.
class KrelApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        GphWindow::setHeadless(true);
        PathManager* paths = PathManager::instance();
        paths->setProductFolder("zuvuvoduded");
        paths->setApplicationDataFolder(m_dir.path());
        paths->setRoot("./");
        // Written before init, which reads the options and sets up the screens' boxes from them.
        writeFile(GameOptions::path(), "0 1 1 1 \n");
        m_app = std::make_unique<KrelApplication>();
        m_app->init();
        ASSERT_NE(nullptr, m_app->getWindow());
    }
    void TearDown() override {
        m_app.reset();
        // The sound manager is reached through static calls and is not part of the application
        // object, so it has to be reset by itself for the next test.
        SndManager::reset();
        PathManager::instance()->setApplicationDataFolder("");
        GphWindow::setHeadless(false);
    }

    UiWindow* current() const { return m_app->getListener(); }
    // Each character goes to the screen that is current at that moment, so a string can run across
    // a change of screens.
    void chars(const std::string& text) {
        for (char c : text) {
            current()->dispatchCharDown(c);
        }
    }
    void key(std::int32_t code) { current()->dispatchKeyDown(code); }
    void frame(std::uint32_t ms = 16) { m_app->update(ms); }
    // Returns the ids of the lit controls in the order of the list. Comparing the result with a
    // single id thus also proves that no other control in the list is lit.
    std::vector<std::int32_t> hovered(const std::vector<UiControl*>& controls) const {
        std::vector<std::int32_t> ids;
        for (UiControl* control : controls) {
            if (control->isHover()) {
                ids.push_back(control->getId());
            }
        }
        return ids;
    }
    // The main menu's buttons have the ids 2 to 9 without a gap, from top to bottom in the order
    // that Down follows.
    std::vector<UiControl*> mainButtons() const {
        std::vector<UiControl*> buttons;
        for (std::int32_t id = 2; id <= 9; ++id) {
            buttons.push_back(m_app->getMainMenu()->getButton(id));
        }
        return buttons;
    }

    TempDir m_dir;
    LogCapture m_log;
    std::unique_ptr<KrelApplication> m_app;
};

}  // namespace

TEST_F(KrelApplicationTest, StartsOnTheTitleWithEveryScreenBuiltAndTheOptionsApplied) {
    EXPECT_EQ(m_app->getTitleScreen(), current());
    EXPECT_NE(nullptr, m_app->getMainMenu());
    EXPECT_NE(nullptr, m_app->getOptionScreen());
    EXPECT_NE(nullptr, m_app->getTutorialScreen());
    // The slide show does not exist until the instructions are visited.
    EXPECT_EQ(nullptr, m_app->getSlideShow());
    EXPECT_TRUE(m_app->getTitleScreen()->getContinueButton()->isOnScreen());
    EXPECT_FALSE(m_app->getWindow()->isFullScreen());
    OptionScreen* options = m_app->getOptionScreen();
    EXPECT_FALSE(options->getCheckBox(OptionScreen::kFullScreen)->isChecked());
    EXPECT_TRUE(options->getCheckBox(OptionScreen::kScoreBox)->isChecked());
    EXPECT_TRUE(options->getCheckBox(OptionScreen::kMusic)->isChecked());
    EXPECT_TRUE(options->getCheckBox(OptionScreen::kEffects)->isChecked());
    EXPECT_EQ("Krel Morvish: Nightvane!", m_app->getWindow()->getCaption());
    EXPECT_TRUE(m_log.contains("Reading options from: " + GameOptions::path()));
    EXPECT_TRUE(m_log.contains("Initialized."));
    // The title was drawn once, over the backdrop, before the other screens.
    EXPECT_EQ(1u, m_app->getMenuBackdrop()->getDrawCount());
}

TEST_F(KrelApplicationTest, OptionsFromTheFileReachTheSoundSwitchesAndTheBoxes) {
    m_app.reset();
    // Written after the old application is gone, so that nothing it does at its end can replace
    // this content before the next start reads it.
    writeFile(GameOptions::path(), "0 1 0 1\n");
    m_app = std::make_unique<KrelApplication>();
    m_app->init();
    ASSERT_NE(nullptr, m_app->getWindow());
    EXPECT_FALSE(m_app->getWindow()->isFullScreen());
    EXPECT_FALSE(SndMusic::isEnabled());
    EXPECT_TRUE(SndSoundEffect::isEnabled());
    OptionScreen* screen = m_app->getOptionScreen();
    EXPECT_FALSE(screen->getCheckBox(OptionScreen::kMusic)->isChecked());
    EXPECT_TRUE(screen->getCheckBox(OptionScreen::kEffects)->isChecked());
    EXPECT_TRUE(screen->getCheckBox(OptionScreen::kScoreBox)->isChecked());

    // The boxes switch the sound at once.
    m_app->showOptions();
    screen->getCheckBox(OptionScreen::kMusic)->onLeftButtonUp(-128.0, 0.0);
    screen->getCheckBox(OptionScreen::kEffects)->onLeftButtonUp(0.0, -50.0);
    // Each click flips its own switch: the music was off and goes on, the effects were on and go
    // off.
    EXPECT_TRUE(SndMusic::isEnabled());
    EXPECT_FALSE(SndSoundEffect::isEnabled());
    EXPECT_EQ(m_app->getOptionScreen(), current());
}

// Which input on which screen leads where.
TEST_F(KrelApplicationTest, ScreenFlowTable) {
    KrelApplication* app = m_app.get();
    // These functions ask the application at the moment of the check. A stored pointer would not
    // do for the slide show, which is null at first and deleted when the instructions are left.
    // The casts give them one common return type.
    auto title = [app] { return static_cast<UiWindow*>(app->getTitleScreen()); };
    auto menu = [app] { return static_cast<UiWindow*>(app->getMainMenu()); };
    auto options = [app] { return static_cast<UiWindow*>(app->getOptionScreen()); };
    auto tutorial = [app] { return static_cast<UiWindow*>(app->getTutorialScreen()); };
    auto slides = [app] { return static_cast<UiWindow*>(app->getSlideShow()); };
    auto toMenu = [app] { app->showMainMenu(); };
    auto toTutorial = [app] { app->showInstructions(); };
    auto toSlides = [app] {
        app->showInstructions();
        app->showMovesSlides();
    };
    // The outer function only stores the id; the button is looked up and clicked when the row
    // runs.
    auto clickMenu = [app](std::int32_t id) {
        return [app, id] { app->getMainMenu()->getButton(id)->onLeftButtonUp(0.0, 0.0); };
    };
    auto clickTutorial = [app](std::int32_t id) {
        return [app, id] { app->getTutorialScreen()->getButton(id)->onLeftButtonUp(0.0, 0.0); };
    };
    auto chr = [app](char c) { return [app, c] { app->getListener()->dispatchCharDown(c); }; };
    auto special = [app](std::int32_t k) { return [app, k] { app->getListener()->dispatchKeyDown(k); }; };
    auto joy = [app](std::int32_t j) { return [app, j] { app->getListener()->dispatchJoyButtonDown(j); }; };

    // One case of the table: prepare goes from the title to the screen under test, input is the
    // single action, and expected is called after it to name the screen that should be current.
    struct Row {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> input;
        std::function<UiWindow*()> expected;
    };
    const Row rows[] = {
        {"title: a letter", [] {}, chr('x'), menu},
        {"title: Enter", [] {}, chr(13), menu},
        {"title: Esc", [] {}, chr(27), menu},
        {"title: an arrow key does nothing", [] {}, special(SK_DOWN), title},
        {"title: F5 does nothing", [] {}, special(18), title},
        {"title: a joystick direction", [] {}, joy(JC_LEFT), menu},
        {"title: the last joystick button", [] {}, joy(JC_BUTTON9), menu},
        {"title: continue button", [] {},
         [app] { app->getTitleScreen()->getContinueButton()->onLeftButtonUp(0.0, -200.0); }, menu},
        {"menu: options button", toMenu, clickMenu(MainMenuScreen::kOptions), options},
        {"menu: instructions button", toMenu, clickMenu(MainMenuScreen::kInstructions), tutorial},
        {"menu: new game", toMenu, clickMenu(MainMenuScreen::kStart),
         [app] { return static_cast<UiWindow*>(app->getGameScreen()); }},
        {"menu: return to game without a game", toMenu, clickMenu(MainMenuScreen::kReturnToGame), menu},
        {"menu: load game", toMenu, clickMenu(MainMenuScreen::kResume),
         [app] { return static_cast<UiWindow*>(app->getLoadScreen()); }},
        {"menu: save without a game", toMenu, clickMenu(MainMenuScreen::kSave), menu},
        {"load: Esc", [app] { app->showLoadScreen(); }, chr(27), menu},
        {"load: return button", [app] { app->showLoadScreen(); },
         [app] { app->getLoadScreen()->getReturnButton()->onLeftButtonUp(0.0, -300.0); }, menu},
        {"menu: high scores button", toMenu, clickMenu(MainMenuScreen::kHighScores),
         [app] { return static_cast<UiWindow*>(app->getHighScoreScreen()); }},
        {"menu: a letter does nothing", toMenu, chr('q'), menu},
        {"options: Esc", [app] { app->showOptions(); }, chr(27), menu},
        {"options: return button", [app] { app->showOptions(); },
         [app] { app->getOptionScreen()->getReturnButton()->onLeftButtonUp(0.0, -300.0); }, menu},
        {"instructions: mission", toTutorial, clickTutorial(TutorialScreen::kMission), slides},
        {"instructions: dossiers", toTutorial, clickTutorial(TutorialScreen::kDossiers), slides},
        {"instructions: return", toTutorial, clickTutorial(TutorialScreen::kReturn), menu},
        {"instructions: Esc", toTutorial, chr(27), menu},
        {"instructions: joystick button does nothing", toTutorial, joy(JC_BUTTON0 + 2), tutorial},
        {"slides: Esc", toSlides, chr(27), tutorial},
        {"slides: Enter does nothing", toSlides, chr(13), slides},
        {"slides: a joystick button does not close", toSlides, joy(JC_BUTTON0 + 2), slides},
        {"slides: close button", toSlides, [app] { app->getSlideShow()->getCurrent()->onButtonClicked(3); },
         tutorial},
    };
    for (const Row& row : rows) {
        // Each case starts from the title, but on the same application, so other state can carry
        // over from the rows before. A new row should not count on a fresh start.
        m_app->setListener(m_app->getTitleScreen());
        row.prepare();
        row.input();
        EXPECT_EQ(row.expected(), current()) << row.name;
        // None of these inputs may end the program; Esc on the main menu, which does, has its own
        // test.
        EXPECT_FALSE(m_app->isQuitRequested()) << row.name;
    }
}

TEST_F(KrelApplicationTest, ThePointerLightsAndClicksMenuButtonsThroughTheWindow) {
    m_app->showMainMenu();
    // Window pixel (400, 378) is world (0, -100): the options button.
    current()->dispatchMouseMove(400.0, 378.0);
    // The dispatch functions take window pixels, with y growing downwards, while the direct
    // onLeftButtonUp calls in other tests take world units, with y growing upwards.
    EXPECT_EQ(std::vector<std::int32_t>{MainMenuScreen::kOptions}, hovered(mainButtons()));
    // The release of the button is what counts as a click.
    current()->dispatchLeftButtonUp(400.0, 378.0);
    EXPECT_EQ(m_app->getOptionScreen(), current());
    // The pointer over the title picture hits nothing.
    m_app->showMainMenu();
    current()->dispatchMouseMove(400.0, 180.0);
    EXPECT_TRUE(hovered(mainButtons()).empty());
    current()->dispatchLeftButtonUp(400.0, 180.0);
    EXPECT_EQ(m_app->getMainMenu(), current());
}

TEST_F(KrelApplicationTest, EscOnTheMainMenuEndsTheProgram) {
    m_app->showMainMenu();
    chars("\x1b");
    EXPECT_TRUE(m_app->isQuitRequested());
}

TEST_F(KrelApplicationTest, MainMenuKeyboardSkipsTheButtonsThatNeedAGame) {
    m_app->showMainMenu();
    // Without this frame the two buttons would still be enabled and Down would stop at them.
    frame();  // the menu's update disables save and return to game
    const std::vector<UiControl*> buttons = mainButtons();
    // Ids 4 and 6, save and return to game, are passed over, and Down on 9 wraps to 2.
    const std::vector<std::int32_t> downs = {2, 3, 5, 7, 8, 9, 2};
    for (std::int32_t expected : downs) {
        key(SK_DOWN);
        EXPECT_EQ(std::vector<std::int32_t>{expected}, hovered(buttons));
    }
    key(SK_UP);  // 2 -> 9
    EXPECT_EQ(std::vector<std::int32_t>{9}, hovered(buttons));
    key(SK_UP);
    key(SK_UP);  // 8, then 7
    key(SK_UP);  // 7 -> 5 (6 disabled)
    EXPECT_EQ(std::vector<std::int32_t>{5}, hovered(buttons));
    chars("\r");
    EXPECT_EQ(m_app->getOptionScreen(), current());

    // A disabled button that kept its hover ignores Enter.
    m_app->showMainMenu();
    // Button 5 is still lit from before the visit to the options, so its hover has to be moved to
    // 6 by hand.
    m_app->getMainMenu()->getButton(5)->setHover(false);
    m_app->getMainMenu()->getButton(6)->setHover(true);
    chars("\r");
    EXPECT_EQ(m_app->getMainMenu(), current());
    // The search goes on from the disabled button that has the hover: from 6 to 7, not from the
    // top again.
    key(SK_DOWN);
    EXPECT_EQ(std::vector<std::int32_t>{7}, hovered(buttons));

    // Up with nothing hovered lights the exit button; joystick up is the same.
    m_app->getMainMenu()->getButton(7)->setHover(false);
    current()->dispatchJoyButtonDown(JC_UP);
    EXPECT_EQ(std::vector<std::int32_t>{9}, hovered(buttons));
    current()->dispatchJoyButtonDown(JC_BUTTON0 + 2);  // the third button is Enter
    // The lit button is 9, the exit, so the joystick's Enter ends the program as a click on it
    // would.
    EXPECT_TRUE(m_app->isQuitRequested());
}

TEST_F(KrelApplicationTest, InstructionsAndOptionsHoverWrapsAroundWithoutSkipping) {
    m_app->showInstructions();
    TutorialScreen* tutorial = m_app->getTutorialScreen();
    std::vector<UiControl*> buttons;
    // The six buttons have the ids 2 to 7.
    for (std::int32_t id = TutorialScreen::kMission; id <= TutorialScreen::kReturn; ++id) {
        buttons.push_back(tutorial->getButton(id));
    }
    key(SK_DOWN);
    EXPECT_EQ(std::vector<std::int32_t>{2}, hovered(buttons));
    key(SK_UP);  // 2 wraps to 7
    EXPECT_EQ(std::vector<std::int32_t>{7}, hovered(buttons));
    key(SK_DOWN);  // 7 wraps to 2
    EXPECT_EQ(std::vector<std::int32_t>{2}, hovered(buttons));
    // A line feed works as Enter here too. Button 2 is lit, the mission, which opens set 0.
    chars("\n");
    EXPECT_EQ(m_app->getSlideShow(), current());
    EXPECT_EQ(m_app->getSlideShow()->getSet(0), m_app->getSlideShow()->getCurrent());

    OptionScreen* options = m_app->getOptionScreen();
    // The list holds the four boxes and the return button, so a second lit control would show up
    // in the comparison.
    const std::vector<UiControl*> boxes = {
        options->getCheckBox(OptionScreen::kFullScreen), options->getCheckBox(OptionScreen::kMusic),
        options->getCheckBox(OptionScreen::kEffects), options->getCheckBox(OptionScreen::kScoreBox),
        options->getReturnButton()};
    m_app->showOptions();
    key(SK_UP);  // nothing hovered: up lights the return button
    EXPECT_EQ(std::vector<std::int32_t>{OptionScreen::kReturn}, hovered(boxes));
    key(SK_DOWN);  // return wraps to full screen
    EXPECT_EQ(std::vector<std::int32_t>{OptionScreen::kFullScreen}, hovered(boxes));
}

TEST_F(KrelApplicationTest, OptionsApplyAtOnceAndAreWrittenOnEveryDeparture) {
    m_app->showMainMenu();
    m_app->showOptions();
    OptionScreen* screen = m_app->getOptionScreen();
    // Enter with nothing hovered does nothing; the first down hovers full screen.
    chars("\r");
    EXPECT_EQ(screen, current());
    key(SK_DOWN);
    EXPECT_TRUE(screen->getCheckBox(OptionScreen::kFullScreen)->isHover());
    // The second Down moves from the full-screen box to the music box, which the Enter that
    // follows flips.
    key(SK_DOWN);
    chars("\r");  // music off
    EXPECT_FALSE(screen->getCheckBox(OptionScreen::kMusic)->isChecked());
    EXPECT_FALSE(m_app->getOptions().music);
    chars("\x1b");
    EXPECT_EQ(m_app->getMainMenu(), current());
    // The third number is the music, which went from 1 to 0; the others keep the values they had
    // at the start.
    EXPECT_EQ("0 1 0 1 \n", readFile(GameOptions::path()));
    EXPECT_TRUE(m_log.contains("Writing options to: " + GameOptions::path()));

    // Toggled twice and left: the file holds what it held before.
    m_app->showOptions();
    // The music box is still lit from the visit before, so the two Enters switch the music on and
    // off again.
    chars("\r\r");
    EXPECT_FALSE(screen->getCheckBox(OptionScreen::kMusic)->isChecked());
    // Leaves through the return button instead of Esc, as both ways have to write the file.
    screen->onButtonClicked(OptionScreen::kReturn);
    EXPECT_EQ("0 1 0 1 \n", readFile(GameOptions::path()));

    // Leaving without a change still writes the file.
    writeFile(GameOptions::path(), "garbage");
    // The options are kept in memory. Opening the screen does not read the file again, so leaving
    // replaces the garbage with the same values as before.
    m_app->showOptions();
    chars("\x1b");
    EXPECT_EQ("0 1 0 1 \n", readFile(GameOptions::path()));

    // Enter goes to the return button before a hovered box.
    m_app->showOptions();
    screen->getReturnButton()->setHover(true);
    // The music box is lit as well, so this Enter has two possible targets. Its unchanged state
    // below shows that only the return button got the key.
    chars("\r");
    EXPECT_EQ(m_app->getMainMenu(), current());
    EXPECT_FALSE(screen->getCheckBox(OptionScreen::kMusic)->isChecked());
}

TEST_F(KrelApplicationTest, FullScreenBoxFollowsTheModeInForceAndRecentresTheMenuView) {
    m_app->showOptions();
    GphWindow* window = m_app->getWindow();
    // Moved off the centre, as otherwise the checks for 0 below would hold without any recentring.
    window->getCamera()->setPosition(ShpCoord(100.0, 50.0, 0.0));
    const bool before = window->isFullScreen();
    // Asks for the opposite of the present mode. The switch may succeed or fail, so the checks
    // compare the box and the option with the window's actual mode and not with the one asked for.
    m_app->getOptionScreen()->onCheckBoxChanged(OptionScreen::kFullScreen, !before);
    EXPECT_EQ(window->isFullScreen(),
              m_app->getOptionScreen()->getCheckBox(OptionScreen::kFullScreen)->isChecked());
    EXPECT_EQ(window->isFullScreen(), m_app->getOptions().fullScreen);
    EXPECT_EQ(0.0, window->getCamera()->getPosition()->x());
    EXPECT_EQ(0.0, window->getCamera()->getPosition()->y());
    auto* viewport = dynamic_cast<GphViewportOrthogonal*>(window->getViewport());
    ASSERT_NE(nullptr, viewport);
    EXPECT_EQ(512.0, viewport->getSize());
}

TEST_F(KrelApplicationTest, BackdropMovesAndDrawsOnlyUnderMenuScreens) {
    MenuBackdrop* backdrop = m_app->getMenuBackdrop();
    // Strip 5 starts well above the bottom edge, so it does not wrap during this test.
    const double start = backdrop->getStrips()[5]->getPosition()->y();
    const std::uint64_t draws = backdrop->getDrawCount();
    frame(30);
    // Strips fall 0.03 units per millisecond, so a frame of 30 ms moves them by 0.9.
    EXPECT_DOUBLE_EQ(start - 0.9, backdrop->getStrips()[5]->getPosition()->y());
    EXPECT_EQ(draws + 1, backdrop->getDrawCount());

    // The probe is not one of the menu screens, so under it the backdrop has to stand still and
    // stay undrawn.
    ProbeWindow game(m_app.get());
    m_app->setListener(&game);
    frame(30);
    EXPECT_DOUBLE_EQ(start - 0.9, backdrop->getStrips()[5]->getPosition()->y());
    EXPECT_EQ(draws + 1, backdrop->getDrawCount());
    EXPECT_EQ(1, game.updates);
    EXPECT_EQ(1, game.draws);

    // A screen made current during the update is drawn in the same frame,
    // with the backdrop (a menu screen) but without moving it.
    game.onUpdate = [this] { m_app->showMainMenu(); };
    // The probe is current when the frame begins, so it gets the update, its second, and the
    // backdrop does not move. By the time of the draw the main menu is current, so the probe's
    // count of draws stays at 1.
    frame(30);
    EXPECT_EQ(m_app->getMainMenu(), current());
    EXPECT_EQ(2, game.updates);
    EXPECT_EQ(1, game.draws);
    EXPECT_EQ(draws + 2, backdrop->getDrawCount());
    EXPECT_DOUBLE_EQ(start - 0.9, backdrop->getStrips()[5]->getPosition()->y());
    m_app->setListener(nullptr);
}

// A frame that shows another screen than the frame before logs one line
// naming it (the game screen by its page, a level or the handheld computer
// over it); frames of the same screen log none, nor does a screen that was
// current only between two frames. The keys take the path a player's do.
TEST_F(KrelApplicationTest, EachFrameThatShowsAnotherScreenLogsItsNameOnce) {
    // Collects the screen names logged so far, in order. The prefix is 8 characters long, and
    // rfind from position 0 accepts it at the start of a message only.
    auto shown = [this] {
        std::vector<std::string> names;
        for (const std::string& message : m_log.messages()) {
            if (message.rfind("Screen: ", 0) == 0) {
                names.push_back(message.substr(8));
            }
        }
        return names;
    };
    // The start drew the title once.
    EXPECT_EQ(std::vector<std::string>{"title"}, shown());
    frame();
    frame();
    EXPECT_EQ(std::vector<std::string>{"title"}, shown());

    // No name is logged until the frame that follows, because the log goes by what a frame shows
    // and not by the change of listener.
    chars("\r");  // title -> main menu
    frame();
    key(SK_DOWN);  // start, resume, (save needs a game) options
    key(SK_DOWN);
    key(SK_DOWN);
    chars("\r");
    // Two frames of the options give one entry in the list below.
    frame();
    frame();
    chars("\x1b");  // options -> main menu, then instructions before the next frame
    // The main menu was current for a moment but no frame showed it, so the expected list goes
    // from the options straight to the instructions.
    m_app->showInstructions();
    frame();
    chars("\x1b");  // -> main menu, the options button still lit
    frame();
    // The hover is still on the options button from the earlier visit. Two steps up pass the
    // disabled save button and end on start.
    key(SK_UP);  // resume, start
    key(SK_UP);
    chars("\r");  // a new game: chapter page 1
    frame();
    key(SK_RIGHT);  // level 1-1 (the build's), started at once
    chars("\r");
    // Without a level the steps below would test nothing, so the test stops here and prints the
    // log.
    ASSERT_NE(nullptr, m_app->getGameScreen()->getLevel()) << m_log.text();
    frame();
    chars("\r");  // the handheld computer
    frame();
    chars("x");  // slides away; the level shows once it is gone
    // The limit of 1000 frames, 16 seconds of game time, lets a computer that never closes fail
    // the test instead of hanging it.
    for (int i = 0; i < 1000 && m_app->getGameScreen()->getPda()->isOpen(); ++i) {
        frame();
    }
    // One more frame after the computer has closed, so that the level is shown and logged again.
    frame();
    chars("\x1b");  // -> main menu
    frame();
    const std::vector<std::string> expected = {
        "title",  "main menu", "options",           "instructions", "main menu",
        "chapter page 1", "level", "handheld computer", "level", "main menu",
    };
    EXPECT_EQ(expected, shown());
}

TEST_F(KrelApplicationTest, AFailedFullScreenSwitchPutsTheBoxBackAndTheFileKeepsTheModeInForce) {
    // The first application is ended before the second is built, so the two never exist side by
    // side.
    m_app.reset();
    // The plain pointer is for convenience; m_app owns the object and destroys it in TearDown.
    StuckDisplayApplication* app = new StuckDisplayApplication();
    m_app.reset(app);
    app->init();
    ASSERT_NE(nullptr, app->getWindow());
    app->showOptions();
    OptionScreen* screen = app->getOptionScreen();
    UiCheckBox* box = screen->getCheckBox(OptionScreen::kFullScreen);
    ASSERT_FALSE(box->isChecked());
    box->onCharDown('\r');  // the box flips, the switch fails, the box flips back
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(app->getWindow()->isFullScreen());
    current()->dispatchCharDown(27);
    // Leaving the options writes the file, and its first number is still 0 because the window
    // never went to full screen.
    EXPECT_EQ("0 1 1 1 \n", readFile(GameOptions::path()));
}

TEST(MenuBackdrop, StripsWrapBelowTheBottomOnly) {
    GphWindow::setHeadless(true);
    MenuBackdrop backdrop(nullptr);
    // The 22 strips lie 50 units apart from -550 to 500, so together they span 22 x 50 = 1100,
    // which is also how far a strip jumps up when it wraps.
    ASSERT_EQ(22u, backdrop.getStrips().size());
    EXPECT_DOUBLE_EQ(-550.0, backdrop.getStrips()[0]->getPosition()->y());
    EXPECT_DOUBLE_EQ(500.0, backdrop.getStrips()[21]->getPosition()->y());
    backdrop.getStrips()[0]->setPosition(ShpCoord(0.0, -550.0, -10.0));
    // A little below the edge, whereas strip 0 lies exactly on it.
    backdrop.getStrips()[1]->setPosition(ShpCoord(0.0, -550.9, -10.0));
    // No time passes, so this update moves nothing and the wrap is seen by itself: -550.9 + 1100 =
    // 549.1.
    backdrop.update(0);
    EXPECT_DOUBLE_EQ(-550.0, backdrop.getStrips()[0]->getPosition()->y());  // exactly at the edge: stays
    EXPECT_DOUBLE_EQ(549.1, backdrop.getStrips()[1]->getPosition()->y());
    // Strip 0 now moves from -550 to -550.9, past the edge, and wraps in the same update.
    backdrop.update(30);
    EXPECT_DOUBLE_EQ(549.1, backdrop.getStrips()[0]->getPosition()->y());  // -550.9 wraps
    EXPECT_DOUBLE_EQ(549.1 - 0.9, backdrop.getStrips()[1]->getPosition()->y());
    // Strip 9 started at -550 + 9 x 50 = -100 and simply moves down, as the update of 0 ms left it
    // alone.
    EXPECT_DOUBLE_EQ(-100.0 - 0.9, backdrop.getStrips()[9]->getPosition()->y());
    GphWindow::setHeadless(false);
}

TEST(SlideShowScreen, SetsHoldTheirPagesInShowingOrder) {
    const std::vector<std::string> moves = SlideShowScreen::pagesOf(2);
    // The order of showing is not that of the numbers in the file names: page 7 comes before page
    // 6 here, and the dossiers begin with 02.
    ASSERT_EQ(7u, moves.size());
    EXPECT_EQ("movesscreen7.pcx", moves[5]);
    EXPECT_EQ("movesscreen6.pcx", moves[6]);
    const std::vector<std::string> dossiers = SlideShowScreen::pagesOf(4);
    ASSERT_EQ(15u, dossiers.size());
    EXPECT_EQ("dossierscreen02.pcx", dossiers[0]);
    EXPECT_EQ("dossierscreen01.pcx", dossiers[1]);
    EXPECT_EQ("dossierscreen12.pcx", dossiers[2]);
    EXPECT_EQ("dossierscreen15.pcx", dossiers[5]);
    EXPECT_EQ("dossierscreen03.pcx", dossiers[6]);
    EXPECT_EQ("dossierscreen11.pcx", dossiers[14]);
    EXPECT_EQ(2u, SlideShowScreen::pagesOf(0).size());
    EXPECT_EQ(2u, SlideShowScreen::pagesOf(1).size());
    EXPECT_EQ(6u, SlideShowScreen::pagesOf(3).size());
    std::size_t total = 0;
    for (int set = 0; set < SlideShowScreen::kSetCount; ++set) {
        total += SlideShowScreen::pagesOf(set).size();
    }
    // The five sets add up as 2 + 2 + 7 + 6 + 15, so a page lost from or added to a set shows up
    // here.
    EXPECT_EQ(32u, total);
}

TEST_F(KrelApplicationTest, ASetKeepsItsPageUntilTheInstructionsAreLeft) {
    m_app->showMainMenu();
    m_app->showInstructions();
    m_app->showMovesSlides();
    SlideShowScreen* slides = m_app->getSlideShow();
    UiSlideShow* moves = slides->getCurrent();
    ASSERT_EQ(slides->getSet(2), moves);
    for (int set = 0; set < SlideShowScreen::kSetCount; ++set) {
        // Of the five sets just the chosen one, number 2, is on screen.
        EXPECT_EQ(set == 2, slides->getSet(set)->isOnScreen()) << set;
    }
    key(SK_RIGHT);
    key(SK_RIGHT);
    // Pages count from 0, so two steps to the right lead to page 2 and the joystick's step to the
    // left back to page 1.
    EXPECT_EQ(2u, moves->getPage());
    current()->dispatchJoyButtonDown(JC_LEFT);  // the stick turns pages too
    EXPECT_EQ(1u, moves->getPage());
    chars("\x1b");
    EXPECT_EQ(m_app->getTutorialScreen(), current());
    // Esc went back to the instructions without leaving them, so the slide show still exists and
    // the set opens at page 1.
    m_app->showMovesSlides();
    EXPECT_EQ(1u, m_app->getSlideShow()->getCurrent()->getPage());

    // Leaving the instructions deletes the slide show; the next visit starts
    // every set again at its first page.
    m_app->returnToInstructions();
    chars("\x1b");
    // From here on slides and moves point to deleted objects, so the lines below ask the
    // application for the slide show again.
    EXPECT_EQ(nullptr, m_app->getSlideShow());
    m_app->showInstructions();
    m_app->showMovesSlides();
    EXPECT_EQ(0u, m_app->getSlideShow()->getCurrent()->getPage());
}

TEST_F(KrelApplicationTest, TitleContinueButtonIsHiddenUntilStartUpHasFinished) {
    // A second title screen, built by the test after the start has finished. The application's own
    // one already shows its button.
    TitleScreen title(m_app.get());
    EXPECT_FALSE(title.getContinueButton()->isOnScreen());
    // A hidden button is no target for a click.
    EXPECT_EQ(nullptr, title.controlAt(0.0, -200.0));
    title.showContinueButton();
    EXPECT_EQ(title.getContinueButton(), title.controlAt(0.0, -200.0));
}

// The program's start (setStopOnDamagedData): a picture of the title or the
// menus that cannot be read ends it, named in FatalError's line, before a
// frame shows the backdrop or the title without it; no file of the data
// folder is written. Without the setting (tests of screens without pictures)
// the file is named and the start goes on.
TEST_F(KrelApplicationTest, APictureTheMenusNeedThatCannotBeReadEndsTheStart) {
    // The application of SetUp writes the scores when it ends. That file is removed next, as its
    // presence is what tells a finished start from a failed one below.
    m_app.reset();
    std::filesystem::remove(HighScoreFile::defaultPath());
    // The path has to be absolute because the links made below lie in another folder, and the
    // application's root is moved there.
    const std::string pictures = std::filesystem::absolute("Textures").string();
    ASSERT_TRUE(std::filesystem::is_regular_file(pictures + "/title_overlay.pcx"));
    // Each row names a picture, the way in which it cannot be read, the word that the message uses
    // for it, and whether the start needs it before the title is drawn.
    const struct {
        const char* picture;
        bool empty;  // else missing
        const char* why;
        bool beforeTheTitle;
    } rows[] = {
        {"title_overlay.pcx", false, "missing", true},
        {"menu_background.pcx", true, "empty", true},
        {"level_unreadable_label.pcx", true, "empty", false},
        {"text.pcx", false, "missing", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.picture);
        TempDir root;
        std::filesystem::create_directory(root.file("Textures"));
        // Copies the picture folder as links, leaving out the one picture or putting an empty file
        // in its place, so that it is the one cause of trouble and the real pictures stay
        // untouched.
        for (const auto& entry : std::filesystem::directory_iterator(pictures)) {
            const std::string name = entry.path().filename().string();
            if (name == row.picture) {
                if (row.empty) {
                    writeFile(root.file("Textures/" + name), "");
                }
            } else {
                std::filesystem::create_symlink(entry.path(), root.file("Textures/" + name));
            }
        }
        PathManager::instance()->setRoot(root.path() + "/");
        for (const bool stop : {true, false}) {
            SCOPED_TRACE(stop ? "the program's start" : "a start that goes on");
            // Both keep their state outside the application object, so a report from the round
            // before would otherwise still count in this one.
            DamagedData::reset();
            FatalError::reset();
            std::filesystem::remove(GameOptions::path());
            // Emptied so that the searches below find messages of this start alone.
            m_log.clear();
            m_app = std::make_unique<KrelApplication>();
            m_app->setStopOnDamagedData(stop);
            m_app->init();
            const std::string named = std::string("Textures/") + row.picture + " (" + row.why + ")";
            EXPECT_TRUE(m_log.contains("ERROR! Game data cannot be read: " + named)) << m_log.text();
            // The same damage is named in both rounds, but it counts as a failed start only with
            // the setting on.
            EXPECT_EQ(stop, m_app->hasStartFailed());
            EXPECT_EQ(stop, FatalError::reported());
            if (stop) {
                EXPECT_EQ("cannot read " + named + ": the game's data is damaged: make it again or install again",
                          FatalError::text());
                EXPECT_FALSE(m_log.contains("Initialized."));
                EXPECT_EQ(nullptr, current());
                // A picture needed before the title ends the start before the main menu is built.
                // For the other two the menu exists and the title has been drawn once over the
                // backdrop.
                EXPECT_EQ(row.beforeTheTitle, m_app->getMainMenu() == nullptr);
                EXPECT_EQ(row.beforeTheTitle ? 0u : 1u, m_app->getMenuBackdrop()->getDrawCount());
            } else {
                EXPECT_TRUE(m_log.contains("Initialized."));
                EXPECT_EQ(m_app->getTitleScreen(), current());
            }
            // Ended before the files are checked, because the scores are written at the
            // application's end.
            m_app.reset();
            // A start that failed writes nothing: not the scores, not the
            // slot index (one that went on writes the scores at its end).
            EXPECT_EQ(!stop, std::filesystem::exists(HighScoreFile::defaultPath()));
            EXPECT_FALSE(std::filesystem::exists(SlotIndex::path()));
            // Removed so that the next round does not find the scores of this one.
            std::filesystem::remove(HighScoreFile::defaultPath());
        }
    }
    // The temporary root of the last row no longer exists, so the path goes back to the folder the
    // tests run in.
    PathManager::instance()->setRoot("./");
    DamagedData::reset();
    FatalError::reset();
    m_app = std::make_unique<KrelApplication>();
}
