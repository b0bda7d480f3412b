#pragma once
// A mining cart (type 10) that rolls back and forth between two x limits at
// 210 px/s, reversing at each: a step that would bring its leading edge to
// the limit is not taken, and the cart turns about in that update without
// moving. It neither falls nor follows the ground and rolls through walls
// and obstacles alike. A switch naming its id stops it by hiding it (41 or
// 42, still and harmless) and starts it again by showing it; a cart whose
// record gives 41 or 42 starts hidden. Rolling, it kills the player on touch
// and throws thugs up towards the side it faces, which is the way it rolls.
// Grenades and gas do not touch it; a falling obstacle dazes it (32, 33) and
// there it stays. It is saved as the bare "<CHARACTER>" block (its visible
// flag in the sprite record); the limits come from the record again.

#include "Code/Krel/Character.h"

class Cart : public Character {
public:
    static constexpr double side = 80.0;

    // The record's position, its left and right limits, state and facing;
    // the sprite id is the map reader's to give.
    Cart(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
         int state, bool facingLeft);
    ~Cart() override;

    // Hidden: still (6 to 41, 7 to 42); shown: rolling (41 to 6, 42 to 7).
    // Rolling: one step, or the turn at a limit. Its facing follows the way
    // it rolls (left in 6 and 41, right in 7 and 42). Accepts zero time.
    void update(int ms, double dt) override;

    double getLeftLimit() const { return m_leftLimit; }
    double getRightLimit() const { return m_rightLimit; }

protected:
    void loadAnimations() override;

private:
    // direction -1 is left (state 6), +1 right (7).
    void roll(int direction, double dt);
    // Sets the state when it has an animation; false otherwise.
    bool switchTo(int state);

    double m_leftLimit;
    double m_rightLimit;
};
