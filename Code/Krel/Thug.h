#pragma once
// The brawler (type 1, and type 24 for one that never walks off): it guards
// a stretch of floor between two x limits. Standing, it watches the way it
// faces, turns about when a comrade near it is in trouble, and after standing
// idle for a while turns or walks off for 3 to 22 s at random. When the
// player is in sight in front of it at its height it raises an alert (the
// reaction picture at 150 ms) and 1050 ms into it charges at 170 px/s: past the
// player, on for 200 px, back to the pass point, where it charges on or
// stops. Overrunning into a wall it slams into it; over a floor edge it runs
// on in the air for 120 px, hangs there and falls. Gas, a falling obstacle,
// a slam, a knock-up by a cart or dozer and a fall each open with a sound
// (one such sound in a thug's life) and end asleep for good, on the ground.
// Touching it while it is awake kills the player.
//
// Saved as "<THUG>" turn-back x, pass x, idle time, opening-sound flag, the
// "<CHARACTER>" block (with the wander mode), "</THUG>".

#include <iosfwd>
#include <memory>

#include "Base/Snd/SndEffectHandle.h"
#include "Code/Krel/AlertTimer.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/ComradeAlarm.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/SleepZs.h"

class Thug : public Character {
public:
    static constexpr double side = 120.0;
    // The charge overruns the pass point by this much before turning back.
    static constexpr double overrun = 200.0;
    // Run over a floor edge, it falls this far beyond the edge.
    static constexpr double dropReach = 120.0;
    // The alert turns into a charge once it has run this long: the time the
    // levels were timed at (the charge on the 35th frame of 30 ms).
    static constexpr int alertMs = 1050;
    // One draw in this many turns (or sets walking) a thug standing idle; a
    // draw per 30 ms of idle time past the delay
    // (CreatureBehaviours::DesignFrameDraws).
    static constexpr int idleTurnDivisor = 50;
    // A walk is drawn to last wanderBaseMs + (draw % wanderDraws) x 1000 ms
    // (getWanderTime); it walks for that time rounded up to whole frames of
    // 30 ms past it (3030 ms for 3000, 4020 for 4000), as the levels were
    // timed, and stands in the update after.
    static constexpr int wanderBaseMs = 3000;
    static constexpr int wanderDraws = 20;
    // The upward speed a knock-up gives.
    static constexpr double knockUpSpeed = 630.0;

    // The record's position (depth -41), limits, state and facing. A record
    // state the thug has no picture for stands it by its facing.
    Thug(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
         int state, bool facingLeft);
    ~Thug() override;

    // One frame: the sleep Zs, the step of the state, the picture advanced.
    // Zero time changes nothing in the awake states; a downed thug takes the
    // step of its state (the map puts one to sleep so).
    void update(int ms, double dt) override;
    // The alarm picture once per alert, from 150 ms on.
    std::unique_ptr<Reaction> createReaction() override;
    // The sleep Zs.
    void drawExtras() override;

    // Thrown up (630 px/s) toward the right or the left; the next update
    // shows it.
    void knockUp(bool toRight) override;
    // Slams into a wall on the side it faces (the slam picture from its
    // start); its charge points are dropped, its pass point kept.
    void slamIntoWall() override;

    // "<THUG>" entered after its tag: its fields, the "<CHARACTER>" block and
    // the closing tag; -1 (and the thug's own fields unchanged) when it is cut
    // or broken. Hit points below 0 read as 0, the idle time within 0 to
    // 2500 ms, a point below 0 as none and one beyond the map at its edge; a
    // state the thug has no picture for stands it by the read facing.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    double getTurnBackX() const { return m_turnBackX; }
    double getPassX() const { return m_passX; }
    double getDropX() const { return m_dropX; }
    double getVerticalSpeed() const { return m_verticalSpeed; }
    double getLeftLimit() const { return m_leftLimit; }
    double getRightLimit() const { return m_rightLimit; }
    double getWanderTime() const { return m_wanderTime; }
    double getWanderElapsed() const { return m_wanderElapsed; }
    int getIdleTimer() const { return m_idleTimer; }
    bool isStateSoundPlayed() const { return m_stateSoundPlayed; }
    const AlertTimer& getAlert() const { return m_alert; }
    const ComradeAlarm& getAlarm() const { return m_alarm; }
    bool isDriftStopped() const { return m_driftStopped; }
    const SleepZs& getSleepZs() const { return m_sleepZs; }

protected:
    void loadAnimations() override;

private:
    // How a straight drop went this update.
    enum class Drop { Falling, Landed, Lost };

