#include "Code/Krel/Platform.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <string>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/Barrier.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Common/GameConstants.h"

namespace {

// Waypoints read from a level file lie at this depth.
constexpr double waypointDepth = -10.0;
// A "<WAYPOINTS>" count above this is taken for a broken file.
constexpr int maxWaypoints = 4096;

// Positions reached by clamped steps are equal but for rounding.
bool same(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * (1.0 + std::fabs(b));
}

// One step of at most `step` from `from` toward `to`; `overshoot` takes what
// the unclamped step would have gone past `to` (signed, 0 when it did not).
double stepToward(double from, double to, double step, double& overshoot) {
    double delta = 0.0;
    if (from < to) {
        delta = step;
        if (from + delta > to) {
            overshoot = delta - (to - from);
            delta = to - from;
        }
    } else if (from > to) {
        delta = -step;
        if (from + delta < to) {
            overshoot = delta - (to - from);
            delta = to - from;
        }
    }
    return delta;
}

}  // namespace

Platform::Platform(Map* map) : MapPiece(map) {}

Platform::~Platform() = default;

int Platform::readLevel(std::istream& in) {
    TagRecord record(in, "</PLATFORM>");
    while (record.next()) {
        int imageId = 0;
        int count = 0;
        int init2 = 0;
        int velocity = 0;
        bool active = false;
        bool bridge = false;
        if (record.field("<ANIMATION>", imageId)) {
            if (!record.failed() && attachPicture(imageId) != 0) {
                record.fail();
            }
        } else if (record.is("<LOCATION>")) {
            if (readLocation(in, m_bridge ? DrawDepth::bridges : DrawDepth::platforms) != 0) {
                record.fail();
            }
        } else if (record.field("<ACTIVE>", active)) {
            if (!record.failed()) {
                setVisible(active);
            }
        } else if (record.field("<BRIDGE>", bridge)) {
            if (!record.failed()) {
                setBridge(bridge);
            }
        } else if (record.field("<LOOPING>", m_looping) || record.field("<ONE_WAY>", m_oneWay) ||
                   record.field("<VELOCITY>", velocity)) {
            // The velocity is read and not used: every platform moves at one speed.
        } else if (record.is("<FLOOR>") || record.is("<CEILING>")) {
            const bool floor = record.is("<FLOOR>");
            auto barrier = readBarrierElement(in);
            if (!barrier) {
                record.fail();
            } else if (floor) {
                setFloorBarrier(std::move(barrier));
            } else {
                setCeilingBarrier(std::move(barrier));
            }
        } else if (record.is("<WAYPOINTS>")) {
            if (!TagText::readValue(in, count) || readWaypoints(in, count) != 0) {
                record.fail();
            }
        } else if (record.field("<INIT2>", init2)) {
            if (!record.failed() && init2 != 0 && m_waypoints.size() >= 2) {
                m_current = 1;
            }
        } else if (!readIdField(record)) {
            record.unknown();
        }
    }
    return record.result();
}

int Platform::attachPicture(int imageId) {
    if (attachSquarePicture(imageId, DrawDepth::platforms) != 0) {
        return -1;
    }
    // The image is the map's: every platform showing it runs at this pace.
    m_graphic->getTexture()->setMillisecondsPerFrame(GameConstants::platformFrameMs);
    return 0;
}

int Platform::readWaypoints(std::istream& in, int count) {
    if (count < 0 || count > maxWaypoints) {
        KM_LOG("Bad waypoint count: ", count);
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        int x = 0;
        int y = 0;
        if (!TagText::readValues(in, x, y)) {
            return -1;
        }
        m_waypoints.emplace_back(x, y, waypointDepth);
    }
    std::string closing;
    if (!TagText::readValue(in, closing)) {
        return -1;
    }
    m_current = m_waypoints.empty() ? -1 : 0;
    return 0;
}

void Platform::update(double dt) {
    const double step = GameConstants::platformSpeed * dt;
    if (isVisible()) {
        if (m_current < 0) {
            moveBy(0.0, 0.0);
            return;
        }
        travel(step);
        return;
    }
    if (m_bridge && m_oneWay && !m_waypoints.empty()) {
        // A one-way bridge switched off draws back to its first waypoint.
        m_current = 0;
        double overshoot = 0.0;
        const ShpCoord& first = m_waypoints[0];
        if (same(getX(), first.x())) {
            moveBy(0.0, stepToward(getY(), first.y(), step, overshoot));
        } else {
            moveBy(stepToward(getX(), first.x(), step, overshoot), 0.0);
        }
    }
}

