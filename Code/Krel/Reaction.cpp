/*
 * Picks an alarm picture once, when built, and from then on only runs its time down. The
 * constructor settles the picture file, places the sprite and makes the texture and rectangle that
 * show it; update hands the elapsed time to countDown, and isExpired turns true once the count is
 * 0.
 */
#include "Code/Krel/Reaction.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "Base/App/Random.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/CharacterType.h"

namespace {

// "reactionNN.pcx".
std::string pictureName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "reaction%02d.pcx", number);
    return name;
}

// The picture number, drawn at random: a wolf has its own ten; other
// enemies show one of four when the player is in the air, else one of ten.
int choosePicture(const Character* owner, bool playerAirborne) {
    if (owner != nullptr && owner->getType() == CharacterType::Wolf) {
        const int n = Random::next() % 10;
        // Wolf pictures run from 30 to 39: a draw of 4 gives 33, so "reaction33.pcx", while a draw
        // of 0 stands for the tenth, 39.
        return n == 0 ? 39 : 29 + n;
    }
    if (playerAirborne) {
        static constexpr int airborne[4] = {12, 6, 7, 11};
        return airborne[Random::next() % 4];
    }
    const int n = Random::next() % 10;
    return n == 0 ? 10 : n;
}

}  // namespace

Reaction::Reaction(Character* owner, int remainingMs, double x, double y, bool playerAirborne)
    : m_owner(owner), m_remainingMs(std::max(remainingMs, 0)), m_madeAtX(x), m_madeAtY(y) {
    const std::string file = pictureName(choosePicture(owner, playerAirborne));
    Sprite::setPosition(x, y, DrawDepth::reactions);
    // The height goes first here, while the rectangle below is given the width first.
    setSize(kPictureHeight, kPictureWidth, false);
    m_texture = std::make_unique<GphAnimatedTexture>(file, true, false);
    const ShpCoord at(x, y, DrawDepth::reactions);
    // The rectangle is handed a plain pointer, so the texture has to exist before it and outlive
    // it.
    m_picture = std::make_unique<GphRect>(kPictureWidth, kPictureHeight, &at, m_texture.get(), false);
    setGraphic(m_picture.get());
}

Reaction::~Reaction() = default;

void Reaction::countDown(int ms) {
    if (m_remainingMs >= 1) {
        // Widened so that the subtraction cannot overflow an int. With 20 ms left, a step of 30
        // gives -10, which the clamp turns into 0.
        const long long left = static_cast<long long>(m_remainingMs) - ms;
        m_remainingMs = static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
    }
}

void Reaction::update(int ms) {
    countDown(ms);
}
