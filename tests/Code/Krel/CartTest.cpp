// The cart: the roll and the turn at each limit without stepping onto it,
// hidden and shown by a switch, its facing following the roll, walls it rolls
// through, the daze, and in the map's frame the player it runs over.

#include <gtest/gtest.h>

#include <string>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Code/Krel/Cart.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Player.h"
#include "tests/Code/Krel/BeastFixture.h"

namespace CS = CharacterState;

namespace {

// One 25 ms step at 210 px/s.
constexpr double step = 5.25;

}  // namespace

// Builds a world around a cart from a text record, then advances it either directly with tick,
// where nothing else in the map acts, or through the map's own frame in the last test.
class CartTest : public BeastWorld {
protected:
    // The record starts with 10, and the caller supplies what follows: x, y, state, the
    // facing-left flag, the left limit, the right limit, the id and a last number. "500 40 7 0 0
    // 561 5 -1" therefore rolls right from x 500 between limits 0 and 561, with id 5.
    Cart& loadCart(const std::string& fields, const std::string& terrain = floorAt(0, 1600, 40)) {
        load(terrain + characterRecord("10 " + fields));
        return character<Cart>();
    }
};

TEST_F(CartTest, ItTurnsAboutWhereItsNextStepWouldReachTheLimitWithoutMoving) {
    struct Case {
        const char* name;
        std::string cart;
        int ticks;
        double x;
        int state;
    };
    // The left case mirrors the right one: the left edge starts at 460, three steps bring it to
    // 444.25, and a fourth would land on 439 exactly, which counts as reached. In the last case
    // the right edge, 540, is already past 530, so the first tick turns the cart and leaves x
    // alone.
    const Case cases[] = {
        // Right edge 540: three steps fit below 561, the fourth would end on it.
        {"right limit", "500 40 7 0 0 561 5 -1", 3, 500 + 3 * step, CS::RunRight},
        {"right limit reached", "500 40 7 0 0 561 5 -1", 4, 500 + 3 * step, CS::RunLeft},
        {"right limit a pixel further", "500 40 7 0 0 562 5 -1", 4, 500 + 4 * step, CS::RunRight},
        {"left limit reached", "500 40 6 1 439 1600 5 -1", 4, 500 - 3 * step, CS::RunRight},
        {"placed beyond its limit", "500 40 7 0 0 530 5 -1", 1, 500, CS::RunLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cart& cart = loadCart(c.cart);
        tick(cart, c.ticks);
        EXPECT_EQ(c.x, cart.getX());
        EXPECT_EQ(40.0, cart.getY());
        EXPECT_EQ(c.state, cart.getState());
        EXPECT_TRUE(shows(cart, c.state));
        EXPECT_EQ(c.state == CS::RunLeft, cart.isFacingLeft());
        // Each case loads a map of its own, so the present one goes before the next record is
        // read.
        world->unload();
    }
}

TEST_F(CartTest, ItRollsBackAndForthBetweenItsLimitsForGood) {
    Cart& cart = loadCart("500 40 7 0 300 700 5 -1");
    int turns = 0;
    int state = cart.getState();
    // A full crossing takes 60 steps of 5.25, or 315 px, plus one tick that turns without moving.
    // The first turn comes at tick 31 and the others 61 ticks apart, which gives 16 turns in 1000
    // ticks.
    for (int i = 0; i < 1000; ++i) {
        tick(cart);
        ASSERT_GT(cart.getLeft(), 300.0);
        ASSERT_LT(cart.getRight(), 700.0);
        if (cart.getState() != state) {
            ++turns;
            state = cart.getState();
        }
    }
    // 5250 px of travel over 300 px of room, less the turning updates.
    EXPECT_GE(turns, 15);
}

TEST_F(CartTest, HiddenItStandsStillAndShownItRollsOnTheWayItWent) {
    Cart& cart = loadCart("500 40 7 0 0 1600 5 -1");
    tick(cart, 2);
    ASSERT_EQ(500 + 2 * step, cart.getX());
    cart.setVisible(false);
    // Hiding takes effect through the update: the state becomes the asleep one of the same side,
    // and that side is what tells the cart which way to roll later.
    tick(cart, 10);
    EXPECT_EQ(CS::AsleepRight, cart.getState());
    EXPECT_TRUE(shows(cart, CS::AsleepRight));
    EXPECT_TRUE(cart.isAsleep());
    EXPECT_EQ(500 + 2 * step, cart.getX());
    EXPECT_TRUE(cart.isFacingRight());
    cart.setVisible(true);
    // A single tick both wakes the cart and moves it, from 510.5 to 515.75; no tick is lost on the
    // change of state.
    tick(cart);
    EXPECT_EQ(CS::RunRight, cart.getState());
    EXPECT_TRUE(shows(cart, CS::RunRight));
    EXPECT_EQ(500 + 3 * step, cart.getX());
}

TEST_F(CartTest, ARecordOf41Or42StartsItHiddenAndStill) {
    // The facing flags contradict the states here, 0 with 41 and 1 with 42, so the direction after
    // waking has to come from the state.
    for (const auto& [fields, rolling] : {std::pair{"500 40 41 0 0 1600 5 -1", CS::RunLeft},
                                          std::pair{"500 40 42 1 0 1600 5 -1", CS::RunRight}}) {
        SCOPED_TRACE(fields);
        Cart& cart = loadCart(fields);
        EXPECT_FALSE(cart.isVisible());
        EXPECT_EQ(5, cart.getId());
        tick(cart, 5);
        EXPECT_EQ(500.0, cart.getX());
        cart.setVisible(true);
        tick(cart);
        EXPECT_EQ(rolling, cart.getState());
        EXPECT_EQ(rolling == CS::RunLeft, cart.isFacingLeft());
        EXPECT_EQ(rolling == CS::RunLeft ? 500 - step : 500 + step, cart.getX());
        world->unload();
    }
}

TEST_F(CartTest, ItsFacingFollowsTheWayItRolls) {
    // The record says facing right while rolling left.
    Cart& cart = loadCart("500 40 6 0 0 1600 5 -1");
    ASSERT_TRUE(cart.isFacingRight());
    // The facing stays as the record gave it until the first update brings it into line with the
    // state.
    tick(cart);
    EXPECT_TRUE(cart.isFacingLeft());
    EXPECT_EQ(500 - step, cart.getX());
}

TEST_F(CartTest, ItRollsThroughWallsAndNeitherFallsNorFollowsTheGround) {
    Cart& cart = loadCart("500 40 7 0 0 1600 5 -1", floorAt(0, 560, 40) + wallAt(600, 640, 400, 0));
    // Forty steps are 210 px, which takes x to 710: past the end of the floor at 560 and clear of
    // the wall that ends at 640.
    tick(cart, 40);
    EXPECT_EQ(500 + 40 * step, cart.getX());
    EXPECT_EQ(40.0, cart.getY());
}

TEST_F(CartTest, DazedItStaysWhereItIsWithItsRollStillPlaying) {
    Cart& cart = loadCart("500 40 7 0 0 1600 5 -1");
    tick(cart);
    cart.setDazed();
    // The animation advances one frame per 25 ms tick, so frame 4 is the one rolling tick plus the
    // three dazed ones.
    tick(cart, 3);
    EXPECT_EQ(CS::DazedRight, cart.getState());
    EXPECT_EQ(500 + step, cart.getX());
    EXPECT_TRUE(shows(cart, CS::RunRight));
    EXPECT_EQ(4u, cart.findAnimation(CS::RunRight)->getCurrentFrame());
}

TEST_F(CartTest, InTheMapsFrameARollingCartRunsThePlayerOverAndAStoppedOneDoesNot) {
    Cart& rolling = loadCart("300 40 7 0 0 1600 5 -1");
    placePlayer(420, 40);
    // The right edge starts at 340, 80 px short of the player, a distance covered in about 0.4 s
    // at 210 px/s.
    ASSERT_TRUE(world->stepUntil([&] { return player().isDying(); }, 40));
    // Killed the frame the cart's box first held the player's x.
    EXPECT_GT(rolling.getRight(), 420.0);
    EXPECT_LT(rolling.getLeft(), 420.0);

    Cart& still = loadCart("300 40 42 0 0 1600 5 -1");
    // Ends the death from the first half, which would otherwise still show in isDying below.
    player().respawn();
    // At x 320 the player stands inside the still cart's span of 260 to 340, so it is overlap
    // without rolling that is being checked.
    placePlayer(320, 40);
    world->steps(60);
    EXPECT_FALSE(player().isDying());
    EXPECT_EQ(300.0, still.getX());
}
