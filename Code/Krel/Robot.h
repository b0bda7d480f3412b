#pragma once
// A patrolling robot (type 5): it drives back and forth between the two x
// limits of its record at 210 px/s, turning at a limit or wherever the map
// refuses the step, and kills the player on contact while it runs. It is
// off (41, 42: harmless, its off picture shown) while hidden by a switch or
// a copter, and while the phone has disabled it. Its facing is the
// record's for good. An obstacle that falls on it stops it for no longer
// than its next update. Only the "<CHARACTER>" block is saved.

#include "Code/Krel/MachinePatrol.h"

class Robot : public MachinePatrol {
public:
    static constexpr double side = 100.0;

    // The record's position, the limits its left and right edges must stay
    // strictly within, state (6 or 7 moving, 41 or 42 off and hidden; any
    // other becomes moving in the facing) and facing.
    Robot(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
          int state, bool facingLeft);
    ~Robot() override;

    // The phone's switch; a hidden robot keeps its flag.
    void setDisabled(bool disabled) override;
    bool isDisabled() const { return m_switchedOff; }

protected:
    void loadAnimations() override;
};
