#pragma once
// An owned group of drawables, the particles, drawn and stepped as one. A
// concrete system (smoke, snow, sparks, gas) decides in update how its
// particles move, fade and die; the per-frame update steps it with advance.

#include <iosfwd>
#include <vector>

class GphObject;

class GphParticleSystem {
public:
    using ParticleList = std::vector<GphObject*>;

    GphParticleSystem() = default;
    // A clone of every particle of the other system, in order.
    GphParticleSystem(const GphParticleSystem& other);
    GphParticleSystem& operator=(const GphParticleSystem&) = delete;
    virtual ~GphParticleSystem();

    // True when at least one particle is.
    virtual bool isVisible();
    // Renders the particles in order; the first non-zero result stops the
    // walk and is returned.
    virtual int render();
    // The content of a "<PARTICLE_SYSTEM>" record after its opening tag;
    // points read are appended to the particles already present.
    virtual int read(std::istream& in);
    virtual int write(std::ostream& out);
    virtual int update(double seconds) = 0;

    // Steps the system: calls update with the frame time in seconds.
    int advance(double seconds) { return update(seconds); }

    // The system takes ownership.
    void addParticle(GphObject* particle);
    // Removes the first entry; the particle is not deleted and belongs to
    // the caller again.
    void removeParticle(GphObject* particle);
    bool hasParticle(const GphObject* particle) const;
    std::size_t getParticleCount() const { return m_particles.size(); }
    const ParticleList& getParticles() const { return m_particles; }
    // Deletes the current particles and takes over the given ones.
    void setParticles(const ParticleList& particles);
    void clearParticles();
    void moveAll(double dx, double dy, double dz);

protected:
    ParticleList m_particles;
};
