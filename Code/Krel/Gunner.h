#pragma once
// The man with the tommy gun (type 14): he stands guard between two x limits
// facing one way, turns now and then at random, and turns about when a
// comrade behind him raises the alarm. When the player comes into his sight
// in front of him he shows a reaction picture and about a second later fires
// bursts of four shots (each a request for a bullet, 150 ms apart). After a
// burst he runs at the player (past him, on for 200 px, back to the pass
// point, firing again once he has run 200 px with the player in sight) or,
// when he cannot run, stays and fires again after a longer wait. He takes two
// grenade hits: the first gasses him for a second, after which he faces the
// player and fires at once; the second puts him to sleep for good. A falling
// obstacle knocks him out (asleep after a second, for good). Touching him
// while he is awake kills the player.
//
// Saved as "<GUNNER>" turn-back x, pass x, idle time, opening-sound flag,
// the "<CHARACTER>" block, "</GUNNER>"; a burst under way is not saved.

#include <iosfwd>
#include <memory>

#include "Base/Snd/SndEffectHandle.h"
#include "Code/Common/GameConstants.h"
#include "Code/Krel/AlertTimer.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/ComradeAlarm.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/SleepZs.h"

class Gunner : public Character {
public:
    static constexpr double side = 120.0;
    static constexpr int burstShots = 4;
    // A shot each time the fire timer reaches this: the gap the levels were
    // timed at (a shot every 5th frame of 30 ms).
    static constexpr int shotGapMs = 150;
    // Ready to fire: a burst's first shot comes a frame of 30 ms into the
    // firing, as at 30 ms frames (the first firing update).
    static constexpr int readyFireTimer = shotGapMs - GameConstants::designFrameMs;
    // After a burst he could not run from, the next first shot comes this
    // long into his firing (the 38th frame of 30 ms): the fire timer starts
    // from shotGapMs - restartWaitMs.
    static constexpr int restartWaitMs = 1140;
    static constexpr int restartGapMs = shotGapMs - restartWaitMs;
    // He fires once the alert has run this long (the 35th frame of 30 ms).
    static constexpr int alertMs = 1050;
    static constexpr double overrun = 200.0;
    // A run fires again once it has covered this much.
    static constexpr double fireRun = 200.0;
    static constexpr double sight = 310.0;
    // His sight while he stands after a run or a burst he could not run from.
    static constexpr double longSight = 500.0;
    // One draw in this many turns him standing idle, a draw per 30 ms of
    // idle time past the delay.
    static constexpr int idleTurnDivisor = 50;
    static constexpr double knockUpSpeed = 630.0;

    // The record's position (depth -41), limits, state and facing. A record
    // state he has no picture for stands him by his facing.
    Gunner(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
           int state, bool facingLeft);
    ~Gunner() override;

    // One frame: the sleep Zs, the watch on his hit points, the step of the
    // state, the picture advanced. Zero time changes nothing in the awake
    // states (standing, firing, running).
    void update(int ms, double dt) override;
    // The alarm picture once per alert, from 150 ms on.
    std::unique_ptr<Reaction> createReaction() override;
    // The sleep Zs.
    void drawExtras() override;
    // The shot request, cleared.
    bool takeShotRequest() override;
    // Firing shows the standing picture, a knocked-up flight the gassed one
    // of the facing.
    bool hasPictureFor(int state) const override;
    // Thrown up (630 px/s) toward the right or the left.
    void knockUp(bool toRight) override;

    // "<GUNNER>" entered after its tag: his fields, the "<CHARACTER>" block
    // and the closing tag; -1 (and his own fields unchanged) when it is cut
    // or broken. Hit points below 0 read as 0, the idle time within 0 to
    // 2500 ms, a point below 0 as none and one beyond the map at its edge; a
    // state he has no picture for stands him by the read facing. The hit
    // points read are the ones he watches from then on.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    double getTurnBackX() const { return m_turnBackX; }
    double getPassX() const { return m_passX; }
    double getVerticalSpeed() const { return m_verticalSpeed; }
    double getLeftLimit() const { return m_leftLimit; }
    double getRightLimit() const { return m_rightLimit; }
    int getIdleTimer() const { return m_idleTimer; }
    bool isStateSoundPlayed() const { return m_stateSoundPlayed; }
    const AlertTimer& getAlert() const { return m_alert; }
    const ComradeAlarm& getAlarm() const { return m_alarm; }
    bool isDriftStopped() const { return m_driftStopped; }
    bool hasShotRequest() const { return m_shotRequest; }
    int getFireTimer() const { return m_fireTimer; }
    int getShotCount() const { return m_shotCount; }
    int getLastHitPoints() const { return m_lastHitPoints; }
    double getRunDistance() const { return m_runDistance; }
    const SleepZs& getSleepZs() const { return m_sleepZs; }

protected:
    void loadAnimations() override;

private:
    // dir is -1 for the left-facing state of a pair, +1 for the right one.
    void stand(int dir, int ms, double dt);
    void fire(int dir, int ms, double dt);
    void run(int dir, double dt);
    void gassed(double dt);
    void dazed();
    void knockedUp(double dt);
    void asleep(int ms);

    // Shows the picture of `picture` (from its first frame when rewind) and
    // enters state; false (nothing changed) when he has no such picture.
    bool turnTo(int state, int picture, bool rewind = true);
    int standState(int dir) const;
    // The terrain and character query for a step at run speed; moving false
    // makes it a probe, which a wall between him and the player blocks.
    bool probe(int dir, double dt, bool moving, double& dx, double& dy, int& contact) const;
    bool isWithinLimit(int dir, double dx) const;
    bool isInLine() const;
    bool isInFront(int dir) const;
    bool isInSight(int dir) const;
    bool isCloseInHeight() const;
    void play(SndEffectHandle& sound);

    double m_turnBackX = -1.0;
    double m_passX = -1.0;
    double m_verticalSpeed = 0.0;
    double m_leftLimit;
    double m_rightLimit;
    SndEffectHandle m_coughSound;
    SndEffectHandle m_bonkSound;
    SndEffectHandle m_clangwhizSound;
    SndEffectHandle m_gunSound;
    SleepZs m_sleepZs;
    int m_idleTimer = 0;
    CreatureBehaviours::DesignFrameDraws m_idleDraws;
    bool m_stateSoundPlayed = false;
    AlertTimer m_alert;
    bool m_driftStopped = false;
    bool m_shotRequest = false;
    int m_fireTimer = readyFireTimer;
    int m_shotCount = 0;
    int m_lastHitPoints;
    double m_runDistance = 0.0;
    ComradeAlarm m_alarm;
};
