/*
 * Takes an icicle one way through three states: hanging (Rest), falling (FlyLeft) and broken
 * (AsleepLeft). update tests for the player while it hangs and hands each falling frame to fall,
 * which ends in the broken state on a floor or far below the map. draw then shifts only the broken
 * picture onto the floor's surface, so the body's position is untouched.
 */
#include "Code/Krel/Icicle.h"

#include <istream>
#include <ostream>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphObject.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/Barrier.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/Platform.h"
#include "Code/Krel/Player.h"

namespace CS = CharacterState;

namespace {

constexpr int hitPoints = 1;
constexpr double speed = 210.0;

}  // namespace

Icicle::Icicle(Map* map, Player* player, double x, double y, double z)
    : Character(map, player, CharacterType::Icicle, 0.0, 0.0, SpriteAnchorBottomMiddle, true, true, hitPoints,
                speed, speed, 0.0, 0.0, false, 2, 2, CS::Rest, true, false) {
    makeBody(x, y, z, CS::Rest, height, width);
    m_fallSound = SndEffectHandle("icicle.ogg");
    m_shatterSound = SndEffectHandle("knife_deflection.ogg");
}

Icicle::~Icicle() = default;

void Icicle::loadAnimations() {
    addAnimation(CS::Rest, CreatureBehaviours::makeAnimation("spike2.pcx"));
    addAnimation(CS::AsleepLeft, CreatureBehaviours::makeAnimation("spike3.pcx"));
}

void Icicle::update(int ms, double dt) {
    switch (m_state) {
        case CS::Rest:
            showState(CS::Rest, false);
            if (seesPlayerBelow()) {
                // The fall itself begins with the next update.
                m_state = CS::FlyLeft;
                m_fallSound.playAt(getX(), getY());
            }
            break;
        case CS::FlyLeft:
            // Falling keeps the hanging picture.
            fall(dt);
            break;
        case CS::AsleepLeft:
            showState(CS::AsleepLeft, false);
            break;
        default:
            break;
    }
    advanceAnimation(ms);
}

void Icicle::draw() {
    GphObject* picture = getGraphic();
    // The shift is worked out only when there is a picture, so a shift other than 0 also means
    // that picture can be moved. It is moved back after drawing to stay in step with the body.
    const double shift = m_state == CS::AsleepLeft && picture != nullptr ? restShift() : 0.0;
    if (shift != 0.0) {
        picture->move(0.0, shift, 0.0);
    }
    Character::draw();
    if (shift != 0.0) {
        picture->move(0.0, -shift, 0.0);
    }
}

double Icicle::restShift() const {
    if (m_map == nullptr) {
        return 0.0;
    }
    // The floor it landed on: it sank into it by up to a frame's fall and
    // was lifted shatterLift, so its surface lies a little below the body's
    // bottom, or a little above it after a long frame. A moving platform's
    // floor does not stop a fall, so it is not the one.
    const double x = getX();
    const double bottom = getBottom();
    bool found = false;
    double surface = 0.0;
    for (const auto& floor : m_map->getFloors()) {
        if (x < floor->left() || x > floor->right()) {
            continue;
        }
        bool moving = false;
        for (const auto& platform : m_map->getPlatforms()) {
            moving = moving || (platform->getFloorBarrier() == floor.get() && !platform->isBridge());
        }
        const double s = floor->surfaceAt(x);
        // The highest floor in reach wins. With the bottom at 115 the reach is 55 to 145, so of
        // floors at 60 and 100 the one at 100 is taken and the shift is -15.
        if (!moving && s >= bottom - restReach && s <= bottom + restReach / 2 && (!found || s > surface)) {
            found = true;
            surface = s;
        }
    }
    return found ? surface - bottom : 0.0;
}

bool Icicle::seesPlayerBelow() const {
    if (m_player == nullptr || m_map == nullptr || m_player->isDying()) {
        return false;
    }
    const double playerX = m_player->getX();
    // Only the player's middle counts, edges included: an icicle 40 wide at x 300 falls for a
    // player from 280 to 320. The map is asked last, once the simple comparisons hold.
    return m_player->getTop() <= getBottom() && playerX >= getLeft() && playerX <= getRight() &&
           m_map->hasClearDropToPlayer(getX(), getY(), getLeft(), getRight(), getTop(), getBottom());
}

void Icicle::fall(double dt) {
    double dx = 0.0;
    // The step uses the speed from before this frame's gravity, so the first frame of a fall from
    // rest moves nothing. The floor is tested before the move, so the icicle cannot pass through
    // it first.
    double dy = m_verticalSpeed * dt;
    if (m_map != nullptr && m_map->landOnFloor(getX(), getY(), getBottom(), dx, dy)) {
        // Shatters where it is; the landing's snap is not taken.
        m_state = CS::GassedLeft;
        // GassedLeft is set first, as the state that falling asleep goes on from; the broken
        // picture belongs to AsleepLeft.
        fallAsleep();
        move(0.0, shatterLift, 0.0);
        m_shatterSound.playAt(getX(), getY());
        return;
    }
    CreatureBehaviours::accelerateFall(m_verticalSpeed, m_map != nullptr ? m_map->gravity() : 0.0, dt);
    move(0.0, dy, 0.0);
    if (CreatureBehaviours::isLostBelowMap(*this)) {
        // No floor met it: it is gone, silently, instead of falling for ever.
        m_state = CS::GassedLeft;
        fallAsleep();
        m_verticalSpeed = 0.0;
    }
}

int Icicle::read(std::istream& in) {
    double verticalSpeed = 0.0;
    if (!TagText::readValue(in, verticalSpeed)) {
        KM_LOG("Failed to read icicle record");
        return -1;
    }
    const int result = CreatureBehaviours::readCharacterPart(*this, in);
    if (result != 0) {
        return result;
    }
    m_verticalSpeed = verticalSpeed;
    return 0;
}

int Icicle::write(std::ostream& out) {
    // The speed is saved so that an icicle caught in mid-fall goes on at the same pace.
    out << "<ICICLE> " << m_verticalSpeed << ' ';
    return CreatureBehaviours::writeCharacterPart(*this, out, "</ICICLE>");
}
