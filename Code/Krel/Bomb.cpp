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

// One simulated throw from (x, y) at (velocityX, velocityY) in steps of s
// seconds, at most maxSteps of them; direction is +1 toward a target on the
// right, -1 toward one on the left. True when the bomb meets the target.
bool throwMeets(const Target& target, double x, double y, double velocityX, double velocityY, double gravity,
                double s, long maxSteps, double direction) {
    double targetX = target.x;
    double speedY = velocityY;
    for (long step = 0; step < maxSteps && direction * (targetX - x) > 0.0; ++step) {
        targetX += target.velocityX * s;
        x += velocityX * s;
        y += speedY * s;
        if (x > targetX - target.halfWidth + sideMargin && x < targetX + target.halfWidth - sideMargin &&
            target.bottom <= y && target.top >= y - topMargin) {
            return true;
        }
        if (y < 0.0) {
            return false;
        }
        if (speedY > -GameConstants::maxFallSpeed) {
            speedY -= gravity * s;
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
        for (double speed = fastestThrow; speed > slowestThrow; speed -= throwSpeedStep) {
            m_velocityX = direction * speed;
            if (throwMeets(aimedAt, x, y, m_velocityX, m_velocityY, gravity, s, maxSteps, direction)) {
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
