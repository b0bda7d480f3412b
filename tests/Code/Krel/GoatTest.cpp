// The goat: the level band and the charge at once, the pass that needs its
// feet at most at the player's top, the 400 px turn-back and the pass point,
// the random run-off once alerted, the two-hit road, the daze, walls, limits
// and floor ends.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Base/App/Random.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Code/Common/Barrier.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Goat.h"
#include "Code/Krel/Player.h"
#include "tests/Code/Krel/BeastFixture.h"

namespace CS = CharacterState;

namespace {

// 245 px/s over one 25 ms update is 245 * 0.025 = 6.125 px. The value has an exact binary form, so
// the tests can multiply it and compare positions with EXPECT_EQ, without a tolerance.
constexpr double step = 6.125;
// A standing goat facing left at (800, 40), alerted, with full hit points.
const char* const alertedBlock =
    " -1 -1 2 1 <CHARACTER> 2 2 2 1 1 <SPRITE> 800 40 -41 100 100 1 </SPRITE> </CHARACTER> </GOAT>";

}  // namespace

// Each test builds a small map from text, places the player by hand and counts updates of 25 ms.
// Tests in which an alerted goat may stand also script the random draws, since a draw can send it
// running.
class GoatTest : public BeastWorld {
protected:
    // `fields` follow the record's type number: x, y, state, the facing-left flag, then the left
    // and right limits. States 1 and 2 start it standing left or right, 6 and 7 running left or
    // right.
    Goat& loadGoat(const std::string& fields, const std::string& terrain = floorAt(0, 1600, 40)) {
        load(terrain + characterRecord("8 " + fields));
        return character<Goat>();
    }
    // Takes a block without its opening tag; the first two numbers are the turn-back and pass
    // points, with -1 for none. ASSERT_EQ needs a void function, and a failure in it leaves only
    // this helper, so the calling test goes on.
    static void restore(Goat& goat, const std::string& content) {
        std::istringstream in(content);
        ASSERT_EQ(0, goat.read(in));
    }
};

