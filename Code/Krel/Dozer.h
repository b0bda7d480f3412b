#pragma once
// A worker robot with a dozer blade (type 6): it drives back and forth
// between the two x limits of its record at 210 px/s, turning at a limit or
// wherever the map refuses the step. It is harmless to touch, but the map
// lets it push the player, pushable obstacles (which do not block its step)
// and thugs ahead of it, and turns it about when what it pushes is blocked.
// Only its visible flag powers it: hidden it is off (41, 42); the phone
// hides it and shows it again (setStopped). Its facing follows its travel.
// An obstacle that falls on it stops it for no longer than its next update
// while shown. Only the "<CHARACTER>" block is saved.

#include "Code/Krel/MachinePatrol.h"

class Dozer : public MachinePatrol {
public:
    static constexpr double side = 100.0;

    // The record's position, the limits its left and right edges must stay
    // strictly within, state (6 or 7 moving, 41 or 42 off and hidden; any
    // other becomes moving in the facing) and facing.
    Dozer(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
          int state, bool facingLeft);
    ~Dozer() override;

    // The phone: a change of the flag hides the dozer (stopped) or shows it
    // (running again), whoever hid it; the same value again changes nothing.
    void setStopped(bool stopped) override;
    bool isStopped() const { return m_switchedOff; }

protected:
    void loadAnimations() override;
    // Shown, it runs, stopped or not.
    bool isPowered() const override { return isVisible(); }
};
