/*
 * Drives the hero. Key events set held flags, update() turns these into a state, a picture and a
 * throw, and other methods change his speed, counters and equipment or save and load him. m_state
 * tells what he is doing, while the body shows one animation from a table; the two can differ when
 * he looks, charges a throw or is armed. update() acts on the animation frame it finds and then
 * lets the animation run on, so frame numbers time the grenades, the second beep and the end of
 * several states. A shot or throw only raises a request, which takeProjectileRequest() hands out
 * once.
 */
#include "Code/Krel/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "Base/App/Log.h"
#include "Base/App/Random.h"
#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Common/GameConstants.h"
#include "Code/Krel/CharacterState.h"

namespace CS = CharacterState;

namespace {

// Side of the hero's square box in px. With kHitInset taken off both sides, the hit box is 100 - 2
// * 25 = 50 px wide.
constexpr double kBoxSize = 100.0;
// The hit box is the sprite's box narrowed by this much on each side.
constexpr double kHitInset = 25.0;

// A grenade thrown by hand leaves at least this fast, and a charge stops
// growing once it has reached kThrowMaxSpeed (x and y alike).
constexpr double kThrowMinSpeed = GameConstants::walkSpeed;
constexpr double kThrowMaxSpeed = GameConstants::jumpSpeed;
// Growth of a charged throw per second of holding fire.
constexpr double kChargeRateX = 840.0;
constexpr double kChargeRateY = 1050.0;
// Where the charge stops: the first values at or past kThrowMaxSpeed that it
// reached frame by frame in 30 ms frames.
constexpr double kThrowTopX = kThrowMinSpeed + 17 * kChargeRateX * GameConstants::designFrameMs / 1000.0;
constexpr double kThrowTopY = kThrowMaxSpeed;
// Longer than any charge needs (fire held on for ever stays at the top).
constexpr int kChargeMsLimit = 60000;
// The throw in a jump.
constexpr double kJumpThrowSpeedX = GameConstants::projectileSpeed;
constexpr double kJumpThrowSpeedY = 315.0;
// A launcher shell leaves level at this speed.
constexpr double kLauncherShotSpeed = GameConstants::jumpSpeed;

constexpr double kMaxFallSpeed = GameConstants::maxFallSpeed;
// The fastest rise the game gives (a jump with the shoes); bounds a loaded
// vertical speed.
constexpr double kMaxRiseSpeed = 2.0 * GameConstants::jumpSpeed;
// "fall.ogg" sounds once a fall gets this fast.
constexpr double kFallSoundSpeed = 640.0;

// Standing still this long calls up the watch beep.
constexpr int kIdleBeepMs = 15000;
// Frames of the beep animation: the second beep, the idle picture.
constexpr std::uint32_t kBeepSecondFrame = 2;
// Index of the last of the five frames in a beep row. The machine leaves the beep on reaching it,
// so frame 4 serves as an end mark.
constexpr std::uint32_t kBeepEndFrame = 4;
// A launcher shot ignores keys until this many frames before its end.
constexpr int kShotTailFrames = 4;

constexpr int kIdlePictureCount = 15;
// One bit for each picture, bit 0 for picture 1 and bit 14 for picture 15. More than 16 pictures
// would not fit the 16-bit type.
constexpr std::uint16_t kAllIdlePictures = (1u << kIdlePictureCount) - 1u;
// The idle picture is a square of this side, its centre this far above the
// hero's top (or below his feet).
constexpr double kIdlePictureSize = 200.0;
// Half the picture is 100 px, so 105 leaves a gap of 5 px between the picture and the hero.
constexpr double kIdlePictureOffset = 105.0;
// Half the height of the game view around the camera.
constexpr double kHalfViewHeight = 300.0;

constexpr double kMeterLength = 100.0;
constexpr double kMeterHeight = 12.0;
// Only the height of the fill keeps this value; drawThrowMeter() sets a new length before each
// render.
constexpr double kMeterFillSize = 8.0;
// The bar runs over the inner 92 px of the frame, from its left end.
constexpr double kMeterFillRange = 92.0;
// How far below the hero's feet the meter is drawn, as his position is the bottom middle of his
// box.
constexpr double kMeterDrop = 10.0;

// One line of the table that loadAnimations() turns into animated textures. A single frame time
// covers the whole row, so a picture that must stay longer is listed more than once.
struct AnimationRow {
    int id;
    // 0: the animated texture's default frame time.
    std::uint32_t msPerFrame;
    std::vector<std::string> frames;
};

// Both ends are included: numbered("krel_runleft", 1, 10) gives krel_runleft1.pcx to
// krel_runleft10.pcx. The list is empty if last is below first.
std::vector<std::string> numbered(const std::string& stem, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) {
        names.push_back(stem + std::to_string(i) + ".pcx");
    }
    return names;
}

// Puts the whole list end to end the given number of times; zero times gives an empty list.
std::vector<std::string> repeated(const std::vector<std::string>& names, int times) {
    std::vector<std::string> out;
    for (int i = 0; i < times; ++i) {
        out.insert(out.end(), names.begin(), names.end());
    }
    return out;
}

