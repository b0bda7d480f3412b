#pragma once
// A knife thrower (type 4). He stands facing one side and watches for the
// player at his own height in front of him, out to 310 px beyond his front
// edge; he throws only while he could take a step towards the player (floor
// under it, nothing in the way, no wall between them). Once he has had the
// player in view for 1050 ms he throws a spinning knife the map makes from
// his request, and again after each further 1050 ms in view. A comrade
// downed behind him, or an alarmed one facing the other way, turns him about
// 540 ms later. His reaction picture comes each time the
// player comes into view. Touching him while awake kills the player; gas
// sends him to sleep for good.
//
// His fields, saved record, throw, gassed and asleep states and idle turns
// are the thrower core's (ThrowerCore). Saved as "<KNIFETHROWER>" ...
// "</KNIFETHROWER>"; the comrade alarm is not saved.

#include <iosfwd>
#include <memory>

#include "Code/Krel/Character.h"
#include "Code/Krel/ComradeAlarm.h"
#include "Code/Krel/ThrowerCore.h"

class KnifeThrower : public Character {
public:
    // The comrade alarm and the sight both reach this far.
    static constexpr double range = 310.0;

    // The record's position, state, idle-turn flag (0: no random turns) and
    // facing. A state he has no use for is read as standing in his facing.
    KnifeThrower(Map* map, Player* player, double x, double y, double z, int state, int idleTurn,
                 bool facingLeft);
    ~KnifeThrower() override;

    // His standing watch (comrade alarm first) or the core's state step. He
    // never moves. A zero-time update moves no clock and takes no step.
    void update(int ms, double dt) override;
    void drawExtras() override;
    std::unique_ptr<Reaction> createReaction() override;
    bool takeThrowRequest() override;

    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    const ThrowerCore& core() const { return m_core; }
    int getAlarmTimer() const { return m_alarm.elapsed(); }

protected:
    void loadAnimations() override;

private:
    // Standing, facing left (-1) or right (+1).
    void stand(int side, int ms, double dt);

    ThrowerCore m_core;
    ComradeAlarm m_alarm;
};
