/*
 * Hands out one reaction picture per alert, with its lifetime cut by the time already elapsed.
 */
#include "Code/Krel/AlertTimer.h"

#include "Code/Common/GameConstants.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Reaction.h"

namespace {

// The picture's centre above the top of a bottom-anchored owner.
constexpr double pictureLift = 20.0;

}  // namespace

std::unique_ptr<Reaction> AlertTimer::createReaction(Character& owner, const Player* player) {
    if (m_reactionShown || m_elapsed < GameConstants::reactionDelayMs) {
        return nullptr;
    }
    // Blocks further pictures until the flag is cleared, as reset() does.
    m_reactionShown = true;
    const bool playerAirborne = player != nullptr && player->isAirborne();
    // With 160 ms elapsed the picture gets 1000 - 160 = 840 ms.
    return std::make_unique<Reaction>(&owner, GameConstants::reactionSpanMs - m_elapsed, owner.getX(),
                                      owner.getY() + owner.getHeight() + pictureLift, playerAirborne);
}