// The hero's pictures by state id, frames in the order they show.
std::vector<AnimationRow> heroAnimations() {
    const std::string beepLeft = "krel_beepleft.pcx";
    const std::string beepRight = "krel_beepright.pcx";
    const std::string faceLeft = "krel_faceleft.pcx";
    const std::string faceRight = "krel_faceright.pcx";
    // Picture 5 stands twice, at frames 4 and 5. updateJumpThrow() ends the throw as soon as it
    // finds the last frame, so the copy lets the real picture 5 have its full time.
    std::vector<std::string> jumpThrowLeft = numbered("krel_jumpthrowleft", 1, 5);
    jumpThrowLeft.push_back("krel_jumpthrowleft5.pcx");
    std::vector<std::string> jumpThrowRight = numbered("krel_jumpthrowright", 1, 5);
    jumpThrowRight.push_back("krel_jumpthrowright5.pcx");
    // Two frames of picture 2 and four of picture 3 make six. The four must agree with
    // kShotTailFrames, since isShooting() blocks the keys until only that many frames are left.
    std::vector<std::string> shotLeft = repeated({"krel_shootingleft2.pcx"}, 2);
    const std::vector<std::string> shotLeftTail = repeated({"krel_shootingleft3.pcx"}, 4);
    shotLeft.insert(shotLeft.end(), shotLeftTail.begin(), shotLeftTail.end());
    std::vector<std::string> shotRight = repeated({"krel_shootingright2.pcx"}, 2);
    const std::vector<std::string> shotRightTail = repeated({"krel_shootingright3.pcx"}, 4);
    shotRight.insert(shotRight.end(), shotRightTail.begin(), shotRightTail.end());

    // Rows with a doubled last picture use the second copy as an end mark. FlipSwitch and the idle
    // rows end when frame 1 is found, so the flip shows for 250 ms and the idle pose for 12 s.
    // Changing the number of frames in a row changes the timing of the state that reads them.
    return {
        {CS::StandLeft, 0, {faceLeft}},
        {CS::StandRight, 0, {faceRight}},
        {CS::MoveBack, 100, {"krel_moveback1.pcx", "krel_moveback2.pcx"}},
        {CS::RunLeft, 50, numbered("krel_runleft", 1, 10)},
        {CS::RunRight, 50, numbered("krel_runright", 1, 10)},
        {CS::JumpLeft, 0, {"krel_runleft5.pcx", "krel_runleft10.pcx"}},
        {CS::JumpRight, 0, {"krel_runright5.pcx", "krel_runright10.pcx"}},
        {CS::FallLeft, 0, {"krel_runleft10.pcx"}},
        {CS::FallRight, 0, {"krel_runright10.pcx"}},
        {CS::AttackLeft, 250, shotLeft},
        {CS::AttackRight, 250, shotRight},
        {CS::ArmedJumpLeft, 0, {"krel_shooting_runleft5.pcx", "krel_shooting_runleft10.pcx"}},
        {CS::ArmedJumpRight, 0, {"krel_shooting_runright5.pcx", "krel_shooting_runright10.pcx"}},
        {CS::BeepLeft, 250, {beepLeft, faceLeft, beepLeft, faceLeft, faceLeft}},
        {CS::BeepRight, 250, {beepRight, faceRight, beepRight, faceRight, faceRight}},
        {CS::IdleLeft, 12000, {"krel_idleleft.pcx", "krel_idleleft.pcx"}},
        {CS::IdleRight, 12000, {"krel_idleright.pcx", "krel_idleright.pcx"}},
        {CS::FlipSwitch, 250, {"krel_flipswitch.pcx", "krel_flipswitch.pcx"}},
        {CS::DyingLeft, 0, {"krel_dyingleft.pcx"}},
        {CS::DyingRight, 0, {"krel_dyingright.pcx"}},
        {CS::LookUpLeft, 0, {"krel_lookupleft.pcx"}},
        {CS::LookUpRight, 0, {"krel_lookupright.pcx"}},
        {CS::LookDownLeft, 0, {"krel_lookdownleft.pcx"}},
        {CS::LookDownRight, 0, {"krel_lookdownright.pcx"}},
        {CS::ThrowLeft,
         50,
         {"krel_throwleft1.pcx", "krel_throwleft4.pcx", "krel_throwleft5.pcx", "krel_throwleft2.pcx",
          "krel_throwleft3.pcx", "krel_throwleft3.pcx"}},
        {CS::ThrowRight,
         50,
         {"krel_throwright1.pcx", "krel_throwright4.pcx", "krel_throwright5.pcx", "krel_throwright2.pcx",
          "krel_throwright3.pcx", "krel_throwright3.pcx"}},
        {CS::ArmedStandLeft, 0, {"krel_shootingleft1.pcx"}},
        {CS::ArmedStandRight, 0, {"krel_shootingright1.pcx"}},
        {CS::ArmedLookUpLeft, 0, {"krel_shooting_lookup_left.pcx"}},
        {CS::ArmedLookUpRight, 0, {"krel_shooting_lookup_right.pcx"}},
        {CS::ArmedLookDownLeft, 0, {"krel_shooting_lookdown_left.pcx"}},
        {CS::ArmedLookDownRight, 0, {"krel_shooting_lookdown_right.pcx"}},
        {CS::ArmedRunLeft, 50, numbered("krel_shooting_runleft", 1, 10)},
        {CS::ArmedRunRight, 50, numbered("krel_shooting_runright", 1, 10)},
        {CS::ArmedFallLeft, 0, {"krel_shooting_runleft10.pcx"}},
        {CS::ArmedFallRight, 0, {"krel_shooting_runright10.pcx"}},
        {CS::JumpThrowLeft, 50, jumpThrowLeft},
        {CS::JumpThrowRight, 50, jumpThrowRight},
    };
}

// The states the hero's machine keeps (picture-only ids and the idle states,
// whose picture is not saved, are not among them).
bool isHeroState(int state) {
    // The armed stands belong here because updateFlipSwitch() puts them in m_state for a frame, so
    // a game can be saved with one. The other armed ids are only shown and are never stored by the
    // machine.
    switch (state) {
        case CS::StandLeft:
        case CS::StandRight:
        case CS::MoveBack:
        case CS::RunLeft:
        case CS::RunRight:
        case CS::JumpLeft:
        case CS::JumpRight:
        case CS::FallLeft:
        case CS::FallRight:
        case CS::AttackLeft:
        case CS::AttackRight:
        case CS::BeepLeft:
        case CS::BeepRight:
        case CS::FlipSwitch:
        case CS::DyingLeft:
        case CS::DyingRight:
        case CS::ThrowLeft:
        case CS::ThrowRight:
        case CS::ArmedStandLeft:
        case CS::ArmedStandRight:
        case CS::JumpThrowLeft:
        case CS::JumpThrowRight:
            return true;
        default:
            return false;
    }
}

bool isShotState(int state) {
    return state == CS::AttackLeft || state == CS::AttackRight;
}

// Each pass clears the lowest bit that is set, so the loop runs once per set bit: 1011 becomes
// 1010, then 1000, then 0, which counts 3.
int bitCount(std::uint16_t bits) {
    int count = 0;
    for (; bits != 0; bits &= static_cast<std::uint16_t>(bits - 1)) {
        ++count;
    }
    return count;
}

// Logs a negative value from a saved game and replaces it with 0, so that a bad counter does not
// stop the load.
int nonNegative(int value, const char* what) {
    if (value < 0) {
        KM_LOG(what, value);
        return 0;
    }
    return value;
}

// A saved counter above what play can reach comes back at the bound.
int bounded(int value, int bound, const char* what) {
    // Only the upper end is checked here; read() passes the value through nonNegative() first.
    if (value > bound) {
        KM_LOG(what, value);
        return bound;
    }
    return value;
}

// value + amount, kept within 0 and bound (no overflow on the way).
int saturatingAdd(int value, int amount, int bound) {
    // The sum is made in 64 bits, so two large ints cannot wrap before the clamp. A value of 5
    // with an amount of -8 gives 0.
    const long long sum = static_cast<long long>(value) + amount;
    return static_cast<int>(std::clamp(sum, 0LL, static_cast<long long>(bound)));
}

}  // namespace

// ------------------------------------------------------------ construction

Player::Player() {
    // getX() and getY() are therefore the middle of his feet, and his top lies 100 px above
    // getY(). The meter, the idle picture and the hit box rely on this.
    setAnchor(SpriteAnchorBottomMiddle);
    // Has to run before the body is made, which takes its first texture from the table through
    // findAnimation().
    loadAnimations();
    const ShpCoord origin(0.0, 0.0, DrawDepth::player);
    // The table in m_animations owns this texture and the body merely points to it, unlike the
    // meter pictures below, which get textures of their own.
    m_body = std::make_unique<GphRect>(kBoxSize, kBoxSize, &origin, findAnimation(CS::StandRight), false);
    setGraphic(m_body.get());
    setPosition(0.0, 0.0, DrawDepth::player);
    setSize(kBoxSize, kBoxSize, true);
    m_meterFrame = std::make_unique<GphRect>(kMeterLength, kMeterHeight, &origin,
                                             new GphAnimatedTexture("throwmeter.pcx", false, false), true);
    m_meterFill =
        std::make_unique<GphRect>(kMeterFillSize, kMeterFillSize, &origin,
                                  new GphAnimatedTexture("throwmetercolor.pcx", false, false), true);
    m_jumpSound = SndEffectHandle("jump1.ogg");
    m_jumpWithShoesSound = SndEffectHandle("jump2.ogg");
    m_fallSound = SndEffectHandle("fall.ogg");
    m_deathSound = SndEffectHandle("death.ogg");
    m_throwSound = SndEffectHandle("throw.ogg");
    m_launcherSound = SndEffectHandle("grenadelaunchershoot.ogg");
    m_victorySound = SndEffectHandle("victory.ogg");
    m_beepSound = SndEffectHandle("beep.ogg");
    resetIdle();
}

