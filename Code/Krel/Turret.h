#pragma once
// A gun fixed in a wall (type 11) that fires a bullet in its facing every
// 3060 ms while it is switched on. Switches turn it off and on by hiding and
// showing it (a switch record names its id): hidden it sits in 41 or 42,
// showing its picture, with the timer held. It cannot be gassed and does not
// harm on contact; its bullets do, made by the map on its fire flag.
// Saved as "<TURRET>" timer flag, the "<CHARACTER>" block, "</TURRET>".

#include <iosfwd>

#include "Base/Snd/SndEffectHandle.h"
#include "Code/Krel/Character.h"

class Turret : public Character {
public:
    static constexpr double side = 60.0;
    // A shot each time the timer reaches this: the period the levels were
    // timed at (a shot every 102nd frame of 30 ms).
    static constexpr int firePeriodMs = 3060;
    // The level's timer start is the time already waited toward a first shot
    // that came, at 30 ms frames, on the first frame that began past this.
    static constexpr int levelStartPastMs = 3000;

    // The record's position (depth -204), the timer's start (as the level
    // gives it: the first shot comes when it came at 30 ms frames, at
    // 30 x (floor((3000 - start) / 30) + 2) ms), state (14 or 15 on, 41 or
    // 42 off; any other leaves it idle) and facing.
    Turret(Map* map, Player* player, double x, double y, double z, int fireTimer, int state, bool facingLeft);
    ~Turret() override;

    // Off while hidden, on while shown; on, the timer grows by ms and on
    // reaching 3060 ms raises the fire flag (the shot's sound only when the
    // turret is on screen) and keeps what the step went past
    // (CreatureBehaviours::elapse). Accepts zero time.
    void update(int ms, double dt) override;
    // The fire flag, cleared.
    bool takeFireFlag() override;

    // "<TURRET>" entered after its tag: the timer, the flag, then the
    // "<CHARACTER>" block and the closing tag; -1 (and nothing of the
    // turret's own changed) when the block is cut or broken.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    int getFireTimer() const { return m_fireTimer; }
    bool hasFireFlag() const { return m_fireFlag; }

protected:
    void loadAnimations() override;

private:
    int m_fireTimer;
    bool m_fireFlag = false;
    SndEffectHandle m_turretSound;
};
