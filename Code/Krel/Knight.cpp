/*
 * Switches a character between a harmless statue and a creeping hunter. update() runs statue() or
 * sneak() by state: statue() waits for the player to cross and turn his back, then startSneak()
 * changes the state, and sneak() moves until becomeStatue() changes it back. Both directions go
 * through probeSneak(), so the test for starting is the same as the test for each step. Every
 * change of state must also change the box and picture sizes, since the two forms differ in both.
 * The trigger flag and the player's last x carry the crossing test from one update to the next.
 */
#include "Code/Krel/Knight.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <memory>
#include <ostream>

#include "Base/App/Log.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Common/GameConstants.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/Player.h"

namespace CS = CharacterState;

namespace {

constexpr int hitPoints = 1;
constexpr double speed = GameConstants::slowSpeed;
constexpr double nearRange = 400.0;
constexpr double sightRange = 400.0;
constexpr int sneakFrameMs = 40;

// The states that loadAnimations() provides pictures for. The constructor and read() both turn any
// other state into the resting one, so a record cannot leave the knight in a state it has no
// picture for.
bool takesState(int state) {
    return state == CS::Rest || state == CS::WalkLeft || state == CS::WalkRight;
}

}  // namespace

Knight::Knight(Map* map, Player* player, double x, double y, double z, double leftLimit, double rightLimit,
               int state, bool facingLeft)
    : Character(map, player, CharacterType::Knight, 0.0, 0.0, SpriteAnchorBottomMiddle, true, true, hitPoints,
                speed, speed, nearRange, sightRange, false, 2, 2, takesState(state) ? state : CS::Rest,
                facingLeft, true),
      m_leftLimit(leftLimit),
      m_rightLimit(rightLimit),
      m_lastPlayerX(player != nullptr ? player->getX() : 0.0) {
    setAnchor(SpriteAnchorBottomMiddle);
    // Has to come before the lookup of the first picture. A virtual call made in a constructor
    // reaches this class's own version, which is the one wanted here.
    loadAnimations();
    GphAnimatedTexture* first = findAnimation(m_state);
    // The size is set before the rectangle is made, because the rectangle is built from getWidth()
    // and getHeight().
    setSize(statueSide, statueSide, true);
    // Unlike the other kinds, the knight's picture is not drawn when it is
    // made: the map draws it at the back with the scenery.
    const ShpCoord position(x, y, z);
    m_graphic = std::make_unique<GphRect>(getWidth(), getHeight(), &position, first, false, GphTypeRect);
    // The sprite is handed a plain pointer, while m_graphic keeps the rectangle alive.
    setGraphic(m_graphic.get());
    setPosition(x, y, z);
    m_sneakSound = SndEffectHandle("sneak.ogg");
    m_sneakSound.setLoop(true);
    // The sizes above are those of the statue, so a knight that starts out sneaking needs them
    // replaced.
    if (isSneaking()) {
        showSneakSizes();
    }
}

Knight::~Knight() {
    stopSneakSound();
}

void Knight::loadAnimations() {
    using CreatureBehaviours::makeAnimation;
    addAnimation(CS::Rest, makeAnimation("knight.pcx"));
    addAnimation(CS::WalkLeft, makeAnimation("knight_sneakleft", 1, 6, sneakFrameMs));
    addAnimation(CS::WalkRight, makeAnimation("knight_sneakright", 1, 6, sneakFrameMs));
}

bool Knight::isSneaking() const {
    return m_state == CS::WalkLeft || m_state == CS::WalkRight;
}

// ------------------------------------------------------------ the frame

void Knight::update(int ms, double dt) {
    if (!isSneaking()) {
        // Frozen, dazed or asleep: no creeping sound.
        stopSneakSound();
    }
    // The sound has been dealt with above, so a knight that is not sneaking falls silent even on a
    // zero-time update. Nothing else happens without time.
    if (ms <= 0) {
        return;
    }
    switch (m_state) {
        case CS::Rest:
            statue(dt);
            break;
        case CS::WalkLeft:
            sneak(-1, dt);
            break;
        case CS::WalkRight:
            sneak(1, dt);
            break;
        default:
            break;
    }
    advanceAnimation(ms);
}

