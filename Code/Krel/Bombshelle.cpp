/*
 * Drives a standing creature that throws at the player: this class decides when she looks, turns
 * and throws, while ThrowerCore keeps the clocks, the throw and the saved record. update sends the
 * two standing states to stand and the others to the core. stand tests the view band, then the
 * line of sight, then the core's watch clock, and a due clock starts a throw. No bomb is made
 * here; the caller collects the request through takeThrowRequest.
 */
#include "Code/Krel/Bombshelle.h"

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Reaction.h"

namespace CS = CharacterState;

namespace {

constexpr double insetX = 30.0;
constexpr double insetY = 0.0;
constexpr double nearRange = 250.0;
constexpr int throwFrameMs = 50;
constexpr int gassedFrameMs = 150;
// The picture's centre above the anchor while she is made.
constexpr double madePictureLift = 40.0;

ThrowerCore::Kind bombshelleKind() {
    ThrowerCore::Kind kind;
    kind.coughFile = "cough3.ogg";
    kind.throwFile = "throw.ogg";
    kind.soundOnRelease = true;
    kind.ridesFloor = true;
    return kind;
}

// Frames from stem + number + ".pcx" in the order given.
std::unique_ptr<GphAnimatedTexture> makeSequence(const std::string& stem, std::initializer_list<int> numbers,
                                                 int msPerFrame) {
    auto animation = std::make_unique<GphAnimatedTexture>();
    for (int number : numbers) {
        animation->addFrame(new GphTexture(stem + std::to_string(number) + ".pcx", true, false));
    }
    animation->setMillisecondsPerFrame(static_cast<std::uint32_t>(msPerFrame));
    return animation;
}

}  // namespace

Bombshelle::Bombshelle(Map* map, Player* player, double x, double y, double z, int state, int idleTurn,
                       double sightRange, bool facingLeft)
    : Character(map, player, CharacterType::Bombshelle, insetX, insetY, SpriteAnchorBottomMiddle, true, false,
                ThrowerCore::hitPoints, ThrowerCore::speed, ThrowerCore::speed, nearRange, sightRange, false,
                idleTurn, idleTurn, ThrowerCore::initialState(state, facingLeft), facingLeft, false),
      m_core(bombshelleKind()) {
    makeBody(x, y, z, m_state, ThrowerCore::side, ThrowerCore::side);
    // Twice as tall as the box.
    m_graphic->setWidth(pictureHeight);
    // Holds just until the first draw, which puts the centre at y + 120 (half of pictureHeight)
    // instead of y + 40.
    m_graphic->setPosition(ShpCoord(x, y + madePictureLift, z));
    m_core.createSounds();
}

Bombshelle::~Bombshelle() = default;

void Bombshelle::loadAnimations() {
    using CreatureBehaviours::makeAnimation;
    // Listed in playing order, repeats included: 12 frames of 50 ms make 600 ms, with picture 6
    // held for the last four (200 ms).
    const auto throwFrames = {3, 2, 1, 1, 2, 3, 4, 5, 6, 6, 6, 6};
    const auto gassedFrames = {1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 2, 2};
    addAnimation(CS::StandRight, makeAnimation("bombshelle_faceright.pcx"));
    addAnimation(CS::StandLeft, makeAnimation("bombshelle_faceleft.pcx"));
    addAnimation(CS::AttackRight, makeSequence("bombshelle_throwright", throwFrames, throwFrameMs));
    addAnimation(CS::AttackLeft, makeSequence("bombshelle_throwleft", throwFrames, throwFrameMs));
    addAnimation(CS::GassedRight, makeSequence("bombshelle_gassedright", gassedFrames, gassedFrameMs));
    addAnimation(CS::GassedLeft, makeSequence("bombshelle_gassedleft", gassedFrames, gassedFrameMs));
    addAnimation(CS::AsleepRight, makeAnimation("bombshelle_sleepright.pcx"));
    addAnimation(CS::AsleepLeft, makeAnimation("bombshelle_sleepleft.pcx"));
}

void Bombshelle::update(int ms, double dt) {
    m_core.fadeZs(dt);
    if (ms <= 0) {
        m_core.settle(*this);
        return;
    }
    // Repeated on each timed update while he is dying, so 350 replaces a wider and a narrower
    // range alike. It stays in force after that until a throw start sets 700.
    if (m_player != nullptr && m_player->isDying()) {
        m_sightRange = deathSight;
        m_core.alert().reset();
    }
    switch (m_state) {
        case CS::StandLeft:
            stand(-1, ms);
            m_core.rideFloor(*this);
            break;
        case CS::StandRight:
            stand(1, ms);
            m_core.rideFloor(*this);
            break;
        default:
            m_core.stepState(*this, ms);
            break;
    }
    advanceAnimation(ms);
}

void Bombshelle::stand(int side, int ms) {
    const Player* player = m_player;
    // A missing player counts as dying, which ends the test for inView before player is
    // dereferenced. px is then her own x, so he is neither in front nor behind and she is left to
    // her idle turns.
    const bool dying = player == nullptr || player->isDying();
    const double px = player != nullptr ? player->getX() : getX();
    // Strict at her centre, inclusive at the far end: facing left with her left edge at 1000 and a
    // range of 700, an x of 300 is in front and 299 is not.
    const bool inFront = side < 0 ? px < getX() && px >= getLeft() - m_sightRange
                                  : px > getX() && px <= getRight() + m_sightRange;
    // y grows upwards and touching the band is enough: with her bottom at 500, a player whose top
    // is at 200 passes the lower test and one at 199 does not.
    const bool inView = !dying && player->getTop() >= getBottom() - viewBelow &&
                        player->getBottom() <= getTop() + viewAbove && inFront;
    if (inView) {
        if (m_map == nullptr ||
            !m_map->hasLineOfSightToPlayer(getX(), getY(), getLeft(), getRight(), getTop(), getBottom())) {
            // Something stands between them: nothing moves, no turn.
            return;
        }
        // watch comes first because it takes the elapsed time; a throw is tried only when it
        // returns true, and sight widens only if the throw started.
        if (m_core.watch(ms) && m_core.startThrow(*this, throwRestartMs)) {
            m_sightRange = throwSight;
        }
        return;
    }
    // No distance or height limit applies here: once her reaction has been shown, a living player
    // anywhere on her other side turns her.
    const bool behind = side < 0 ? px > getX() : px < getX();
    if (m_core.alert().isReactionShown() && !dying && behind) {
        m_core.turnAround(*this);
    } else {
        m_core.idleTurn(*this, ms);
    }
}

void Bombshelle::draw() {
    if (m_graphic) {
        // The tall picture stands on the anchor.
        m_graphic->setPosition(ShpCoord(getX(), getY() + pictureHeight / 2.0, getZ()));
    }
    Character::draw();
}

void Bombshelle::drawExtras() {
    m_core.drawZs();
}

std::unique_ptr<Reaction> Bombshelle::createReaction() {
    return m_core.createReaction(*this);
}

bool Bombshelle::takeThrowRequest() {
    return m_core.takeThrowRequest();
}

int Bombshelle::read(std::istream& in) {
    return m_core.read(*this, in);
}

int Bombshelle::write(std::ostream& out) {
    return m_core.write(*this, out, "<BOMBSHELLE>", "</BOMBSHELLE>");
}
