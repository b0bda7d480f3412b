#pragma once
// The game's application object. It owns the sound manager, the menu
// backdrop and one instance of every screen, and keeps the current screen
// (AppBase's listener). Screens never switch screens themselves: they call
// the actions below, and each action decides which screen becomes current.
//
// Start-up (init): options from "config.dat", the window (full screen by the
// option; the backdrop's and the title's pictures are decoded on a thread of
// their own meanwhile), caption, sound, the backdrop and the title screen, one
// frame drawn at once so the title shows, then the remaining screens, the
// options handed out, the title's continue button shown, "Initialized." logged.
// A picture of the backdrop, the title or the other screens that cannot be
// read ends it there when the program asks for that (setStopOnDamagedData).
//
// One frame (update): the backdrop is updated and drawn only under menu
// screens; the current screen is looked up afresh at every step, so a screen
// that an update made current is drawn in the same frame. A frame that shows
// another screen than the frame before logs one line naming it ("Screen:
// main menu"; the game screen as "chapter page N", "mission summary",
// "level" or "handheld computer"): a fault report tells where the player
// was, and the scripts that drive the program press a key once the screen
// that takes it shows.
//
// For the start-up benchmark (tools/bench.sh) only: with the environment
// variable KREL_BENCH_FIRST_FRAME set, the first swapped frame prints
// "krel-first-frame <CLOCK_MONOTONIC ns>" on stdout and asks the program to
// quit. Unset (always, in play) nothing changes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Base/App/AppBase.h"
#include "Code/Game/GameOptions.h"

class SndManager;
class UiWindow;
class MenuBackdrop;
class TitleScreen;
class MainMenuScreen;
class OptionScreen;
class GameScreen;
class TutorialScreen;
class HighScoreScreen;
class SlideShowScreen;
class SaveScreen;
class LoadScreen;

class KrelApplication : public AppBase {
public:
    KrelApplication();
    ~KrelApplication() override;

    void init() override;
    // A picture that cannot be read among those the start loads after the
    // window (the title's, the menus', the game's pages and overlays) ends
    // the start: FatalError with the line that names it, the start failed
    // (failStart) before a frame shows it missing where that can be seen
    // (the backdrop's and the title's), no file of the data folder written.
    // Off until set: the program sets it, tests of screens without pictures
    // do not. A level's pictures, the slides' and sounds are named
    // (DamagedData) but stop nothing.
    void setStopOnDamagedData(bool stop) { m_stopOnDamagedData = stop; }
    void update(std::uint32_t ms) override;
    void shutdown() override {}

    // Screen flow.
    void showMainMenu();
    bool isGameInProgress() const;
    void startNewGame();
    void showLoadScreen();
    // Replaces the game with the one in the file at path and makes the game
    // screen current: 0. -1 when it cannot be loaded, GameScreen::kLevelNotRead
    // when what failed is reading the file of its level: the game in
    // progress, the view and the current screen stay as they were.
    int loadGame(const std::string& path);
    // Only while a game is in progress: the save screen, with its return
    // button to the main menu or to the game.
    void showSaveScreen(bool fromMainMenu);
    // Only while a game is in progress: writes the game to the file at path
    // and gives the load screen's slot the label: 0. Otherwise -1, with the
    // old file and label kept. The current screen does not change.
    int saveGame(const std::string& path, int slot, const std::string& label);
    void showOptions();
    void resumeGame();
    void showInstructions();
    void showHighScores();
    void exitGame();
    void leaveHighScores();
    void leaveSaveScreen();
    void leaveLoadScreen();
    // Esc (and F5) in the game: the menu view, the main menu current, the
    // sound listener at the view's centre. The game stays as it was left.
    void leaveGame();
    // The last life lost or the summary page passed: as leaving the game,
    // but the high-score screen becomes current with the final score, its
    // row open for the name when it reaches the table.
    void gameOver(int finalScore);

