/*
 * Drives a machine to and fro between two limits and parks it while it has no power. Each update
 * first brings the state into line with the power, then tries one step, and the outcome decides
 * whether it travels on or turns round. The state holds the direction of travel, while the facing
 * flag is separate and follows it only as far as the machine's facing mode says. The constructor
 * makes no body; makeMachineBody() does that and needs the state the constructor has set.
 */
#include "Code/Krel/MachinePatrol.h"

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphTexture.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"

namespace CS = CharacterState;

namespace {

constexpr int hitPoints = 1;
// The drive, and the speed at which the map has a dozer push the player.
constexpr double speed = 210.0;
// One frame every 25 ms, or 40 frames a second.
constexpr int frameMs = 25;

// Dazed states count here because powerState() can resolve them. startState() does not accept them
// for a new machine.
bool isMachineState(int state) {
    switch (state) {
        case CS::RunLeft:
        case CS::RunRight:
        case CS::DazedLeft:
        case CS::DazedRight:
        case CS::AsleepLeft:
        case CS::AsleepRight:
            return true;
        default:
            return false;
    }
}

int movingState(bool facingLeft) {
    return facingLeft ? CS::RunLeft : CS::RunRight;
}

// Powered: off and dazed become moving; unpowered: moving and dazed become
// off. A state the machines have no step for first becomes moving in the
// facing. The answer is always 6, 7, 41 or 42.
int powerState(int state, bool powered, bool facingLeft) {
    if (!isMachineState(state)) {
        state = movingState(facingLeft);
    }
    // The side is kept through a power cut: moving left becomes off left, and with power back it
    // moves left again, whichever way the machine faces.
    if (powered) {
        switch (state) {
            case CS::AsleepLeft:
            case CS::DazedLeft:
                return CS::RunLeft;
            case CS::AsleepRight:
            case CS::DazedRight:
                return CS::RunRight;
            default:
                return state;
        }
    }
    // Unpowered, a dazed machine is off too: it never stays incapacitated
    // (which a map entered would turn into sleep for good).
    switch (state) {
        case CS::RunLeft:
        case CS::DazedLeft:
            return CS::AsleepLeft;
        case CS::RunRight:
        case CS::DazedRight:
            return CS::AsleepRight;
        default:
            return state;
    }
}

// A new machine may begin moving or off. Anything else, dazed included, is logged and replaced by
// moving in the given facing.
int startState(int state, bool facingLeft) {
    switch (state) {
        case CS::RunLeft:
        case CS::RunRight:
        case CS::AsleepLeft:
        case CS::AsleepRight:
            return state;
        default:
            KM_LOG("Machine state not used, it starts moving: ", state);
            return movingState(facingLeft);
    }
}

}  // namespace

MachinePatrol::MachinePatrol(Map* map, Player* player, int type, double insetX, double insetY,
                             bool harmsOnContact, double sightRange, double leftLimit, double rightLimit,
                             int state, bool facingLeft, bool pushesObstacles, Facing facing)
    : Character(map, player, type, insetX, insetY, SpriteAnchorBottomMiddle, harmsOnContact, true, hitPoints,
                speed, speed, sightRange, sightRange, false, 2, 2, startState(state, facingLeft), facingLeft,
                false),
      m_leftLimit(leftLimit),
      m_rightLimit(rightLimit),
      m_pushesObstacles(pushesObstacles),
      m_facing(facing) {}

MachinePatrol::~MachinePatrol() = default;

void MachinePatrol::makeMachineBody(double x, double y, double z, double side) {
    makeBody(x, y, z, m_state, side, side);
    // A machine that starts asleep starts hidden.
    setVisible(!isAsleep());
}

// The numbers give both the files and their order: a stem "a" with 1 and 2 shows a1.pcx and
// a2.pcx, 50 ms a round.
std::unique_ptr<GphAnimatedTexture> MachinePatrol::makeDrive(const std::string& stem,
                                                             std::initializer_list<int> numbers) {
    auto animation = std::make_unique<GphAnimatedTexture>();
    for (int number : numbers) {
        animation->addFrame(new GphTexture(stem + std::to_string(number) + ".pcx", true, false));
    }
    animation->setMillisecondsPerFrame(frameMs);
    return animation;
}

void MachinePatrol::update(int ms, double dt) {
    // Done before the step, so a machine that has just lost power does not move once more.
    // Afterwards only the two moving and the two off states are possible, which is why the else
    // branch below means off.
    m_state = powerState(m_state, isPowered(), m_facingLeft);
    if (m_state == CS::RunLeft || m_state == CS::RunRight) {
        const bool left = m_state == CS::RunLeft;
        beforeStep(ms, left);
        const Step step = tryStep(left ? -1 : 1, dt);
        // A turn uses up the update: the machine stays where it is, and the first step back comes
        // with the next one.
        if (step == Step::Turn) {
            if (m_facing != Facing::Kept) {
                m_facingLeft = !left;
            }
            enterState(left ? CS::RunRight : CS::RunLeft, false);
        } else {
            // Only a step really made pulls the facing into line with the travel; an update
            // without time leaves it alone.
            if (step == Step::Moved && m_facing == Facing::FollowsTravel) {
                m_facingLeft = left;
            }
            // The power check assigns m_state directly, so the state is shown here even when the
            // direction has not changed.
            showState(m_state, false);
        }
    } else {
        // Off.
        showState(m_state, false);
    }
    advanceAnimation(ms);
}

MachinePatrol::Step MachinePatrol::tryStep(int direction, double dt) {
    // At 210 px per second, an update of 0.02 s asks for 4.2 px.
    double dx = direction * m_runSpeed * dt;
    if (dx == 0.0) {
        // No time, no step: the map would find no floor for it.
        return Step::Still;
    }
    double dy = 0.0;
    int contact = Map::contactNone;
    // Without a map no step counts as free, so the answer is to turn.
    const bool free = m_map != nullptr &&
                      m_map->collideWithTerrainAndCharacters(getX(), getY(), getLeft(), getRight(), getTop(),
                                                             getBottom(), true, false, m_pushesObstacles, dx, dy,
                                                             contact);
    // Uses dx as the map left it, and the limit itself is out of bounds: a left edge at 104 with a
    // limit of 100 would reach 99.8, so the machine turns.
    const bool withinLimit = direction < 0 ? getLeft() + dx > m_leftLimit : getRight() + dx < m_rightLimit;
    // A refused step is dropped whole; the machine does not close the remaining gap to the
    // obstacle or limit.
    if (!free || !withinLimit) {
        return Step::Turn;
    }
    move(dx, dy, 0.0);
    return Step::Moved;
}
