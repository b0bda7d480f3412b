#include "Code/Krel/Bomb.h"

#include <algorithm>
#include <cmath>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Code/Common/GameConstants.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Player.h"

namespace {

constexpr double bombSize = 40.0;
constexpr unsigned frameMs = 100;
constexpr double fastestThrow = 840.0;
constexpr double slowestThrow = 35.0;
constexpr double throwSpeedStep = 5.25;
constexpr double highestLob = 630.0;
constexpr double lobStep = 105.0;
// The bomb must come this far inside the target's sides, and may pass at
// most this far above its top.
constexpr double sideMargin = 30.0;
constexpr double topMargin = 10.0;
// A target this close that no flat throw reaches is not lobbed at.
constexpr double flatThrowRange = 200.0;
// Fallback speeds: slow for a target within this distance, fast beyond.
constexpr double slowFallbackRange = 400.0;
constexpr double slowFallbackSpeed = 210.0;

// What a throw is aimed at: the target as it stands when the bomb is thrown.
struct Target {
    double x;
    // px/s.
    double velocityX;
    double halfWidth;
    double top;
    double bottom;
};

// The height of a bomb thrown from y at speedY after n steps of s seconds,
// as Bomb::update moves it: each step moves it by its vertical speed, then
// gravity x s comes off the speed while the speed is above -maxFallSpeed.
// Worked out in closed form, so a throw is judged without flying it step by
// step: the speed falls evenly for the first `m_braked` steps and then stays.
class Flight {
public:
    Flight(double y, double speedY, double gravity, double s, long maxSteps)
        : m_y(y), m_speedY(speedY), m_gravityStep(gravity * s), m_s(s) {
        // Counted as the steps take it off, up to the steps that are judged.
        double speed = speedY;
        while (m_braked < maxSteps && speed > -GameConstants::maxFallSpeed) {
            speed -= m_gravityStep;
            ++m_braked;
        }
        m_lastSpeed = speed;
    }

    double heightAfter(long n) const {
        const long braked = std::min(n, m_braked);
        const double b = static_cast<double>(braked);
        const double rise = b * m_speedY - m_gravityStep * b * (b - 1.0) / 2.0 +
                            static_cast<double>(n - braked) * m_lastSpeed;
        return m_y + m_s * rise;
    }

private:
    double m_y;
    double m_speedY;
    double m_gravityStep;
    double m_s;
    long m_braked = 0;
    double m_lastSpeed = 0.0;
};

// Whether a throw from x at velocityX, flying `flight` in steps of s seconds
// (at most maxSteps of them), meets the target; direction is +1 toward a
// target on the right, -1 toward one on the left. The throw is judged as it
// flies: after each step, inside the target's box (narrowed by sideMargin
// on each side, from its feet to topMargin above its head) is a hit; below
// the map's bottom edge (y 0) it is a miss; no step is taken once the bomb
// has passed the target's middle. Only the steps in which the bomb can be
// inside the box's sides are looked at, so the work does not grow with the
// number of steps in a throw.
bool throwMeets(const Target& target, double x, const Flight& flight, double velocityX, double s,
                long maxSteps, double direction) {
    // The bomb's place relative to the target's middle: r0 + n x dr.
    const double r0 = x - target.x;
    const double dr = (velocityX - target.velocityX) * s;
    if (!(direction * r0 < 0.0)) {
        return false;
    }
    const double inner = target.halfWidth - sideMargin;
    // Steps 1 to last can be taken at all (the bomb short of the middle
    // before each).
    long last = maxSteps;
    if (direction * dr > 0.0) {
        // One step to spare against rounding; the exact test below decides.
        const double toMiddle = std::ceil(-r0 / dr) + 1.0;
        if (toMiddle < static_cast<double>(last)) {
            last = static_cast<long>(toMiddle);
        }
    }
    // The steps with the bomb inside the box's sides, one step to spare on
    // either end (the exact test below decides).
    long first = 1;
    if (dr != 0.0) {
        const double a = (-inner - r0) / dr;
        const double b = (inner - r0) / dr;
        const double from = std::floor(std::min(a, b)) - 1.0;
        const double to = std::ceil(std::max(a, b)) + 1.0;
        if (to < 1.0 || from > static_cast<double>(last)) {
            return false;
        }
        first = std::max(1L, static_cast<long>(std::max(from, 1.0)));
        last = std::min(last, static_cast<long>(std::min(to, static_cast<double>(last))));
    } else if (!(r0 > -inner && r0 < inner)) {
        return false;
    }
    // The height never comes back above 0 once it has gone below after the
    // first step (it rises, if at all, then falls), so a bomb below 0 after
    // step 1, or after the step before n, has stopped before step n.
    const bool belowAfterFirst = flight.heightAfter(1) < 0.0;
    for (long n = first; n <= last; ++n) {
        const double before = static_cast<double>(n - 1);
        if (n > 1 &&
            (belowAfterFirst || flight.heightAfter(n - 1) < 0.0 ||
             !(direction * (target.x + before * target.velocityX * s - (x + before * velocityX * s)) >
               0.0))) {
            return false;
        }
        const double steps = static_cast<double>(n);
        const double bombX = x + steps * velocityX * s;
        const double targetX = target.x + steps * target.velocityX * s;
        const double y = flight.heightAfter(n);
        if (bombX > targetX - target.halfWidth + sideMargin &&
            bombX < targetX + target.halfWidth - sideMargin && target.bottom <= y &&
            target.top >= y - topMargin) {
            return true;
        }
    }
    return false;
}

}  // namespace

