/*
 * Builds the thieves' standing, running and shooting animations and answers small movement
 * questions for them. Nothing is kept between calls and no thief is moved: a probe hands back the
 * step as the map left it, the limit test judges that same step, and the caller decides whether to
 * take it.
 */
#include "Code/Krel/ThiefBehaviours.h"

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphTexture.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CreatureBehaviours.h"

namespace CS = CharacterState;

namespace ThiefBehaviours {

std::unique_ptr<GphAnimatedTexture> makeAnimation(int state) {
    using CreatureBehaviours::makeAnimation;
    switch (state) {
        case CS::StandLeft:
            return makeAnimation("thief_faceleft.pcx");
        case CS::StandRight:
            return makeAnimation("thief_faceright.pcx");
        case CS::RunLeft: {
            // The frames are numbered 01 to 10.
            auto animation = makeAnimation("thief_runleft0", 1, 9, runFrameMs);
            // The prefix already ends in 0, so the numbered range can only supply 01 to 09; the
            // tenth picture goes in by its full name, last, to keep the running order.
            animation->addFrame(new GphTexture("thief_runleft10.pcx", true, false));
            return animation;
        }
        case CS::RunRight: {
            auto animation = makeAnimation("thief_runright0", 1, 9, runFrameMs);
            animation->addFrame(new GphTexture("thief_runright10.pcx", true, false));
            return animation;
        }
        case CS::AttackLeft:
            return makeAnimation("thief_shootleft.pcx");
        case CS::AttackRight:
            return makeAnimation("thief_shootright.pcx");
        default:
            return nullptr;
    }
}

bool probeStep(const Character& thief, int direction, double dt, bool moving, double& dx, double& dy,
               int& contact) {
    // At a run speed of 210 and a dt of 0.03, direction -1 asks for a dx of -6.3. Without a map
    // this wished step stays in dx although the answer is false.
    dx = direction * dt * thief.getRunSpeed();
    dy = 0.0;
    contact = Map::contactNone;
    const Map* map = thief.getMap();
    if (map == nullptr) {
        return false;
    }
    return map->collideWithTerrainAndCharacters(thief.getX(), thief.getY(), thief.getLeft(), thief.getRight(),
                                                thief.getTop(), thief.getBottom(), moving, true, false, dx,
                                                dy, contact);
}

// Touching the limit already counts as outside: a left edge of 106 with dx -6 and limit 100 gives
// false.
bool staysWithin(const Character& thief, int direction, double dx, double leftLimit, double rightLimit) {
    return direction < 0 ? thief.getLeft() + dx > leftLimit : thief.getRight() + dx < rightLimit;
}

bool isRunState(int state) {
    return state == CS::RunLeft || state == CS::RunRight;
}

int standingState(bool facingLeft) {
    return facingLeft ? CS::StandLeft : CS::StandRight;
}

}  // namespace ThiefBehaviours
