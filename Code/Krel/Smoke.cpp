/*
 * Emits all its particles in the constructor, then steps them on each update and drops the faded
 * ones until isDone finds the list empty. The flash lives in the same list as the puffs; m_flash
 * singles it out so that update can apply a stricter fade limit to it.
 */
#include "Code/Krel/Smoke.h"

#include "Base/App/Random.h"
#include "Base/App/Sprite.h"
#include "Code/Common/GameConstants.h"
#include "Code/Krel/ParticleFade.h"
#include "Code/Krel/SmokeParticle.h"

namespace {

constexpr int puffCount = 40;
constexpr double flashSize = 50.0;
// The flash goes as soon as it starts to fade.
constexpr float flashGoneAlpha = 0.95f;
// Puffs start this fraction of their velocity away from the centre.
constexpr double startSpread = 0.15;
// The centre rises this far once the puffs are out.
constexpr double centreRise = 30.0;

}  // namespace

Smoke::Smoke(const Sprite& at) : m_sound("explosion.ogg"), m_centre(at.getX(), at.getY(), at.getZ()) {
    m_particles.reserve(puffCount + 1);
    for (int i = 0; i < puffCount; ++i) {
        // The draw of 0 to 19 gives at most 19/20 of the full speed. Only the horizontal part gets
        // a random sign, so the puffs spread to both sides but share one vertical direction.
        double velocityX =
            (Random::next() % 20) * GameConstants::slowSpeed / 20.0 * GameConstants::particleSpeedScale;
        const double velocityY =
            (Random::next() % 20) * GameConstants::walkSpeed / 20.0 * GameConstants::particleSpeedScale;
        const double size = Random::next() % 25 + 20;
        if (Random::next() % 2 == 0) {
            velocityX = -velocityX;
        }
        // A puff with a horizontal velocity of 100 starts 15 px from the centre.
        const ShpCoord position(m_centre.x() + startSpread * velocityX,
                                m_centre.y() + startSpread * velocityY, m_centre.z());
        addParticle(new SmokeParticle(velocityX, velocityY, size, size, position, false));
    }
    auto* flash = new SmokeParticle(0.0, 0.0, flashSize, flashSize, m_centre, true);
    // The particle's own starting alpha of 0.5 is already below flashGoneAlpha, so the flash needs
    // full alpha to be seen.
    flash->setAlpha(1.0f);
    addParticle(flash);
    m_flash = flash;
    // Raised only after the particles are placed, so they start around the sprite while the sound
    // plays from the higher point.
    m_centre = ShpCoord(m_centre.x(), m_centre.y() + centreRise, m_centre.z());
}

Smoke::~Smoke() = default;

int Smoke::update(double seconds) {
    if (!m_played) {
        m_sound.setPosition(m_centre);
        m_sound.stop();
        m_sound.play();
        m_played = true;
    }
    ParticleFade::stepAndDrop<SmokeParticle>(m_particles, seconds, [this](SmokeParticle& particle) {
        if (&particle == m_flash) {
            if (ParticleFade::isFaded(particle, flashGoneAlpha)) {
                // Cleared before the particle is dropped, so that the pointer is not left
                // dangling.
                m_flash = nullptr;
                return true;
            }
            return false;
        }
        return ParticleFade::isFaded(particle);
    });
    return 0;
}

bool Smoke::isDone() const {
    return m_particles.empty();
}