    // The awake states; dir is -1 for the left-facing state, +1 for the
    // right-facing one.
    void stand(int dir, int ms, double dt);
    void walk(int dir, int ms, double dt);
    void run(int dir, double dt);
    // The run was refused (blocked, no floor ahead, or at the limit).
    void runRefused(int dir, double dx, double dy, int contact);
    // Gassed and dazed: the opening sound, then asleep once the picture
    // shows its second frame; first down to the ground when in the air.
    void knockedOut(SndEffectHandle& sound, double dt);
    void slammed(double dt);
    void knockedUp(double dt);
    void falling(double dt);
    void asleep(int ms, double dt);

    // Shows a state's picture from its first frame and enters the state;
    // false (nothing changed) when the thug has no picture for it.
    bool turnTo(int state);
    // The same without rewinding the picture.
    bool switchTo(int state);
    // Standing, walking or running.
    bool isAwake() const;
    // The standing state of the way its walk or run goes now (after a turn
    // back, the new way); for any other state, of the way it faces.
    int standingState() const;
    // The opening sound of a downed state, once in the thug's life: true when
    // it is played now (the step ends there).
    bool playOpeningSound(SndEffectHandle& sound);
    // The terrain and character query for a step of speed at dir; moving
    // false makes it a probe, which a wall between thug and player blocks.
    bool ask(int dir, double speed, double dt, bool moving, double& dx, double& dy, int& contact) const;
    // A probe at speed is free, within the limit and meets nothing at all.
    bool isWayClear(int dir, double speed, double dt) const;
    // The leading edge after a step of dx stays strictly inside the limit.
    bool isWithinLimit(int dir, double dx) const;
    // A refused step that stops the thug: it moves what the query left of
    // the step, unless that leaves the floor or crosses the limit.
    void moveStopped(int dir, double dx, double dy, int contact);
    // The comrade check of the standing and walking states: true when the
    // step ends there.
    bool checkComrades(int dir, int ms);
    bool isLevelWithPlayer() const;
    bool isInFront(int dir) const;
    bool isInSight(int dir) const;
    bool isCloseInHeight() const;
    // Downed in the air, the thug drops to the ground before it sleeps: true
    // while it is not on a floor (this update took a step of the drop).
    bool dropToGround(double dt);
    // One step of a straight drop under gravity; a body lost below the map
    // counts as Lost. On Landed, dy is what would set the feet on the floor.
    Drop dropOnce(double dt, double& dy);

    double m_turnBackX = -1.0;
    double m_passX = -1.0;
    double m_dropX = -1.0;
    double m_verticalSpeed = 0.0;
    double m_leftLimit;
    double m_rightLimit;
    double m_wanderTime = 0.0;
    double m_wanderElapsed = 0.0;
    SndEffectHandle m_gaspSound;
    SndEffectHandle m_bonkSound;
    SndEffectHandle m_crash2Sound;
    SndEffectHandle m_fallSound;
    SndEffectHandle m_clangwhizSound;
    SleepZs m_sleepZs;
    int m_idleTimer = 0;
    CreatureBehaviours::DesignFrameDraws m_idleDraws;
    bool m_stateSoundPlayed = false;
    AlertTimer m_alert;
    bool m_driftStopped = false;
    ComradeAlarm m_alarm;
};
