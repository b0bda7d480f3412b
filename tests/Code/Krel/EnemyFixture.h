#pragma once
// The guards and the figures of the story, tested as the first creatures
// are: on a map read from a small level text by the world harness, each test
// stepping its creature's own update (the map's frame is not run unless a
// test says so). Timelines run at the two fixed steps the game's frames
// take most, 17 ms and 30 ms.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Code/Krel/Character.h"
#include "tests/Code/Krel/CreatureFixture.h"

class EnemyWorld : public CreatureWorld {
protected:
    // The picture shown is that state's animation.
    static bool shows(const Character& c, int state) {
        return c.getTexture() != nullptr && c.getTexture() == c.findAnimation(state);
    }
    // Reads a saved block (without its opening tag) into c; its result.
    static int readBlock(Character& c, const std::string& content) {
        std::istringstream in(content);
        return c.read(in);
    }
    // Places the player's feet at (x, y) facing left or right, alive and not
    // jumping.
    void putPlayer(double x, double y, bool facingLeft);
};

// A fixed frame step as a test parameter.
class EnemyTimeline : public EnemyWorld, public ::testing::WithParamInterface<int> {
protected:
    int stepMs() const { return GetParam(); }
    double stepDt() const { return GetParam() / 1000.0; }
    void steps(Character& c, int count) { run(c, count, stepMs()); }
    // Updates of one step until done() holds, at most maxUpdates; the number
    // of updates taken, or -1 when it never held.
    template <class Done>
    int stepsUntil(Character& c, Done done, int maxUpdates) {
        for (int i = 0; i < maxUpdates; ++i) {
            if (done()) {
                return i;
            }
            c.update(stepMs(), stepDt());
        }
        return done() ? maxUpdates : -1;
    }
};

// "<CHARACTER>" block content for a saved character in state at (x, y), as
// write gives it.
std::string characterBlock(int hitPoints, int wanderMode, int state, bool facingLeft, double x, double y,
                           double z, double height, double width);
