#pragma once
// The base of the three patrolling machines (Robot, Dozer, Buzzooka): it
// drives back and forth between two x limits at 210 px/s, turning without
// moving at a limit or wherever the map refuses the step, and stands
// switched off (41, 42: its off picture shown) while unpowered. A dazed
// machine (an obstacle fell on it) drives on at its next update while
// powered and is off otherwise. Each machine sets its picture table, its
// box and what powers it; the buzzooka also fires as it drives.

#include <initializer_list>
#include <memory>
#include <string>

#include "Code/Krel/Character.h"

class GphAnimatedTexture;

class MachinePatrol : public Character {
public:
    // What the facing does as the machine drives.
    enum class Facing {
        // The record's for good.
        Kept,
        // The new direction at each turn.
        Turns,
        // The direction of each step, and the new one at each turn.
        FollowsTravel,
    };

    ~MachinePatrol() override;

    // Power, then (moving) beforeStep and a step or a turn; accepts zero
    // time, which asks the map nothing and turns nothing.
    void update(int ms, double dt) override;

    double getLeftLimit() const { return m_leftLimit; }
    double getRightLimit() const { return m_rightLimit; }

protected:
    // A machine of 1 hit point, immune to gas, running and walking at
    // 210 px/s, with the sight range as its near range too; its left and
    // right edges stay strictly within the limits. The record's state starts
    // it when it is 6 or 7 (moving) or 41 or 42 (off); any other becomes
    // moving in the facing (logged). pushesObstacles: pushable obstacles do
    // not block its step (the map pushes them ahead of it).
    MachinePatrol(Map* map, Player* player, int type, double insetX, double insetY, bool harmsOnContact,
                  double sightRange, double leftLimit, double rightLimit, int state, bool facingLeft,
                  bool pushesObstacles, Facing facing);

    // The kind's constructor makes the body with this (makeBody, square):
    // a machine built off starts hidden.
    void makeMachineBody(double x, double y, double z, double side);
    // The pictures stem + number + ".pcx" in the order listed, 25 ms each.
    static std::unique_ptr<GphAnimatedTexture> makeDrive(const std::string& stem, std::initializer_list<int> numbers);

    // Whether it runs this update: shown and not switched off by the phone.
    virtual bool isPowered() const { return isVisible() && !m_switchedOff; }
    // Each update it is moving, before its step (left: moving left).
    virtual void beforeStep(int /*ms*/, bool /*left*/) {}

    // The phone's flag; what it does is the kind's.
    bool m_switchedOff = false;

private:
    enum class Step { Moved, Turn, Still };
    // A step of the run speed x dt to the left (direction -1) or right (+1)
    // through Map::collideWithTerrainAndCharacters, made only when the
    // answer is Moved: Turn when the map refuses it or it would bring the
    // leading edge to its limit, Still for a step of 0 px.
    Step tryStep(int direction, double dt);

    double m_leftLimit;
    double m_rightLimit;
    bool m_pushesObstacles;
    Facing m_facing;
};
