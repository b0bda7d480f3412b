#pragma once
// Placeholder until the game screen is merged: the operations the chapter
// pages call, doing nothing.

#include <string>

class GameScreen {
public:
    void startLevel(const std::string&) {}
    void setObjective(const std::string&) {}
    void nextPage() {}
    void previousPage() {}
    void playerDied() {}
};
