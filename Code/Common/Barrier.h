#pragma once
// One solid edge of the world: an axis-aligned box the map treats as a wall,
// a floor or a ceiling by the list it sits in. A floor's walking surface at x
// is bottom + offset + slope * (x - left). The last move is kept so that
// whatever stands on a moving floor is carried along. Saved and read as a
// "<BARRIER>" block.

#include <iosfwd>

class Barrier {
public:
    Barrier();

    // Shifts the box and records (dx, dy) as the last move.
    void move(double dx, double dy);

    void setLeft(double value) { m_left = value; }
    double left() const { return m_left; }
    void setRight(double value) { m_right = value; }
    double right() const { return m_right; }
    void setTop(double value) { m_top = value; }
    double top() const { return m_top; }
    void setBottom(double value) { m_bottom = value; }
    double bottom() const { return m_bottom; }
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
    double m_left = -1.0;
    double m_right = -1.0;
    double m_top = -1.0;
    double m_bottom = -1.0;
    double m_lastMoveX = 0.0;
    double m_lastMoveY = 0.0;
    bool m_slippery = false;
    bool m_conveyor = false;
    double m_conveyorSpeed = 0.0;
    double m_slope = 0.0;
    double m_offset = 0.0;
};
