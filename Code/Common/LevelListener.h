#pragma once
// What the level reports to the game screen, from inside its update: the
// level ended through an exit, the player died, a new objective picture, a
// treasure found. The game screen implements it; the world never sees the
// screen itself. A receiver must not delete the level during these calls.

#include <string>

class LevelListener {
public:
    virtual ~LevelListener() = default;

    // The level file name as given to Level::read, and the exit's code
    // (1 the main exit, 2 the secret exit).
    virtual void levelCompleted(const std::string& fileName, int exitCode) = 0;
    virtual void playerDied() = 0;
    virtual void setObjective(const std::string& picture) = 0;
    virtual void treasureFound() = 0;
};
