/*
 * Sets up a character that only ever stands, facing left or right. Both ways in, the constructor
 * and read(), pass the state through the same takesState() test, so the figure ends up in one of
 * the two states that loadAnimations() has a picture for. A new standing state needs a change in
 * both functions.
 */
#include "Code/Krel/Agent.h"

#include "Base/Gph/GphAnimatedTexture.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"

namespace CS = CharacterState;

namespace {

constexpr int hitPoints = 1;
constexpr double speed = 0.0;
constexpr double range = 250.0;
// A figure of the story: neither idle turns nor walks of its own.
constexpr int idleTurn = 4;
constexpr int wanderMode = 4;

bool takesState(int state) {
    return state == CS::StandLeft || state == CS::StandRight;
}

}  // namespace

Agent::Agent(Map* map, Player* player, double x, double y, double z, int state, bool facingLeft,
             const std::string& text1, const std::string& text2, const std::string& text3)
    : Character(map, player, CharacterType::Agent, 0.0, 0.0, SpriteAnchorBottomMiddle, false, true, hitPoints,
                speed, speed, range, range, false, idleTurn, wanderMode,
                settledState(state, facingLeft, &takesState), facingLeft, false),
      m_text1(text1),
      m_text2(text2),
      m_text3(text3) {
    // Uses m_state, the settled value, not the raw state argument; height comes before width in
    // this call.
    makeBody(x, y, z, m_state, height, width);
}

Agent::~Agent() = default;

void Agent::loadAnimations() {
    addAnimation(CS::StandRight, CreatureBehaviours::makeAnimation("agentk_faceright.pcx"));
    addAnimation(CS::StandLeft, CreatureBehaviours::makeAnimation("agentk_faceleft.pcx"));
}

void Agent::update(int /*ms*/, double /*dt*/) {}

int Agent::read(std::istream& in) {
    const int result = Character::read(in);
    if (result != 0) {
        return result;
    }
    // Runs only after the base part was read, since it corrects the state that part has just set.
    settleReadState(&takesState);
    return 0;
}
