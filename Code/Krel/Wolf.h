#pragma once
// A wolf (type 0) that stands guard between two x limits. It turns around
// when the player comes up behind it (within 225 px, level with it); with the
// player in front of it (within 275 px) it shows a reaction picture of its
// own set, howls after a little over a second and charges at 245 px/s: past
// the player, on 500 px, back, and at the place where it passed the player
// it charges on (the player in front of it and close in height) or stands
// guard again. An alert begins only when its first step towards the player
// fits; once begun it runs to its end. A grenade hit or a gas cloud gasses
// it: "pluck.ogg" sounds as the second and as the fourth picture come up
// (once each) and it sleeps for good 2250 ms later. Dazed (32, 33),
// it stays where it is, harmless, until the map is entered again. A step
// that does not fit is not taken.
//
// Saved as "<WOLF>" turn-back point, pass point, the "<CHARACTER>" block,
// "</WOLF>"; the alert and the Zs start afresh.

#include <iosfwd>
#include <memory>

#include "Base/Snd/SndEffectHandle.h"
#include "Code/Krel/AlertTimer.h"
#include "Code/Krel/ChargingBeast.h"

class Wolf : public ChargingBeast {
public:
    static constexpr double width = 160.0;
    static constexpr double height = 80.0;
    static constexpr double overrun = 500.0;
    // The charge starts once the alert has run this long: the time the
    // levels were timed at (the 35th frame of 30 ms).
    static constexpr int chargeAfterMs = 1050;

    // The record's position, its left and right limits, state and facing.
    Wolf(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
         int state, bool facingLeft);
    ~Wolf() override;

    // Standing: the turn towards a player behind it, then the watch that
    // leads to the howl and the charge. Running: the charge with its pass and
    // turn-back points. Gassed: the plucks, asleep on the seventh picture.
    // Asleep: a Z every second. Accepts zero time.
    void update(int ms, double dt) override;
    // Once per alert, 150 ms into it.
    std::unique_ptr<Reaction> createReaction() override;

    // "<WOLF>" entered after its tag; -1 (logged) on a cut or broken block,
    // and then nothing of the wolf's own changes. The points are held to the
    // map.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    int getAlertTimer() const { return m_alert.elapsed(); }
    bool isReactionShown() const { return m_alert.isReactionShown(); }

protected:
    void loadAnimations() override;

private:
    void stand(int direction, int ms, double dt);
    void gassed();
    // The player's box reaches from the wolf's feet up to 200 px below its
    // top.
    bool isLevelWithPlayer() const;

    SndEffectHandle m_pluckSound;
    // The gassed picture's frame whose pluck has sounded (-1: none), so each
    // pluck sounds once, when its picture comes up.
    int m_pluckedFrame = -1;
    SndEffectHandle m_wolfSound;
    AlertTimer m_alert;
};
