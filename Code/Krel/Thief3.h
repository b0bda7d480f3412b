#pragma once
// The armed thief (type 23) who fights back. Hidden by a switch he waits,
// frozen, until a switch shows him; from his first update while visible he
// kills the player on contact and can be hit by grenades. He watches for
// the player at his own height, fires bursts of two shots (showing his
// standing picture), chases the player, runs past him and turns back, and
// retreats to a random stop between x 200 and 499 while the player is
// dying (the stop drawn anew every 30 ms) or stands above him. Every grenade
// hit makes him cough and stagger
// through his gassed animation; while hit points are left he then turns to
// the player and fires, with none left he falls asleep for good, with
// rising Zs. The map makes his bullets from his fire flag.
//
// Saved as "<THIEF3>" turnBackX passX idleTimer coughed, the "<CHARACTER>"
// block, "</THIEF3>". The points read are kept: the values of his first
// show (turn back at x 100, pass at x 200) are given only to a thief never
// shown, also when he was saved before it (his block is then the one the
// level made him with: no points, no idle time, no cough, every hit point,
// his record's state and place).

#include <iosfwd>

#include "Base/Snd/SndEffectHandle.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/SleepZs.h"
#include "Code/Krel/Thief.h"

class Thief3 : public Thief {
public:
    static constexpr int maxHitPoints = 3;
    // A standing thief aims once his alert has run this long: the time the
    // levels were timed at (the aim on the 35th frame of 30 ms).
    static constexpr int aimAfterMs = 1050;
    static constexpr int shotsPerBurst = 2;
    // A chase aims after running this far.
    static constexpr double aimAfterRun = 200.0;
    // A charge turns back this far beyond the place where it passed the
    // player.
    static constexpr double turnBackDistance = 200.0;
    // At the pass point the chase goes on while the player is this close
    // ahead (and close in height).
    static constexpr double chaseOnReach = 400.0;
    // Sight range of a chase, and of a thief that stopped short.
    static constexpr double chaseSight = 310.0;
    static constexpr double stoppedSight = 500.0;
    // A retreat stops at 200 + a draw modulo 300.
    static constexpr double retreatStopBase = 200.0;
    static constexpr int retreatStopSpread = 300;

    // The record's position, the x limits of his running, state and facing.
    // A state he has no use for (none of stand, run, shoot, dazed, gassed,
    // asleep) is read as standing in his facing.
    Thief3(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
           int state, bool facingLeft);
    ~Thief3() override;

    // Nothing while hidden. Otherwise: the first show, the Zs, a lost hit
    // point (gassed), then the state's step and the picture advanced. A
    // zero-time update moves no clock and takes no step.
    void update(int ms, double dt) override;
    // While visible, asleep or not.
    void draw() override;
    // The sleep Zs, while visible.
    void drawExtras() override;
    // The fire flag, cleared.
    bool takeFireFlag() override { return m_gun.takeFireFlag(); }

    // "<THIEF3>" entered after its tag: the two points, the idle timer, the
    // cough flag, the "<CHARACTER>" block and the closing tag; -1, with his
    // own fields unchanged, when the block is cut or broken. Hit
    // points are held to 0 to 3, the idle timer to 0 to an hour, a point
    // below 0 means none and one beyond the map's width is the width.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    bool isNotYetShown() const { return m_notYetShown; }
    double getTurnBackX() const { return m_turnBackX; }
    double getPassX() const { return m_passX; }
    int getAlertTimer() const { return m_alertTimer; }
    int getFireTimer() const { return m_gun.fireTimer; }
    int getShotCount() const { return m_gun.shotCount; }
    int getIdleTimer() const { return m_idleTimer; }
    bool hasCoughed() const { return m_coughed; }
    bool hasFireFlag() const { return m_gun.fireFlag; }
    double getRunDistance() const { return m_runDistance; }
    const SleepZs& getSleepZs() const { return m_sleepZs; }

protected:
    void loadAnimations() override;

private:
    static bool knowsState(int state);
    // The first update while visible: harmful and open to grenades.
    void showFirstTime();

    // The state steps.
    void standLeft(int ms, double dt);
    void standRight(int ms, double dt);
    // The alert goes on for ms (growing while below aimAfterMs); true once it
    // has reached aimAfterMs.
    bool runAlert(int ms);
    void shoot(int ms, double dt);
    void runLeft(int ms, double dt);
    void runRight(int ms, double dt);
    void stagger();
    void sleep(int ms);

    // Views of the player.
    bool isLevelWithPlayer() const;
    bool isCloseInHeight() const;
    bool seesPlayerOnLeft() const;
    bool seesPlayerOnRight() const;
    bool isPlayerDying() const;

    // A running step that could not be taken: he moves only when a wall
    // brought him short and the shortened step is itself clear and stays
    // within his limit; then he stands facing the way he ran.
    void stopShort(int direction, double dx, int contact, int standState);

    // Shows the standing picture of a side (rewound) and enters its shooting
    // state.
    void aim(bool left);
    // Off to the left towards a random stop point.
    void retreat();
    // Running while the player is dying: after the first retreat from him
    // the stop is drawn anew once per 30 ms of world time (the pace of the
    // frames the levels were timed at), the rest of the retreat kept.
    void keepRetreating(int ms);
    // The retreat without its stop: running left, facing left, no turn-back
    // point, a run of 200 px counted.
    void turnToRetreat();
    // Running the other way: to the left or the right.
    void turnBack(bool left);

    bool m_notYetShown = true;
    double m_turnBackX = -1.0;
    double m_passX = -1.0;
    int m_alertTimer = 0;
    SndEffectHandle m_coughSound;
    Gun m_gun;
    SleepZs m_sleepZs;
    int m_idleTimer = 0;
    CreatureBehaviours::DesignFrameDraws m_idleDraws;
    bool m_coughed = false;
    int m_lastHitPoints = maxHitPoints;
    double m_runDistance = 0.0;
    // His points came from a saved game of a thief already shown: the
    // first show keeps them.
    bool m_pointsRestored = false;
    // Retreating from a dying player, and the time toward the next stop.
    bool m_retreatingFromDying = false;
    CreatureBehaviours::DesignFrameDraws m_retreatDraws;
};