// Both links are cut by hand because members are destroyed before the base class: the sprite's
// pointer to the body would otherwise outlast m_body.
Player::~Player() {
    // The body picture only borrows its texture from the animation table.
    setGraphic(nullptr);
    if (m_body) {
        m_body->setTexture(nullptr);
    }
}

// Fills m_animations from the rows, one animated texture per state id. A second row with the same
// id would replace the first. A frame time of 0 leaves the texture's default in force.
void Player::loadAnimations() {
    for (const AnimationRow& row : heroAnimations()) {
        auto animation = std::make_unique<GphAnimatedTexture>();
        for (const std::string& frame : row.frames) {
            animation->addFrame(new GphTexture(frame, true, false));
        }
        if (row.msPerFrame != 0) {
            animation->setMillisecondsPerFrame(row.msPerFrame);
        }
        m_animations[row.id] = std::move(animation);
    }
}

// Gives null for an id without a row. The pointer stays owned by the table, so callers must not
// delete it.
GphAnimatedTexture* Player::findAnimation(int state) const {
    auto found = m_animations.find(state);
    return found == m_animations.end() ? nullptr : found->second.get();
}

// An unknown id leaves the former picture on the body and returns false. The frame is not rewound
// here: callers that need an animation from its start set its frame themselves.
bool Player::showAnimation(int id) {
    GphAnimatedTexture* animation = findAnimation(id);
    if (animation == nullptr) {
        return false;
    }
    m_body->setTexture(animation);
    return true;
}

// What the body shows, which is not always the animation of m_state: during a look or a charge the
// state keeps its older value.
GphAnimatedTexture* Player::currentAnimation() const {
    return m_body->getTexture();
}

// Maps an id to its armed picture while the launcher is carried. Callers normally keep the plain
// id in m_state and use the result just for showing. Ids without an armed picture, such as the
// throws and the dying states, come back unchanged.
int Player::pictureFor(int id) const {
    if (!m_armed) {
        return id;
    }
    switch (id) {
        case CS::StandLeft:
            return CS::ArmedStandLeft;
        case CS::StandRight:
            return CS::ArmedStandRight;
        case CS::LookUpLeft:
            return CS::ArmedLookUpLeft;
        case CS::LookUpRight:
            return CS::ArmedLookUpRight;
        case CS::LookDownLeft:
            return CS::ArmedLookDownLeft;
        case CS::LookDownRight:
            return CS::ArmedLookDownRight;
        case CS::RunLeft:
            return CS::ArmedRunLeft;
        case CS::RunRight:
            return CS::ArmedRunRight;
        case CS::FallLeft:
            return CS::ArmedFallLeft;
        case CS::FallRight:
            return CS::ArmedFallRight;
        case CS::JumpLeft:
            return CS::ArmedJumpLeft;
        case CS::JumpRight:
            return CS::ArmedJumpRight;
        default:
            return id;
    }
}

// ---------------------------------------------------------------- counters

void Player::addScore(int points) {
    // Negative points lower the score, but not below 0, and gains stop at kMaxScore.
    m_score = saturatingAdd(m_score, points, kMaxScore);
}

void Player::addLife() {
    m_lives = saturatingAdd(m_lives, 1, kMaxLives);
}

// Works for a loss as well as a gain; the count stays between 0 and kMaxGrenades.
void Player::addGrenades(int grenades) {
    m_grenades = saturatingAdd(m_grenades, grenades, kMaxGrenades);
}

// The bound is one above kMaxApples so that passing the limit can be seen at all. One call gives
// at most one life, and apples beyond the limit are dropped, since the count restarts at 0.
void Player::addApples(int apples) {
    m_apples = saturatingAdd(m_apples, apples, kMaxApples + 1);
    if (m_apples > kMaxApples) {
        addLife();
        m_apples = 0;
        m_victorySound.playAt(getX(), getY());
    }
}

// ------------------------------------------------------------------- input

bool Player::isBlocked() const {
    // isShooting() covers just the first part of a launcher shot. During its tail keys work again,
    // and leaveShot() then cuts the shot short.
    return isMovingBack() || isDying() || isShooting();
}

// Does nothing outside a launcher shot. The new stand follows the side of the shot rather than
// m_facingLeft, which an arrow key may have changed just before. pressFire() keeps the throw
// speeds; the other callers clear them.
void Player::leaveShot(bool clearThrow) {
    if (!isShotState(m_state)) {
        return;
    }
    m_state = m_state == CS::AttackLeft ? CS::StandLeft : CS::StandRight;
    if (clearThrow) {
        m_throwVelocityX = 0.0;
        m_chargeMs = 0;
        m_throwVelocityY = 0.0;
    }
}

// A vertical speed of exactly 0 counts as standing on something. Fire works there and in a jump,
// but not in a fall that no jump began.
void Player::pressFire() {
    if (!m_inJump && m_verticalSpeed == 0.0) {
        leaveShot(false);
    } else if (!m_inJump) {
        // Falling without a jump: fire does nothing.
        return;
    }
    // Just the flag is set for a throw; update() sees it and starts a charge or a jump throw.
    m_fireHeld = true;
    if (m_armed && m_grenades >= 1) {
        m_throwVelocityX = m_facingLeft ? -kLauncherShotSpeed : kLauncherShotSpeed;
        m_throwVelocityY = 0.0;
        // The shell is requested at the press, but its grenade is taken from the count later, in
        // startLauncherShot().
        m_projectileRequest = true;
    }
}

// Ends a press of fire. Without the launcher, a release on the ground turns the charge into a
// throw; with it, a press not yet seen by update() still gets its shot. A press already dealt with
// has cleared the flag, so its release does nothing.
void Player::releaseFire() {
    if (!m_fireHeld) {
        return;
    }
    if (m_armed && !isMovingBack() && !isDying()) {
        // The launcher never throws by hand. Fire still held means the
        // machine has not seen this press yet (its shot clears the flag), and
        // the shell was requested when fire went down: the shot that goes
        // with it starts now, as the next frame would have started it.
        startLauncherShot();
        return;
    }
    m_fireHeld = false;
    // A jump throw is started by updateFireHeld() and not by the release, so in the air letting go
    // has nothing more to do.
    if (isMovingBack() || isDying() || m_inJump || m_state == CS::JumpThrowLeft ||
        m_state == CS::JumpThrowRight) {
        return;
    }
    // The speeds stay as the charge left them. updateHandThrow() plays the throw from here and
    // lets the grenade go on its second frame.
    m_state = m_facingLeft ? CS::ThrowLeft : CS::ThrowRight;
}

void Player::onCharDown(char c) {
    // Comes before the test for a block, so even a key that has no other effect takes the idle
    // picture away and restarts the wait for the beep.
    resetIdle();
    if (isBlocked() || c != ' ') {
        return;
    }
    pressFire();
}

// No test for a block here: releaseFire() makes its own checks, and the fire flag must drop even
// if the hero is moving back or dying.
void Player::onCharUp(char c) {
    if (c == ' ') {
        releaseFire();
    }
}

