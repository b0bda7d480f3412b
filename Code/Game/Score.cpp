/*
 * Copies a name and points into a plain high-score record.
 */
#include "Code/Game/Score.h"

Score::Score(const std::string& name, int points) : name(name), points(points) {}

Score::~Score() = default;
