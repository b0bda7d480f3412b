#pragma once
// The handheld computer the player calls up during a level with Enter (or
// the third joystick button). Its picture slides up from below the view into
// the centre with a sound and shows the player's score, grenades, apples and
// lives, the share of the level's treasures found so far and the level's
// objective picture; any key press sends it sliding back down with another
// sound. While it is open the game screen stops the level and gives it every
// key press.
//
// It also counts the treasures of the running level: the game screen sets
// the total when a level starts and reports every treasure found; the last
// one found sounds a chime. The objective's file name and the counters are
// part of a saved game.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "Base/Snd/SndEffectHandle.h"

class AppBase;
class DigitRow;
class GphAnimatedTexture;
class GphRect;
class Player;

class Pda {
public:
    static constexpr double kSlideSpeed = 1800.0;  // world units per second
    static constexpr double kSlideDistance = 500.0;
    // Where a closed screen is parked.
    static constexpr double kParkedY = -200.0;
    static constexpr double kScreenDepth = -9.0;
    static constexpr double kContentDepth = -8.0;
    // Right ends of the number rows and their heights, from the screen's
    // centre.
    static constexpr double kNumbersX = 96.0;
    static constexpr double kScoreY = 131.0;
    static constexpr double kGrenadesY = 98.0;
    static constexpr double kApplesY = 65.0;
    static constexpr double kLivesY = 32.0;
    static constexpr double kPercentY = -1.0;
    static constexpr double kObjectiveY = -85.0;
    // Written in place of an empty objective name, so that the saved record
    // always has its four tokens.
    static const char* const kNoObjective;

    // Neither is owned; the application gives the window's camera.
    Pda(AppBase* app, Player* player);
    ~Pda();
    Pda(const Pda&) = delete;
    Pda& operator=(const Pda&) = delete;

    // Puts the screen just below the view and starts it sliding up to the
    // view's centre.
    void open();
    bool isOpen() const { return m_open; }
    bool isClosing() const { return m_closing; }
    void close();
    // Slides the screen by the elapsed time; at the end of the slide down the
    // screen is parked and the overlay closes.
    void update(std::uint32_t ms);
    // The screen, the five number rows and the objective picture, when the
    // screen lies in the view.
    void draw();
    // Any key press starts the slide down (ignored while already closing).
    void onCharDown(char c);
    void onKeyDown(std::int32_t key);

    // The objective picture of that file; an empty name removes the picture.
    void setObjectiveImage(const std::string& fileName);
    const std::string& getObjectiveFileName() const { return m_objectiveFileName; }

    // Far above the treasure of any level; found stops there.
    static constexpr int kMaxTreasures = 999999;
    void setTotal(int count) { m_total = count; }
    // found and percent back to 0.
    void resetFound();
    // One more treasure found (up to kMaxTreasures); percent is
    // found * 100 / total in whole numbers; the chime sounds when the last
    // one is found.
    void addFound();
    int getTotal() const { return m_total; }
    int getFound() const { return m_found; }
    int getPercent() const { return m_percent; }

    // The objective file name (kNoObjective when empty), total, found and
    // percent, each followed by a blank; -1 (nothing written) for an
    // objective name that the reader would refuse.
    int saveState(std::ostream& out) const;
    // Reads them back and shows the objective picture; -1 (logged, nothing
    // changed) when a token is missing, a number does not parse or is
    // negative, or the objective is not a bare picture file name
    // (SaveGameFile::isPictureName). Counters above their bounds (percent
    // above 100) come back at the bound, logged.
    int restoreState(std::istream& in);

    GphRect* getScreen() const { return m_screen.get(); }
    GphRect* getObjectivePicture() const { return m_objective.get(); }
    const DigitRow& getDigits() const { return *m_digits; }
    double getTargetY() const { return m_targetY; }

private:
    // The camera's x and y; (0, 0) without a camera.
    bool cameraPosition(double& x, double& y) const;

    AppBase* m_app;
    Player* m_player;
    std::unique_ptr<GphAnimatedTexture> m_screenTexture;
    std::unique_ptr<GphAnimatedTexture> m_objectiveTexture;
    // The rectangles show the textures above without owning them.
    std::unique_ptr<GphRect> m_screen;
    std::unique_ptr<DigitRow> m_digits;
    std::unique_ptr<GphRect> m_objective;
    std::string m_objectiveFileName;
    int m_total = 0;
    int m_found = 0;
    int m_percent = 0;
    bool m_open = false;
    bool m_closing = false;
    double m_targetY = 0.0;
    SndEffectHandle m_arriveSound;
    SndEffectHandle m_awaySound;
    SndEffectHandle m_chime;
};
