#pragma once
// The screen on which the game is played, and the owner of one game: the
// player, the six chapter pages from which levels are chosen, the level
// being played, the score box and the handheld computer (Pda).
//
// While no level runs it updates and draws the page of the current chapter
// and passes it the user's input (characters but Esc, special keys, the
// mouse; joystick codes as the keys they stand for). While a level runs it
// updates and draws the level, draws the score box and the overlay over it,
// and turns keys, joystick and focus events into the level's and the
// player's input. The level reports back through LevelListener from inside
// its own update; a level that ends there is moved to the retired slot and
// deleted only after that update has returned (at the end of the update or
// at the start of the next).
//
// The game screen never switches screens itself: leaving the game and game
// over are actions of the application.
//
// Saved games (SaveGameFile): a save is built in memory, every block and the
// stream checked, and only then written atomically, so a failed save leaves
// the old file. A load reads the whole file into a new set of game objects
// (pages, overlay, score box, player and level); only when all of it has read
// cleanly does that set replace the game in progress, which a failed load
// leaves exactly as it was (the camera included).

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "Base/Ui/UiWindow.h"
#include "Code/Common/LevelListener.h"

class KrelApplication;
class Level;
class PageScreen1;
class PageScreen2;
class PageScreen3;
class PageScreen4;
class PageScreen5;
class PageScreen6;
class Pda;
class Player;
class ScoreBox;
class UiIcon;

class GameScreen : public UiWindow, public LevelListener {
public:
    static constexpr double kGameViewHalfSize = 400.0;
    static constexpr int kSummaryChapter = 6;

    explicit GameScreen(KrelApplication* app);
    ~GameScreen() override;

    // A fresh game: the game view, a new player, score box (shown), overlay,
    // the six pages and the hidden loading picture. An earlier game is torn
    // down first, so nothing of it (a finished game's player among them)
    // reaches the new one. Always 0.
    int newGame();
    // Tears the game down: overlay, score box, player, the level and the
    // retired level (each stopped first), the loading picture, the pages
    // (sixth first); chapter 1.
    void reset();
    // Back to the game left with Esc or F5: the camera where it was, the
    // game view, the listener at the camera; in a level the cursor hidden
    // and the level resumed.
    void resume();
    // Chapter 1-1 done with lives left, or a level running.
    bool isGameInProgress() const;
    void setScoreBoxEnabled(bool enabled) { m_scoreBoxEnabled = enabled; }
    bool isScoreBoxEnabled() const { return m_scoreBoxEnabled; }

    // Loads "Levels/<fileName>" and starts it, with the loading picture over
    // the page for one frame. A level that fails to load, or names an
    // initial map it does not hold, leaves no level behind: the failure is
    // logged, the page stays as it was and shows, in its objective's place,
    // that the level was not loaded, until a level is tried again, the page
    // is turned or the game is left.
    void startLevel(const std::string& fileName);
    void nextPage();
    void previousPage();

    // Writes the game to the file at path (SaveGameFile): 0, or -1 (logged)
    // when there is no game, a block fails or the file cannot be written; the
    // old file then stays as it was.
    int saveGame(const std::string& path);
    // Replaces the game with the one in the file at path: 0, or -1 (logged)
    // with the game in progress untouched; kLevelNotRead in the same way when
    // the fault is that the file of the level the game was saved in cannot
    // be read (the saved game may be whole). On success the restored level
    // runs from the saved camera, or the page of the saved chapter shows. A
    // game saved in a level whose file has changed since (only its version
    // differs) loads without the level, on the page of the level's chapter
    // (logged); any other fault is a refusal.
    int loadGame(const std::string& path);
    static constexpr int kLevelNotRead = -2;
    // The same on the file's text.
    int writeGame(std::ostream& out);
    int loadGameText(const std::string& text);

    // LevelListener, also called by the pages: page 1 sets the objective of
    // level 1-2, the summary page's next button ends the game through
    // playerDied.
    void levelCompleted(const std::string& fileName, int exitCode) override;
    void playerDied() override;
    void setObjective(const std::string& picture) override;
    void treasureFound() override;

