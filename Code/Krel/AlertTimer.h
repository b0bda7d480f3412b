#pragma once
// How long a creature has been aware of the player, and the reaction picture
// that shows that awareness once. The kind's update owns the timer: it runs
// it while the creature watches (advance), acts once it reaches the kind's
// time and resets it when the alert ends. createReaction, which the map calls
// right after the update, hands out the picture in the first frame in which
// the timer has reached 150 ms; the picture lasts until the timer would have
// reached 1000 ms.
//
//   std::unique_ptr<Reaction> Wolf::createReaction() {
//       return m_alert.createReaction(*this, m_player);
//   }

#include <memory>

class Character;
class Player;
class Reaction;

class AlertTimer {
public:
    int elapsed() const { return m_elapsed; }
    void grow(int ms) { m_elapsed += ms; }
    // The watch goes on toward an act due at dueMs (the time the levels were
    // timed at): the timer grows by ms while it is below dueMs; true once it
    // has reached it, in the update that reaches it and after.
    bool advance(int ms, int dueMs) {
        if (m_elapsed < dueMs) {
            m_elapsed += ms;
        }
        return m_elapsed >= dueMs;
    }
    // For kinds that set the timer outright, and for saved records.
    void setElapsed(int ms) { m_elapsed = ms; }
    bool isReactionShown() const { return m_reactionShown; }
    void setReactionShown(bool shown) { m_reactionShown = shown; }
    // The alert is over: the timer at 0 and a new picture allowed.
    void reset() {
        m_elapsed = 0;
        m_reactionShown = false;
    }

    // Once per alert, when the timer is at least 150 ms: a new picture owned
    // by the caller, living 1000 - elapsed ms, centred at the owner's x and
    // 20 px above the top of a bottom-anchored owner (y + height + 20),
    // chosen by whether the player is in the air. Otherwise null.
    std::unique_ptr<Reaction> createReaction(Character& owner, const Player* player);

private:
    int m_elapsed = 0;
    bool m_reactionShown = false;
};
