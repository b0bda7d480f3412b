/*
 * Turns the words of a level source into the codes and sizes the level compiler works with.
 * Constant tables pair each name with its values, and the lookups walk them from the top,
 * comparing whole names with case counting. A character's entry also carries a default state name,
 * which stateId can turn into a number once the facing is known. The lookups keep no state between
 * calls and report nothing themselves: an unknown name comes back as null or false, and the caller
 * has to test for it.
 */
#include "tools/levelc/LevelKinds.h"

#include <iterator>

#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/ItemKind.h"

namespace levelc {

namespace {

// clang-format off
const ItemKindSpec kItemKinds[] = {
    {"coin", ItemKind::Coin},
    {"money", ItemKind::Money},
    {"moneybag", ItemKind::MoneyBag},
    {"ring", ItemKind::Ring},
    {"gem", ItemKind::Gem},
    {"cashregister", ItemKind::CashRegister},
    {"hint", ItemKind::Hint},
    {"grenade", ItemKind::Grenade},
    {"extralife", ItemKind::ExtraLife},
    {"apple", ItemKind::Health},
    {"xray", ItemKind::XRayGlasses},
    {"armor", ItemKind::Armor},
    {"diamond", ItemKind::Diamond},
    {"shoes", ItemKind::Shoes},
    {"phone", ItemKind::Phone},
    {"launcher", ItemKind::GrenadeLauncher},
};

namespace CT = CharacterType;

// Entries are filled by position, so their values must keep the order of the fields in
// CharacterKindSpec. Width and height are both plain ints, and swapping them would still compile.
// Each default state has to be a name that stateId knows. Names must stay unique, since the search
// stops at the first match and a later duplicate would never be found.
const CharacterKindSpec kCharacterKinds[] = {
    // name, type, width, height, placement, recipe, default state
    {"wolf", CT::Wolf, 160, 80, Placement::Feet, Recipe::Patrol, "stand"},
    {"thug", CT::Thug, 120, 120, Placement::Feet, Recipe::Patrol, "stand"},
    {"rat", CT::Rat, 60, 30, Placement::Feet, Recipe::Patrol, "stand"},
    {"agent", CT::Agent, 60, 120, Placement::Feet, Recipe::Speaker, "stand"},
    {"knifethrower", CT::KnifeThrower, 120, 120, Placement::Feet, Recipe::Turner, "stand"},
    {"robot", CT::Robot, 100, 100, Placement::Feet, Recipe::PatrolWithId, "run"},
    {"dozer", CT::Dozer, 100, 100, Placement::Feet, Recipe::PatrolWithId, "run"},
    {"giant", CT::Giant, 200, 200, Placement::Feet, Recipe::Patrol, "stand"},
    {"goat", CT::Goat, 100, 100, Placement::Feet, Recipe::Patrol, "stand"},
    {"bird", CT::Bird, 40, 40, Placement::Centre, Recipe::Plain, "fly"},
    {"cart", CT::Cart, 80, 80, Placement::Feet, Recipe::PatrolWithId, "run"},
    {"turret", CT::Turret, 60, 60, Placement::Centre, Recipe::Turret, "attack"},
    {"buzzooka", CT::Buzzooka, 120, 120, Placement::Feet, Recipe::PatrolWithId, "run"},
    {"icicle", CT::Icicle, 40, 80, Placement::Ceiling, Recipe::Plain, "rest"},
    {"gunner", CT::Gunner, 120, 120, Placement::Feet, Recipe::Patrol, "stand"},
    {"drop", CT::Drop, 30, 30, Placement::Ceiling, Recipe::Drop, "rest"},
    {"bombshelle", CT::Bombshelle, 120, 120, Placement::Feet, Recipe::Lookout, "stand"},
    {"knight", CT::Knight, 120, 120, Placement::Feet, Recipe::Patrol, "rest"},
    {"thief", CT::Thief1, 100, 100, Placement::Feet, Recipe::Thief, "stand"},
    {"scientist", CT::Ego1, 140, 140, Placement::Feet, Recipe::Patrol, "stand"},
    {"scientistchair", CT::Ego2, 100, 200, Placement::Feet, Recipe::Scientist, "stand"},
    {"copter", CT::Copter, 400, 200, Placement::Feet, Recipe::Copter, "stand"},
    {"thief2", CT::Thief2, 100, 100, Placement::Feet, Recipe::PatrolWithId, "stand"},
    {"thief3", CT::Thief3, 100, 100, Placement::Feet, Recipe::PatrolWithId, "stand"},
    {"guard", CT::ThugStayingPut, 120, 120, Placement::Feet, Recipe::Patrol, "stand"},
};
// clang-format on

const char* const kMusicPieces[] = {"chapter1.ogg", "chapter2.ogg", "chapter3.ogg",
                                    "chapter4.ogg", "chapter5.ogg", "secret.ogg"};

}  // namespace

// Copies the table into a vector on the first call and hands out that same vector afterwards, so
// the reference stays good for later calls.
const std::vector<ItemKindSpec>& itemKinds() {
    static const std::vector<ItemKindSpec> kinds(std::begin(kItemKinds), std::end(kItemKinds));
    return kinds;
}

// The pointer leads into the constant table, not into the vector from itemKinds, so the caller
// doesn't own it and comparing addresses between the two won't match.
const ItemKindSpec* findItemKind(const std::string& name) {
    for (const ItemKindSpec& spec : kItemKinds) {
        if (name == spec.name) {
            return &spec;
        }
    }
    return nullptr;
}

// The result points into static data and is not the caller's to free.
const CharacterKindSpec* findCharacterKind(const std::string& name) {
    for (const CharacterKindSpec& spec : kCharacterKinds) {
        if (name == spec.name) {
            return &spec;
        }
    }
    return nullptr;
}

// Writes state only on a match; after a false return it still holds what the caller put there.
bool stateId(const std::string& name, bool faceLeft, int& state) {
    namespace CS = CharacterState;
    struct Named {
        const char* name;
        int left;
        int right;
    };
    // A pose without facings repeats its id in both columns, as "rest" does, so the choice below
    // needs no special case.
    const Named states[] = {
        {"rest", CS::Rest, CS::Rest},
        {"stand", CS::StandLeft, CS::StandRight},
        {"walk", CS::WalkLeft, CS::WalkRight},
        {"run", CS::RunLeft, CS::RunRight},
        {"fly", CS::FlyLeft, CS::FlyRight},
        {"attack", CS::AttackLeft, CS::AttackRight},
        {"asleep", CS::AsleepLeft, CS::AsleepRight},
    };
    for (const Named& entry : states) {
        if (name == entry.name) {
            // For example, "walk" with faceLeft true gives CS::WalkLeft, and with false
            // CS::WalkRight.
            state = faceLeft ? entry.left : entry.right;
            return true;
        }
    }
    return false;
}

bool gemColour(const std::string& name, int& colour) {
    const char* const names[] = {"red", "green", "blue", "purple", "white", "orange"};
    // The bound must equal the length of names: a larger one would read past the array, a smaller
    // one would hide the last colours.
    for (int i = 0; i < 6; ++i) {
        if (name == names[i]) {
            // Colour numbers start at 1 while the index starts at 0: "blue" sits at index 2 and
            // gives 3.
            colour = i + 1;
            return true;
        }
    }
    return false;
}

// The extension is part of the name, so "chapter1.ogg" matches and "chapter1" doesn't.
bool isMusicPiece(const std::string& name) {
    for (const char* piece : kMusicPieces) {
        if (name == piece) {
            return true;
        }
    }
    return false;
}

}  // namespace levelc
