#pragma once
// The first scientist (type 19), a figure of the story: he stands until he
// has been on screen for 510 ms, then turns his back and walks off
// (210 px/s, his legs still) to the limit behind him, where he is gone for
// good (41 or 42, drawn no more). He walks through walls: his walk asks no
// terrain question. Cannot be gassed, harms no one, raises no requests.
// Saved as "<EGO1>" and the "<CHARACTER>" block; the limits come from the
// record again and the time seen restarts at 0.

#include <iosfwd>

#include "Code/Krel/Character.h"

class Ego1 : public Character {
public:
    static constexpr double side = 140.0;
    // He turns once he has stood on screen this long: the time the levels
    // were timed at (the 17th frame of 30 ms).
    static constexpr int seenMs = 510;

    // The record's position, limits, state (1, 2, 6, 7, 41 or 42; any other
    // stands him by his facing) and facing.
    Ego1(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
         int state, bool facingLeft);
    ~Ego1() override;

    // Standing: the time on screen grows (off screen it is kept); at 510 ms
    // he turns his back and walks. Walking: a step while the leading edge
    // stays inside the limit, else gone. Gone: no picture. Accepts zero time.
    void update(int ms, double dt) override;
    // Nothing once he is gone.
    void draw() override;

    // "<EGO1>" entered after its tag: the "<CHARACTER>" block and the closing
    // tag; a state he does not take reads as standing, hit points below 0
    // as 0.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    double getLeftLimit() const { return m_leftLimit; }
    double getRightLimit() const { return m_rightLimit; }
    int getSeenTimer() const { return m_seenTimer; }

protected:
    void loadAnimations() override;

private:
    // Standing in standState: on screen long enough, he turns to walkState.
    void watch(int ms, int walkState, bool walkLeft);
    // A step of the walk left (-1) or right (+1); at the limit he is gone.
    void walk(int direction, double dt, int goneState);

    double m_leftLimit;
    double m_rightLimit;
    int m_seenTimer = 0;
};
