#pragma once
// The game's application object. It owns the sound manager, the menu
// backdrop and one instance of every screen, and keeps the current screen
// (AppBase's listener). Screens never switch screens themselves: they call
// the actions below, and each action decides which screen becomes current.
//
// Start-up (init): options from "config.dat", the window (full screen by the
// option), caption, sound, the backdrop and the title screen, one frame drawn
// at once so the title shows, then the remaining screens, the options handed
// out, the title's continue button shown, "Initialized." logged.
//
// One frame (update): the backdrop is updated and drawn only under menu
// screens; the current screen is looked up afresh at every step, so a screen
// that an update made current is drawn in the same frame.

#include <cstdint>
#include <string>

#include "Base/App/AppBase.h"
#include "Code/Game/GameOptions.h"

class SndManager;
class UiWindow;
class MenuBackdrop;
class TitleScreen;
class MainMenuScreen;
class OptionScreen;
class TutorialScreen;
class HighScoreScreen;
class SlideShowScreen;

class KrelApplication : public AppBase {
public:
    KrelApplication();
    ~KrelApplication() override;

    void init() override;
    void update(std::uint32_t ms) override;
    void shutdown() override {}

    // Screen flow.
    void showMainMenu();
    bool isGameInProgress() const;
    void startNewGame();
    void showLoadScreen();
    void showSaveScreen(bool fromMainMenu);
    void showOptions();
    void resumeGame();
    void showInstructions();
    void showHighScores();
    void exitGame();
    void leaveHighScores();
    void leaveSaveScreen();
    void leaveLoadScreen();

    // Options, applied at once by the options screen.
    void toggleFullScreen(bool newState);
    void setMusicEnabled(bool enabled);
    void setEffectsEnabled(bool enabled);
    void setScoreBoxEnabled(bool enabled);
    // Makes the main menu current, then writes "config.dat".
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
    TutorialScreen* getTutorialScreen() const { return m_tutorialScreen; }
    HighScoreScreen* getHighScoreScreen() const { return m_highScoreScreen; }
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
    void notAvailable(const char* action) const;

    GameOptions m_options;
    SndManager* m_soundManager = nullptr;
    MenuBackdrop* m_menuBackdrop = nullptr;
    TitleScreen* m_titleScreen = nullptr;
    MainMenuScreen* m_mainMenu = nullptr;
    OptionScreen* m_optionScreen = nullptr;
    // The game screen, the high-score screen and the save and load screens
    // join here as they are built; until then their actions only log.
    TutorialScreen* m_tutorialScreen = nullptr;
    // Reads "scores.dat" when made at start-up, writes it when deleted.
    HighScoreScreen* m_highScoreScreen = nullptr;
    // Made by showInstructions, deleted by leaveInstructions.
    SlideShowScreen* m_slideShow = nullptr;
};
