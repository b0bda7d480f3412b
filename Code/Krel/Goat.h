#pragma once
// A goat (type 8) with a 100 by 100 box that stands between two x limits
// and rams the player. As soon as the player is level with it (40 px to
// spare) and at most 400 px in front of it, it bleats and charges at
// 245 px/s, without a reaction picture or a delay: it runs past the player,
// on 400 px, turns back, and at the place where it passed the player charges
// on or stops. Once it has charged or been hit, a goat standing without the
// player in view now and then runs off the other way (one draw in 500 per
// 30 ms of such standing, the pace the levels were timed at: 15 s on
// average). It takes two grenade hits: the first shows it gassed for 375 ms,
// after which it runs off in its facing; the second leaves it asleep for
// good. An obstacle falling on it (dazed, 32 or 33) shows it gassed for
// 375 ms and then asleep. Gas clouds do not touch it.
//
// A run step that does not fit is not taken: the goat stays where it is,
// carried at most by the moving floor under it.
//
// Saved as "<GOAT>" turn-back point, pass point, hit points seen last, the
// alerted flag, the "<CHARACTER>" block, "</GOAT>".

#include <iosfwd>

#include "Base/Snd/SndEffectHandle.h"
#include "Code/Krel/ChargingBeast.h"
#include "Code/Krel/CreatureBehaviours.h"

class Goat : public ChargingBeast {
public:
    static constexpr double side = 100.0;
    static constexpr int fullHitPoints = 2;
    static constexpr double overrun = 400.0;
    // One draw in this many runs off an alerted goat that does not see the
    // player; a draw per 30 ms (CreatureBehaviours::DesignFrameDraws).
    static constexpr int runOffDivisor = 500;

    // The record's position, its left and right limits, state and facing.
    Goat(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
         int state, bool facingLeft);
    ~Goat() override;

    // Standing: a charge at a player in view, or a random run-off once
    // alerted. Running: the charge with its pass and turn-back points.
    // Gassed: 375 ms, then off in its facing or asleep. Dazed: 375 ms of the
    // gassed picture, then asleep. Asleep: a Z every second. Accepts zero
    // time.
    void update(int ms, double dt) override;

    // "<GOAT>" entered after its tag; -1 (logged) on a cut or broken block,
    // and then nothing of the goat's own changes. The points are held to
    // the map and the hit points seen last to 0 to 2.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    int getLastHitPoints() const { return m_lastHitPoints; }
    bool isAlerted() const { return m_alerted; }

protected:
    void loadAnimations() override;

private:
    void stand(int direction, int ms, double dt);
    // Gassed (39, 40) and dazed (32, 33).
    void recover(double dt);
    // Level with the goat and in front of it in that direction, within
    // sight.
    bool seesPlayer(int direction) const;

    SndEffectHandle m_goat2Sound;
    SndEffectHandle m_goatSound;
    int m_lastHitPoints = fullHitPoints;
    bool m_alerted = false;
    // Standing time toward the run-off draws.
    CreatureBehaviours::DesignFrameDraws m_runOffDraws;
};