Bomb::Bomb(Map* map, Player* target, double x, double y, int stepMs)
    : Projectile(x, y, bombSize, bombSize, 0.0, 0.0, 0.0, "bomb1.pcx"), m_map(map) {
    if (GphAnimatedTexture* picture = m_graphic->getTexture()) {
        picture->addFrame(new GphTexture("bomb2.pcx", true, false));
        picture->addFrame(new GphTexture("bomb3.pcx", true, false));
        picture->setMillisecondsPerFrame(frameMs);
    }
    if (target != nullptr && !aim(*target, stepMs)) {
        KM_LOG("Could not arrive at a bomb trajectory solution");
    }
}

bool Bomb::aim(const Player& target, int stepMs) {
    const double x = getX();
    const double y = getY();
    const double s = std::max(stepMs, 1) / 1000.0;
    // The throw leads the hero's run at his speed of the step just played.
    const double targetSpeed = target.getVelocityX();
    const Target aimedAt{target.getX(), targetSpeed, target.getHalfWidth(), target.getTop(),
                         target.getBottom()};
    const double gravity = m_map != nullptr ? m_map->gravity() : 0.0;
    const long maxSteps = std::max(1L, static_cast<long>(std::ceil(trialSpanSeconds / s)));
    const double direction = aimedAt.x > x ? 1.0 : -1.0;
    // How far the target lies in the direction of the throw.
    const double distance = direction * (aimedAt.x - x);

    m_velocityY = 0.0;
    while (m_velocityY < highestLob) {
        const Flight flight(y, m_velocityY, gravity, s, maxSteps);
        for (double speed = fastestThrow; speed > slowestThrow; speed -= throwSpeedStep) {
            m_velocityX = direction * speed;
            if (throwMeets(aimedAt, x, flight, m_velocityX, s, maxSteps, direction)) {
                return true;
            }
        }
        if (distance <= flatThrowRange) {
            break;
        }
        m_velocityY += lobStep;
    }
    m_velocityX = direction * (distance <= slowFallbackRange ? slowFallbackSpeed : fastestThrow);
    return false;
}

void Bomb::update(int /*ms*/, double dt) {
    double dx = m_velocityX * dt;
    double dy = m_velocityY * dt;
    if (m_map == nullptr) {
        move(dx, dy, 0.0);
        return;
    }
    if (!m_map->collideWithBarriers(getX(), getY(), getLeft(), getRight(), getTop(), getBottom(), true, dx,
                                    dy)) {
        m_alpha = 0.0f;
        m_graphic->setAlpha(0.0f);
        m_deflected = true;
        return;
    }
    if (m_velocityY > -GameConstants::maxFallSpeed) {
        m_velocityY -= m_map->gravity() * dt;
    }
    move(dx, dy, 0.0);
}
