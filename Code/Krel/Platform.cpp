// Bodies come with the class's implementation.
#include "Code/Krel/Platform.h"

#include "Base/Gph/GphRect.h"
#include "Code/Common/Barrier.h"

Platform::Platform(Map* map) : m_map(map) {}

Platform::~Platform() = default;

int Platform::read(std::istream& /*in*/) {
    return 0;
}

int Platform::write(std::ostream& /*out*/) {
    return 0;
}

int Platform::readLevel(std::istream& /*in*/) {
    return 0;
}

void Platform::update(double /*dt*/) {}

void Platform::animate(int /*ms*/) {}

void Platform::setFloorBarrier(std::unique_ptr<Barrier> /*floor*/) {}

void Platform::setCeilingBarrier(std::unique_ptr<Barrier> /*ceiling*/) {}

std::unique_ptr<Barrier> Platform::takeFloorBarrier() {
    return nullptr;
}

std::unique_ptr<Barrier> Platform::takeCeilingBarrier() {
    return nullptr;
}

void Platform::setBridge(bool /*bridge*/) {}

void Platform::setWaypoints(const std::vector<ShpCoord>& /*waypoints*/) {}

void Platform::addWaypoint(const ShpCoord& /*waypoint*/) {}

void Platform::removeWaypoint(const ShpCoord& /*waypoint*/) {}