void Knight::statue(double dt) {
    // The constructor passes true for contact harm and sneak() sets it, so it is cleared again on
    // each resting step.
    m_harmsOnContact = false;
    // Leaving here keeps the last x unchanged while the player is on another level. With the
    // knight at 300, a player last seen at 100 who passes by above and comes down at 350 has still
    // crossed it.
    if (!isAtPlayerLevel()) {
        return;
    }
    const double x = getX();
    const double playerX = m_player->getX();
    // Reaching the knight's x exactly counts as crossing: from 290 to 300 triggers a knight at
    // 300. A last x equal to its own matches neither side, so the player must first move off and
    // then come back. Once set, the flag stays set until the map is entered again.
    if (!m_triggered) {
        // It wakes once the player has crossed its x at its level.
        if ((m_lastPlayerX < x && x <= playerX) || (m_lastPlayerX > x && x >= playerX)) {
            m_triggered = true;
        } else {
            m_lastPlayerX = playerX;
        }
    }
    if (!m_triggered || m_player->isDying()) {
        return;
    }
    // With the knight at 1000 and its 120 px box from 940 to 1060, the left side covers x from 940
    // - 400 = 540 up to, but not including, 1000 - 200 = 800. A player on the left who faces left
    // has his back to it. The other branch mirrors this.
    if (playerX < x && playerX >= getLeft() - m_sightRange) {
        if (playerX < x - startDistance && m_player->isFacingLeft()) {
            startSneak(-1, dt);
        }
    } else if (playerX > x && playerX <= getRight() + m_sightRange) {
        if (playerX > x + startDistance && !m_player->isFacingLeft()) {
            startSneak(1, dt);
        }
    }
}

// Only changes the form and takes no step: the first one is made by sneak() on the next update
// that has time. The probed offsets are dropped.
void Knight::startSneak(int dir, double dt) {
    double dx = 0.0;
    double dy = 0.0;
    int contact = Map::contactNone;
    // Only when the sneak itself could take its first step: it never starts
    // just to freeze again.
    if (!probeSneak(dir, dt, dx, dy, contact)) {
        return;
    }
    // Nor through a wall: the statue's own step, probed with the check for a
    // wall standing between it and the player.
    double statueDx = dir * m_runSpeed * dt;
    double statueDy = 0.0;
    if (!m_map->collideWithTerrain(getX(), getY(), getLeft(), getRight(), getTop(), getBottom(), false, true,
                                   false, statueDx, statueDy)) {
        return;
    }
    const int sneaking = dir < 0 ? CS::WalkLeft : CS::WalkRight;
    // Checked before anything changes, so a missing picture leaves the statue whole.
    if (findAnimation(sneaking) == nullptr) {
        return;
    }
    enterState(sneaking, true);
    m_facingLeft = dir < 0;
    showSneakSizes();
}

void Knight::sneak(int dir, double dt) {
    m_harmsOnContact = true;
    // The loop is started only while the knight is on screen and not already sounding. This also
    // brings it back after a pause, which stops it.
    if (isOnScreen() && !m_sneakSound.isPlaying()) {
        m_sneakSound.playAt(getX(), getY());
    }
    double dx = 0.0;
    double dy = 0.0;
    int contact = Map::contactNone;
    if (!probeSneak(dir, dt, dx, dy, contact)) {
        // Blocked, no floor ahead or at the limit: it takes what is left of
        // the step up to a wall, never over an edge or past its limit.
        const bool withinLimit = dir < 0 ? getLeft() + dx > m_leftLimit : getRight() + dx < m_rightLimit;
        // The map may have shortened dx, so the limit is tested again with the step that is left.
        // A missing floor rules out even that remainder.
        if (contact != Map::contactNoFloor && withinLimit) {
            move(dx, dy, 0.0);
        }
        becomeStatue();
        return;
    }
    move(dx, dy, 0.0);
    // The player is ahead in the direction of travel, so when the knight creeps left, a player
    // facing right is looking at it. The step has already been taken by now, so it freezes after
    // that last move.
    const bool playerFacesIt = dir < 0 ? !m_player->isFacingLeft() : m_player->isFacingLeft();
    // A jump also takes the player off its level, but it does not save him: the knight goes on
    // creeping until he lands elsewhere, turns round or dies.
    if ((!isAtPlayerLevel() && !m_player->isJumping()) || playerFacesIt || m_player->isDying()) {
        becomeStatue();
    }
}