    // Options, applied at once by the options screen.
    void toggleFullScreen(bool newState);
    void setMusicEnabled(bool enabled);
    void setEffectsEnabled(bool enabled);
    void setScoreBoxEnabled(bool enabled);
    // Makes the main menu current, then writes "config.dat". While the window
    // stands in for a full screen the display could not give at start, the
    // file keeps full screen on, unless the player has switched the mode
    // since.
    void writeOptions(bool fullScreen, bool scoreBox, bool music, bool effects);

    // Instructions.
    void showMissionSlides();
    void showLocationSlides();
    void showMovesSlides();
    void showEquipmentSlides();
    void showDossierSlides();
    void returnToInstructions();
    void leaveInstructions();

    // One complete frame at once (update with 0 ms).
    void drawFrame();
    void enableLighting();
    void disableLighting();

    // True for every screen drawn over the menu backdrop.
    bool isMenuScreen(const UiWindow* screen) const;

    // The options in force (as last applied or written).
    const GameOptions& getOptions() const { return m_options; }

    SndManager* getSoundManager() const { return m_soundManager; }
    MenuBackdrop* getMenuBackdrop() const { return m_menuBackdrop; }
    TitleScreen* getTitleScreen() const { return m_titleScreen; }
    MainMenuScreen* getMainMenu() const { return m_mainMenu; }
    OptionScreen* getOptionScreen() const { return m_optionScreen; }
    GameScreen* getGameScreen() const { return m_gameScreen.get(); }
    TutorialScreen* getTutorialScreen() const { return m_tutorialScreen; }
    HighScoreScreen* getHighScoreScreen() const { return m_highScoreScreen; }
    SaveScreen* getSaveScreen() const { return m_saveScreen.get(); }
    LoadScreen* getLoadScreen() const { return m_loadScreen.get(); }
    SlideShowScreen* getSlideShow() const { return m_slideShow; }

protected:
    // Switches the window between full screen and windowed; 0 or -1 (the mode
    // then stays as it was).
    virtual int switchDisplayMode();

private:
    void setCurrentScreen(UiWindow* screen);
    void showSlideSet(int set);
    // Menu view: camera at (0, 0), orthographic half size 512.
    void setMenuView();
    // The sound listener at the camera's x and y, z 0.
    void placeListenerAtCamera();
    // The start-up benchmark's report (see above), once.
    void reportFirstFrame();
    // After a frame: one log line when it showed another screen (or, on the
    // game screen, another page or a level where there was none).
    void noteShownScreen();
    // The name that line gives the screen, with the view noteShownScreen
    // keeps for it.
    std::string screenName(const UiWindow* screen, int view) const;
    // With setStopOnDamagedData: true, the start failed, when a picture named
    // as damaged since the first file given cannot be read.
    bool stopOnDamagedPicture(std::size_t firstFile);

    GameOptions m_options;
    // The options asked for full screen and the display gave a window.
    bool m_fullScreenKept = false;
    SndManager* m_soundManager = nullptr;
    MenuBackdrop* m_menuBackdrop = nullptr;
    TitleScreen* m_titleScreen = nullptr;
    MainMenuScreen* m_mainMenu = nullptr;
    OptionScreen* m_optionScreen = nullptr;
    // Made once at start-up; holds the game in progress, if any.
    std::unique_ptr<GameScreen> m_gameScreen;
    TutorialScreen* m_tutorialScreen = nullptr;
    // Reads "scores.dat" when made at start-up, writes it when deleted.
    HighScoreScreen* m_highScoreScreen = nullptr;
    // Both read "save_index.txt" when made; the save screen writes it after
    // every save, and when deleted if that write failed.
    std::unique_ptr<SaveScreen> m_saveScreen;
    std::unique_ptr<LoadScreen> m_loadScreen;
    // Made by showInstructions, deleted by leaveInstructions.
    SlideShowScreen* m_slideShow = nullptr;
    bool m_reportFirstFrame = false;
    bool m_stopOnDamagedData = false;
    // What the last frame showed (compared only, never used to reach the
    // screen): the screen, and on the game screen its view (the chapter of
    // its page, a level, the handheld computer over a level).
    bool m_screenShown = false;
    const UiWindow* m_shownScreen = nullptr;
    int m_shownView = 0;
};
