#pragma once
// The step shared by the fading particle effects (smoke, sparks, gas): every
// particle of the list takes its step in list order, and those the effect
// drops are deleted and taken out of the list in the same pass, keeping the
// order of the rest. Nothing is allocated. Objects of another class in the
// list are left as they are.

#include <cstddef>
#include <vector>

#include "Base/Gph/GphObject.h"

namespace ParticleFade {

// Below this alpha a particle is faded out. A particle whose alpha is no
// number (a step of no number of seconds) counts as faded too.
inline constexpr float goneAlpha = 0.01f;

inline bool isFaded(const GphObject& particle, float threshold = goneAlpha) {
    return !(particle.getAlpha() >= threshold);
}

// Particle has step(seconds); drop(Particle&) says whether it goes.
template <class Particle, class Drop>
void stepAndDrop(std::vector<GphObject*>& particles, double seconds, Drop drop) {
    std::size_t kept = 0;
    for (GphObject* object : particles) {
        if (auto* particle = dynamic_cast<Particle*>(object)) {
            particle->step(seconds);
            if (drop(*particle)) {
                delete object;
                continue;
            }
        }
        particles[kept++] = object;
    }
    particles.resize(kept);
}

}  // namespace ParticleFade
