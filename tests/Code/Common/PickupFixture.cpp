/*
 * Builds small levels as record text and fills them with creatures that log calls instead of
 * acting on them. A test first registers traits for a record type, then loads a level whose text
 * holds records of that type; the maker looks the traits up by type as it builds each creature.
 * The two steps share one static table, so registration has to come before the load.
 */
#include "tests/Code/Common/PickupFixture.h"

#include <sstream>

#include "Code/Common/DrawDepth.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Grenade.h"

namespace {

std::map<int, TargetTraits>& traitsByType() {
    static std::map<int, TargetTraits> traits;
    return traits;
}

// Captures nothing, so its plain address can serve as the maker; the traits must therefore come
// from the table. A type with no entry gets default traits through operator[].
std::unique_ptr<Character> makeTarget(const CharacterRecord& record, Map* map, Player* player) {
    return std::make_unique<Target>(map, player, record, traitsByType()[record.type]);
}

}  // namespace

Target::Target(Map* map, Player* player, const CharacterRecord& record, const TargetTraits& traits)
    : Character(map, player, record.type, 0.0, 0.0, SpriteAnchorBottomMiddle, false, traits.gasImmune,
                traits.hitPoints, 50.0, 100.0, 0.0, 0.0, false, 0, 1, record.state, record.faceLeft,
                traits.ignoresGasCloud) {
    // Height comes before width here: the default traits pass 60, then 40.
    setSize(traits.height, traits.width, true);
    setPosition(record.x, record.y, characterDepth(record.type));
}

void Target::setDisabled(bool disabled) {
    calls.push_back(std::string("disabled ") + (disabled ? "1" : "0"));
}

void Target::setStopped(bool stopped) {
    calls.push_back(std::string("stopped ") + (stopped ? "1" : "0"));
}

void Target::setSwitchedOff(bool off) {
    calls.push_back(std::string("off ") + (off ? "1" : "0"));
}

// Registering a type again replaces its traits, so entries left by an earlier test don't leak into
// this one.
void PickupTest::useTargetFor(int type, const TargetTraits& traits) {
    traitsByType()[type] = traits;
    overrideCharacterMaker(type, &makeTarget);
    // FrameTest takes the replacement away when the test ends.
    dummyTypes.push_back(type);
}

// A bad index or a character that isn't a Target throws rather than returning null.
Target& PickupTest::target(std::size_t index) const {
    return dynamic_cast<Target&>(*map().getCharacters().at(index));
}

void PickupTest::loadFlat(const std::string& extra) {
    load(levelText(100, 40, mapBlock(1, 1600, 1200, floorRecord(0, 1600, 40, 0) + extra)));
    world.draw();
}

Grenade& PickupTest::addGrenade(double x, double y, double vx, double vy, bool lobbed) {
    auto grenade = std::make_unique<Grenade>();
    grenade->setPosition(x, y, DrawDepth::thrownGrenades);
    grenade->setSize(40.0, 40.0, true);
    grenade->setVelocityX(vx);
    grenade->setVelocityY(vy);
    grenade->setLobbed(lobbed);
    // Taken before the move empties the pointer; the grenade itself stays at the same address.
    Grenade& added = *grenade;
    MapTestAccess::addGrenade(map(), std::move(grenade));
    return added;
}

std::string itemRecord(int kind, double x, double y, const std::string& extra) {
    std::ostringstream text;
    text << "<ITEM> " << kind << ' ' << x << ' ' << y << ' ' << extra << " </ITEM>\n";
    return text.str();
}

std::string targetRecord(int type, double x, double y, bool faceLeft) {
    std::ostringstream text;
    // Facing is written twice, as state and flag: left gives "1 1", right "2 0".
    text << "<CHARACTER> " << type << ' ' << x << ' ' << y << ' ' << (faceLeft ? 1 : 2) << ' '
         << (faceLeft ? 1 : 0);
    switch (type) {
        case CharacterType::Robot:
        case CharacterType::Dozer:
        case CharacterType::Buzzooka:
            // Limits and a sprite id.
            text << " 0 5000 77";
            break;
        case CharacterType::Copter:
            // No attached objects, the first variant.
            text << " -1 1";
            break;
        default:
            // Limits.
            text << " 0 5000";
            break;
    }
    text << " -1 </CHARACTER>\n";
    return text.str();
}

std::string exitRecord(int code, double left, double right, double top, double bottom) {
    std::ostringstream text;
    text << "<EXIT> " << code << ' ' << left << ' ' << right << ' ' << top << ' ' << bottom << " </EXIT>\n";
    return text.str();
}
