#pragma once
// The point of the world shown at the centre of the window. Drawables are
// drawn at their position minus the camera's. `follow` is the smoothed
// horizontal tracking of a target (the player): the camera takes up the
// target's own movement, accelerating by acceleration x seconds per call,
// locks onto it once the speeds match, brakes before a stopped target and
// never passes it. x moves in whole units; the fraction is carried.

class GphViewport;
class ShpCoord;

class GphCamera {
public:
    GphCamera();
    virtual ~GphCamera();
    GphCamera(const GphCamera&) = delete;
    GphCamera& operator=(const GphCamera&) = delete;

    void setViewport(GphViewport* viewport) { m_viewport = viewport; }
    GphViewport* getViewport() const { return m_viewport; }

    // The owned position. Callers may write its x and y directly; that does
    // not refresh the viewport's bounds.
    ShpCoord* getPosition() const { return m_position; }
    // Copies the point, clears the carried fraction, refreshes the bounds.
    void setPosition(const ShpCoord& position);
    // Adds to the position and refreshes the bounds.
    void move(double dx, double dy, double dz);

    void follow(double targetX, double targetY, double acceleration, double seconds, bool atEdge);

    // Follow state, read (and reset) by the map when it scrolls.
    double getStepX() const { return m_stepX; }
    double getStepY() const { return m_stepY; }
    double getSpeedX() const { return m_speedX; }
    double getFractionX() const { return m_fractionX; }
    bool isLocked() const { return m_locked; }
    double getLastTargetX() const { return m_lastTargetX; }
    double getLastTargetY() const { return m_lastTargetY; }
    void setLastTarget(double x, double y) {
        m_lastTargetX = x;
        m_lastTargetY = y;
    }
    void setStep(double stepX, double stepY) {
        m_stepX = stepX;
        m_stepY = stepY;
    }
    void setSpeedX(double speedX) { m_speedX = speedX; }
    void setFractionX(double fractionX) { m_fractionX = fractionX; }
    void setLocked(bool locked) { m_locked = locked; }
    // Starts the next follow at rest: the last target becomes the camera's
    // x and y, steps, speed and fraction 0, not locked.
    void resetFollow();

private:
    void refreshBounds();

    ShpCoord* m_position = nullptr;
    GphViewport* m_viewport = nullptr;
    double m_lastTargetX = 0.0;
    double m_lastTargetY = 0.0;
    double m_stepX = 0.0;
    double m_stepY = 0.0;
    double m_speedX = 0.0;
    double m_fractionX = 0.0;
    bool m_locked = false;
};
