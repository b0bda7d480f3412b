// Bodies come with the class's implementation.
#include "Code/Krel/Obstacle.h"

#include "Base/Gph/GphRect.h"
#include "Code/Common/Barrier.h"

Obstacle::Obstacle(Map* map) : m_map(map) {}

Obstacle::~Obstacle() = default;

int Obstacle::read(std::istream& /*in*/) {
    return 0;
}

int Obstacle::write(std::ostream& /*out*/) {
    return 0;
}

int Obstacle::readLevel(std::istream& /*in*/) {
    return 0;
}

void Obstacle::setFloorBarrier(std::unique_ptr<Barrier> /*floor*/) {}

void Obstacle::setWallBarrier(std::unique_ptr<Barrier> /*wall*/) {}

std::unique_ptr<Barrier> Obstacle::takeFloorBarrier() {
    return nullptr;
}

void Obstacle::playFallSound() {}

void Obstacle::stopFallSound() {}

void Obstacle::playCrashSound() {}

void Obstacle::updateSounds() {}
