#include "Code/Krel/MachinePatrol.h"

#include "Base/App/Log.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/CharacterState.h"

namespace CS = CharacterState;

namespace {

bool isMachineState(int state) {
    switch (state) {
        case CS::RunLeft:
        case CS::RunRight:
        case CS::DazedLeft:
        case CS::DazedRight:
        case CS::AsleepLeft:
        case CS::AsleepRight:
            return true;
        default:
            return false;
    }
}

int movingState(bool facingLeft) {
    return facingLeft ? CS::RunLeft : CS::RunRight;
}

}  // namespace

MachinePatrol::MachinePatrol(double leftLimit, double rightLimit, bool pushesObstacles)
    : m_leftLimit(leftLimit), m_rightLimit(rightLimit), m_pushesObstacles(pushesObstacles) {}

int MachinePatrol::powerState(int state, bool powered, bool facingLeft) {
    if (!isMachineState(state)) {
        state = movingState(facingLeft);
    }
    if (powered) {
        switch (state) {
            case CS::AsleepLeft:
            case CS::DazedLeft:
                return CS::RunLeft;
            case CS::AsleepRight:
            case CS::DazedRight:
                return CS::RunRight;
            default:
                return state;
        }
    }
    // Unpowered, a dazed machine is off too: it never stays incapacitated
    // (which a map entered would turn into sleep for good).
    switch (state) {
        case CS::RunLeft:
        case CS::DazedLeft:
            return CS::AsleepLeft;
        case CS::RunRight:
        case CS::DazedRight:
            return CS::AsleepRight;
        default:
            return state;
    }
}

int MachinePatrol::startState(int state, bool facingLeft) {
    switch (state) {
        case CS::RunLeft:
        case CS::RunRight:
        case CS::AsleepLeft:
        case CS::AsleepRight:
            return state;
        default:
            KM_LOG("Machine state not used, it starts moving: ", state);
            return movingState(facingLeft);
    }
}

MachinePatrol::Step MachinePatrol::tryStep(Character& machine, int direction, double dt) const {
    double dx = direction * machine.getRunSpeed() * dt;
    if (dx == 0.0) {
        // No time, no step: the map would find no floor for it.
        return Step::Still;
    }
    double dy = 0.0;
    int contact = Map::contactNone;
    Map* map = machine.getMap();
    const bool free = map != nullptr && map->collideWithTerrainAndCharacters(
                                            machine.getX(), machine.getY(), machine.getLeft(),
                                            machine.getRight(), machine.getTop(), machine.getBottom(), true,
                                            false, m_pushesObstacles, dx, dy, contact);
    const bool withinLimit =
        direction < 0 ? machine.getLeft() + dx > m_leftLimit : machine.getRight() + dx < m_rightLimit;
    if (!free || !withinLimit) {
        return Step::Turn;
    }
    machine.move(dx, dy, 0.0);
    return Step::Moved;
}
