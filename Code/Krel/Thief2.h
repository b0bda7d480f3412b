#pragma once
// A thief (type 22) who waits until the player turns up on screen no higher
// than himself, takes aim for half a second, fires two shots 150 ms apart
// the way he faces (he never turns to the player) and runs off
// the other way until he is gone (see RunawayThief). He does not harm on
// contact and cannot be gassed; the map makes his bullets from his fire
// flag. Hidden by a switch he still acts; only his drawing stops.
//
// The two shots are his deed: a burst that ends while the player is dying
// leaves him standing with nothing left to fire, and one put back home by
// the map after his burst aims again but fires no more. Saved as
// "<THIEF2>", the "<CHARACTER>" block, "</THIEF2>"; his counters restart
// after a load (a thief saved standing or shooting in the facing his record
// gave him has two shots to come; one turned about has run off before).

#include <iosfwd>

#include "Code/Krel/Thief.h"

class Thief2 : public RunawayThief {
public:
    // He shoots once the aim has run this long: the time the levels were
    // timed at (the 17th frame of 30 ms).
    static constexpr int aimMs = 510;
    static constexpr int shotsPerBurst = 2;

    // The record's position, the x limits of his run, state and facing. A
    // state he has no use for (none of stand, run, shoot, dazed, gone) is
    // read as standing in his facing.
    Thief2(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
           int state, bool facingLeft);
    ~Thief2() override;

    // Standing: the aim counts once the player has been on screen with his
    // feet at most 1 px above the thief's, and then whatever the player
    // does; at 510 ms he shoots. Shooting: a shot (flag and "gun.ogg") at
    // once, then each time 150 ms have passed (Thief::Gun); once the burst is over he
    // runs off the other way, or stands while the player is dying. Running:
    // one step, or gone. A zero-time update moves no clock and takes no
    // step.
    void update(int ms, double dt) override;
    // The fire flag, cleared.
    bool takeFireFlag() override { return m_gun.takeFireFlag(); }

    int write(std::ostream& out) override;

    int getAlertTimer() const { return m_alertTimer; }
    int getFireTimer() const { return m_gun.fireTimer; }
    int getShotCount() const { return m_gun.shotCount; }
    bool hasFireFlag() const { return m_gun.fireFlag; }
    // Both shots of his life have been fired.
    bool hasFiredBurst() const { return m_deedDone; }

protected:
    void loadAnimations() override;

private:
    static bool knowsState(int state);
    void stand(int ms);
    void shoot(int ms);

    int m_alertTimer = 0;
    Gun m_gun;
};
