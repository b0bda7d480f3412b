/*
 * Manages a list of raw pointers to drawables that the system owns, and passes rendering, moving
 * and writing on to each in list order. Ownership enters through addParticle, setParticles, read
 * and the copying constructor; it leaves through removeParticle or ends in a delete. The same
 * pointer must not be in the list twice, since clearParticles would delete it twice.
 */
#include "Base/Gph/GphParticleSystem.h"

#include <algorithm>
#include <new>
#include <ostream>

#include "Base/App/Log.h"
#include "Base/Gph/GphObject.h"
#include "Base/Gph/GphPoint.h"
#include "Base/Shp/TagText.h"

GphParticleSystem::GphParticleSystem(const GphParticleSystem& other) {
    m_particles.reserve(other.m_particles.size());
    for (const GphObject* particle : other.m_particles) {
        // A particle whose clone is null is left out, so the copy can hold fewer particles than
        // its source.
        if (GphObject* copy = particle->clone()) {
            m_particles.push_back(copy);
        }
    }
}

GphParticleSystem::~GphParticleSystem() {
    clearParticles();
}

bool GphParticleSystem::isVisible() {
    for (GphObject* particle : m_particles) {
        if (particle->isVisible()) {
            return true;
        }
    }
    return false;
}

int GphParticleSystem::render() {
    for (GphObject* particle : m_particles) {
        const int result = particle->render();
        if (result != 0) {
            return result;
        }
    }
    return 0;
}

int GphParticleSystem::read(std::istream& in) {
    TagRecord record(in, "</PARTICLE_SYSTEM>");
    while (record.next()) {
        if (record.is("<POINT>")) {
            GphPoint* point = new (std::nothrow) GphPoint();
            KM_CHECK_NEW(point);
            if (point->read(in) != 0) {
                record.fail();
            }
            // Added even after a failed read, so that the list owns the point and deletes it
            // later; the failure itself is kept in the record.
            m_particles.push_back(point);
        } else {
            record.unknown();
        }
    }
    return record.result();
}

int GphParticleSystem::write(std::ostream& out) {
    TagText::writeLines(out, "<PARTICLE_SYSTEM>");
    int result = 0;
    for (GphObject* particle : m_particles) {
        result = particle->write(out);
        if (result != 0) {
            return result;
        }
    }
    TagText::writeLines(out, "</PARTICLE_SYSTEM>");
    return out ? 0 : -1;
}

void GphParticleSystem::addParticle(GphObject* particle) {
    // Null is kept out here because the loops over the list call each particle without a check.
    if (particle != nullptr) {
        m_particles.push_back(particle);
    }
}

void GphParticleSystem::removeParticle(GphObject* particle) {
    auto found = std::find(m_particles.begin(), m_particles.end(), particle);
    if (found != m_particles.end()) {
        m_particles.erase(found);
    }
}

bool GphParticleSystem::hasParticle(const GphObject* particle) const {
    return std::find(m_particles.begin(), m_particles.end(), particle) != m_particles.end();
}

void GphParticleSystem::setParticles(const ParticleList& particles) {
    // getParticles returns the member list itself; handed back here, it would be emptied below
    // before it could be copied.
    if (&particles == &m_particles) {
        return;
    }
    // Particles handed back in the new list stay alive.
    for (GphObject* particle : m_particles) {
        if (std::find(particles.begin(), particles.end(), particle) == particles.end()) {
            delete particle;
        }
    }
    // Only pointers are dropped here. Going from A, B to B, C deletes A above, while B survives
    // and is added again with C.
    m_particles.clear();
    for (GphObject* particle : particles) {
        addParticle(particle);
    }
}

void GphParticleSystem::clearParticles() {
    for (GphObject* particle : m_particles) {
        delete particle;
    }
    m_particles.clear();
}

void GphParticleSystem::moveAll(double dx, double dy, double dz) {
    for (GphObject* particle : m_particles) {
        particle->move(dx, dy, dz);
    }
}