void Player::onKeyDown(int key) {
    resetIdle();
    if (isBlocked()) {
        return;
    }
    switch (key) {
        case SK_CTRL:
            // No jump starts while fire is held or a hand throw is playing.
            if (isThrowing()) {
                return;
            }
            leaveShot(true);
            if (m_verticalSpeed == 0.0) {
                // Only flags are set and the sound played; the vertical speed stays 0 here. Up and
                // down are dropped so that no look is still held after the jump.
                m_jumpHeld = true;
                m_inJump = true;
                m_upHeld = false;
                m_downHeld = false;
                m_fallSoundPlayed = false;
                (m_shoes ? m_jumpWithShoesSound : m_jumpSound).playAt(getX(), getY());
            } else if (m_state == CS::FallLeft || m_state == CS::FallRight) {
                // Remembered while falling.
                m_jumpHeld = true;
            }
            break;
        case SK_ALT:
            pressFire();
            break;
        case SK_TAB:
            // Breaks off a hand charge without cost: a grenade leaves the count in
            // releaseGrenade(), which runs only once the throw is playing.
            if (m_fireHeld) {
                m_fireHeld = false;
                m_throwVelocityX = 0.0;
                m_chargeMs = 0;
                m_throwVelocityY = 0.0;
                const int stand = m_facingLeft ? CS::StandLeft : CS::StandRight;
                showAnimation(pictureFor(stand));
                m_state = stand;
                m_thrown = false;
            }
            break;
        case SK_LEFT:
        case SK_RIGHT:
            // The latest arrow wins, so left and right are not both held after a press. Up and
            // down are dropped too.
            m_leftHeld = key == SK_LEFT;
            m_rightHeld = key == SK_RIGHT;
            m_upHeld = false;
            m_downHeld = false;
            // A charge or a hand throw keeps its direction, but the held flags above are still
            // recorded. updateHandThrow() reads them at the end of the throw to decide which way
            // he then faces.
            if (!isThrowing()) {
                m_facingLeft = key == SK_LEFT;
            }
            leaveShot(true);
            break;
        case SK_UP:
        case SK_DOWN:
            // Looking needs solid ground and no throw. It drops left and right, so a running hero
            // stops to look.
            if (!isThrowing() && !m_inJump && m_verticalSpeed == 0.0) {
                m_upHeld = key == SK_UP;
                m_downHeld = key == SK_DOWN;
                m_leftHeld = false;
                m_rightHeld = false;
            }
            leaveShot(true);
            break;
        default:
            break;
    }
}

// Still works during a launcher shot, unlike onKeyDown(), so a key let go while new presses are
// blocked does not stay held.
void Player::onKeyUp(int key) {
    if (isMovingBack() || isDying()) {
        return;
    }
    switch (key) {
        case SK_CTRL:
            m_jumpHeld = false;
            break;
        case SK_ALT:
            releaseFire();
            break;
        case SK_LEFT:
            m_leftHeld = false;
            break;
        case SK_RIGHT:
            m_rightHeld = false;
            break;
        case SK_UP:
            m_upHeld = false;
            break;
        case SK_DOWN:
            m_downHeld = false;
            break;
        default:
            break;
    }
}

// Drops the fire flag as well, which stand() leaves alone. The state and the picture are not
// changed.
void Player::clearInput() {
    m_leftHeld = false;
    m_rightHeld = false;
    m_upHeld = false;
    m_downHeld = false;
    m_jumpHeld = false;
    m_fireHeld = false;
}

// ----------------------------------------------------------------- actions

void Player::stand() {
    // Changes the state at once whatever it was, while the picture follows at the next update().
    // With fire still held, that update starts or goes on with a charge or shot instead.
    m_state = m_facingLeft ? CS::StandLeft : CS::StandRight;
    m_leftHeld = false;
    m_rightHeld = false;
    m_upHeld = false;
    m_downHeld = false;
    m_jumpHeld = false;
}

// update() shows this state but never leaves it, and key presses are blocked meanwhile. It lasts
// until another call, such as stand() or die(), sets a new state.
void Player::startMoveBack() {
    m_state = CS::MoveBack;
}

void Player::startFlipSwitch() {
    // A flip cut short by a death may have left the lever at its last
    // picture, which would end the next flip before it showed.
    GphAnimatedTexture* flip = findAnimation(CS::FlipSwitch);
    if (m_state != CS::FlipSwitch && flip != nullptr) {
        flip->setCurrentFrame(0);
    }
    m_state = CS::FlipSwitch;
    // Up has to be pressed again before he looks up; otherwise a key still held would start a look
    // as soon as the flip ended.
    m_upHeld = false;
}

// Call it after setVerticalSpeed(): that method clears m_airborne for a speed of 0 or more, and
// without m_airborne the fall sound stays silent.
void Player::startJump() {
    m_inJump = true;
    m_airborne = true;
    leaveShot(true);
}

// Turns a fall into a stand and ends the jump. Run and jump states are left for the next update()
// to replace, and a jump throw plays on to its end. m_verticalSpeed is not touched.
bool Player::land() {
    m_inJump = false;
    m_jumpHeld = false;
    if (m_state == CS::FallLeft) {
        m_state = CS::StandLeft;
    } else if (m_state == CS::FallRight) {
        m_state = CS::StandRight;
    }
    m_airborne = false;
    return false;
}

// Positive is up. A speed of 0 or more means that no fall is going on, so the fall sound is made
// ready to play again.
void Player::setVerticalSpeed(double speed) {
    m_verticalSpeed = speed;
    if (speed >= 0.0) {
        m_airborne = false;
        m_fallSoundPlayed = false;
    }
}

// Falling speeds are negative, so the limit is a lower bound. The sound plays once per fall, when
// the speed reaches 640 px/s downwards, say on going from -630 to -645. m_fallSoundPlayed then
// holds it back until it is cleared.
void Player::addVerticalSpeed(double dv) {
    m_verticalSpeed = std::max(m_verticalSpeed + dv, -kMaxFallSpeed);
    if (m_airborne && m_verticalSpeed <= -kFallSoundSpeed && !m_fallSoundPlayed && m_fallSound.loaded()) {
        m_fallSound.playAt(getX(), getY());
        m_fallSoundPlayed = true;
    }
}

// A change of direction passes through 0 for one call: with 210 stored, a reported -210 stores 0,
// and the next -210 is stored as it is. Speeds that keep their sign, or start from 0, are taken
// over directly.
void Player::setVelocity(double vx, double vy, double slide) {
    auto keep = [](double stored, double reported) {
        const bool flips = (stored < 0.0 && reported > 0.0) || (stored > 0.0 && reported < 0.0);
        return flips ? 0.0 : reported;
    };
    m_velocityX = keep(m_velocityX, vx);
    m_velocityY = keep(m_velocityY, vy);
    m_slideSpeed = keep(m_slideSpeed, slide);
}

// Puts the hero in the dying state and takes shoes and launcher from him. The life counter is not
// changed here. Vertical speed and velocity stay until respawn() clears them.
void Player::die() {
    setState(m_facingLeft ? CS::DyingLeft : CS::DyingRight);
    m_leftHeld = false;
    m_rightHeld = false;
    m_upHeld = false;
    m_downHeld = false;
    m_jumpHeld = false;
    m_inJump = false;
    m_shoes = false;
    m_armed = false;
    // He comes back where he died: respawn() uses this position.
    m_respawnX = getX();
    m_respawnY = getY();
    // Moves him to another drawing depth while he dies; respawn() puts back DrawDepth::player.
    setZ(DrawDepth::dyingPlayer);
    m_throwVelocityX = 0.0;
    m_chargeMs = 0;
    m_throwVelocityY = 0.0;
    m_thrown = false;
    m_deathSound.playAt(getX(), getY());
    resetIdle();
}

