#pragma once
// The patrol the three machines share (Robot, Dozer, Buzzooka): driving
// back and forth between two x limits, turning at a limit or wherever the
// map refuses the step, and standing switched off while unpowered. Each
// machine keeps one and asks it in its update:
//
//   m_state = MachinePatrol::powerState(m_state, isVisible() && !m_switchedOff, m_facingLeft);
//   switch (m_patrol.tryStep(*this, -1, dt)) { ...show, move or turn... }
//
// The machine changes its own state, facing and picture from the answers.

class Character;

class MachinePatrol {
public:
    // What a step came to.
    enum class Step {
        // The machine was moved by what the map allowed.
        Moved,
        // The map refused the step, or it would bring the leading edge to its
        // limit: the machine turns without moving.
        Turn,
        // A step of 0 px (zero time): nothing was asked and nothing changes.
        Still,
    };

    // pushesObstacles: pushable obstacles do not block the step (the map
    // pushes them ahead of the dozer).
    MachinePatrol(double leftLimit, double rightLimit, bool pushesObstacles);

    // The power step. Powered: off (41, 42) and dazed (32, 33) become moving
    // left or right (6, 7); unpowered: moving and dazed become off. A state the
    // machines have no step for (anything but 6, 7, 32, 33, 41 and 42) first
    // becomes moving in the facing.
    static int powerState(int state, bool powered, bool facingLeft);
    // The state a machine starts in: its record's when it is one of 6, 7, 41
    // and 42, otherwise moving in the facing (logged).
    static int startState(int state, bool facingLeft);

    // A step of the run speed x dt to the left (direction -1) or right (+1)
    // through Map::collideWithTerrainAndCharacters; the machine is moved
    // only when the answer is Moved.
    Step tryStep(Character& machine, int direction, double dt) const;

    double getLeftLimit() const { return m_leftLimit; }
    double getRightLimit() const { return m_rightLimit; }

private:
    double m_leftLimit;
    double m_rightLimit;
    bool m_pushesObstacles;
};
