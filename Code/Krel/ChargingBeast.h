#pragma once
// What the beasts that stand guard between two x limits and charge past the
// player share (the giant, the goat, the wolf): the limits, the run step,
// the charge with its pass and turn-back points, the sleep with its Zs, and
// the points at the head of their saved records. Each kind keeps its own
// watch, its own hits and its own saved fields; ChargeRules holds where
// their charges differ.
//
//   The charge, one update running in direction: a step that does not fit
//   turns it back when a turn-back point lies ahead, else it stands. After
//   a step, passing the player notes the pass point and a turn-back point
//   overrun further on; at the turn-back point it turns back; back at the
//   pass point it charges on (the player in front of it and close in
//   height) or stands.

#include <iosfwd>

#include "Code/Krel/Character.h"
#include "Code/Krel/ChargePoints.h"
#include "Code/Krel/SleepZs.h"

class ChargingBeast : public Character {
public:
    struct ChargeRules {
        // Past the pass point it runs on this far before turning back.
        double overrun;
        // Back at the pass point it charges on while the player's top is
        // less than chargeOnBelow below its feet and the player's feet less
        // than chargeOnAbove above its head.
        double chargeOnBelow;
        double chargeOnAbove;
        // A pass counts only while its feet are no higher than the player's
        // top.
        bool passesOnlyLevelOrBelow;
        // A step that does not fit leaves it carried by the moving floor.
        bool ridesFloorWhenBlocked;
        // Standing after a step that does not fit drops both points.
        bool blockedStopClearsPoints;
        // The player dying behind it stops it.
        bool stopsWhenPlayerDiesBehind;
    };

    double getLeftLimit() const { return m_leftLimit; }
    double getRightLimit() const { return m_rightLimit; }
    double getTurnBackX() const { return m_points.turnBackX(); }
    double getPassX() const { return m_points.passX(); }
    const SleepZs& getSleepZs() const { return m_sleepZs; }

    // The sleep Zs.
    void drawExtras() override;

protected:
    // The Character arguments the three share are fixed here: anchored at
    // the bottom middle, harmful on contact, not immune to gas, walking, idle
    // turn 2 and wander mode 2.
    ChargingBeast(Map* map, Player* player, int type, double insetX, double insetY, int hitPoints,
                  double walkSpeed, double runSpeed, double nearRange, double sightRange, int state,
                  bool facingLeft, bool ignoresGasCloud, double leftLimit, double rightLimit,
                  const ChargeRules& rules);
    ~ChargingBeast() override;

    // direction -1 is left (states 1 and 6), +1 right (2 and 7).
    static int standState(int direction);
    static int runState(int direction);
    // The edge it leads with in that direction.
    double leadingEdge(int direction) const;
    // The map's width, 0 without a map.
    double mapWidth() const;

    // A run step of the given direction asked of the map (moving tells the
    // flags: a standing beast's probe also counts a wall between it and the
    // player); true when it fits: floor, nothing in the way, and the leading
    // edge strictly inside its limit. dx and dy are the step to take.
    bool tryStep(int direction, double dt, bool moving, double& dx, double& dy) const;
    // One update of the charge in direction.
    void run(int direction, double dt);
    // Running the other way (the turn-back point dropped) when the turn
    // succeeds.
    void turnBack(int direction);
    // Standing the other way when the turn succeeds; true then.
    bool turnAbout(int direction);
    // In an asleep state: its picture, and a Z every second from beside the
    // edge it faces (zBeside outwards, negative inwards), zAbove above its
    // feet.
    void sleepWithZs(int ms, double zBeside, double zAbove);

    // Saved records begin: tag, turn-back point, pass point, each followed by
    // a space. The kind's own fields follow on the returned stream.
    std::ostream& writeHead(std::ostream& out, const char* tag) const;
    // The points as read, held to the map (a negative one means none).
    void restorePoints(double turnBackX, double passX);

    ChargePoints m_points;
    SleepZs m_sleepZs;

private:
    double m_leftLimit;
    double m_rightLimit;
    ChargeRules m_rules;
};
