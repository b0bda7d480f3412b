/*
 * Scatters the puffs round the burst point once, in the constructor, and afterwards only ages
 * them: each update steps the puffs and drops the faded ones, until the empty list reports the
 * cloud as finished. The sound waits for the first update and plays at the raised centre.
 */
#include "Code/Krel/GrenadeGas.h"

#include "Base/App/Random.h"
#include "Base/App/Sprite.h"
#include "Code/Common/GameConstants.h"
#include "Code/Krel/GrenadeGasParticle.h"
#include "Code/Krel/ParticleFade.h"

namespace {

constexpr int puffCount = 40;
// Seconds of its own flight by which a puff starts away from the burst: one drifting at 100 px/s
// starts 15 px out.
constexpr double startSpread = 0.15;
// The centre the map tests against enemies rises this far above the burst.
constexpr double centreRise = 30.0;

}  // namespace

GrenadeGas::GrenadeGas(Map* map, const Sprite& at)
    : m_map(map), m_sound("gas.ogg"), m_centre(at.getX(), at.getY(), at.getZ()) {
    m_particles.reserve(puffCount);
    for (int i = 0; i < puffCount; ++i) {
        double velocityX =
            (Random::next() % 20) * GameConstants::slowSpeed / 20.0 * GameConstants::particleSpeedScale;
        const double velocityY =
            (Random::next() % 20) * GameConstants::walkSpeed / 20.0 * GameConstants::particleSpeedScale;
        const double size = Random::next() % 25 + 20;
        if (Random::next() % 2 == 0) {
            velocityX = -velocityX;
        }
        const ShpCoord position(m_centre.x() + startSpread * velocityX,
                                m_centre.y() + startSpread * velocityY, m_centre.z());
        addParticle(new GrenadeGasParticle(m_map, velocityX, velocityY, size, size, position));
    }
    // Raised only after the loop, because the puffs take their start from the burst point itself.
    m_centre = ShpCoord(m_centre.x(), m_centre.y() + centreRise, m_centre.z());
}

GrenadeGas::~GrenadeGas() = default;

int GrenadeGas::update(double seconds) {
    if (!m_played) {
        m_sound.setPosition(m_centre);
        m_sound.stop();
        m_sound.play();
        m_played = true;
    }
    ParticleFade::stepAndDrop<GrenadeGasParticle>(
        m_particles, seconds, [](GrenadeGasParticle& puff) { return ParticleFade::isFaded(puff); });
    return 0;
}

bool GrenadeGas::isFinished() const {
    return m_particles.empty();
}
