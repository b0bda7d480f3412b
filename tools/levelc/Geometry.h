#pragma once
// Boxes and barriers as the compiler builds them, in map pixels with y
// growing upward, exactly as the level file will hold them.

#include <cmath>

namespace levelc {

struct Box {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;

    double width() const { return right - left; }
    double height() const { return top - bottom; }
    double centreX() const { return (left + right) / 2; }
    double centreY() const { return (top + bottom) / 2; }
};

// A wall, floor or ceiling: a box, and for floors the surface
// bottom + offset + slope * (x - left) and the slippery flag.
struct Barrier {
    Box box;
    double slope = 0;
    double offset = 0;
    bool slippery = false;

    double surfaceAt(double x) const { return box.bottom + offset + slope * (x - box.left); }
    bool holdsX(double x) const { return box.left <= x && x <= box.right; }
};

// The thickness the compiler gives the terrain's floors (the fastest fall
// moves about 25 px in one 30 ms step; a thinner floor lets the player
// through). Less than a cell, so that a floor's box never reaches down to the
// surface one cell below it: the ground rule would lift feet standing there
// onto it.
inline constexpr double kFloorThickness = 36.0;
inline constexpr double kMinFloorThickness = 26.0;

// The player's box: 100 x 100, x the middle of the feet, y the feet.
inline constexpr double kPlayerHalfWidth = 50.0;
inline constexpr double kPlayerHeight = 100.0;

}  // namespace levelc
