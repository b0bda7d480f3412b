#include "Base/Gph/GphCamera.h"

#include <cmath>
#include <new>

#include "Base/App/Log.h"
#include "Base/Gph/GphViewport.h"
#include "Base/Shp/ShpCoord.h"

namespace {

// Distance covered while braking from `speed` (positive) to rest by `step`
// per call, the last non-positive term included. A step that is not positive
// never brakes: the distance is 0 and no loop runs.
double brakingDistance(double speed, double step) {
    if (!(step > 0.0) || !(speed > 0.0)) {
        return 0.0;
    }
    const double calls = std::ceil(speed / step);
    if (calls > 100000.0) {
        // Closed form of the sum below for very small steps.
        return calls * speed - step * calls * (calls + 1.0) / 2.0;
    }
    double w = speed;
    double distance = 0.0;
    while (w > 0.0) {
        w -= step;
        distance += w;
    }
    return distance;
}

}  // namespace

GphCamera::GphCamera() {
    m_position = new (std::nothrow) ShpCoord(0.0, 0.0, 0.0);
    KM_CHECK_NEW(m_position);
}

GphCamera::~GphCamera() {
    delete m_position;
}

void GphCamera::refreshBounds() {
    if (m_viewport != nullptr) {
        m_viewport->updateBounds();
    }
}

void GphCamera::setPosition(const ShpCoord& position) {
    m_position->set(position.x(), position.y(), position.z());
    m_fractionX = 0.0;
    refreshBounds();
}

void GphCamera::move(double dx, double dy, double dz) {
    m_position->translate(dx, dy, dz);
    refreshBounds();
}

void GphCamera::resetFollow() {
    m_lastTargetX = m_position->x();
    m_lastTargetY = m_position->y();
    m_stepX = 0.0;
    m_stepY = 0.0;
    m_speedX = 0.0;
    m_fractionX = 0.0;
    m_locked = false;
}

void GphCamera::follow(double targetX, double targetY, double acceleration, double seconds, bool atEdge) {
    const double px = m_position->x();
    // The speed change allowed in this call; a step that is not positive (or
    // not a number) changes no speed, so nothing can run away or loop.
    double s = acceleration * seconds;
    if (!(s > 0.0)) {
        s = 0.0;
    }
    const double d = targetX - m_lastTargetX;
    m_lastTargetX = targetX;
    m_lastTargetY = targetY;

    if (m_locked) {
        if (atEdge || (m_speedX < 0.0 && d >= 0.0) || (m_speedX > 0.0 && d <= 0.0)) {
            m_locked = false;
        } else {
            m_speedX = d;
        }
    }

    if (!m_locked) {
        if (px < targetX) {
            const double a = px + m_fractionX;
            if (m_speedX < 0.0) {
                m_speedX = 0.0;
            }
            if (!atEdge) {
                if (m_speedX < d) {
                    m_speedX += s;
                    if (m_speedX > d) {
                        m_speedX = d;
                        m_locked = true;
                    }
                } else if (m_speedX > d && s > 0.0) {
                    if (targetX - a < brakingDistance(m_speedX, s)) {
                        m_speedX -= s;
                        if (m_speedX < s) {
                            m_speedX = s;
                        }
                    }
                }
            }
            if (a + m_speedX > targetX) {
                m_speedX = targetX - a;
            }
        } else if (px > targetX) {
            const double a = px + m_fractionX;
            if (m_speedX > 0.0) {
                m_speedX = 0.0;
            }
            if (!atEdge) {
                if (m_speedX > d) {
                    m_speedX -= s;
                    if (m_speedX < d) {
                        m_speedX = d;
                        m_locked = true;
                    }
                } else if (m_speedX < d && s > 0.0) {
                    if (a - targetX < brakingDistance(-m_speedX, s)) {
                        m_speedX += s;
                        if (m_speedX > -s) {
                            m_speedX = -s;
                        }
                    }
                }
            }
            if (a + m_speedX < targetX) {
                m_speedX = targetX - a;
            }
        } else {
            m_speedX = 0.0;
            m_fractionX = 0.0;
        }
    }

    m_stepY = targetY - m_position->y();
    double t = m_speedX + m_fractionX;
    // Whole units of t, truncated toward zero; the rest is carried.
    double n = 0.0;
    if (std::isfinite(t)) {
        n = std::trunc(t);
        t -= n;
    } else {
        t = 0.0;
    }
    m_fractionX = t;
    m_stepX = n;
    move(n, m_stepY, 0.0);
}