void Player::respawn() {
    m_state = m_facingLeft ? CS::StandLeft : CS::StandRight;
    m_leftHeld = false;
    m_rightHeld = false;
    m_upHeld = false;
    m_downHeld = false;
    m_jumpHeld = false;
    setPosition(m_respawnX, m_respawnY, DrawDepth::player);
    m_verticalSpeed = 0.0;
    m_fallSoundPlayed = false;
    m_thrown = false;
    // Nothing of the old life's motion carries over.
    m_inJump = false;
    m_airborne = false;
    m_velocityX = 0.0;
    m_velocityY = 0.0;
    m_slideSpeed = 0.0;
    // Tops the grenades up to 5 but takes none away: 2 becomes 5 and 9 stays 9.
    m_grenades = std::max(m_grenades, 5);
    // A step of 0 ms picks the picture for the new state without moving an animation on.
    update(0, 0.0);
    resetIdle();
}

// Clears input, speeds, a charge, an uncollected projectile request and the idle wait. Position,
// facing, counters and equipment are kept. The stand is shown at once, without waiting for
// update().
void Player::resetMotion() {
    clearInput();
    m_verticalSpeed = 0.0;
    m_inJump = false;
    m_airborne = false;
    m_fallSoundPlayed = false;
    m_velocityX = 0.0;
    m_velocityY = 0.0;
    m_slideSpeed = 0.0;
    m_throwVelocityX = 0.0;
    m_chargeMs = 0;
    m_throwVelocityY = 0.0;
    m_thrown = false;
    m_projectileRequest = false;
    m_beepPlayed = false;
    const int stand = m_facingLeft ? CS::StandLeft : CS::StandRight;
    m_state = stand;
    showAnimation(pictureFor(stand));
    resetIdle();
}

// Skips to the tail of a launcher shot: 6 - 4 = frame 2. isShooting() is then false, so keys work
// again while the rest plays. It acts on whatever the body shows, so it is meant for a moment when
// a shot is on; rows shorter than the tail go to frame 0.
void Player::finishShot() {
    GphAnimatedTexture* animation = currentAnimation();
    if (animation == nullptr) {
        return;
    }
    const int frame = static_cast<int>(animation->getFrameCount()) - kShotTailFrames;
    animation->setCurrentFrame(static_cast<std::uint32_t>(std::max(frame, 0)));
}

// Reading clears the request, so one shot or throw gives one projectile. Two requests raised
// before a call would count as one.
bool Player::takeProjectileRequest() {
    const bool request = m_projectileRequest;
    m_projectileRequest = false;
    return request;
}

void Player::loseEquipment() {
    m_shoes = false;
    m_armed = false;
}

// Makes all idle pictures available again, so the next cycle begins with picture 1. Removes the
// picture now shown and restarts the wait for the beep.
void Player::resetIdle() {
    m_idlePicturesLeft = kAllIdlePictures;
    m_idlePicture.reset();
    m_idleMs = 0;
}

// Shows the plain picture at once, without going through pictureFor(). If the id has no animation,
// the state still changes and the old picture stays.
void Player::setState(int state) {
    m_state = state;
    showAnimation(state);
}

// ----------------------------------------------------------------- queries

bool Player::isDying() const {
    return m_state == CS::DyingLeft || m_state == CS::DyingRight;
}

bool Player::isMovingBack() const {
    return m_state == CS::MoveBack;
}

bool Player::isFlippingSwitch() const {
    return m_state == CS::FlipSwitch;
}

// True for the blocked part of a shot only. With six frames and a tail of four these are frames 0
// and 1, half a second at 250 ms each. The frame is read from the body, so the shot's picture must
// be on it before m_state is set.
bool Player::isShooting() const {
    if (!isShotState(m_state)) {
        return false;
    }
    const GphAnimatedTexture* animation = currentAnimation();
    return animation != nullptr && static_cast<int>(animation->getCurrentFrame()) <
                                       static_cast<int>(animation->getFrameCount()) - kShotTailFrames;
}

// Held fire counts from the press on, so this covers the charge and not just the throw. Throws in
// a jump are not included, so the hero can turn during them.
bool Player::isThrowing() const {
    return m_fireHeld || m_state == CS::ThrowLeft || m_state == CS::ThrowRight;
}

// Raises a weaker throw to the least speed and stores the result, keeping its sign. Zero means
// that there is no throw and stays zero.
double Player::getThrowVelocityX() {
    if (m_throwVelocityX > 0.0 && m_throwVelocityX < kThrowMinSpeed) {
        m_throwVelocityX = kThrowMinSpeed;
    } else if (m_throwVelocityX < 0.0 && m_throwVelocityX > -kThrowMinSpeed) {
        m_throwVelocityX = -kThrowMinSpeed;
    }
    return m_throwVelocityX;
}

// With the hero at x = 400 his box runs from 350 to 450 and the hit box from 375 to 425.
double Player::getHitLeft() const {
    return getLeft() + kHitInset;
}

double Player::getHitRight() const {
    return getRight() - kHitInset;
}

// ------------------------------------------------------ the per-frame machine

void Player::update(int ms, double /*dt*/) {
    // The order of these branches is their priority. A throw already playing comes before held
    // fire, so a new press waits for its end; fire comes before looking and running; the waiting
    // hero comes last, when nothing else applies.
    if (isMovingBack()) {
        showAnimation(CS::MoveBack);
        m_idleMs = 0;
    } else if (isFlippingSwitch()) {
        updateFlipSwitch();
    } else if (isShotState(m_state)) {
        updateLauncherShot();
    } else if (isDying()) {
        showAnimation(m_state);
        m_idleMs = 0;
    } else if ((m_state == CS::ThrowLeft || m_state == CS::ThrowRight) && findAnimation(m_state) != nullptr) {
        // The test for an animation in the two throw branches is needed because the methods called
        // there use it without a check.
        updateHandThrow();
    } else if ((m_state == CS::JumpThrowLeft || m_state == CS::JumpThrowRight) &&
               findAnimation(m_state) != nullptr) {
        updateJumpThrow();
    } else if (m_fireHeld) {
        updateFireHeld(ms);
    } else if (!m_inJump && (m_upHeld || m_downHeld)) {
        updateLook();
    } else if (m_leftHeld || m_rightHeld) {
        updateRun(m_leftHeld);
    } else if (m_inJump) {
        const int jump = m_facingLeft ? CS::JumpLeft : CS::JumpRight;
        // A jump with no arrow held shows the second jump picture. The frame is set each time,
        // since updateRun() may have left it at the first.
        if (GphAnimatedTexture* animation = findAnimation(pictureFor(jump))) {
            animation->setCurrentFrame(1);
        }
        showAnimation(pictureFor(jump));
        m_state = jump;
        m_idleMs = 0;
    } else {
        updateStill(ms);
    }

    // Jump pictures change only when the machine sets their frame, and a
    // charging throw holds its first frame.
    const bool jumping = m_state == CS::JumpLeft || m_state == CS::JumpRight;
    const bool charging = m_fireHeld && m_state != CS::ThrowLeft && m_state != CS::ThrowRight;
    // Animations move on after the state was handled, so a frame reached here is acted on in the
    // next call.
    if (!jumping && !charging && ms > 0) {
        if (GphAnimatedTexture* animation = currentAnimation()) {
            animation->advance(static_cast<std::uint32_t>(ms));
        }
    }
}

void Player::updateFlipSwitch() {
    if (GphAnimatedTexture* flip = findAnimation(CS::FlipSwitch)) {
        // Frame 1 marks the end of the flip. It is rewound so that the next flip shows again.
        if (flip->getCurrentFrame() == 1) {
            flip->setCurrentFrame(0);
            // While armed the armed stand becomes the state itself for a
            // frame; the still hero's rule turns it into 1 or 2.
            const int stand = pictureFor(m_facingLeft ? CS::StandLeft : CS::StandRight);
            m_state = stand;
            showAnimation(stand);
        } else {
            showAnimation(CS::FlipSwitch);
        }
    }
    m_idleMs = 0;
}

