/*
 * Keeps a creature's state number, its facing and the picture on screen in step, and carries them
 * through a saved game. The animation table owns the pictures while the body graphic points at one
 * of them, so showing a state means looking its id up and handing the result to the graphic. Some
 * helpers store only the state and leave the picture to a later showState; others change both
 * together. A derived constructor has to run makeBody before there is anything to draw.
 */
#include "Code/Krel/Character.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Reaction.h"

namespace CS = CharacterState;

namespace {

// The text hooks return references, so the empty string they share has to outlive each call.
const std::string noText;

// The left-facing downed states, from which a character falls asleep facing
// left.
bool isDownedFacingLeft(int state) {
    return state == CS::GassedLeft || state == CS::DazedLeft || state == CS::WallSlamLeft ||
           state == CS::KnockedUpLeft || state == CS::FallLeft;
}

// The lower id of the left/right pair of a state that applyStateAnimation
// turns to the present facing; -1 for a state it leaves as it is.
int facedPairOf(int state) {
    // Each pair listed here must have its right id exactly one above its left, because
    // applyStateAnimation adds 1 to face right: RunRight (7) gives 6, and 6 + 1 leads back to 7.
    switch (state) {
        case CS::StandLeft:
        case CS::StandRight:
            return CS::StandLeft;
        case CS::WalkLeft:
        case CS::WalkRight:
            return CS::WalkLeft;
        case CS::RunLeft:
        case CS::RunRight:
            return CS::RunLeft;
        case CS::JumpLeft:
        case CS::JumpRight:
            return CS::JumpLeft;
        case CS::AttackLeft:
        case CS::AttackRight:
            return CS::AttackLeft;
        case CS::FlyLeft:
        case CS::FlyRight:
            return CS::FlyLeft;
        default:
            return -1;
    }
}

}  // namespace

Character::Character(Map* map, Player* player, int type, double insetX, double insetY, int anchor,
                     bool harmsOnContact, bool gasImmune, int hitPoints, double walkSpeed, double runSpeed,
                     double nearRange, double sightRange, bool canFly, int idleTurn, int wanderMode,
                     int state, bool facingLeft, bool ignoresGasCloud)
    : m_map(map),
      m_player(player),
      m_type(type),
      m_harmsOnContact(harmsOnContact),
      m_gasImmune(gasImmune),
      m_hitPoints(hitPoints),
      m_walkSpeed(walkSpeed),
      m_runSpeed(runSpeed),
      m_nearRange(nearRange),
      m_sightRange(sightRange),
      m_insetX(insetX),
      m_insetY(insetY),
      m_canFly(canFly),
      m_idleTurn(idleTurn),
      m_wanderMode(wanderMode),
      m_state(state),
      m_homeState(state),
      m_facingLeft(facingLeft),
      m_ignoresGasCloud(ignoresGasCloud) {
    setAnchor(anchor);
}

Character::~Character() {
    // The body picture only borrows its texture from the animation table.
    setGraphic(nullptr);
    if (m_graphic) {
        m_graphic->setTexture(nullptr);
    }
    // Members are destroyed in reverse order of declaration, which would free the animations
    // before the graphic; these explicit steps reverse that.
    m_graphic.reset();
    m_animations.clear();
}

// ------------------------------------------------------------ saved block

int Character::read(std::istream& in) {
    int hitPoints = 0;
    int idleTurn = 0;
    int wanderMode = 0;
    int state = 0;
    bool facingLeft = false;
    std::string spriteTag;
    // The values come in the order write puts them. The last one, a word, takes the first token of
    // the sprite's own output, which follows the facing.
    if (!TagText::readValues(in, hitPoints, idleTurn, wanderMode, state, facingLeft, spriteTag)) {
        KM_LOG("Failed to read character record");
        return -1;
    }
    // The state the level gave the character is always its own, whatever
    // the number: a game saved in it must load again.
    if (!CS::isCreatureState(state) && state != m_homeState) {
        KM_LOG("Unknown character state in saved game: ", state);
        return -1;
    }
    const int result = Sprite::read(in);
    if (result != 0) {
        return result;
    }
    std::string closing;
    if (!TagText::readToken(in, closing)) {
        KM_LOG("Unexpected end of data before </CHARACTER>");
        return -1;
    }
    // Nothing after this point can fail the read, so the locals are copied over together.
    m_hitPoints = hitPoints;
    m_idleTurn = idleTurn;
    m_wanderMode = wanderMode;
    m_state = state;
    m_facingLeft = facingLeft;
    // The result is ignored: a state without an animation still counts as read.
    showState(state, false);
    return 0;
}

// The home state is not saved; the character being read into keeps the one its constructor
// received.
int Character::write(std::ostream& out) {
    out << "<CHARACTER> " << m_hitPoints << ' ' << m_idleTurn << ' ' << m_wanderMode << ' ' << m_state << ' '
        << (m_facingLeft ? 1 : 0) << ' ';
    const int result = Sprite::write(out);
    if (result != 0) {
        return result;
    }
    // std::endl flushes, so the stream check after it also notices data that could not be written
    // out.
    out << "</CHARACTER>" << std::endl;
    return out ? 0 : -1;
}

void Character::draw() {
    if (getTexture() != nullptr) {
        Sprite::draw();
    }
}

// ------------------------------------------------------------ kind hooks

void Character::applyStateAnimation() {
    // Works from the home state, not the present one: home WalkRight (4) while facing left gives
    // 3. A home state without a pair, such as Rest, leaves m_state unchanged and just shows it
    // again.
    const int pair = facedPairOf(m_homeState);
    if (pair >= 0) {
        m_state = m_facingLeft ? pair : pair + 1;
    }
    showState(m_state, false);
}

std::unique_ptr<Reaction> Character::createReaction() {
    return nullptr;
}