bool Knight::probeSneak(int dir, double dt, double& dx, double& dy, int& contact) const {
    const double x = getX();
    const double y = getY();
    // The box is built from the sneaking sizes and not from the current one, because a statue asks
    // too while it is still 120 px wide. At x 1000 the probe spans 910 to 1090.
    const double halfWidth = sneakWidth / 2.0;
    dx = dir * m_runSpeed * dt;
    dy = 0.0;
    contact = Map::contactNone;
    const bool free = m_map->collideWithTerrainAndCharacters(
        x, y, x - halfWidth, x + halfWidth, y + sneakHeight, y, true, true, false, dx, dy, contact);
    // The limit itself is out of bounds. With a left limit of 900 and a step of 2.1 px, a knight
    // at 1000 reaches 907.9 and may go, while one at 992 would reach 899.9 and is refused.
    const bool withinLimit = dir < 0 ? x - halfWidth + dx > m_leftLimit : x + halfWidth + dx < m_rightLimit;
    return free && withinLimit;
}

void Knight::becomeStatue() {
    // Without a resting picture nothing is changed here, not even the sound.
    if (findAnimation(CS::Rest) == nullptr) {
        return;
    }
    enterState(CS::Rest, true);
    stopSneakSound();
    showStatueSizes();
}

void Knight::showSneakSizes() {
    // The height comes first in this call. The box reaches 90 px to either side of x, the same
    // span that probeSneak() tests, while the picture is somewhat larger than the box.
    setSize(sneakHeight, sneakWidth, true);
    if (m_graphic) {
        m_graphic->setLength(sneakPictureLength);
        m_graphic->setWidth(sneakPictureWidth);
    }
}

void Knight::showStatueSizes() {
    setSize(statueSide, statueSide, true);
    if (m_graphic) {
        m_graphic->setLength(statueSide);
        m_graphic->setWidth(statueSide);
    }
}

bool Knight::isAtPlayerLevel() const {
    // Works both ways and includes the tolerance itself: feet 2 px above or below still count, 2.5
    // px do not.
    return std::abs(m_player->getBottom() - getBottom()) <= levelTolerance;
}

void Knight::stopSneakSound() {
    if (m_sneakSound.isPlaying()) {
        m_sneakSound.stop(0);
    }
}

// ------------------------------------------------------------ drawing and the map

void Knight::draw() {
    if (!m_graphic || getTexture() == nullptr) {
        return;
    }
    if (m_state != CS::Rest) {
        m_graphic->draw();
        return;
    }
    const double z = getZ();
    // The depth is changed only for this one drawing and put back afterwards, so the knight's own
    // depth stays as it was. The lift is given to the picture and not to the box.
    setZ(DrawDepth::backgroundObjects);
    m_graphic->move(0.0, statueLift, 0.0);
    m_graphic->draw();
    setZ(z);
}

void Knight::onMapEvent(MapEvent event) {
    switch (event) {
        case MapEvent::Entered:
            becomeStatue();
            // Needed besides the call above, which returns before stopping the loop when there is
            // no resting picture.
            stopSneakSound();
            m_triggered = false;
            // Starting from the player's present x keeps his way into the map from counting as a
            // crossing.
            m_lastPlayerX = m_player->getX();
            break;
        case MapEvent::Paused:
        case MapEvent::Left:
            stopSneakSound();
            break;
    }
}

// ------------------------------------------------------------ saved block

int Knight::read(std::istream& in) {
    // Read into a local first, so a record that fails further on leaves the stored number
    // unchanged.
    int reserved = 0;
    if (!TagText::readValue(in, reserved)) {
        KM_LOG("Failed to read knight record");
        return -1;
    }
    const int result = CreatureBehaviours::readCharacterPart(*this, in);
    if (result != 0) {
        return result;
    }
    m_reserved = reserved;
    m_hitPoints = std::max(m_hitPoints, 0);
    // The state is put right before the sizes are chosen, because isSneaking() decides between
    // them.
    if (!takesState(m_state)) {
        enterState(CS::Rest, false);
    }
    if (isSneaking()) {
        showSneakSizes();
    } else {
        showStatueSizes();
        stopSneakSound();
    }
    return 0;
}

int Knight::write(std::ostream& out) {
    // The reserved number goes before the character block, in the order in which read() takes
    // them.
    out << "<KNIGHT> " << m_reserved << ' ';
    return CreatureBehaviours::writeCharacterPart(*this, out, "</KNIGHT>");
}