// Plays the shot up to its last frame and then goes back to a stand on the side of the shot.
void Player::updateLauncherShot() {
    GphAnimatedTexture* shot = findAnimation(m_state);
    if (shot != nullptr) {
        m_body->setTexture(shot);
    }
    if (shot == nullptr || shot->getCurrentFrame() + 1 >= shot->getFrameCount()) {
        const int stand = m_state == CS::AttackLeft ? CS::StandLeft : CS::StandRight;
        showAnimation(pictureFor(stand));
        // The speeds must go with the shot: isThrowMeterShown() takes a sideways speed other than
        // 0 as the sign of a charge.
        m_throwVelocityX = 0.0;
        m_chargeMs = 0;
        m_throwVelocityY = 0.0;
        m_state = stand;
    }
    m_idleMs = 0;
}

// Frame 1 lasts 50 ms and can be seen by several updates, so m_thrown keeps a throw to one
// grenade. With none left the throw still plays, but nothing leaves his hand. The grenade comes
// off the count here, for throws by hand and in a jump alike.
void Player::releaseGrenade(const GphAnimatedTexture& throwAnimation) {
    if (throwAnimation.getCurrentFrame() == 1 && !m_thrown && m_grenades >= 1) {
        m_projectileRequest = true;
        m_thrown = true;
        m_throwSound.playAt(getX(), getY());
        --m_grenades;
    }
}

void Player::updateHandThrow() {
    GphAnimatedTexture* throwAnimation = findAnimation(m_state);
    // The throw plays on the body even when fire went down and up between
    // two frames (no charge showed its first picture), so that it always
    // plays from its first picture to its end.
    if (currentAnimation() != throwAnimation) {
        throwAnimation->setCurrentFrame(0);
        m_body->setTexture(throwAnimation);
    }
    // Frames 0 to 4 are the throw itself and frame 5, a copy of frame 4, marks its end.
    if (throwAnimation->getCurrentFrame() + 1 < throwAnimation->getFrameCount()) {
        releaseGrenade(*throwAnimation);
    } else {
        // He keeps the side of the throw unless the other arrow is held: after a throw to the left
        // a held right arrow turns him right, and without an arrow he stays left.
        const bool left = m_state == CS::ThrowLeft ? !m_rightHeld : m_leftHeld;
        const int stand = left ? CS::StandLeft : CS::StandRight;
        if (m_fireHeld) {
            // Fire is down again: the next frame starts a new charge.
            throwAnimation->setCurrentFrame(0);
        } else {
            showAnimation(stand);
        }
        m_state = stand;
        m_facingLeft = left;
        m_throwVelocityX = 0.0;
        m_chargeMs = 0;
        m_throwVelocityY = 0.0;
        // Allows the next throw to release a grenade.
        m_thrown = false;
    }
    m_idleMs = 0;
}

// Plays on even if he lands in the meantime; m_inJump is looked at only when the last frame is
// reached, to choose between a jump and a stand.
void Player::updateJumpThrow() {
    GphAnimatedTexture* throwAnimation = findAnimation(m_state);
    m_body->setTexture(throwAnimation);
    if (throwAnimation->getCurrentFrame() + 1 < throwAnimation->getFrameCount()) {
        releaseGrenade(*throwAnimation);
    } else {
        const bool wasLeft = m_state == CS::JumpThrowLeft;
        const bool left = wasLeft ? !m_rightHeld : m_leftHeld;
        const int stand = left ? CS::StandLeft : CS::StandRight;
        const int jump = left ? CS::JumpLeft : CS::JumpRight;
        if (m_fireHeld) {
            throwAnimation->setCurrentFrame(0);
            // With fire held again, the next update() goes to updateFireHeld(): still in the jump
            // that starts another jump throw, on the ground a charge.
            m_state = m_inJump ? jump : stand;
        } else if (!m_inJump) {
            showAnimation(stand);
            m_state = stand;
        } else {
            if (GphAnimatedTexture* jumpAnimation = findAnimation(jump)) {
                // Going on in the same direction shows the second jump picture; a turn during the
                // throw shows the first one of the other side.
                jumpAnimation->setCurrentFrame(left == wasLeft ? 1 : 0);
                m_body->setTexture(jumpAnimation);
            }
            throwAnimation->setCurrentFrame(0);
            m_state = jump;
        }
        m_facingLeft = left;
        m_throwVelocityX = 0.0;
        m_chargeMs = 0;
        m_throwVelocityY = 0.0;
        m_thrown = false;
    }
    m_idleMs = 0;
}

// Reached from update(), or from releaseFire() if the key went up before an update. Without
// grenades it only clears the flags.
void Player::startLauncherShot() {
    if (m_grenades > 0) {
        // The shell itself was requested when fire went down.
        const int shot = m_facingLeft ? CS::AttackLeft : CS::AttackRight;
        if (GphAnimatedTexture* animation = findAnimation(shot)) {
            // The rewind matters for the block as well: isShooting() reads the frame, and one left
            // from an earlier shot would let keys through at once.
            animation->setCurrentFrame(0);
        }
        showAnimation(shot);
        m_state = shot;
        m_launcherSound.playAt(getX(), getY());
        --m_grenades;
    }
    // One press gives one shot, however long the key is held. A shot in the air also ends the
    // jump, while the vertical speed stays.
    m_fireHeld = false;
    m_inJump = false;
    m_idleMs = 0;
}

// Held fire has three outcomes: a launcher shot, a throw at fixed speeds in a jump, or a charge
// that grows while he stands or runs. The launcher is tested first, so it also fires in a jump.
void Player::updateFireHeld(int ms) {
    if (m_armed) {
        startLauncherShot();
    } else if (m_inJump) {
        // The press is used up, so letting go later changes nothing and one press gives one jump
        // throw.
        m_fireHeld = false;
        m_throwVelocityX = m_facingLeft ? -kJumpThrowSpeedX : kJumpThrowSpeedX;
        m_throwVelocityY = kJumpThrowSpeedY;
        const int jumpThrow = m_facingLeft ? CS::JumpThrowLeft : CS::JumpThrowRight;
        if (GphAnimatedTexture* animation = findAnimation(jumpThrow)) {
            animation->setCurrentFrame(0);
        }
        showAnimation(jumpThrow);
        m_state = jumpThrow;
    } else {
        // The charge grows with the time fire is held, as it did frame by
        // frame in 30 ms frames: across from 210 px/s after the first frame,
        // up from the first; each stops at the top that frame reached.
        m_chargeMs = m_chargeMs > kChargeMsLimit - ms ? kChargeMsLimit : m_chargeMs + std::max(ms, 0);
        // With a 30 ms frame and a least speed of 210, a charge of 30 ms gives 210 across and 31.5
        // up. 330 ms gives 210 + 840 * 0.3 = 462 across and 346.5 up. From 540 ms on, the speed
        // across stays at 638.4.
        const double across =
            std::min(kThrowMinSpeed + kChargeRateX * std::max(m_chargeMs - GameConstants::designFrameMs, 0) / 1000.0,
                     kThrowTopX);
        m_throwVelocityX = m_facingLeft ? -across : across;
        m_throwVelocityY = std::min(kChargeRateY * m_chargeMs / 1000.0, kThrowTopY);
        // Only the picture is that of the throw, held at frame 0; m_state keeps its former value
        // until releaseFire() starts the throw.
        const int throwId = m_facingLeft ? CS::ThrowLeft : CS::ThrowRight;
        if (GphAnimatedTexture* animation = findAnimation(throwId)) {
            animation->setCurrentFrame(0);
        }
        showAnimation(throwId);
    }
    m_idleMs = 0;
}

