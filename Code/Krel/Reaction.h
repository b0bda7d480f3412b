#pragma once
// An enemy's alarm picture: 80 by 40 px at depth -12 above the enemy that
// noticed the player, chosen at random by the kind of enemy and whether the
// player is in the air, shown until its time runs out. The map owns it;
// other enemies take a live reaction of a comrade as an alarm.

#include <memory>

#include "Base/App/Sprite.h"

class Character;
class GphAnimatedTexture;
class GphRect;

class Reaction : public Sprite {
public:
    static constexpr double kPictureWidth = 80.0;
    static constexpr double kPictureHeight = 40.0;

    // owner is not owned; remainingMs is the time the picture stays (a
    // negative time is 0: expired at once, never stuck in the map's list).
    Reaction(Character* owner, int remainingMs, double x, double y, bool playerAirborne);
    ~Reaction() override;
    Reaction(const Reaction&) = delete;
    Reaction& operator=(const Reaction&) = delete;

    Character* getOwner() const { return m_owner; }
    // Where it was made, above its owner: it stays so when the picture is
    // moved into the view (comrades know a reaction by its x).
    double getMadeAtX() const { return m_madeAtX; }
    double getMadeAtY() const { return m_madeAtY; }
    // Takes ms off a remaining time of 1 or more, never below 0.
    void countDown(int ms);
    bool isExpired() const { return m_remainingMs == 0; }
    int getRemainingMs() const { return m_remainingMs; }
    // countDown.
    void update(int ms);

private:
    Character* m_owner;
    // The chosen picture and the rectangle showing it (which does not own
    // it); the rectangle goes first.
    std::unique_ptr<GphAnimatedTexture> m_texture;
    std::unique_ptr<GphRect> m_picture;
    int m_remainingMs;
    double m_madeAtX;
    double m_madeAtY;
};
