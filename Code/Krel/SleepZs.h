#pragma once
// The Zs that rise from a creature asleep for good: one every 1020 ms of
// sleep, 30 by 30 px at depth -41, each rising 35 px/s and fading 0.35 of its
// alpha per second until it is gone (about 2.9 s and 100 px). A kind keeps
// one SleepZs, calls fadeAndRise at the very start of every update, count in
// its asleep states with the Z origin for its facing, and draw from its
// drawExtras. Zs are not saved. A Z that has faded out is kept aside and
// made again from there, so a long sleep allocates nothing once a few Zs
// exist.

#include <cstddef>
#include <memory>
#include <vector>

class GphAnimatedTexture;
class GphRect;

class SleepZs {
public:
    // A Z each time the timer reaches this: the period the levels were timed
    // at (a Z every 34th frame of 30 ms).
    static constexpr int periodMs = 1020;
    static constexpr double side = 30.0;

    SleepZs();
    ~SleepZs();
    SleepZs(const SleepZs&) = delete;
    SleepZs& operator=(const SleepZs&) = delete;

    // Every Z fades by 0.35 x dt (in single precision) and rises 35 x dt; a
    // Z whose alpha would drop below 0, or is already 0 or less, goes. With
    // dt 0 nothing changes but that a Z already at 0 goes.
    void fadeAndRise(double dt);
    // Sleep goes on for ms: once the timer reaches periodMs a new Z is made
    // centred at (x, y) and the timer keeps what the step went past
    // (CreatureBehaviours::elapse).
    void count(int ms, double x, double y);
    // Renders every Z in order.
    void draw();

    std::size_t size() const { return m_zs.size(); }
    bool empty() const { return m_zs.empty(); }
    // Z i, oldest first.
    const GphRect& at(std::size_t i) const { return *m_zs[i].rect; }
    int getTimer() const { return m_timer; }

private:
    // A Z and its one-frame animation; the rectangle goes first.
    struct Z {
        std::unique_ptr<GphAnimatedTexture> picture;
        std::unique_ptr<GphRect> rect;
    };

    std::vector<Z> m_zs;
    // Zs that have faded out, ready to be shown again.
    std::vector<Z> m_spare;
    int m_timer = 0;
};