// A look is just a picture and is not stored in m_state. Up wins if both flags were ever set.
void Player::updateLook() {
    int look = 0;
    if (m_upHeld) {
        look = m_facingLeft ? CS::LookUpLeft : CS::LookUpRight;
    } else {
        look = m_facingLeft ? CS::LookDownLeft : CS::LookDownRight;
    }
    showAnimation(pictureFor(look));
    // Without this, updateStill() would take up the broken-off idle state again once the key is
    // released.
    if (m_state == CS::IdleLeft) {
        m_state = CS::StandLeft;
    } else if (m_state == CS::IdleRight) {
        m_state = CS::StandRight;
    }
    m_idleMs = 0;
}

// Handles a held arrow on the ground, in a fall and in a jump. The side comes from the arrow and
// not from m_facingLeft.
void Player::updateRun(bool left) {
    const int run = left ? CS::RunLeft : CS::RunRight;
    const int jump = left ? CS::JumpLeft : CS::JumpRight;
    const int fall = left ? CS::FallLeft : CS::FallRight;
    GphAnimatedTexture* runAnimation = findAnimation(pictureFor(run));
    if (!m_inJump) {
        // A fall stays a fall and just turns to the held side; land() is what makes it a stand.
        if (m_state != CS::FallLeft && m_state != CS::FallRight) {
            // The stride starts from its first picture when a run begins or changes sides, but not
            // on each update of the same run.
            if (m_state != run && runAnimation != nullptr) {
                runAnimation->setCurrentFrame(0);
            }
            showAnimation(pictureFor(run));
            m_state = run;
        } else {
            showAnimation(pictureFor(fall));
            m_state = fall;
        }
    } else if (m_state != CS::JumpLeft && m_state != CS::JumpRight) {
        // The stride runs on in the air until it reaches one of the two
        // pictures the jump repeats.
        const std::uint32_t frame = runAnimation != nullptr ? runAnimation->getCurrentFrame() : 0;
        GphAnimatedTexture* jumpAnimation = findAnimation(pictureFor(jump));
        // Frames 4 and 9 are run pictures 5 and 10, the two that make up the jump animation, so
        // the change to the jump does not show as a jerk.
        if (runAnimation != nullptr && jumpAnimation != nullptr && (frame == 4 || frame == 9)) {
            jumpAnimation->setCurrentFrame(frame == 4 ? 0 : 1);
            m_body->setTexture(jumpAnimation);
            // The stride is set one picture further, past the one that the jump now shows.
            runAnimation->setCurrentFrame(frame == 4 ? 5 : 0);
            m_state = jump;
        } else {
            showAnimation(pictureFor(run));
            // Keeping the run state lets update() move the stride on; a jump state would stop it
            // at its present frame.
            m_state = run;
        }
    } else {
        // Once a jump picture has been reached it is held, and an arrow to the other side swaps in
        // that side's picture.
        showAnimation(pictureFor(jump));
        m_state = jump;
    }
    m_idleMs = 0;
}

// Leads the waiting hero from a stand through the beep to an idle picture and back. One round
// takes about 15 s of standing, 1 s of beep and 12 s of picture. A fall or a carried launcher
// keeps him out of this.
void Player::updateStill(int ms) {
    const bool left = m_facingLeft;
    const int stand = left ? CS::StandLeft : CS::StandRight;
    const int fall = left ? CS::FallLeft : CS::FallRight;
    const int beep = left ? CS::BeepLeft : CS::BeepRight;
    const int idle = left ? CS::IdleLeft : CS::IdleRight;

    if (m_state == fall) {
        showAnimation(pictureFor(fall));
        m_idleMs = 0;
    } else if (m_armed) {
        showAnimation(pictureFor(stand));
        m_state = stand;
        m_idleMs = 0;
    } else if (m_state == beep) {
        showAnimation(beep);
        GphAnimatedTexture* beepAnimation = findAnimation(beep);
        if (beepAnimation == nullptr) {
            return;
        }
        // The second beep belongs to frame 2, about half a second after the first. The frame can
        // last for several updates, hence the flag.
        if (beepAnimation->getCurrentFrame() == kBeepSecondFrame && !m_beepPlayed) {
            m_beepSound.playAt(getX(), getY());
            m_beepPlayed = true;
        }
        if (beepAnimation->getCurrentFrame() == kBeepEndFrame) {
            beepAnimation->setCurrentFrame(0);
            if (GphAnimatedTexture* idleAnimation = findAnimation(idle)) {
                // From its first frame with a fresh tick: an idle cut short
                // by a key must not shorten the next picture's 12 s.
                idleAnimation->setCurrentFrame(0);
                m_body->setTexture(idleAnimation);
                m_state = idle;
                startIdlePicture();
            }
        }
    } else if (m_state != idle) {
        showAnimation(stand);
        m_state = stand;
        // Only real stillness counts: if a velocity is reported although no arrow is held, the
        // wait starts again.
        if (m_velocityX == 0.0 && m_velocityY == 0.0) {
            m_idleMs += ms;
        } else {
            m_idleMs = 0;
        }
        if (m_idleMs > kIdleBeepMs) {
            // A beep cut short by a key starts again from its beginning.
            if (GphAnimatedTexture* beepAnimation = findAnimation(beep)) {
                beepAnimation->setCurrentFrame(0);
            }
            showAnimation(beep);
            m_state = beep;
            // The first beep sounds on entering the state; clearing the flag allows the second one
            // at frame 2.
            m_beepSound.playAt(getX(), getY());
            m_beepPlayed = false;
        }
    } else {
        showAnimation(idle);
        GphAnimatedTexture* idleAnimation = findAnimation(idle);
        // Frame 1 is reached after 12 s and ends the pose. Only the picture and the wait are
        // reset, not m_idlePicturesLeft, so the next round draws a picture not yet shown.
        if (idleAnimation != nullptr && idleAnimation->getCurrentFrame() == 1) {
            idleAnimation->setCurrentFrame(0);
            showAnimation(stand);
            m_state = stand;
            m_idlePicture.reset();
            m_idleMs = 0;
        }
    }
}

// ------------------------------------------------------------ idle pictures

