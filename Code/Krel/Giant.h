#pragma once
// A brute (type 7) with a 200 by 200 box that stands guard between two x
// limits. When the player comes into view in front of it, it shows a
// reaction picture and, after a little over a second, charges at 245 px/s:
// it runs past the player, on 300 px, turns back, and at the place where it
// passed the player charges on (the player still in front of it and close in
// height) or stops. Once alerted it never calms down: standing with room to
// run in front of it, it charges again at once. A comrade downed behind it,
// or one facing the other way that shows a reaction, turns it about after
// half a second. It takes three grenade hits: after each of the first two it
// staggers with a cough and then turns towards the player; the third leaves
// it asleep for good. An obstacle falling on it dazes it with a yell and puts
// it to sleep. Gas clouds do not touch it.
//
// A run step that does not fit (no floor ahead, a wall or obstacle, or the
// limit) is not taken: the giant stays where it is, carried at most by the
// moving floor it stands on, and never enters a wall, passes a limit or hangs
// past a floor's end.
//
// Saved as "<GIANT>" turn-back point, pass point, a spare number, the
// stagger-sound flag, the "<CHARACTER>" block, "</GIANT>". The limits come
// from the record again; the alert, the alarm and the Zs start afresh.

#include <iosfwd>
#include <memory>

#include "Base/Snd/SndEffectHandle.h"
#include "Code/Krel/AlertTimer.h"
#include "Code/Krel/ChargingBeast.h"
#include "Code/Krel/ComradeAlarm.h"

class Giant : public ChargingBeast {
public:
    static constexpr double side = 200.0;
    static constexpr int fullHitPoints = 3;
    // Past the pass point it runs on this far before turning back.
    static constexpr double overrun = 300.0;
    // The charge starts once the alert has run this long: the time the
    // levels were timed at (the 35th frame of 30 ms).
    static constexpr int chargeAfterMs = 1050;
    // A stagger leaves the alert here, the reaction counted as shown: a
    // charge 900 ms of standing later (the 30th frame of 30 ms).
    static constexpr int staggerAlertMs = chargeAfterMs - 900;

    // The record's position, its left and right limits (the box's edges stay
    // strictly inside them while it runs), state and facing.
    Giant(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
          int state, bool facingLeft);
    ~Giant() override;

    // Standing: the comrade alarm, then the watch that leads to a charge.
    // Running: the charge with its pass and turn-back points. Staggering
    // (39, 40) after a hit: a cough, then a turn towards the player, or
    // asleep once the hit points are gone. Dazed (32, 33): a yell, asleep a
    // second later. Asleep: a Z every second. Accepts zero time.
    void update(int ms, double dt) override;
    // Once per alert, 150 ms into it.
    std::unique_ptr<Reaction> createReaction() override;

    // "<GIANT>" entered after its tag; -1 (logged) on a cut or broken block,
    // and then nothing of the giant's own changes. The points are held to
    // the map (a negative one means none), and the hit points seen last are
    // the ones read, so a restored giant does not stagger again.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    bool isStateSoundPlayed() const { return m_stateSoundPlayed; }
    int getLastHitPoints() const { return m_lastHitPoints; }
    int getAlertTimer() const { return m_alert.elapsed(); }
    bool isReactionShown() const { return m_alert.isReactionShown(); }
    int getAlarmTimer() const { return m_alarm.elapsed(); }

protected:
    void loadAnimations() override;

private:
    void stand(int direction, int ms, double dt);
    void stagger(double dt);
    void daze();
    // The player in view in front of it in that direction.
    bool seesPlayer(int direction) const;

    SndEffectHandle m_cough2Sound;
    SndEffectHandle m_bonkyellSound;
    int m_reserved = 0;
    bool m_stateSoundPlayed = false;
    AlertTimer m_alert;
    int m_lastHitPoints = fullHitPoints;
    ComradeAlarm m_alarm;
};
