// Bodies come with the class's implementation.
#include "Code/Krel/Projectile.h"

#include "Base/Gph/GphRect.h"

Projectile::Projectile(double /*x*/, double /*y*/, double /*height*/, double /*width*/, double velocityX,
                       double velocityY, double spin, const std::string& /*textureFile*/)
    : m_velocityX(velocityX), m_velocityY(velocityY), m_spin(spin) {}

Projectile::~Projectile() = default;

int Projectile::read(std::istream& /*in*/) {
    return 0;
}

int Projectile::write(std::ostream& /*out*/) {
    return 0;
}

void Projectile::update(int /*ms*/, double /*dt*/) {}

void Projectile::deflect() {}

bool Projectile::isGone() const {
    return false;
}
