#include "Code/Common/CharacterShape.h"

#include <array>

#include "Code/Krel/CharacterType.h"

namespace {

constexpr int typeCount = CharacterType::ThugStayingPut + 1;

constexpr CharacterShape patrol{2, 0, false, false, CharacterLink::None, false};
constexpr CharacterShape patrolWithId{2, 0, true, false, CharacterLink::None, false};
constexpr CharacterShape hintGiver{0, 3, false, false, CharacterLink::None, false};
constexpr CharacterShape bare{0, 0, false, false, CharacterLink::None, false};

// Indexed by type. The numbers after the facing flag are limits (left and
// right) for most kinds; the comments name the others.
constexpr std::array<CharacterShape, typeCount> shapes{{
    patrol,                                                            // Wolf
    patrol,                                                            // Thug
    patrol,                                                            // Rat
    hintGiver,                                                         // Agent: text1 text2 text3
    {1, 0, false, false, CharacterLink::None, false},                  // KnifeThrower: idle turn
    patrolWithId,                                                      // Robot
    patrolWithId,                                                      // Dozer
    patrol,                                                            // Giant
    patrol,                                                            // Goat
    bare,                                                              // Bird
    patrolWithId,                                                      // Cart
    {1, 0, true, false, CharacterLink::None, false},                   // Turret: fire timer start, id
    patrolWithId,                                                      // Buzzooka
    bare,                                                              // Icicle
    patrol,                                                            // Gunner
    {3, 0, false, false, CharacterLink::None, false},                  // Drop: spawn x, spawn y, timer
    {2, 0, false, false, CharacterLink::None, false, 0b10},            // Bombshelle: idle turn, sight range
    patrol,                                                            // Knight
    {2, 0, true, false, CharacterLink::SwitchById, false},             // Thief1
    patrol,                                                            // Ego1
    {0, 3, false, true, CharacterLink::ObjectsByIds, false},           // Ego2: texts, attached ids
    {2, 0, false, false, CharacterLink::ObjectsByFirstNumber, false},  // Copter: attached id, variant
    patrolWithId,                                                      // Thief2
    patrolWithId,                                                      // Thief3
    {2, 0, false, false, CharacterLink::None, true},                   // ThugStayingPut
}};

}  // namespace

const CharacterShape* characterShape(int type) {
    if (type < 0 || type >= typeCount) {
        return nullptr;
    }
    return &shapes[static_cast<std::size_t>(type)];
}
