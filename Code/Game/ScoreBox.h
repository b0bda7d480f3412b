#pragma once
// The small panel in the upper left corner of the view during play: the
// player's score, lives and grenades as rows of digits and, while a power-up
// runs, a bar whose length is the share of its time still left. Every picture
// is a cell of "scorebox.pcx" (cells in Code/Common/PictureCells.h), sampled
// without smoothing. It keeps no counters of its own: it reads the player's
// when it is drawn; the game screen hands it the level's power-up timer each
// frame of a running level.

#include <iosfwd>
#include <memory>

class DigitRow;
class GphAnimatedTexture;
class GphBillboard;
class GphRect;
class Player;

class ScoreBox {
public:
    // Offsets from the panel's centre (the start points are the centres of
    // the rightmost digits).
    static constexpr double kScoreX = 61.0;
    static constexpr double kScoreY = 21.0;
    static constexpr double kLivesX = -16.0;
    static constexpr double kLivesY = -7.0;
    static constexpr double kGrenadesX = 61.0;
    static constexpr double kGrenadesY = -7.0;
    static constexpr double kBarLeft = -70.0;
    static constexpr double kBarY = -27.0;
    static constexpr double kBarFullLength = 140.0;
    static constexpr double kDigitDepth = -8.0;

    // The player is not owned. The panel is visible.
    explicit ScoreBox(Player* player);
    ~ScoreBox();
    ScoreBox(const ScoreBox&) = delete;
    ScoreBox& operator=(const ScoreBox&) = delete;

    void show();
    // Nothing is drawn while hidden.
    void hide();
    bool isVisible() const;

    // Remaining and full milliseconds of the running power-up (0 and any
    // maximum when none runs).
    void setTimer(int value, int maximum);
    int getTimerValue() const { return m_timerValue; }
    int getTimerMaximum() const { return m_timerMaximum; }

    // The panel at the camera's top-left, then score, lives and grenades,
    // then the bar: only for a value and a maximum above 0, at most full
    // length.
    void draw();

    // The timer value and maximum, each followed by a blank.
    int saveState(std::ostream& out) const;
    // Reads both back; -1 (nothing changed) when either fails to parse.
    int restoreState(std::istream& in);

    GphBillboard* getFrame() const { return m_frame.get(); }
    GphRect* getBar() const { return m_bar.get(); }
    // Whether the last draw drew the bar.
    bool isBarDrawn() const { return m_barDrawn; }
    const DigitRow& getDigits() const { return *m_digits; }

private:
    Player* m_player;
    std::unique_ptr<GphAnimatedTexture> m_frameTexture;
    std::unique_ptr<GphAnimatedTexture> m_barTexture;
    // The rectangles show the textures above without owning them.
    std::unique_ptr<GphBillboard> m_frame;
    std::unique_ptr<DigitRow> m_digits;
    std::unique_ptr<GphRect> m_bar;
    int m_timerValue = 0;
    int m_timerMaximum = 0;
    bool m_barDrawn = false;
};
