#pragma once
// Pick-ups, power-ups, exits, thrown grenades and gas on the world harness.
// Target is a test creature whose gas flags, hit points and box each test
// chooses by record type; it records the phone's calls on it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/Code/Common/FrameFixture.h"

class Grenade;

// What a Target of one record type is like.
struct TargetTraits {
    bool gasImmune = false;
    bool ignoresGasCloud = false;
    int hitPoints = 1;
    double width = 40.0;
    double height = 60.0;
};

// Stands where its record puts it (feet at y), never moves and harms nobody.
class Target : public Character {
public:
    Target(Map* map, Player* player, const CharacterRecord& record, const TargetTraits& traits);

    void update(int /*ms*/, double /*dt*/) override {}
    // The phone's calls, as "disabled 1", "stopped 0", "off 1".
    void setDisabled(bool disabled) override;
    void setStopped(bool stopped) override;
    void setSwitchedOff(bool off) override;

    std::vector<std::string> calls;

protected:
    void loadAnimations() override {}
};

class PickupTest : public FrameTest {
protected:
    // Makes Target (with these traits) the maker of that record type until
    // the test ends.
    void useTargetFor(int type, const TargetTraits& traits = TargetTraits());
    Target& target(std::size_t index) const;

    // A map 1600 by 1200 with a floor along it (surface y 40) and the extra
    // records; the player stands at (100, 40). Loaded and drawn once, so
    // keys reach it.
    void loadFlat(const std::string& extra);
    // A grenade of 40 by 40 centred at (x, y) at depth -30 with that
    // velocity, thrown by hand (lobbed) or shot from the launcher, put
    // into the map's grenade list; the map keeps it.
    Grenade& addGrenade(double x, double y, double vx, double vy, bool lobbed = true);
};

// "<ITEM> kind x y extra </ITEM>".
std::string itemRecord(int kind, double x, double y, const std::string& extra = "");
// A character record of that type in its type's token shape, at (x, y).
std::string targetRecord(int type, double x, double y, bool faceLeft = false);
// "<EXIT> code left right top bottom </EXIT>".
std::string exitRecord(int code, double left, double right, double top, double bottom);