    void update(std::uint32_t ms) override;
    void draw() override;
    void onCharDown(char c) override;
    void onCharUp(char c) override;
    void onKeyDown(std::int32_t key) override;
    void onKeyUp(std::int32_t key) override;
    void onJoyButtonDown(std::int32_t code) override;
    void onJoyButtonUp(std::int32_t code) override;
    void onMouseMove(double x, double y) override;
    void onLeftButtonDown(double x, double y) override;
    void onLeftButtonUp(double x, double y) override;
    void onInputFocusGained() override;
    void onInputFocusLost() override;
    void onAppDeactivated() override;
    void onAppActivated() override;

    int getChapter() const { return m_chapter; }
    // The page of the current chapter; null outside a game.
    UiWindow* getCurrentPage() const;
    Level* getLevel() const { return m_level.get(); }
    Level* getRetiredLevel() const { return m_retiredLevel.get(); }
    Player* getPlayer() const { return m_player.get(); }
    ScoreBox* getScoreBox() const { return m_scoreBox.get(); }
    Pda* getPda() const { return m_pda.get(); }
    UiIcon* getLoadingIcon() const { return m_loadingIcon.get(); }
    UiIcon* getNotLoadedIcon() const { return m_notLoadedIcon.get(); }
    PageScreen1* getPage1() const { return m_page1.get(); }
    PageScreen2* getPage2() const { return m_page2.get(); }
    PageScreen3* getPage3() const { return m_page3.get(); }
    PageScreen4* getPage4() const { return m_page4.get(); }
    PageScreen5* getPage5() const { return m_page5.get(); }
    PageScreen6* getPage6() const { return m_page6.get(); }
    double getSavedCameraX() const { return m_savedCameraX; }
    double getSavedCameraY() const { return m_savedCameraY; }

private:
    // One game's objects, made together for a new game or a load. Members go
    // in reverse order, so the level goes before the player it refers to.
    struct Game {
        std::unique_ptr<Player> player;
        std::unique_ptr<ScoreBox> scoreBox;
        std::unique_ptr<Pda> pda;
        std::unique_ptr<PageScreen1> page1;
        std::unique_ptr<PageScreen2> page2;
        std::unique_ptr<PageScreen3> page3;
        std::unique_ptr<PageScreen4> page4;
        std::unique_ptr<PageScreen5> page5;
        std::unique_ptr<PageScreen6> page6;
        std::unique_ptr<UiIcon> loadingIcon;
        std::unique_ptr<UiIcon> notLoadedIcon;
        std::unique_ptr<Level> level;
        int chapter = 1;
        // The level a load left out because its file has changed since the
        // save; empty otherwise.
        std::string changedLevel;
    };

    Game makeGame();
    // Tears the current game down and takes the new one's objects.
    void adopt(Game game);
    // Reads a saved game into game; 0, or -1 or kLevelNotRead (logged).
    int readGame(std::istream& in, Game& game);
    void setGameView();

    // Esc and F5 in a level: the camera remembered, the level paused, the
    // player's input cleared, the cursor shown, the main menu current.
    void leaveLevel();
    void rememberCamera();
    // Moves the level to the retired slot (deleting an earlier retired level,
    // which no update is running any more).
    void retireLevel();
    // Stops and deletes the retired level.
    void dropRetiredLevel();
    void placeListenerAtCamera();
    void showCursor();
    void hideCursor();
    void hideNotLoaded();

    KrelApplication* m_app;
    std::unique_ptr<UiIcon> m_loadingIcon;
    // Over the page's objective after a level failed to load.
    std::unique_ptr<UiIcon> m_notLoadedIcon;
    std::unique_ptr<PageScreen1> m_page1;
    std::unique_ptr<PageScreen2> m_page2;
    std::unique_ptr<PageScreen3> m_page3;
    std::unique_ptr<PageScreen4> m_page4;
    std::unique_ptr<PageScreen5> m_page5;
    std::unique_ptr<PageScreen6> m_page6;
    int m_chapter = 1;
    std::unique_ptr<Level> m_level;
    std::unique_ptr<Level> m_retiredLevel;
    std::unique_ptr<Player> m_player;
    std::unique_ptr<ScoreBox> m_scoreBox;
    std::unique_ptr<Pda> m_pda;
    double m_savedCameraX = 0.0;
    double m_savedCameraY = 0.0;
    bool m_scoreBoxEnabled = true;
};
