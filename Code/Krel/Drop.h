#pragma once
// A repeating hazard (type 15): it waits unseen, shows up at its spawn point
// once 2040 ms have passed since it last landed, falls under the
// map's gravity and vanishes on landing, parked below the map, to wait
// again. Falling it kills the player by the map's contact rule for falling
// hazards; it cannot be gassed and raises no requests. A drop that meets no
// floor ends its fall as on a landing once it is more than 1000 px below the
// map's bottom edge. Saved as "<ICICLE>" vertical speed, wait timer, the
// "<CHARACTER>" block, "</ICICLE>"; the spawn point comes from the record.

#include <iosfwd>

#include "Base/Snd/SndEffectHandle.h"
#include "Code/Krel/Character.h"

class Drop : public Character {
public:
    static constexpr double side = 30.0;
    // A new fall once the wait has reached this: the wait the levels were
    // timed at (a fall on the 68th frame of 30 ms after a landing).
    static constexpr double waitMs = 2040.0;
    // The level's timer start is the time already waited toward a first fall
    // that came, at 30 ms frames, on the first frame that began past this.
    static constexpr double levelStartPastMs = 2000.0;
    // Where a landed drop is parked until its next fall.
    static constexpr double parkY = -100.0;

    // At the record's position, waiting (state 0), facing left; the wait
    // timer starts from timerStart as the level gives it (the first fall
    // comes when it came at 30 ms frames: at 30 x (floor((2000 - start) / 30)
    // + 2) ms). The record's state and facing are not used.
    Drop(Map* map, Player* player, double x, double y, double z, double spawnX, double spawnY,
         double timerStart);
    ~Drop() override;

    // Waiting: the wait grows by ms; once it has reached waitMs the drop
    // moves to the spawn point and falls from the next update (its sound
    // only on screen). Falling: one step of
    // the fall; on landing it is parked and waits again. The picture is
    // never advanced. Accepts zero time.
    void update(int ms, double dt) override;
    // Only while falling; a waiting drop is unseen.
    void draw() override;

    // "<ICICLE>" entered after its tag: the vertical speed and the wait
    // timer, then the "<CHARACTER>" block and the closing tag; -1 (and the
    // drop's own fields unchanged) when the block is cut or broken.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    double getVerticalSpeed() const { return m_verticalSpeed; }
    double getWaitTimer() const { return m_waitTimer; }
    double getSpawnX() const { return m_spawnX; }
    double getSpawnY() const { return m_spawnY; }

protected:
    void loadAnimations() override;

private:
    void fall(double dt);
    // The fall is over: parked below the map, waiting from 0.
    void park();

    SndEffectHandle m_dropSound;
    double m_verticalSpeed = 0.0;
    double m_spawnX;
    double m_spawnY;
    double m_waitTimer;
};