void Character::update(int /*ms*/, double /*dt*/) {}

void Character::drawExtras() {}

// ------------------------------------------------------------ state helpers

void Character::setGassed() {
    m_state = m_facingLeft ? CS::GassedLeft : CS::GassedRight;
}

void Character::setDazed() {
    m_state = m_facingLeft ? CS::DazedLeft : CS::DazedRight;
}

// The asleep states are not included, so a caller that means "out of action" must ask isAsleep
// too.
bool Character::isIncapacitated() const {
    switch (m_state) {
        case CS::GassedLeft:
        case CS::GassedRight:
        case CS::DazedLeft:
        case CS::DazedRight:
        case CS::WallSlamLeft:
        case CS::WallSlamRight:
        case CS::KnockedUpLeft:
        case CS::KnockedUpRight:
        case CS::FallLeft:
        case CS::FallRight:
            return true;
        default:
            return false;
    }
}

bool Character::isAsleep() const {
    return m_state == CS::AsleepLeft || m_state == CS::AsleepRight;
}

void Character::addHitPoints(int amount) {
    // Held inside int: a saved record may carry any value.
    const long long sum = static_cast<long long>(m_hitPoints) + amount;
    // The total may go below zero (1 plus -3 gives -2), and reaching zero does not change the
    // state here.
    m_hitPoints = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

void Character::fallAsleep() {
    // The side comes from the old state, not from m_facingLeft, so it must be read before it is
    // overwritten: KnockedUpLeft (57) gives 41, KnockedUpRight (58) gives 42. The new picture is
    // not shown here.
    m_state = isDownedFacingLeft(m_state) ? CS::AsleepLeft : CS::AsleepRight;
    setZ(DrawDepth::asleep);
    move(0.0, -1.0, 0.0);
    m_hitPoints = 0;
}

double Character::hitLeft() const {
    return getLeft() + m_insetX;
}

double Character::hitRight() const {
    return getRight() - m_insetX;
}

double Character::hitTop() const {
    // Y grows upwards, so the inset is subtracted: a top of 100 with an inset of 8 gives 92.
    return getTop() - m_insetY;
}

const std::string& Character::getText1() const {
    return noText;
}

const std::string& Character::getText2() const {
    return noText;
}

const std::string& Character::getText3() const {
    return noText;
}

// ------------------------------------------------------------ animations

GphAnimatedTexture* Character::findAnimation(int state) const {
    // Uses find because operator[] would insert a null entry for a missing id.
    auto found = m_animations.find(state);
    return found == m_animations.end() ? nullptr : found->second.get();
}

void Character::addAnimation(int state, std::unique_ptr<GphAnimatedTexture> animation) {
    // A null stored here would occupy the id, and try_emplace would then drop a real animation
    // added later.
    if (!animation) {
        return;
    }
    // An id already in the table keeps its first animation; the later one goes.
    m_animations.try_emplace(state, std::move(animation));
}

bool Character::showState(int state, bool rewind) {
    GphAnimatedTexture* animation = findAnimation(state);
    if (animation == nullptr) {
        KM_LOG("No animation for character state: ", state);
        return false;
    }
    if (rewind) {
        animation->setCurrentFrame(0);
    }
    // Before createGraphic has run there is no graphic to update, yet the call still returns true.
    if (m_graphic) {
        m_graphic->setTexture(animation);
    }
    return true;
}

bool Character::enterState(int state, bool rewind) {
    // The state changes even if no animation is found for it; turnTo checks first to avoid that.
    m_state = state;
    return showState(state, rewind);
}

bool Character::turnTo(int state, bool rewind) {
    if (findAnimation(state) == nullptr) {
        return false;
    }
    return enterState(state, rewind);
}

int Character::settledState(int state, bool facingLeft, bool (*knowsState)(int)) {
    return knowsState(state) ? state : (facingLeft ? CS::StandLeft : CS::StandRight);
}

void Character::settleReadState(bool (*knowsState)(int), int maxHitPoints) {
    // maxHitPoints must not be negative, since std::clamp needs ordered bounds. With a maximum of
    // 3, a saved 500 becomes 3 and -2 becomes 0.
    m_hitPoints = std::clamp(m_hitPoints, 0, maxHitPoints);
    if (!knowsState(m_state)) {
        enterState(settledState(m_state, m_facingLeft, knowsState), false);
    }
}

void Character::advanceAnimation(int ms) {
    // A negative time would wrap in the unsigned conversion below: -1 would become 4294967295.
    if (ms <= 0) {
        return;
    }
    if (GphAnimatedTexture* animation = getTexture()) {
        animation->advance(static_cast<std::uint32_t>(ms));
    }
}

void Character::createGraphic(double x, double y, double z, GphAnimatedTexture* animation) {
    const ShpCoord position(x, y, z);
    // The sprite must let go of the old rectangle before the assignment below frees it.
    setGraphic(nullptr);
    m_graphic = std::make_unique<GphRect>(getWidth(), getHeight(), &position, animation, false, GphTypeRect);
    setGraphic(m_graphic.get());
    if (animation == nullptr) {
        KM_LOG("No animation for character state: ", m_state);
        return;
    }
    m_graphic->draw();
}

void Character::makeBody(double x, double y, double z, int pictureState, double height, double width,
                         int anchor) {
    setAnchor(anchor);
    // Reaches the kind's override only once the kind's own constructor is running, so the base
    // constructor cannot do this work. The table must be filled before the lookup below.
    loadAnimations();
    GphAnimatedTexture* first = findAnimation(pictureState);
    // Must come before createGraphic, which takes the rectangle's dimensions from the sprite.
    setSize(height, width, true);
    createGraphic(x, y, z, first);
    setPosition(x, y, z);
}
