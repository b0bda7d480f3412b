#pragma once
// What the three thieves share. Thief (Thief1, Thief2, Thief3): the
// Character base with the costume's box, speed and ranges, the x limits of
// his running, the costume's pictures and the step a running thief asks of
// the map. RunawayThief (Thief1, Thief2): a thief who does his one deed of a
// life and runs off until he is gone for the rest of the level.
//
//   double dx, dy; int contact;
//   if (canRun(-1, dt, dx, dy, contact)) move(dx, dy, 0.0);

#include <iosfwd>

#include "Base/Snd/SndEffectHandle.h"
#include "Code/Common/GameConstants.h"
#include "Code/Krel/Character.h"

class Thief : public Character {
public:
    // An armed thief shoots each time his fire timer reaches this: the gap
    // the levels were timed at (a shot every 5th frame of 30 ms).
    static constexpr int shotIntervalMs = 150;
    // Ready to fire: a burst's first shot comes a frame of 30 ms into the
    // shooting, as at 30 ms frames (the first shooting update).
    static constexpr int readyFireTimer = shotIntervalMs - GameConstants::designFrameMs;

    double getLeftLimit() const { return m_leftLimit; }
    double getRightLimit() const { return m_rightLimit; }

protected:
    // The gun of an armed thief (Thief2, Thief3): his fire flag, the time
    // since his last shot and the shots of the burst so far.
    struct Gun {
        SndEffectHandle sound;
        bool fireFlag = false;
        int fireTimer = readyFireTimer;
        int shotCount = 0;

        // Loads "gun.ogg".
        void load();
        // A step of a burst: the timer grows by ms; once it reaches
        // shotIntervalMs, a shot (the flag raised, the sound played at x, y,
        // one more shot counted, the timer keeping what the step went past)
        // and true (CreatureBehaviours::elapse).
        bool fire(int ms, double x, double y);
        // The fire flag, cleared.
        bool takeFireFlag();
    };

    // The box and picture: 100 by 100, bottom-anchored.
    static constexpr double side = 100.0;

    // The Character of a thief of the type: harmless and gas-immune, with
    // the costume's speed and ranges. A state the kind does not know
    // (knowsState false) is read as standing in his facing.
    Thief(Map* map, Player* player, int type, int hitPoints, double leftLimit, double rightLimit, int state,
          bool facingLeft, bool (*knowsState)(int));

    // The costume's animations into the table: standing (1, 2), running
    // (6, 7, ten frames of 50 ms) and, armed, shooting (14, 15).
    void addCostume(bool armed);
    // A step of his run speed for dt to the left (direction -1) or the
    // right (+1), asked of Map::collideWithTerrainAndCharacters with the
    // flags moving, towards the player, no push. dx, dy and contact come
    // back as the map left them; true when there is floor ahead and nothing
    // in the way. Nothing moves.
    bool probe(int direction, double dt, bool moving, double& dx, double& dy, int& contact) const;
    // The leading edge stays strictly inside its limit after a step of dx:
    // the left edge above the left limit going left, the right edge below
    // the right limit going right.
    bool staysWithin(int direction, double dx) const;
    // A running step (probe, moving) the map lets him take that keeps him
    // within his limit.
    bool canRun(int direction, double dt, double& dx, double& dy, int& contact) const;
    // Running to the left or right, the picture rewound, facing that way.
    void startRunning(bool left);
    double m_leftLimit;
    double m_rightLimit;
    // The kind's states; any other is read as standing in his facing.
    bool (*m_knowsState)(int);
};

// A thief who does his deed once in his life (Thief1 his note and switch,
// Thief2 his burst) and runs off, away from the side he faced, until his
// leading edge would reach his running limit or something is in his way:
// then he is gone for the rest of the level (state 41 or 42, drawn no more,
// passed by the map's blocking queries as if he were not there). One hit
// point. The deed is not done again when the map puts him back home after
// his run, nor after a load.
class RunawayThief : public Thief {
public:
    // Only while not gone and visible.
    void draw() override;
    // Entered after his own tag: the "<CHARACTER>" block and the closing
    // tag; -1 when the block is cut or broken. Saved running or gone, or
    // turned from the facing his record gave him (put back home after his
    // run), he has done his deed.
    int read(std::istream& in) override;

protected:
    RunawayThief(Map* map, Player* player, int type, double leftLimit, double rightLimit, int state,
                 bool facingLeft, bool (*knowsState)(int));

    // A running step to the left (-1) or right (+1); gone when it cannot be
    // taken.
    void run(int direction, double dt);
    // Gone for good: no picture, out of the blocking queries, deed done.
    void vanish();

    // His deed is done: never again in this life.
    bool m_deedDone = false;

private:
    // The facing his level record gave him; only his run changes it.
    bool m_madeFacingLeft;
};