void Platform::travel(double step) {
    // Where the step takes the platform; the barriers move there once, so
    // their last move is the frame's whole move.
    double x = getX();
    double y = getY();
    double left = step;
    double overshoot = 0.0;
    // Each pass ends a leg (at the L's corner or a waypoint) or uses up the
    // step; waypoints that coincide cannot hold the frame up.
    const int passes = 2 * static_cast<int>(m_waypoints.size()) + 4;
    for (int pass = 0; pass < passes && m_current >= 0; ++pass) {
        const ShpCoord& target = m_waypoints[m_current];
        // Standing at the target already, the step is all still to go.
        if (!same(x, target.x())) {
            // The vertical leg only once the horizontal one is done: an L.
            overshoot = 0.0;
            x += stepToward(x, target.x(), left, overshoot);
            left = std::fabs(overshoot);
        } else if (!same(y, target.y())) {
            overshoot = 0.0;
            y += stepToward(y, target.y(), left, overshoot);
            left = std::fabs(overshoot);
        }
        const bool corner = left > 0.0 && !(same(x, target.x()) && same(y, target.y()));
        if (corner) {
            continue;
        }
        if (!same(x, target.x()) || !same(y, target.y())) {
            break;  // on the way, the step used up
        }
        // At the waypoint: on to the next with what the step has left.
        ++m_current;
        if (m_current < static_cast<int>(m_waypoints.size())) {
            if (left <= 0.0) {
                break;
            }
            continue;
        }
        if (m_oneWay) {
            m_current = -1;
            break;
        }
        m_current = 0;
        if (m_looping) {
            // Back to the start at once, and on toward the second waypoint
            // with what the step had left; the jump is the frame's last move.
            moveBy(x - getX(), y - getY());
            x = m_waypoints[0].x();
            y = m_waypoints[0].y();
            m_current = m_waypoints.size() > 1 ? 1 : 0;
        }
        if (left <= 0.0) {
            break;
        }
    }
    moveBy(x - getX(), y - getY());
}

void Platform::moveBy(double dx, double dy) {
    move(dx, dy, 0.0);
    if (m_floor != nullptr) {
        m_floor->move(dx, dy);
    }
    if (m_ceiling != nullptr) {
        m_ceiling->move(dx, dy);
    }
}

void Platform::animate(int ms) {
    if (m_graphic && m_graphic->getTexture() != nullptr && ms > 0) {
        m_graphic->getTexture()->advance(static_cast<std::uint32_t>(ms));
    }
}

void Platform::setFloorBarrier(std::unique_ptr<Barrier> floor) {
    m_ownedFloor = std::move(floor);
    m_floor = m_ownedFloor.get();
}

void Platform::setCeilingBarrier(std::unique_ptr<Barrier> ceiling) {
    m_ownedCeiling = std::move(ceiling);
    m_ceiling = m_ownedCeiling.get();
}

std::unique_ptr<Barrier> Platform::takeFloorBarrier() {
    return std::move(m_ownedFloor);
}

std::unique_ptr<Barrier> Platform::takeCeilingBarrier() {
    return std::move(m_ownedCeiling);
}

void Platform::setBridge(bool bridge) {
    m_bridge = bridge;
    setZ(bridge ? DrawDepth::bridges : DrawDepth::platforms);
}

void Platform::setWaypoints(const std::vector<ShpCoord>& waypoints) {
    m_waypoints = waypoints;
    m_current = m_waypoints.empty() ? -1 : 0;
}

void Platform::addWaypoint(const ShpCoord& waypoint) {
    m_waypoints.push_back(waypoint);
    if (m_current < 0 && m_waypoints.size() == 1) {
        m_current = 0;
    }
}

void Platform::removeWaypoint(const ShpCoord& waypoint) {
    for (auto it = m_waypoints.begin(); it != m_waypoints.end(); ++it) {
        if (it->equals(waypoint)) {
            const int index = static_cast<int>(it - m_waypoints.begin());
            m_waypoints.erase(it);
            if (m_current > index) {
                --m_current;
            } else if (m_current >= static_cast<int>(m_waypoints.size())) {
                m_current = -1;
            }
            return;
        }
    }
}

int Platform::read(std::istream& in) {
    bool hasCurrent = false;
    if (!TagText::readValue(in, hasCurrent)) {
        KM_LOG("Failed to read platform");
        return -1;
    }
    if (hasCurrent) {
        std::string coordTag;
        ShpCoord current;
        if (!TagText::readValue(in, coordTag) || current.read(in) != 0) {
            KM_LOG("Failed to read platform waypoint");
            return -1;
        }
        m_current = -1;
        for (std::size_t i = 0; i < m_waypoints.size(); ++i) {
            if (m_waypoints[i].equals(current)) {
                m_current = static_cast<int>(i);
                break;
            }
        }
    } else {
        // Finished (one-way past its last waypoint) or without a route.
        m_current = -1;
    }
    std::string spriteTag;
    if (!TagText::readValue(in, spriteTag) || Sprite::read(in) != 0) {
        return -1;
    }
    return readEndTag(in, "</PLATFORM>");
}

int Platform::write(std::ostream& out) {
    out << "<PLATFORM> ";
    if (m_current >= 0) {
        out << "1 ";
        m_waypoints[m_current].write(out);
    } else {
        out << "0 ";
    }
    return writeSpriteAndEnd(out, "</PLATFORM>");
}