TEST_F(GoatTest, APlayerLevelWithItAndInSightInFrontStartsTheChargeAtOnce) {
    struct Case {
        const char* name;
        std::string goat;
        double playerX;
        double playerY;
        std::string terrain;
        bool charges;
    };
    const std::string floor = floorAt(0, 1600, 40);
    // The goat's feet are at 40 and its head at 140, and the player is 100 px tall. Feet at 179
    // are thus 39 px above the head, and y -99 puts his top at 1, 39 px below the goat's feet; a
    // gap of 40 already fails. Sight reaches 450 px, to x 350. With the limit at 749, the left
    // edge at 750 has no room for a step of 6.125.
    const Case cases[] = {
        {"level", "800 40 1 1 0 1600 -1", 600, 40, floor, true},
        {"feet 39 px above its head", "800 40 1 1 0 1600 -1", 600, 179, floor, true},
        {"feet 40 px above its head", "800 40 1 1 0 1600 -1", 600, 180, floor, false},
        {"top 39 px below its feet", "800 40 1 1 0 1600 -1", 600, -99, floor, true},
        {"top 40 px below its feet", "800 40 1 1 0 1600 -1", 600, -100, floor, false},
        {"at its x", "800 40 1 1 0 1600 -1", 800, 40, floor, false},
        {"behind it", "800 40 1 1 0 1600 -1", 900, 40, floor, false},
        {"at the edge of sight", "800 40 1 1 0 1600 -1", 350, 40, floor, true},
        {"beyond sight", "800 40 1 1 0 1600 -1", 349.5, 40, floor, false},
        {"at its left limit", "800 40 1 1 749 1600 -1", 600, 40, floor, false},
        {"beyond a wall", "800 40 1 1 0 1600 -1", 600, 40, floor + wallAt(650, 660, 400, 0), false},
        {"facing right", "800 40 2 0 0 1600 -1", 1000, 40, floor, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Goat& goat = loadGoat(c.goat, c.terrain);
        placePlayer(c.playerX, c.playerY);
        // Draws other than zero keep the random run-off out of the result.
        Random::script({1, 1, 1});
        tick(goat);
        const int run = goat.isFacingLeft() ? CS::RunLeft : CS::RunRight;
        EXPECT_EQ(c.charges ? run : goat.getHomeState(), goat.getState());
        EXPECT_EQ(c.charges, goat.isAlerted());
        // The count starts again for each loaded case, so every charging case expects exactly one
        // bleat.
        EXPECT_EQ(c.charges ? 1 : 0, plays("goat.ogg"));
        // The update that starts the charge only changes the state; the first step comes with the
        // next one.
        EXPECT_EQ(800.0, goat.getX());
        // Never a reaction picture.
        EXPECT_TRUE(reactions.empty());
        Random::clearScript();
        world->unload();
    }
}

TEST_F(GoatTest, ChargesPastThePlayerTurnsBack400PxOnAndStopsAtThePassPoint) {
    Goat& goat = loadGoat("800 40 1 1 0 1600 -1");
    placePlayer(600, 40);
    tick(goat);
    ASSERT_EQ(CS::RunLeft, goat.getState());
    // 33 steps cover 202.125 px, which makes 597.875 the first x at or below the player's 600. The
    // turn-back point lies 400 px further on, at 197.875.
    tick(goat, 33);
    EXPECT_EQ(597.875, goat.getX());
    EXPECT_EQ(597.875, goat.getPassX());
    EXPECT_EQ(197.875, goat.getTurnBackX());
    // The left edge, 50 px ahead of x, decides the turn. After 57 more steps it is at 198.75,
    // still short of 197.875; the 58th takes it to 192.625.
    tick(goat, 57);
    EXPECT_EQ(CS::RunLeft, goat.getState());
    tick(goat);
    EXPECT_EQ(CS::RunRight, goat.getState());
    EXPECT_TRUE(goat.isFacingRight());
    EXPECT_EQ(800.0 - 91 * step, goat.getX());
    EXPECT_EQ(-1.0, goat.getTurnBackX());
    // Back at the pass point the player is under it, not in front.
    tick(goat, 58);
    EXPECT_EQ(597.875, goat.getX());
    EXPECT_EQ(CS::StandRight, goat.getState());
    EXPECT_EQ(-1.0, goat.getPassX());
    EXPECT_EQ(1, plays("goat.ogg"));
    // The player is in view to its right now: a new charge, with a bleat.
    tick(goat);
    EXPECT_EQ(CS::RunRight, goat.getState());
    EXPECT_EQ(2, plays("goat.ogg"));
}

TEST_F(GoatTest, APlayerWhoseTopIsBelowItsFeetIsNeverPassedAndItStandsAtItsLimit) {
    Goat& goat = loadGoat("800 40 1 1 300 1600 -1");
    // The player's top is at 39, 1 px below the goat's feet. That is within the 40 px band that
    // starts a charge, but a pass needs the feet at or below his top, so no turn-back point is
    // ever set.
    placePlayer(600, -61);
    tick(goat);
    ASSERT_EQ(CS::RunLeft, goat.getState());
    ASSERT_TRUE(tickUntil(
        goat, [&] { return goat.getState() != CS::RunLeft; }, 200));
    EXPECT_EQ(CS::StandLeft, goat.getState());
    EXPECT_EQ(-1.0, goat.getPassX());
    EXPECT_EQ(-1.0, goat.getTurnBackX());
    // The left edge must stay strictly above the limit: from 750, 73 steps bring it to 302.875,
    // and one more would give 296.75.
    EXPECT_GT(goat.getLeft(), 300.0);
    EXPECT_LE(goat.getLeft() - step, 300.0);
}

TEST_F(GoatTest, AtThePassPointItChargesOnOnlyWithThePlayerInFrontAndCloseInHeight) {
    // Running right at 591.75, exactly one step before the pass point at 597.875, with no
    // turn-back pending.
    const std::string block =
        " -1 597.875 2 1 <CHARACTER> 2 2 2 7 0 <SPRITE> 591.75 40 -41 100 100 1 </SPRITE> </CHARACTER> "
        "</GOAT>";
    struct Case {
        const char* name;
        double playerX;
        double playerY;
        bool chargesOn;
    };
    // Being right of the goat's x is not enough here: 620 lies beyond 597.875 but still within its
    // body, which reaches 647.875. The height gaps must stay below 100 px, wider than the 40 px
    // that start a charge from standing.
    const Case cases[] = {
        {"in front, level", 900, 40, true},
        {"under it", 620, 40, false},
        {"top 99 px below its feet", 900, -159, true},
        {"top 100 px below its feet", 900, -160, false},
        {"feet 99 px above its head", 900, 239, true},
        {"feet 100 px above its head", 900, 240, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Goat& goat = loadGoat("800 40 1 1 0 1600 -1");
        restore(goat, block);
        placePlayer(c.playerX, c.playerY);
        tick(goat);
        EXPECT_EQ(597.875, goat.getX());
        EXPECT_EQ(c.chargesOn ? CS::RunRight : CS::StandRight, goat.getState());
        // The pass point is used up whether the goat charges on or stands.
        EXPECT_EQ(-1.0, goat.getPassX());
        world->unload();
    }
}

TEST_F(GoatTest, OnceAlertedItRunsOffTheOtherWayOnADrawOfZeroIn500) {
    Goat& goat = loadGoat("800 40 1 1 0 1600 -1");
    // Far out of view in height, so that only a draw can set the goat running.
    placePlayer(100, 900);
    // Not alerted: no draw is taken at all.
    Random::script({0});
    tick(goat, 20);
    EXPECT_EQ(CS::StandLeft, goat.getState());
    // The scripted zero is still there to be taken, which shows that the 20 updates used no draw.
    EXPECT_EQ(0, Random::next());

    restore(goat, alertedBlock);
    ASSERT_TRUE(goat.isAlerted());
    // One draw per 30 ms of standing: in updates of 25 ms the draws come in
    // the 2nd, 3rd and 4th.
    Random::script({7, 499, 500});
    tick(goat, 3);
    EXPECT_EQ(CS::StandLeft, goat.getState());
    // Standing time carries over between draws: 50 ms gives one and leaves 20, 45 leaves 15, and
    // 40 gives the third. That draw is 500, which counts as zero because the remainder by 500
    // decides; 7 and 499 do not.
    tick(goat);
    EXPECT_EQ(CS::RunRight, goat.getState());
    EXPECT_TRUE(goat.isFacingRight());
    EXPECT_TRUE(shows(goat, CS::RunRight));
    EXPECT_EQ(800.0, goat.getX());
    EXPECT_EQ(0, plays("goat.ogg"));
    // The player is behind it, his top above its feet: passed at once.
    tick(goat);
    EXPECT_EQ(800.0 + step, goat.getPassX());
    EXPECT_EQ(1200.0 + step, goat.getTurnBackX());
}

TEST_F(GoatTest, TwoHitsGassedRunningOffThenAsleep) {
    Goat& goat = loadGoat("800 40 1 1 0 1600 -1");
    placePlayer(100, 900);
    // Enough nonzero draws to keep the random run-off out of the whole test.
    Random::script(std::vector<int>(100, 1));

    goat.addHitPoints(-1);
    tick(goat);
    EXPECT_EQ(CS::GassedLeft, goat.getState());
    EXPECT_TRUE(shows(goat, CS::GassedLeft));
    EXPECT_EQ(1, plays("goat2.ogg"));
    EXPECT_TRUE(goat.isAlerted());
    EXPECT_EQ(1, goat.getLastHitPoints());
    // 375 ms of the gassed picture, then off in its facing.
    tick(goat, 14);
    EXPECT_EQ(CS::GassedLeft, goat.getState());
    // The update that took the hit and the 14 after it make 15, or 375 ms; the 16th ends the
    // picture.
    tick(goat);
    EXPECT_EQ(CS::RunLeft, goat.getState());
    EXPECT_EQ(800.0, goat.getX());
    // Leaving the state rewinds its picture, so the next hit shows it from the first frame.
    EXPECT_EQ(0u, goat.findAnimation(CS::GassedLeft)->getCurrentFrame());

    // The second hit uses up its hit points: the map gasses it as well.
    tick(goat);
    goat.addHitPoints(-1);
    goat.setGassed();
    tick(goat);
    EXPECT_EQ(2, plays("goat2.ogg"));
    tick(goat, 14);
    EXPECT_EQ(CS::GassedLeft, goat.getState());
    tick(goat);
    EXPECT_EQ(CS::AsleepLeft, goat.getState());
    EXPECT_EQ(DrawDepth::asleep, goat.getZ());
    EXPECT_EQ(39.0, goat.getY());
    // Only the single update between the two hits moved it; neither the staggers nor falling
    // asleep shift x.
    EXPECT_EQ(800.0 - step, goat.getX());
    // The first Z 1020 ms later (34 frames of 30 ms; the 41st update of
    // 25 ms), 20 px left of its left edge.
    tick(goat, 40);
    EXPECT_TRUE(goat.getSleepZs().empty());
    tick(goat);
    ASSERT_EQ(1u, goat.getSleepZs().size());
    EXPECT_EQ(goat.getLeft() - 20.0, goat.getSleepZs().at(0).getPosition()->x());
    EXPECT_EQ(goat.getY() + 20.0, goat.getSleepZs().at(0).getPosition()->y());
    EXPECT_EQ(2, plays("goat2.ogg"));
}

TEST_F(GoatTest, GassedAtItsLimitItRunsOffTheOtherWay) {
    Goat& goat = loadGoat("800 40 1 1 749 1600 -1");
    placePlayer(100, 900);
    Random::script(std::vector<int>(100, 1));
    goat.addHitPoints(-1);
    // 16 updates see the gassed picture out. The left edge is at 750 and a step left would cross
    // 749, so the run starts to the right instead.
    tick(goat, 16);
    EXPECT_EQ(CS::RunRight, goat.getState());
    EXPECT_TRUE(goat.isFacingRight());
}

TEST_F(GoatTest, AGoatPutToSleepWithHitPointsLeftStaysAsleep) {
    Goat& goat = loadGoat("800 40 2 0 0 1600 -1");
    goat.setGassed();
    goat.fallAsleep();
    // 1250 ms is well past the 375 ms after which a gassed goat with hit points left would run
    // off.
    tick(goat, 50);
    EXPECT_EQ(CS::AsleepRight, goat.getState());
    EXPECT_EQ(0, plays("goat2.ogg"));
}

TEST_F(GoatTest, DazedItShowsTheGassedPictureFor375MsAndSleepsButAHitMeanwhileSendsItRunning) {
    Goat& goat = loadGoat("800 40 2 0 0 1600 -1");
    placePlayer(100, 900);
    goat.setDazed();
    tick(goat, 15);
    EXPECT_EQ(CS::DazedRight, goat.getState());
    // The dazed state has its own number but shares the gassed picture.
    EXPECT_TRUE(shows(goat, CS::GassedRight));
    tick(goat);
    EXPECT_EQ(CS::AsleepRight, goat.getState());
    EXPECT_EQ(0, plays("goat2.ogg"));
    // A daze costs no hit points, so the remembered count stays at 2.
    EXPECT_EQ(2, goat.getLastHitPoints());

    Goat& second = loadGoat("800 40 2 0 0 1600 -1");
    placePlayer(100, 900);
    Random::script(std::vector<int>(100, 1));
    second.setDazed();
    tick(second, 5);
    second.addHitPoints(-1);
    tick(second);
    EXPECT_EQ(CS::GassedRight, second.getState());
    // Unlike the giant, a dazed goat still sounds when it is hit.
    EXPECT_EQ(1, plays("goat2.ogg"));
    tick(second, 15);
    EXPECT_EQ(CS::RunRight, second.getState());
}

TEST_F(GoatTest, ARunNeverEntersAWallPassesALimitOrHangsPastAFloorsEnd) {
    struct Case {
        const char* name;
        std::string goat;
        std::string terrain;
        double lowestLeft;
        bool leftMayEqual;
        double lowestX;
    };
    // The left edge may touch the wall's face at 340 but not the limit at 350. At a floor's end
    // only the anchor x counts, and the body may hang over, so -1000 switches the left-edge check
    // off there.
    const Case cases[] = {
        {"wall", "800 40 6 1 0 1600 -1", floorAt(0, 1600, 40) + wallAt(300, 340, 400, 0), 340, true, 0},
        {"limit", "800 40 6 1 350 1600 -1", floorAt(0, 1600, 40), 350, false, 0},
        {"floor end", "800 40 6 1 0 1600 -1", floorAt(200, 1600, 40), -1000, true, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Goat& goat = loadGoat(c.goat, c.terrain);
        // It passes the player at 499.875, which puts the turn-back point at 99.875. Each obstacle
        // comes before that, so it is the obstacle that turns the goat.
        placePlayer(500, 40);
        // 400 updates last 10 s, at most 333 draws at one per 30 ms, so the script cannot run out.
        Random::script(std::vector<int>(1000, 1));
        bool turned = false;
        for (int i = 0; i < 400; ++i) {
            tick(goat);
            ASSERT_TRUE(c.leftMayEqual ? goat.getLeft() >= c.lowestLeft : goat.getLeft() > c.lowestLeft)
                << "tick " << i << " left " << goat.getLeft();
            ASSERT_GE(goat.getX(), c.lowestX) << "tick " << i;
            ASSERT_EQ(40.0, goat.getY());
            turned = turned || goat.getState() == CS::RunRight;
        }
        EXPECT_TRUE(turned);
        Random::clearScript();
        world->unload();
    }
}

TEST_F(GoatTest, RunningLeftItsPictureChangesTwiceAsOftenAsRunningRight) {
    load(floorAt(0, 1600, 40) + characterRecord("8 800 40 6 1 0 1600 -1") +
         characterRecord("8 300 40 7 0 0 1600 -1"));
    Goat& runningLeft = character<Goat>(0);
    Goat& runningRight = character<Goat>(1);
    placePlayer(1500, 400);
    GphAnimatedTexture* left = runningLeft.findAnimation(CS::RunLeft);
    GphAnimatedTexture* right = runningRight.findAnimation(CS::RunRight);
    ASSERT_EQ(5u, left->getFrameCount());
    ASSERT_EQ(5u, right->getFrameCount());
    // Both get the same 50 ms, so the frame numbers compare directly: 2 running left against 1
    // running right.
    tick(runningLeft, 2);
    tick(runningRight, 2);
    EXPECT_TRUE(shows(runningLeft, CS::RunLeft));
    EXPECT_TRUE(shows(runningRight, CS::RunRight));
    EXPECT_EQ(2u, left->getCurrentFrame());
    EXPECT_EQ(1u, right->getCurrentFrame());
    // The same distance both ways.
    EXPECT_EQ(800.0 - runningLeft.getX(), runningRight.getX() - 300.0);
}

TEST_F(GoatTest, AtAFloorsEndItStaysCarriedOnlyByTheFloorUnderIt) {
    // A still floor and one that moved 3 px show the carry apart from the goat's own step.
    for (const double carry : {0.0, 3.0}) {
        SCOPED_TRACE(carry);
        Goat& goat = loadGoat("440 40 6 1 0 1600 -1", floorAt(420, 1600, 40));
        // Far ahead of it and out of its way.
        placePlayer(100, 1100);
        // Three steps lead to 421.625; a fourth would put the anchor at 415.5, off the floor that
        // begins at 420.
        tick(goat, 3);
        ASSERT_EQ(440.0 - 3 * step, goat.getX());
        map().getFloors().front()->setLastMove(carry, 0.0);
        tick(goat);
        // The refused step adds nothing, so x changes by the carry alone: 421.625 stays, or
        // becomes 424.625.
        EXPECT_EQ(440.0 - 3 * step + carry, goat.getX());
        EXPECT_EQ(40.0, goat.getY());
        // No player has been passed, so it stands at the end instead of turning back.
        EXPECT_EQ(CS::StandLeft, goat.getState());
        world->unload();
    }
}
