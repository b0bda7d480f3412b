/*
 * Scatters a fixed set of flakes around the camera once and then reuses them for good. Each update
 * steps every flake and puts one that has left the area back at an edge with its velocity
 * unchanged, so the snow follows the camera. render walks the same list and asks the map which
 * flakes to skip.
 */
#include "Code/Krel/Snow.h"

#include "Base/App/Random.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphViewport.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Snowflake.h"

namespace {

constexpr int flakeCount = 150;
// Spans of the random placements across the area (twice the 800 by 600 view).
constexpr int areaSpanX = 1600;
constexpr int areaSpanY = 1200;

// The area around the view in which flakes are kept: the camera's centre
// and the view's width and height. The window's camera is asked afresh at
// every use (a full-screen switch replaces it); without one, the game's
// 800 by 600 view around the origin.
struct SnowArea {
    double x = 0.0;
    double y = 0.0;
    double width = 800.0;
    double height = 600.0;

    // Width and height count to each side of the centre, edges included: the default area runs
    // from -800 to 800 in x and from -600 to 600 in y.
    bool contains(const ShpCoord& p) const {
        return p.x() >= x - width && p.x() <= x + width && p.y() >= y - height && p.y() <= y + height;
    }
};

SnowArea currentArea() {
    SnowArea area;
    const GphWindow* window = GphWindow::getInstance();
    const GphCamera* camera = window != nullptr ? window->getCamera() : nullptr;
    if (camera == nullptr) {
        return area;
    }
    area.x = camera->getPosition()->x();
    area.y = camera->getPosition()->y();
    // The viewport's size takes precedence; the window's size serves only when the camera has no
    // viewport.
    if (const GphViewport* viewport = camera->getViewport()) {
        area.width = viewport->getWidth();
        area.height = viewport->getHeight();
    } else {
        area.width = window->getWidth();
        area.height = window->getHeight();
    }
    return area;
}

}  // namespace

Snow::Snow(Map* map, double depth) : m_map(map), m_depth(depth) {
    const SnowArea area = currentArea();
    m_particles.reserve(flakeCount);
    for (int i = 0; i < flakeCount; ++i) {
        // With the camera at 0 and a view 800 wide, x falls between -800 and 799.
        const double x = area.x - area.width + Random::next() % areaSpanX;
        const double y = area.y - area.height + Random::next() % areaSpanY;
        // 5 to 19 times 5.25 gives 26.25 to 99.75 px/s, to either side.
        double velocityX = (Random::next() % 15 + 5) * 105.0 / 20.0;
        // 20 to 39 times 5.25 gives 105 to 204.75 px/s; y grows upwards, so the minus sign makes
        // the flake fall.
        const double velocityY = -(Random::next() % 20 + 20) * 210.0 / 40.0;
        const double size = Random::next() % 3 + 2;
        if (Random::next() % 2 == 0) {
            velocityX = -velocityX;
        }
        addParticle(new Snowflake(velocityX, velocityY, size, size, ShpCoord(x, y, m_depth)));
    }
}

Snow::~Snow() = default;

int Snow::render() {
    for (GphObject* particle : m_particles) {
        const auto* flake = dynamic_cast<const GphRect*>(particle);
        // Without a map every flake is drawn.
        if (flake != nullptr && m_map != nullptr && m_map->isSnowBlockedAt(*flake)) {
            continue;
        }
        const int result = particle->render();
        if (result != 0) {
            return result;
        }
    }
    return 0;
}

int Snow::update(double seconds) {
    const SnowArea area = currentArea();
    for (GphObject* particle : m_particles) {
        auto* flake = dynamic_cast<Snowflake*>(particle);
        if (flake == nullptr) {
            continue;
        }
        flake->step(seconds);
        ShpCoord* position = flake->getPosition();
        if (area.contains(*position)) {
            continue;
        }
        // Weighs the edges in twentieths: 7 for the top, 4 for the left, 4 for the right and 5 for
        // the bottom.
        const int edge = Random::next() % 20;
        double x = 0.0;
        double y = 0.0;
        if (edge <= 6) {
            x = area.x - area.width + Random::next() % areaSpanX;
            // One pixel inside the edge.
            y = area.y + area.height - 1.0;
        } else if (edge <= 10) {
            x = area.x - area.width;
            y = area.y - area.height + Random::next() % areaSpanY;
        } else if (edge <= 14) {
            x = area.x + area.width - 1.0;
            y = area.y - area.height + Random::next() % areaSpanY;
        } else {
            x = area.x - area.width + Random::next() % areaSpanX;
            // Starting 10 px above the bottom edge, a flake falls out again within about a tenth
            // of a second.
            y = area.y - area.height + 10.0;
        }
        flake->setPosition(ShpCoord(x, y, position->z()));
    }
    return 0;
}