void Player::startIdlePicture() {
    // The first picture of a cycle is always picture 1; the others come in
    // random order, drawn among those not shown yet.
    int index = 0;
    if (m_idlePicturesLeft != kAllIdlePictures) {
        // The pick counts through the bits still set. If pictures 2, 3 and 5 are left and the pick
        // is 2, the loop passes 2 and 3 and stops at index 4, which is picture 5. The set is
        // refilled as soon as it empties, so the division is never by 0.
        int pick = Random::next() % bitCount(m_idlePicturesLeft);
        for (index = 0; index < kIdlePictureCount; ++index) {
            if ((m_idlePicturesLeft & (1u << index)) != 0 && pick-- == 0) {
                break;
            }
        }
    }

    double centreY = getTop() + kIdlePictureOffset;
    bool below = false;
    const GphWindow* window = GphWindow::getInstance();
    const GphCamera* camera = window != nullptr ? window->getCamera() : nullptr;
    // Moves the picture below his feet if it would stick out above the view. With his feet at 200
    // the centre is 405 and the upper edge 505; a camera at 200 sees up to 500, so the centre
    // becomes 200 - 105 = 95. Without a camera it stays above.
    if (camera != nullptr && camera->getPosition() != nullptr &&
        camera->getPosition()->y() + kHalfViewHeight < centreY + kIdlePictureSize / 2.0) {
        centreY = getBottom() - kIdlePictureOffset;
        below = true;
    }

    m_idlePicturesLeft = static_cast<std::uint16_t>(m_idlePicturesLeft & ~(1u << index));
    // The refill must come before the new picture is made, since resetIdle() also removes
    // m_idlePicture. A full set makes the next cycle begin with picture 1 again.
    if (m_idlePicturesLeft == 0) {
        resetIdle();
    }

    char name[32];
    // Index 0 gives idle01.pcx, or idle01_2.pcx for the variant used below his feet.
    std::snprintf(name, sizeof name, below ? "idle%02d_2.pcx" : "idle%02d.pcx", index + 1);
    const ShpCoord centre(getX(), centreY, DrawDepth::idlePicture);
    m_idlePicture = std::make_unique<GphRect>(kIdlePictureSize, kIdlePictureSize, &centre,
                                              new GphAnimatedTexture(name, true, false), true);
}

// ----------------------------------------------------------------- drawing

bool Player::isThrowMeterShown() const {
    // The speed across is other than 0 from the first frame of a charge until the throw ends, so
    // the meter stays up during the throw as well. It goes when the last grenade has left.
    return !m_armed && !isShotState(m_state) && m_state != CS::JumpThrowLeft &&
           m_state != CS::JumpThrowRight && m_throwVelocityX != 0.0 && m_grenades > 0;
}

void Player::drawThrowMeter() {
    if (!isThrowMeterShown()) {
        return;
    }
    const double x = getX();
    const double y = getY() - kMeterDrop;
    m_meterFrame->setPosition(ShpCoord(x, y, DrawDepth::throwMeterFrame));
    m_meterFrame->render();
    // The least throw speed is an empty bar. With a walking speed of 210, a throw at 462 fills
    // (462 - 210) / 420 * 92 = 55.2 px.
    const double fill =
        (std::abs(m_throwVelocityX) - kThrowMinSpeed) / (2.0 * GameConstants::walkSpeed) * kMeterFillRange;
    // The centre moves along with the length so that the left end stays at x - 46: a fill of 55.2
    // px has its centre at x - 18.4.
    m_meterFill->setPosition(ShpCoord(x - kMeterFillRange / 2.0 + fill / 2.0, y, DrawDepth::throwMeterFill));
    m_meterFill->setLength(fill);
    m_meterFill->render();
}

void Player::drawIdlePicture() {
    if (m_idlePicture) {
        m_idlePicture->render();
    }
}

// ------------------------------------------------------------- saved games

int Player::write(std::ostream& out) {
    // The order of these values must match the list in read(). The speeds of a throw, held keys
    // and the idle wait are not saved. The space at the end parts the last value from what
    // Sprite::write() adds.
    out << "<PLAYER> " << m_score << ' ' << m_apples << ' ' << m_lives << ' ' << m_grenades << ' ' << m_state
        << ' ' << (m_facingLeft ? 1 : 0) << ' ' << m_verticalSpeed << ' ' << m_respawnX << ' ' << m_respawnY
        << ' ' << (m_airborne ? 1 : 0) << ' ' << (m_fallSoundPlayed ? 1 : 0) << ' ' << (m_inJump ? 1 : 0)
        << ' ' << (m_shoes ? 1 : 0) << ' ' << (m_armed ? 1 : 0) << ' ';
    int result = Sprite::write(out);
    if (result == 0) {
        out << "</PLAYER>" << std::endl;
        // Tested after the flush, and a stream error stays set, so a failure in an earlier value
        // is noticed here too.
        if (!out) {
            result = -1;
        }
    }
    return result;
}

int Player::read(std::istream& in) {
    // Everything goes into locals first, so a record that breaks off leaves the counters,
    // equipment and state of this class as they were.
    int score = 0;
    int apples = 0;
    int lives = 0;
    int grenades = 0;
    int state = 0;
    bool facingLeft = false;
    double verticalSpeed = 0.0;
    double respawnX = 0.0;
    double respawnY = 0.0;
    bool airborne = false;
    bool fallSoundPlayed = false;
    bool inJump = false;
    bool shoes = false;
    bool armed = false;
    if (!TagText::readValues(in, score, apples, lives, grenades, state, facingLeft, verticalSpeed, respawnX,
                             respawnY, airborne, fallSoundPlayed, inJump, shoes, armed)) {
        KM_LOG("Failed to read player record");
        return -1;
    }
    // The tests run in this order and stop at the first failure: the opening tag is consumed here,
    // then the sprite reads its part, then the closing tag must follow.
    if (!TagText::expect(in, "<SPRITE>") || Sprite::read(in) != 0 || !TagText::expect(in, "</PLAYER>")) {
        KM_LOG("Failed to read player record");
        return -1;
    }
    // The hero's box never changes size.
    setSize(kBoxSize, kBoxSize, true);

    // A negative score becomes 0 and one that is too high becomes kMaxScore. The load goes on in
    // both cases, with a line in the log.
    m_score = bounded(nonNegative(score, "Negative player score in saved game: "), kMaxScore,
                      "Player score beyond reach in saved game: ");
    m_apples = bounded(nonNegative(apples, "Negative apple count in saved game: "), kMaxApples,
                       "Apple count beyond reach in saved game: ");
    m_lives = bounded(nonNegative(lives, "Negative life count in saved game: "), kMaxLives,
                      "Life count beyond reach in saved game: ");
    m_grenades = bounded(nonNegative(grenades, "Negative grenade count in saved game: "), kMaxGrenades,
                         "Grenade count beyond reach in saved game: ");
    m_facingLeft = facingLeft;
    // Falling is negative, so the fall limit is the lower bound and the fastest rise the upper
    // one.
    m_verticalSpeed = std::clamp(verticalSpeed, -kMaxFallSpeed, kMaxRiseSpeed);
    m_respawnX = respawnX;
    m_respawnY = respawnY;
    m_airborne = airborne;
    m_fallSoundPlayed = fallSoundPlayed;
    m_inJump = inJump;
    m_shoes = shoes;
    m_armed = armed;

    const int stand = facingLeft ? CS::StandLeft : CS::StandRight;
    // States that cannot be taken up again become a stand on the saved side. An idle state is an
    // ordinary thing to find in a saved game, so it is not logged.
    if (!isHeroState(state) || findAnimation(state) == nullptr) {
        if (state != CS::IdleLeft && state != CS::IdleRight) {
            KM_LOG("Unknown player state in saved game: ", state);
        }
        state = stand;
    } else if (state == CS::ThrowLeft || state == CS::ThrowRight) {
        // A throw is not saved: it comes back as a stand facing its way.
        state = state == CS::ThrowLeft ? CS::StandLeft : CS::StandRight;
    } else if (state == CS::JumpThrowLeft || state == CS::JumpThrowRight) {
        // Neither is a throw in a jump (its velocity and whether its grenade
        // has left are not saved): it would drop a second grenade at the
        // hero's feet. It comes back as the jump facing as saved, or a stand
        // after a landing.
        if (m_inJump) {
            state = facingLeft ? CS::JumpLeft : CS::JumpRight;
        } else {
            state = stand;
        }
    }
    m_state = state;
    // m_armed has to be set by now, because pictureFor() reads it to choose between the plain and
    // the armed picture.
    showAnimation(pictureFor(state));
    return 0;
}
