#pragma once
// A small bird (type 9, 40 by 40, anchored at its centre) that flies back
// and forth at its height at 170 px/s, turning at walls. When the player
// comes within reach (400 px either side, below it or level with it) it
// cries once and hunts for good: it also climbs or dives towards the
// player's height at 105 px/s while it flies, overshoots the player by
// 300 px, turns back and keeps sweeping past him. Touching it while it is
// awake kills the player; it can fly, so characters never block each other
// on its account. Gassed, or dazed by a falling obstacle, it screeches once,
// drops under the map's gravity and lies asleep where it lands: the landing
// puts it on the floor's surface, and a bird that meets no floor is gone
// once it is more than 1000 px below the map. It never sleeps in mid-air:
// a bird put to sleep in the air (as the map does with downed creatures when
// the player comes in) falls asleep to the floor first.
//
// Saved as "<BIRD>" turn-back point, pass point, the hunting flag, the
// "<CHARACTER>" block, "</BIRD>".

#include <iosfwd>

#include "Base/Snd/SndEffectHandle.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/ChargePoints.h"
#include "Code/Krel/SleepZs.h"

class Bird : public Character {
public:
    static constexpr double side = 40.0;
    // How far past the player it flies before turning back.
    static constexpr double overrun = 300.0;
    // Turned by a wall with the player beyond it, it comes back after this.
    static constexpr double comeback = 150.0;
    // Its climb and dive while it hunts.
    static constexpr double climbSpeed = 105.0;

    // The record's position (the bird's middle), state and facing.
    Bird(Map* map, Player* player, double x, double y, double z, int state, bool facingLeft);
    ~Bird() override;

    // Flying: the step along its way (and towards the player's height once
    // hunting), the turns at walls, turn-back and pass points. Gassed or
    // dazed: the screech and the fall, asleep on the floor it reaches.
    // Asleep: on a floor, a Z every second. Accepts zero time.
    void update(int ms, double dt) override;
    void drawExtras() override;

    // "<BIRD>" entered after its tag; -1 (logged) on a cut or broken block,
    // and then nothing of the bird's own changes. The points are held to
    // the map.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    double getTurnBackX() const { return m_points.turnBackX(); }
    double getPassX() const { return m_points.passX(); }
    bool isSwooping() const { return m_swooping; }
    bool hasScreeched() const { return m_screeched; }
    double getVerticalSpeed() const { return m_verticalSpeed; }
    const SleepZs& getSleepZs() const { return m_sleepZs; }

protected:
    void loadAnimations() override;

private:
    // direction -1 is left (state 22), +1 right (23).
    void fly(int direction, double dt);
    // Gassed (39, 40) or dazed (32, 33): the screech and the fall.
    void fallDown(double dt);
    // One step of the fall; true on reaching a floor, the bird then standing
    // on its surface.
    bool fallStep(double dt);
    // The player within reach of a bird that is not yet hunting.
    bool spotsPlayer() const;

    ChargePoints m_points;
    SndEffectHandle m_screechSound;
    SndEffectHandle m_crySound;
    SleepZs m_sleepZs;
    bool m_swooping = false;
    bool m_screeched = false;
    double m_verticalSpeed = 0.0;
    // Asleep on a floor (or gone below the map): no more falling.
    bool m_resting = false;
};
