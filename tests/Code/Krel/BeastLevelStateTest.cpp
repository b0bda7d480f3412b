// A level holding the giant, goat, wolf, bird and cart in the middle of
// their business goes through the game's save and load: the level's share
// of a saved game, read into a new level, is written back to the same bytes
// and every kind comes back with its own fields.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "Code/Common/Level.h"
#include "Code/Krel/Bird.h"
#include "Code/Krel/Cart.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Giant.h"
#include "Code/Krel/Goat.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Wolf.h"
#include "tests/Code/Krel/BeastFixture.h"

namespace CS = CharacterState;

using BeastLevelState = BeastWorld;

TEST_F(BeastLevelState, ALevelSavedMidChargeLoadsIntoTheSameState) {
    load(floorAt(0, 1600, 40) + characterRecord("7 900 40 6 1 0 1600 -1") +
         characterRecord("8 700 40 7 0 0 1600 -1") + characterRecord("0 1000 40 6 1 0 1600 -1") +
         characterRecord("9 900 300 22 1 -1") + characterRecord("10 200 40 7 0 100 700 5 -1"));
    placePlayer(800, 40);
    Giant& giant = character<Giant>(0);
    Goat& goat = character<Goat>(1);
    Wolf& wolf = character<Wolf>(2);
    Bird& bird = character<Bird>(3);
    Cart& cart = character<Cart>(4);
    // Each past the player, so its points are set; the bird hunting; the
    // goat hit once; the cart stopped by a switch.
    tick(giant, 24);
    tick(goat, 20);
    tick(wolf, 40);
    tick(bird, 40);
    goat.addHitPoints(-1);
    cart.setVisible(false);
    tick(cart, 3);
    ASSERT_NE(-1.0, giant.getTurnBackX());
    ASSERT_NE(-1.0, goat.getTurnBackX());
    ASSERT_NE(-1.0, wolf.getTurnBackX());
    ASSERT_TRUE(bird.isSwooping());
    ASSERT_EQ(CS::AsleepRight, cart.getState());

    std::ostringstream saved;
    ASSERT_EQ(0, world->level().saveState(saved));
    // The camera, as the game screen writes it after the level.
    saved << "800 300 ";

    Player player;
    Level restored(world.get(), &player);
    std::istringstream in(saved.str());
    ASSERT_EQ(0, restored.restoreState(in)) << log.text();
    std::ostringstream again;
    ASSERT_EQ(0, restored.saveState(again));
    again << "800 300 ";
    EXPECT_EQ(saved.str(), again.str());

    const auto& characters = restored.getCurrentMap()->getCharacters();
    ASSERT_EQ(5u, characters.size());
    const auto& giant2 = dynamic_cast<const Giant&>(*characters[0]);
    const auto& goat2 = dynamic_cast<const Goat&>(*characters[1]);
    const auto& wolf2 = dynamic_cast<const Wolf&>(*characters[2]);
    const auto& bird2 = dynamic_cast<const Bird&>(*characters[3]);
    const auto& cart2 = dynamic_cast<const Cart&>(*characters[4]);
    // Numbers are saved in the stream's default format, six digits.
    constexpr double saved6 = 0.01;
    EXPECT_NEAR(giant.getTurnBackX(), giant2.getTurnBackX(), saved6);
    EXPECT_NEAR(giant.getPassX(), giant2.getPassX(), saved6);
    EXPECT_NEAR(giant.getX(), giant2.getX(), saved6);
    EXPECT_NEAR(goat.getTurnBackX(), goat2.getTurnBackX(), saved6);
    // The hit the goat has not seen yet is still to come.
    EXPECT_EQ(2, goat2.getLastHitPoints());
    EXPECT_EQ(1, goat2.getHitPoints());
    EXPECT_NEAR(wolf.getPassX(), wolf2.getPassX(), saved6);
    EXPECT_EQ(wolf.getState(), wolf2.getState());
    EXPECT_TRUE(bird2.isSwooping());
    EXPECT_NEAR(bird.getY(), bird2.getY(), saved6);
    EXPECT_EQ(CS::AsleepRight, cart2.getState());
    EXPECT_FALSE(cart2.isVisible());
    EXPECT_NEAR(cart.getX(), cart2.getX(), saved6);
}
