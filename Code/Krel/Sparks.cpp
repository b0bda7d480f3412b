/*
 * Emits sparks in one of two patterns, one constructor for each: a strike thrown back from a
 * projectile, or a larger burst from a point. Both fill the same particle list, which update steps
 * and thins out until isDone finds it empty.
 */
#include "Code/Krel/Sparks.h"

#include "Base/App/Random.h"
#include "Code/Common/GameConstants.h"
#include "Code/Krel/ParticleFade.h"
#include "Code/Krel/Projectile.h"
#include "Code/Krel/SparkParticle.h"

namespace {

constexpr int strikeSparkCount = 40;
constexpr double strikeSpread = 0.15;
constexpr int burstSparkCount = 80;
constexpr double burstSpread = 0.2;
// Negative because a spark adds its rate to its alpha. A third of 1.8 is 0.6 a second, so a burst
// spark takes about 1.7 s to fade, against 0.6 s for a strike.
constexpr double burstFadeRate = -GameConstants::sparkFadeRate / 3.0;

}  // namespace

Sparks::Sparks(const Projectile& projectile)
    : m_centre(projectile.getX(), projectile.getY(), projectile.getZ()) {
    // Thrown back against the projectile's flight.
    const double away = projectile.getVelocityX() > 0.0 ? -1.0 : 1.0;
    m_particles.reserve(strikeSparkCount);
    for (int i = 0; i < strikeSparkCount; ++i) {
        // The horizontal sign is fixed by away and the vertical one is drawn below, so the sparks
        // fan out on one side. A projectile with no horizontal velocity throws them to the right.
        const double velocityX = away * (Random::next() % 20) * GameConstants::slowSpeed / 20.0 *
                                 GameConstants::particleSpeedScale;
        double velocityY =
            (Random::next() % 20) * GameConstants::walkSpeed / 20.0 * GameConstants::particleSpeedScale;
        const double size = Random::next() % 2 + 1;
        if (Random::next() % 2 == 0) {
            velocityY = -velocityY;
        }
        // A velocity of -40 starts the spark 6 px left of the centre.
        const ShpCoord position(m_centre.x() + strikeSpread * velocityX,
                                m_centre.y() + strikeSpread * velocityY, m_centre.z());
        addParticle(new SparkParticle(velocityX, velocityY, size, size, position));
    }
}

Sparks::Sparks(double x, double y, double z) : m_centre(x, y, z) {
    m_particles.reserve(burstSparkCount);
    for (int i = 0; i < burstSparkCount; ++i) {
        // Dividing by 10 instead of 20 makes a burst spark twice as fast as a strike spark of the
        // same draw. Here the random sign goes to the horizontal part, and the vertical part keeps
        // one direction.
        double velocityX =
            (Random::next() % 20) * GameConstants::slowSpeed / 10.0 * GameConstants::particleSpeedScale;
        const double velocityY =
            (Random::next() % 20) * GameConstants::walkSpeed / 10.0 * GameConstants::particleSpeedScale;
        const double size = Random::next() % 2 + 2;
        if (Random::next() % 2 == 0) {
            velocityX = -velocityX;
        }
        const ShpCoord position(m_centre.x() + burstSpread * velocityX,
                                m_centre.y() + burstSpread * velocityY, m_centre.z());
        auto* spark = new SparkParticle(velocityX, velocityY, size, size, position);
        // Replaces the colour and fade rate the particle's constructor set, before its first step.
        spark->setColor(1.0f, 1.0f, 0.0f);
        spark->setFadeRate(burstFadeRate);
        addParticle(spark);
    }
}

Sparks::~Sparks() = default;

int Sparks::update(double seconds) {
    ParticleFade::stepAndDrop<SparkParticle>(
        m_particles, seconds, [](SparkParticle& spark) { return ParticleFade::isFaded(spark); });
    return 0;
}

bool Sparks::isDone() const {
    return m_particles.empty();
}
