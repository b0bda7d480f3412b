#pragma once
// A bomb thrower (type 16). She stands facing one side and watches a band
// in front of her, from 300 px below her feet to 100 px above her head, out
// to her sight range, with no wall or ceiling between her and the player.
// Once she has had the player in view for 1050 ms she throws a bomb that
// the map aims at him, and throws again after each further 840 ms in view. Her first throw widens her sight
// to 700 px; the player's death narrows it to 350 px. After her reaction picture she turns at once to a
// player who gets behind her. She rides the floor under her. Touching her
// while awake kills the player; gas sends her to sleep for good.
//
// Her fields, saved record, throw, gassed and asleep states and idle turns
// are the thrower core's (ThrowerCore). Saved as "<BOMBSHELLE>" ...
// "</BOMBSHELLE>"; the sight range comes from the level record again.

#include <iosfwd>
#include <memory>

#include "Code/Krel/Character.h"
#include "Code/Krel/ThrowerCore.h"

class Bombshelle : public Character {
public:
    // The picture is twice as tall as the box and stands on the anchor.
    static constexpr double pictureHeight = 240.0;
    // The band of view around her box.
    static constexpr double viewBelow = 300.0;
    static constexpr double viewAbove = 100.0;
    // Sight after a throw, and after the player's death.
    static constexpr double throwSight = 700.0;
    static constexpr double deathSight = 350.0;
    // The throw timer after a throw start: the next throw 840 ms of view
    // later (the 28th frame of 30 ms, as the levels were timed).
    static constexpr int throwRestartMs = ThrowerCore::throwDueMs - 840;

    // The record's position, state, idle-turn flag (0: no random turns),
    // sight range and facing. A state she has no use for is read as
    // standing in her facing.
    Bombshelle(Map* map, Player* player, double x, double y, double z, int state, int idleTurn,
               double sightRange, bool facingLeft);
    ~Bombshelle() override;

    // The player dying narrows her sight and ends her alert; then her
    // standing watch or the core's state step; the floor carries her. A
    // zero-time update moves no clock and takes no step.
    void update(int ms, double dt) override;
    // The picture placed to stand on the anchor, then drawn.
    void draw() override;
    void drawExtras() override;
    std::unique_ptr<Reaction> createReaction() override;
    bool takeThrowRequest() override;

    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    const ThrowerCore& core() const { return m_core; }

protected:
    void loadAnimations() override;

private:
    // Standing, facing left (-1) or right (+1).
    void stand(int side, int ms);

    ThrowerCore m_core;
};
