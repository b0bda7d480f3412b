/*
 * Runs a stationary guard that watches one side and throws when the player stays in view. update()
 * sends the two standing states to stand() and leaves every other state to the thrower core, which
 * is handed the character itself to work on. stand() is a chain of gates: the comrade alarm, the
 * view test, a probe of the ground ahead, then the core's watch clock. Failing a gate ends the
 * step, so a throw starts only when all of them pass in the same update. Saving, reactions and
 * throw requests go straight to the core.
 */
#include "Code/Krel/KnifeThrower.h"

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphTexture.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Reaction.h"

namespace CS = CharacterState;

namespace {

constexpr double insetX = 30.0;
constexpr double insetY = 15.0;
// The throw sequence has ten frames, so one pass lasts 10 * 50 = 500 ms.
constexpr int throwFrameMs = 50;
constexpr int gassedFrameMs = 150;

// The release sound is switched off here because stand() plays the throw sound itself when a throw
// starts.
ThrowerCore::Kind knifeThrowerKind() {
    ThrowerCore::Kind kind;
    kind.coughFile = "cough.ogg";
    kind.throwFile = "knifethrower.ogg";
    kind.soundOnRelease = false;
    kind.ridesFloor = false;
    return kind;
}

// The frames named in order; each a texture of its own.
std::unique_ptr<GphAnimatedTexture> makeSequence(std::initializer_list<const char*> files, int msPerFrame) {
    // The caller's order is the playing order, and a file named twice is loaded as two separate
    // frames. That is how a picture is held longer than one frame time.
    auto animation = std::make_unique<GphAnimatedTexture>();
    for (const char* file : files) {
        animation->addFrame(new GphTexture(file, true, false));
    }
    animation->setMillisecondsPerFrame(static_cast<std::uint32_t>(msPerFrame));
    return animation;
}

// Builds file names from the stem and a picture number, so 3 gives stem3.pcx. The numbers run down
// to 1 and back up to 4; the four closing 4s hold the last picture for 4 * 50 = 200 ms.
std::unique_ptr<GphAnimatedTexture> makeThrow(const std::string& stem) {
    auto animation = std::make_unique<GphAnimatedTexture>();
    for (int number : {3, 2, 1, 1, 2, 3, 4, 4, 4, 4}) {
        animation->addFrame(new GphTexture(stem + std::to_string(number) + ".pcx", true, false));
    }
    animation->setMillisecondsPerFrame(throwFrameMs);
    return animation;
}

}  // namespace

// initialState() is called on the class, not on m_core, because the base is built before that
// member exists. The one idle-turn flag fills both idle-turn arguments, and the one range serves
// both the alarm and the sight. makeBody() needs m_state, so it can run only after the base has
// taken the start state.
KnifeThrower::KnifeThrower(Map* map, Player* player, double x, double y, double z, int state, int idleTurn,
                           bool facingLeft)
    : Character(map, player, CharacterType::KnifeThrower, insetX, insetY, SpriteAnchorBottomMiddle, true,
                false, ThrowerCore::hitPoints, ThrowerCore::speed, ThrowerCore::speed, range, range, false,
                idleTurn, idleTurn, ThrowerCore::initialState(state, facingLeft), facingLeft, false),
      m_core(knifeThrowerKind()) {
    makeBody(x, y, z, m_state, ThrowerCore::side, ThrowerCore::side);
    m_core.createSounds();
}

KnifeThrower::~KnifeThrower() = default;

void KnifeThrower::loadAnimations() {
    using CreatureBehaviours::makeAnimation;
    addAnimation(CS::StandRight, makeAnimation("knifethrower_faceright.pcx"));
    addAnimation(CS::StandLeft, makeAnimation("knifethrower_faceleft.pcx"));
    addAnimation(CS::AttackRight, makeThrow("knifethrower_throwright"));
    addAnimation(CS::AttackLeft, makeThrow("knifethrower_throwleft"));
    // Coughing: the first picture, the second, three times over, and the
    // second held.
    addAnimation(CS::GassedRight,
                 makeSequence({"knifethrower_gassedright.pcx", "knifethrower_gassedright2.pcx",
                               "knifethrower_gassedright.pcx", "knifethrower_gassedright2.pcx",
                               "knifethrower_gassedright.pcx", "knifethrower_gassedright2.pcx",
                               "knifethrower_gassedright2.pcx", "knifethrower_gassedright2.pcx"},
                              gassedFrameMs));
    // Same order as the right-hand sequence: eight frames of 150 ms make 1200 ms, of which the
    // last three, 450 ms, show the second picture without a change.
    addAnimation(CS::GassedLeft,
                 makeSequence({"knifethrower_gassedleft.pcx", "knifethrower_gassedleft2.pcx",
                               "knifethrower_gassedleft.pcx", "knifethrower_gassedleft2.pcx",
                               "knifethrower_gassedleft.pcx", "knifethrower_gassedleft2.pcx",
                               "knifethrower_gassedleft2.pcx", "knifethrower_gassedleft2.pcx"},
                              gassedFrameMs));
    addAnimation(CS::AsleepRight, makeAnimation("knifethrower_sleepright.pcx"));
    addAnimation(CS::AsleepLeft, makeAnimation("knifethrower_sleepleft.pcx"));
}

