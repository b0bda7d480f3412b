#pragma once
// One entry of the high-score table: the player's name and final score. A
// plain record; the high-score screen reads and writes both fields directly
// and owns every Score in its table.

#include <string>

class Score {
public:
    Score(const std::string& name, int points);
    virtual ~Score();

    std::string name;  // empty until the player has entered one
    int points;
};
