#include "Code/Krel/CreatureBehaviours.h"

#include <climits>
#include <cstdint>
#include <istream>
#include <ostream>

#include "Base/App/Random.h"
#include "Base/App/Sprite.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/GameConstants.h"
#include "Code/Krel/Character.h"

namespace CreatureBehaviours {

std::unique_ptr<GphAnimatedTexture> makeAnimation(const std::string& file) {
    auto animation = std::make_unique<GphAnimatedTexture>();
    animation->addFrame(new GphTexture(file, true, false));
    return animation;
}

std::unique_ptr<GphAnimatedTexture> makeAnimation(const std::string& stem, int first, int last,
                                                  int msPerFrame) {
    auto animation = std::make_unique<GphAnimatedTexture>();
    for (int i = first; i <= last; ++i) {
        animation->addFrame(new GphTexture(stem + std::to_string(i) + ".pcx", true, false));
    }
    if (msPerFrame > 0) {
        animation->setMillisecondsPerFrame(static_cast<std::uint32_t>(msPerFrame));
    }
    return animation;
}

std::unique_ptr<GphAnimatedTexture> makeAnimation(std::initializer_list<std::string> files, int msPerFrame) {
    auto animation = std::make_unique<GphAnimatedTexture>();
    for (const std::string& file : files) {
        animation->addFrame(new GphTexture(file, true, false));
    }
    if (msPerFrame > 0) {
        animation->setMillisecondsPerFrame(static_cast<std::uint32_t>(msPerFrame));
    }
    return animation;
}

bool takeIdleTurn(int& idleTimer, int ms, int divisor) {
    if (idleTimer >= GameConstants::idleTurnDelayMs && divisor > 0 &&
        Random::next() % divisor == idleTurnDraw) {
        idleTimer = 0;
        return true;
    }
    // Held inside int: the timer comes back from saved records.
    idleTimer = idleTimer > INT_MAX - ms ? INT_MAX : idleTimer + ms;
    return false;
}

void accelerateFall(double& verticalSpeed, double gravity, double dt) {
    if (verticalSpeed > -GameConstants::maxFallSpeed) {
        verticalSpeed -= gravity * dt;
    }
}

bool isLostBelowMap(const Sprite& body) {
    return body.getTop() < -lostBelowMapDistance;
}

int readCharacterPart(Character& character, std::istream& in) {
    if (!TagText::skipToken(in)) {
        return -1;
    }
    const int result = character.Character::read(in);
    if (result != 0) {
        return result;
    }
    return TagText::skipToken(in) ? 0 : -1;
}

int writeCharacterPart(Character& character, std::ostream& out, const char* closingTag) {
    const int result = character.Character::write(out);
    if (result != 0) {
        return result;
    }
    out << closingTag << std::endl;
    return out ? 0 : -1;
}

}  // namespace CreatureBehaviours