void KnifeThrower::update(int ms, double dt) {
    // Comes before the zero-time return, so it is called on every update, whatever ms is.
    m_core.fadeZs(dt);
    if (ms <= 0) {
        // With no time to spend, the core only settles the character; no state step runs and the
        // animation is not advanced.
        m_core.settle(*this);
        return;
    }
    switch (m_state) {
        case CS::StandLeft:
            stand(-1, ms, dt);
            break;
        case CS::StandRight:
            stand(1, ms, dt);
            break;
        default:
            m_core.stepState(*this, ms);
            break;
    }
    // Runs after the state step, so it works on whatever state that step left. The early returns
    // in stand() come back here too.
    advanceAnimation(ms);
}

void KnifeThrower::stand(int side, int ms, double dt) {
    // The alarm is asked before the player is looked for, so a turn towards a comrade wins over a
    // throw in the same update.
    switch (m_alarm.check(*this, m_nearRange, ms)) {
        case ComradeAlarm::Outcome::Raised:
            // The player is not looked at on the update the alarm begins.
            return;
        case ComradeAlarm::Outcome::Turn:
            m_core.turnAround(*this);
            return;
        case ComradeAlarm::Outcome::None:
            break;
    }
    const Player* player = m_player;
    // A missing player counts as dying. The view test checks this flag first, which keeps it from
    // reading the box of a player that is not there.
    const bool dying = player == nullptr || player->isDying();
    // Without a player his own x is used, and the strict comparisons below then find nobody in
    // front on either side.
    const double px = player != nullptr ? player->getX() : getX();
    const bool inFront = side < 0 ? px < getX() && px >= getLeft() - m_sightRange
                                  : px > getX() && px <= getRight() + m_sightRange;
    // At his own height: the boxes overlap (touching counts).
    const bool inView =
        !dying && player->getTop() >= getBottom() && player->getBottom() <= getTop() && inFront;
    // Out of view he may make idle turns, and the alert is reset so that the next sighting counts
    // as new. A jumping player does not reset it, so hopping out of his height and back is still
    // the same sighting.
    if (!inView) {
        m_core.idleTurn(*this, ms);
        if (player == nullptr || !player->isJumping()) {
            m_core.alert().reset();
        }
        return;
    }
    // He throws only while a step towards the player would be clear.
    double dx = side * m_runSpeed * dt;
    // The map may change dx and dy, but they are dropped afterwards: the call is only a question,
    // and he does not move.
    double dy = 0.0;
    if (m_map == nullptr || !m_map->collideWithTerrain(getX(), getY(), getLeft(), getRight(), getTop(),
                                                       getBottom(), false, true, false, dx, dy)) {
        // Returns before the watch clock is fed, so time with the way blocked does not count
        // towards a throw.
        return;
    }
    // The order matters: watch() has to receive the time on each clear update, and startThrow() is
    // tried only when the watch says it is due. The sound follows only a throw that really
    // started.
    if (m_core.watch(ms) && m_core.startThrow(*this, 0)) {
        m_core.playThrowSound(*this);
    }
}

void KnifeThrower::drawExtras() {
    m_core.drawZs();
}

std::unique_ptr<Reaction> KnifeThrower::createReaction() {
    return m_core.createReaction(*this);
}

bool KnifeThrower::takeThrowRequest() {
    return m_core.takeThrowRequest();
}

int KnifeThrower::read(std::istream& in) {
    return m_core.read(*this, in);
}

// The tags are passed in because the core writes the whole record on his behalf.
int KnifeThrower::write(std::ostream& out) {
    return m_core.write(*this, out, "<KNIFETHROWER>", "</KNIFETHROWER>");
}
