#pragma once
// An icicle (type 13) hanging from a ceiling. When the player passes below
// it with no floor in between, it falls under the map's gravity and shatters
// on the floor it meets, staying there broken (41) and harmless. Awake it
// kills the player by the map's contact rule for falling hazards; it cannot
// be gassed and raises no requests. An icicle that meets no floor stops once
// it is more than 1000 px below the map's bottom edge, gone (41) without a
// sound. Saved as "<ICICLE>" vertical speed, the "<CHARACTER>" block,
// "</ICICLE>".

#include <iosfwd>

#include "Base/Snd/SndEffectHandle.h"
#include "Code/Krel/Character.h"

class Icicle : public Character {
public:
    static constexpr double width = 40.0;
    static constexpr double height = 80.0;
    // A shattered icicle is lifted this far from where it landed.
    static constexpr double shatterLift = 15.0;

    // At the record's position, hanging (state 0), facing left; the
    // record's state and facing are not used.
    Icicle(Map* map, Player* player, double x, double y, double z);
    ~Icicle() override;

    // Hanging: falls when the player, not dying, is below it within its
    // width with a clear drop. Falling: one step of the fall, shattering on
    // landing. Accepts zero time.
    void update(int ms, double dt) override;
    // Hanging and falling, the body's picture. Shattered, its broken pieces
    // lie on the floor it landed on: the picture is drawn moved by
    // restShift, the body itself stays where it came to rest.
    void draw() override;
    // From the body's bottom to the surface of the floor under it (the
    // highest within restReach below or half of it above; no moving
    // platform's); 0 without one.
    double restShift() const;
    static constexpr double restReach = 60.0;

    // "<ICICLE>" entered after its tag: the vertical speed, then the
    // "<CHARACTER>" block and the closing tag; -1 (and the speed unchanged)
    // when the block is cut or broken.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;

    double getVerticalSpeed() const { return m_verticalSpeed; }

protected:
    void loadAnimations() override;

private:
    // The player stands below with nothing in between.
    bool seesPlayerBelow() const;
    void fall(double dt);

    SndEffectHandle m_fallSound;
    SndEffectHandle m_shatterSound;
    double m_verticalSpeed = 0.0;
};
