#pragma once
// The two points of a creature that charges or sweeps past the player: on
// passing him it notes where (the pass point) and a turn-back point a fixed
// distance beyond, both held to the map (0 to its width). It turns back once
// its leading edge reaches the turn-back point, and back at the pass point it
// decides whether to charge on. -1 stands for no point. Directions are -1
// (left) and +1 (right); in either, "reached" means at or beyond.
//
//   if (!m_points.hasTurnBack() && passed) m_points.notePass(getX(), direction, 300, width);
//   else if (m_points.hasTurnBack() && m_points.reachedTurnBack(leadingEdge, direction)) ...turn...

class ChargePoints {
public:
    static constexpr double none = -1.0;

    double turnBackX() const { return m_turnBackX; }
    double passX() const { return m_passX; }
    bool hasTurnBack() const { return m_turnBackX != none; }
    bool hasPass() const { return m_passX != none; }

    void clear() {
        m_turnBackX = none;
        m_passX = none;
    }
    void clearTurnBack() { m_turnBackX = none; }
    void clearPass() { m_passX = none; }
    // A turn-back point as it is, not held to the map.
    void setTurnBack(double x) { m_turnBackX = x; }

    // Passed the player at x running in direction: the turn-back point
    // overrun further on and the pass point at x, both held to 0 and width.
    void notePass(double x, int direction, double overrun, double width);
    // The leading edge has reached the turn-back point.
    bool reachedTurnBack(double leadingEdge, int direction) const;
    // The anchor is back at the pass point.
    bool reachedPass(double x, int direction) const;

    // Points from a saved record: a negative one means none, one beyond the
    // map lies on its edge.
    void restore(double turnBackX, double passX, double width);

    // At or beyond: x <= point running left, x >= point running right.
    static bool atOrBeyond(double x, double point, int direction) {
        return direction < 0 ? x <= point : x >= point;
    }
    // Held to 0 and width.
    static double onMap(double x, double width);

private:
    double m_turnBackX = none;
    double m_passX = none;
};
