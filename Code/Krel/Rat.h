#pragma once
// A small harmful creature (type 2) that sits on a floor and now and then
// scurries to one side, staying between the two x limits of its record.
// Touching it while it is awake kills the player (the map's contact rule).
// Gas or a falling obstacle sends it to sleep at once with a squeak, and
// then its sleep Zs rise. It raises no requests and shows no reaction.
// Only the "<CHARACTER>" block is saved: the limits come from the record
// again, the timers restart at 0 and the Zs are not restored.

#include "Base/Snd/SndEffectHandle.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/SleepZs.h"

class Rat : public Character {
public:
    static constexpr double width = 60.0;
    static constexpr double height = 30.0;
    // One draw in this many turns a rat that has stood long enough; a draw
    // per 30 ms of idle time past the delay.
    static constexpr int idleTurnDivisor = 50;

    // The record's position, state and facing, and the limits its left and
    // right edges must stay strictly within while it walks.
    Rat(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
        int state, bool facingLeft);
    ~Rat() override;

    // Standing: a random idle turn sets it walking the other way. Walking: a
    // step at the run speed while there is floor, nothing in the way and the
    // leading edge stays within the limit; otherwise it stands facing the
    // way it walked. Gassed or dazed: the sleep picture, a squeak, asleep in
    // the same update. Asleep: a Z every second. Accepts zero time.
    void update(int ms, double dt) override;
    // The sleep Zs.
    void drawExtras() override;

    double getLeftLimit() const { return m_leftLimit; }
    double getRightLimit() const { return m_rightLimit; }
    int getIdleTimer() const { return m_idleTimer; }
    const SleepZs& getSleepZs() const { return m_sleepZs; }

protected:
    void loadAnimations() override;

private:
    // A walking step left (-1) or right (+1); at the end of the way it
    // stands in standState.
    void walk(int direction, double dt, int standState);
    // The sleep picture of that facing, the squeak, and asleep for good.
    void fallAsleepFrom(int sleepPicture);

    double m_leftLimit;
    double m_rightLimit;
    SndEffectHandle m_ratSound;
    SleepZs m_sleepZs;
    int m_idleTimer = 0;
    CreatureBehaviours::DesignFrameDraws m_idleDraws;
};
