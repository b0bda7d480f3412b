#include "Code/Krel/CharacterMakers.h"

#include <climits>
#include <cmath>
#include <initializer_list>
#include <map>

#include "Code/Common/DrawDepth.h"
#include "Code/Krel/Agent.h"
#include "Code/Krel/Bird.h"
#include "Code/Krel/Bombshelle.h"
#include "Code/Krel/Buzzooka.h"
#include "Code/Krel/Cart.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Copter.h"
#include "Code/Krel/Dozer.h"
#include "Code/Krel/Drop.h"
#include "Code/Krel/Ego1.h"
#include "Code/Krel/Ego2.h"
#include "Code/Krel/Giant.h"
#include "Code/Krel/Goat.h"
#include "Code/Krel/Gunner.h"
#include "Code/Krel/Icicle.h"
#include "Code/Krel/KnifeThrower.h"
#include "Code/Krel/Knight.h"
#include "Code/Krel/Rat.h"
#include "Code/Krel/Robot.h"
#include "Code/Krel/Thief1.h"
#include "Code/Krel/Thief2.h"
#include "Code/Krel/Thief3.h"
#include "Code/Krel/Thug.h"
#include "Code/Krel/Turret.h"
#include "Code/Krel/Wolf.h"

namespace {

// Makers by constructor shape: each passes (map, player, x, y, depth) and
// then the record's values in the kind's order.

// Left limit, right limit, state, facing: Wolf, Thug, Rat, Robot, Dozer,
// Giant, Goat, Cart, Buzzooka, Gunner, Knight, Thief1, Ego1, Thief2, Thief3.
template <class Kind>
std::unique_ptr<Character> makePatrol(const CharacterRecord& r, Map* map, Player* player) {
    return std::make_unique<Kind>(map, player, r.x, r.y, characterDepth(r.type), r.number(0), r.number(1),
                                  r.state, r.faceLeft);
}

// State, facing and the three hint words: Agent, Ego2.
template <class Kind>
std::unique_ptr<Character> makeHintGiver(const CharacterRecord& r, Map* map, Player* player) {
    return std::make_unique<Kind>(map, player, r.x, r.y, characterDepth(r.type), r.state, r.faceLeft,
                                  r.word(0), r.word(1), r.word(2));
}

// State and facing: Bird.
template <class Kind>
std::unique_ptr<Character> makeStanding(const CharacterRecord& r, Map* map, Player* player) {
    return std::make_unique<Kind>(map, player, r.x, r.y, characterDepth(r.type), r.state, r.faceLeft);
}

// Nothing more (state and facing are not used): Icicle.
template <class Kind>
std::unique_ptr<Character> makePlain(const CharacterRecord& r, Map* map, Player* player) {
    return std::make_unique<Kind>(map, player, r.x, r.y, characterDepth(r.type));
}

// State, idle-turn flag, facing: KnifeThrower.
template <class Kind>
std::unique_ptr<Character> makeIdleTurner(const CharacterRecord& r, Map* map, Player* player) {
    return std::make_unique<Kind>(map, player, r.x, r.y, characterDepth(r.type), r.state, r.integer(0),
                                  r.faceLeft);
}

// Fire-timer start, state, facing: Turret.
template <class Kind>
std::unique_ptr<Character> makeTimedGun(const CharacterRecord& r, Map* map, Player* player) {
    return std::make_unique<Kind>(map, player, r.x, r.y, characterDepth(r.type), r.integer(0), r.state,
                                  r.faceLeft);
}

// Spawn x, spawn y, timer start (state and facing are not used): Drop.
template <class Kind>
std::unique_ptr<Character> makeSpawner(const CharacterRecord& r, Map* map, Player* player) {
    return std::make_unique<Kind>(map, player, r.x, r.y, characterDepth(r.type), r.number(0), r.number(1),
                                  r.number(2));
}

// State, idle-turn flag, sight range, facing: Bombshelle.
template <class Kind>
std::unique_ptr<Character> makeLookout(const CharacterRecord& r, Map* map, Player* player) {
    return std::make_unique<Kind>(map, player, r.x, r.y, characterDepth(r.type), r.state, r.integer(0),
                                  r.number(1), r.faceLeft);
}

// Variant (the second number; the first is the attached id), state,
// facing: Copter.
template <class Kind>
std::unique_ptr<Character> makeVariant(const CharacterRecord& r, Map* map, Player* player) {
    return std::make_unique<Kind>(map, player, r.x, r.y, characterDepth(r.type), r.integer(1), r.state,
                                  r.faceLeft);
}

struct MakerRow {
    int type;
    CharacterMaker make;
};

// One row per kind, with its header included above, for example
//   {CharacterType::Wolf, &makePatrol<Wolf>},
//   {CharacterType::ThugStayingPut, &makePatrol<Thug>},
// clang-format off
const std::initializer_list<MakerRow> makerRows = {
    {CharacterType::Thug, &makePatrol<Thug>},
    {CharacterType::Rat, &makePatrol<Rat>},
    {CharacterType::Agent, &makeHintGiver<Agent>},
    {CharacterType::Turret, &makeTimedGun<Turret>},
    {CharacterType::Icicle, &makePlain<Icicle>},
    {CharacterType::Gunner, &makePatrol<Gunner>},
    {CharacterType::Drop, &makeSpawner<Drop>},
    {CharacterType::Robot, &makePatrol<Robot>},
    {CharacterType::Dozer, &makePatrol<Dozer>},
    {CharacterType::Buzzooka, &makePatrol<Buzzooka>},
    {CharacterType::Copter, &makeVariant<Copter>},
    {CharacterType::Knight, &makePatrol<Knight>},
    {CharacterType::Ego1, &makePatrol<Ego1>},
    {CharacterType::Ego2, &makeHintGiver<Ego2>},
    {CharacterType::ThugStayingPut, &makePatrol<Thug>},
    {CharacterType::KnifeThrower, &makeIdleTurner<KnifeThrower>},
    {CharacterType::Bombshelle, &makeLookout<Bombshelle>},
    {CharacterType::Thief1, &makePatrol<Thief1>},
    {CharacterType::Thief2, &makePatrol<Thief2>},
    {CharacterType::Thief3, &makePatrol<Thief3>},
    {CharacterType::Wolf, &makePatrol<Wolf>},
    {CharacterType::Giant, &makePatrol<Giant>},
    {CharacterType::Goat, &makePatrol<Goat>},
    {CharacterType::Bird, &makeStanding<Bird>},
    {CharacterType::Cart, &makePatrol<Cart>},
};
// clang-format on

std::map<int, CharacterMaker>& overrides() {
    static std::map<int, CharacterMaker> table;
    return table;
}

}  // namespace

int CharacterRecord::integer(std::size_t i) const {
    const double value = number(i);
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

const std::string& CharacterRecord::word(std::size_t i) const {
    static const std::string none;
    return i < words.size() ? words[i] : none;
}

CharacterMaker findCharacterMaker(int type) {
    const auto replaced = overrides().find(type);
    if (replaced != overrides().end()) {
        return replaced->second;
    }
    for (const MakerRow& row : makerRows) {
        if (row.type == type) {
            return row.make;
        }
    }
    return nullptr;
}

double characterDepth(int type) {
    return type == CharacterType::Agent || type == CharacterType::Turret ? DrawDepth::fixedFigures
                                                                         : DrawDepth::characters;
}

void overrideCharacterMaker(int type, CharacterMaker maker) {
    if (maker == nullptr) {
        overrides().erase(type);
    } else {
        overrides()[type] = maker;
    }
}
