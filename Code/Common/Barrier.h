#pragma once
// One solid edge of the world: an axis-aligned box the map treats as a wall,
// a floor or a ceiling by the list it sits in. A floor's walking surface at x
// is bottom + offset + slope * (x - left). The last move is kept so that
// whatever stands on a moving floor is carried along. Saved and read as a
// "<BARRIER>" block.
//
// The box is one position (its bottom-left corner) and a size: a move shifts
// the position only, so its edges and its surface, all worked out from that
// one position, keep their distances exactly however often it moves (a floor
// whose surface is its top has top() == surfaceAt(x) bit for bit).

#include <iosfwd>

class Barrier {
public:
    Barrier();

    // Shifts the box and records (dx, dy) as the last move.
    void move(double dx, double dy);

    // Each edge setter moves that edge alone; the others stay.
    void setLeft(double value);
    double left() const { return m_x; }
    void setRight(double value) { m_width = value - m_x; }
    double right() const { return m_x + m_width; }
    void setTop(double value) { m_height = value - m_y; }
    double top() const { return m_y + m_height; }
    void setBottom(double value);
    double bottom() const { return m_y; }
    void setSlippery(bool value) { m_slippery = value; }
    bool isSlippery() const { return m_slippery; }
    void setConveyor(bool value) { m_conveyor = value; }
    bool isConveyor() const { return m_conveyor; }
    void setConveyorSpeed(double value) { m_conveyorSpeed = value; }
    double conveyorSpeed() const { return m_conveyorSpeed; }
    void setSlope(double value) { m_slope = value; }
    double slope() const { return m_slope; }
    void setOffset(double value) { m_offset = value; }
    double offset() const { return m_offset; }
    double lastMoveX() const { return m_lastMoveX; }
    double lastMoveY() const { return m_lastMoveY; }
    // Sets the recorded last move without moving the box.
    void setLastMove(double dx, double dy);
    // Height of the walking surface at x.
    double surfaceAt(double x) const;
    // Whether feet at height y over x stand on or in this floor: x between
    // its ends, y between its bottom and its top (both included), where the
    // box is now or where it was before its last move (what stood on a floor
    // that moved on, down or away under it, is still on it and is carried).
    // The one test of every rule that asks whether a floor holds what stands
    // on it (the player's ground and landing, the recoil, figures, crates and
    // grenades). Feet put on the surface by a move of (surface - feet) may
    // end a rounding error above it; up to kFeetTolerance above the top
    // still counts as on it.
    bool holdsFeet(double x, double y) const;
    static constexpr double kFeetTolerance = 1e-6;
    // How far the last move took the floor down (0 when it rose or stood):
    // feet that stood on its surface are that far above it now, and still on
    // it.
    double sank() const { return m_lastMoveY < 0.0 ? -m_lastMoveY : 0.0; }

    // The body of a "<BARRIER>" block, entered after its opening tag, up to
    // "</BARRIER>"; 0, or -1 on an unknown element or a broken stream.
    int read(std::istream& in);
    // The whole block, every token on a line of its own; 0, -1 when the
    // stream has failed.
    int write(std::ostream& out);
    // The saved-game forms: the same as read and write.
    int restoreState(std::istream& in);
    int saveState(std::ostream& out);

private:
    // The bottom-left corner and the size: every edge comes from these.
    double m_x = -1.0;
    double m_y = -1.0;
    double m_width = 0.0;
    double m_height = 0.0;
    double m_lastMoveX = 0.0;
    double m_lastMoveY = 0.0;
    bool m_slippery = false;
    bool m_conveyor = false;
    double m_conveyorSpeed = 0.0;
    double m_slope = 0.0;
    double m_offset = 0.0;
};
