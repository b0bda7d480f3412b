#pragma once
// The charging beasts, the bird and the cart are stepped like the other
// creatures (CreatureWorld: a map read by the world harness, the map's frame
// not run), in frames of 25 ms: every speed of these kinds then moves them by
// a whole multiple of 1/8 px per frame (245 px/s: 6.125 px; 170: 4.25; 105:
// 2.625; 210: 5.25), so positions, pass points and turn-back points compare
// exactly. tick() also asks for the reaction picture after the update, as
// the map does, and keeps it.

#include <memory>
#include <vector>

#include "Code/Krel/Character.h"
#include "Code/Krel/Reaction.h"
#include "tests/Code/Krel/CreatureFixture.h"

class BeastWorld : public CreatureWorld {
protected:
    static constexpr int tickMs = 25;
    static constexpr double tickDt = 0.025;

    void TearDown() override {
        reactions.clear();
        CreatureWorld::TearDown();
    }

    // One update of tickMs, then createReaction; a reaction made is kept.
    void tick(Character& creature, int count = 1) {
        for (int i = 0; i < count; ++i) {
            creature.update(tickMs, tickDt);
            if (std::unique_ptr<Reaction> reaction = creature.createReaction()) {
                reactions.push_back(std::move(reaction));
            }
        }
    }
    // Ticks until done() holds, at most maxTicks; true when it held.
    template <class Done>
    bool tickUntil(Character& creature, Done done, int maxTicks) {
        for (int i = 0; i < maxTicks; ++i) {
            if (done()) {
                return true;
            }
            tick(creature);
        }
        return done();
    }
    static bool shows(const Character& creature, int state) {
        return creature.getTexture() != nullptr && creature.getTexture() == creature.findAnimation(state);
    }

    std::vector<std::unique_ptr<Reaction>> reactions;
};
