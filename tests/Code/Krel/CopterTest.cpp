// The helicopter: when it sees the player, levelling, bursts from the two
// guns, the fall after a hit, every road to the wreck showing the linked
// objects, the wreck's explosions and smoke, the rotor's sound, its
// pictures and its saved block.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Base/App/Random.h"
#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Common/Level.h"
#include "Code/Krel/Bomb.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Copter.h"
#include "Code/Krel/ItemKind.h"
#include "Code/Krel/Platform.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Projectile.h"
#include "Code/Krel/Robot.h"
#include "tests/Code/Common/MapTestAccess.h"
#include "tests/Code/Krel/CreatureFixture.h"
#include "tests/Code/Krel/EnemyFixture.h"
#include "tests/Code/Krel/WorldObjectsFixture.h"

namespace CS = CharacterState;

namespace {

// A robot with id 7 far off on the floor, a copter that names it.
const std::string linkedRobot = "5 1400 40 6 0 1300 1500 7 -1";

std::string copterRecord(double x, double y, int state, int link = 7, int variant = 1, int facing = 0) {
    std::ostringstream fields;
    fields << "21 " << x << ' ' << y << ' ' << state << ' ' << facing << ' ' << link << ' ' << variant
           << " -1";
    return characterRecord(fields.str());
}

}  // namespace

class CopterTest : public EnemyWorld {
protected:
    // A floor along the map at y 40, the linked robot, then the copter.
    Copter& loadCopter(double x, double y, int state, int link = 7, int variant = 1, int facing = 0) {
        load(floorAt(0, 3000, 40) + characterRecord(linkedRobot) +
                 copterRecord(x, y, state, link, variant, facing),
             3000);
        return character<Copter>(1);
    }
    Robot& robot() const { return character<Robot>(0); }
    // Whether copter.ogg plays on some channel now.
    bool rotorPlaying() const {
        const SndRecorder& sounds = world->sounds();
        for (int channel = 0; channel < sounds.channelCount(); ++channel) {
            const std::string file = sounds.channelFile(channel);
            if (file.size() >= 10 && file.compare(file.size() - 10, 10, "copter.ogg") == 0 &&
                sounds.isChannelPlaying(channel)) {
                return true;
            }
        }
        return false;
    }
};

// ------------------------------------------------------------ sighting

TEST_F(CopterTest, ItSeesOnlyAPlayerOnItsRightWithinSightAndNotBelowItsBottom) {
    // The copter at (400, 300): box 200 to 600 across, 300 to 500 high.
    struct Case {
        const char* name;
        double playerX;
        double playerY;
        bool dying;
        bool seen;
    };
    const double playerHeight = 100.0;
    const Case cases[] = {
        {"right, level", 700, 300, false, true},
        {"just right of its x", 401, 300, false, true},
        {"at its x", 400, 300, false, false},
        {"on its left", 300, 300, false, false},
        {"at right edge + 800", 1400, 300, false, true},
        {"beyond right edge + 800", 1401, 300, false, false},
        {"top at its bottom", 700, 300 - playerHeight, false, true},
        {"top below its bottom", 700, 299 - playerHeight, false, false},
        {"far above", 700, 1000, false, true},
        {"dying", 700, 300, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Copter& copter = loadCopter(400, 300, CS::StandRight);
        placePlayer(c.playerX, c.playerY);
        ASSERT_EQ(playerHeight, player().getTop() - player().getBottom());
        if (c.dying) {
            player().die();
        }
        copter.update(frameMs, frameDt);
        EXPECT_EQ(c.seen ? frameMs : 0, copter.getEngageTimer());
        EXPECT_EQ(CS::StandRight, copter.getState());
        world->unload();
    }
}

TEST_F(CopterTest, HalfASecondAfterTheFirstSightingItShootsOrLevelsWhereverThePlayerIs) {
    struct Case {
        const char* name;
        double playerY;
        int next;
    };
    // Its top (500) at or above the player's feet: it shoots; below: it levels.
    const Case cases[] = {{"player below its top", 400, CS::AttackRight},
                          {"feet at its top", 500, CS::AttackRight},
                          {"feet above its top", 501, CS::FlyRight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Copter& copter = loadCopter(400, 300, CS::StandRight);
        placePlayer(700, 300);
        run(copter, 1);
        // Once seen, the player may go anywhere.
        placePlayer(100, c.playerY);
        run(copter, 16);
        EXPECT_EQ(510, copter.getEngageTimer());
        EXPECT_EQ(CS::StandRight, copter.getState());
        run(copter, 1);
        EXPECT_EQ(c.next, copter.getState());
        // The timer never restarts: a copter put back to hover goes on at once.
        copter.applyStateAnimation();
        ASSERT_EQ(CS::StandRight, copter.getState());
        run(copter, 1);
        EXPECT_EQ(c.next, copter.getState());
        EXPECT_TRUE(shows(copter, CS::StandRight));
        world->unload();
    }
}

// ------------------------------------------------------------ levelling and bursts

TEST_F(CopterTest, ItSinksToThePlayerAt210PxPerSecondAndShootsOnceLevel) {
    Copter& copter = loadCopter(400, 300, CS::FlyRight);
    // Feet at 40, top at 140: the gun line (bottom + 50) must come to 140 or
    // below, the bottom no lower than 20.
    placePlayer(700, 40);
    run(copter, 33);
    EXPECT_NEAR(300 - 33 * 6.3, copter.getBottom(), 1e-9);
    EXPECT_EQ(CS::FlyRight, copter.getState());
    run(copter, 1);
    EXPECT_NEAR(300 - 34 * 6.3, copter.getBottom(), 1e-9);
    EXPECT_EQ(CS::AttackRight, copter.getState());
    // It only ever moves up and down.
    EXPECT_EQ(400.0, copter.getX());
}

TEST_F(CopterTest, ItClimbsToAPlayerAboveAndStopsUnderACeiling) {
    load(floorAt(0, 3000, 40) + copterRecord(400, 300, CS::FlyRight, 0) +
             "<CEILING> <BARRIER> <EDGES> 0 3000 560 520 </EDGES> </BARRIER> </CEILING>\n",
         3000);
    Copter& copter = character<Copter>();
    placePlayer(700, 900);
    // Top 500 rises 6.3 a frame until the ceiling's bottom (520) lies within the step.
    run(copter, 3);
    EXPECT_NEAR(318.9, copter.getBottom(), 1e-9);
    run(copter, 10);
    EXPECT_NEAR(318.9, copter.getBottom(), 1e-9);
    EXPECT_EQ(CS::FlyRight, copter.getState());
}

TEST_F(CopterTest, ABurstIsFourShots100MsApartFromAlternatingGunsThenItLevelsAgain) {
    Copter& copter = loadCopter(400, 300, CS::AttackRight);
    // The gun line (350) above the player's top (140): after four shots it levels.
    placePlayer(700, 40);
    struct Gun {
        double x;
        double y;
    };
    std::vector<int> shotUpdates;
    std::vector<Gun> guns;
    EXPECT_EQ(477.0, copter.gunX());
    EXPECT_EQ(351.0, copter.gunY());
    for (int update = 1; update <= 17; ++update) {
        copter.update(frameMs, frameDt);
        if (copter.takeFireRequest()) {
            shotUpdates.push_back(update);
            guns.push_back({copter.gunX(), copter.gunY()});
            EXPECT_FALSE(copter.takeFireRequest());
        }
    }
    EXPECT_EQ((std::vector<int>{1, 6, 11, 16}), shotUpdates);
    ASSERT_EQ(4u, guns.size());
    EXPECT_EQ(410.0, guns[0].x);
    EXPECT_EQ(341.0, guns[0].y);
    EXPECT_EQ(477.0, guns[1].x);
    EXPECT_EQ(351.0, guns[1].y);
    EXPECT_EQ(410.0, guns[2].x);
    EXPECT_EQ(477.0, guns[3].x);
    EXPECT_EQ(4, plays("gun.ogg"));
    EXPECT_EQ(CS::FlyRight, copter.getState());
    EXPECT_EQ(0, copter.getBurstCount());
    // Still 300: the update that ended the burst did not move it.
    EXPECT_EQ(300.0, copter.getBottom());
}

TEST_F(CopterTest, LevelWithThePlayerItKeepsFiringAndADyingPlayerEndsOnlyAFullBurst) {
    Copter& copter = loadCopter(400, 300, CS::AttackRight);
    placePlayer(700, 300);
    run(copter, 21);
    EXPECT_EQ(5, copter.getBurstCount());
    EXPECT_EQ(CS::AttackRight, copter.getState());

    world->unload();
    Copter& again = loadCopter(400, 300, CS::StandRight);
    placePlayer(700, 300);
    // Seen at once, shooting from the 18th update on.
    run(again, 18);
    ASSERT_EQ(CS::AttackRight, again.getState());
    run(again, 6);
    ASSERT_EQ(2, again.getBurstCount());
    player().die();
    // Fewer than four shots: it goes on firing at the dying player.
    run(again, 10);
    EXPECT_EQ(4, again.getBurstCount());
    EXPECT_EQ(CS::AttackRight, again.getState());
    run(again, 1);
    EXPECT_EQ(CS::StandRight, again.getState());
    EXPECT_TRUE(again.takeFireRequest());
    // Back to shooting at once, but never firing while the player dies.
    run(again, 1);
    EXPECT_EQ(CS::AttackRight, again.getState());
    run(again, 20);
    EXPECT_FALSE(again.takeFireRequest());
}

// ------------------------------------------------------------ shot down

TEST_F(CopterTest, HitItBreaksItsGlassFallsAndLandsOnTheFloorAsAWreckShowingItsLinks) {
    Copter& copter = loadCopter(400, 300, CS::StandRight);
    ASSERT_EQ(1u, copter.getAttachedSprites().size());
    EXPECT_FALSE(robot().isVisible());
    copter.setGassed();
    ASSERT_EQ(CS::GassedRight, copter.getState());

    copter.update(frameMs, frameDt);
    // No speed yet: it does not move in its first update.
    EXPECT_EQ(300.0, copter.getBottom());
    EXPECT_EQ(1u, copter.getWindshield().getTexture()->getCurrentFrame());
    EXPECT_EQ(1, plays("glass.ogg"));
    EXPECT_DOUBLE_EQ(-54.0, copter.getFallSpeed());
    EXPECT_TRUE(shows(copter, CS::StandRight));

    ASSERT_TRUE(runUntil(
        copter, [&] { return copter.getState() == CS::AsleepRight; }, 100));
    // On the floor's surface, then the one pixel of falling asleep.
    EXPECT_EQ(39.0, copter.getBottom());
    EXPECT_EQ(DrawDepth::asleep, copter.getZ());
    EXPECT_EQ(0, copter.getHitPoints());
    EXPECT_TRUE(robot().isVisible());
    EXPECT_EQ(1, plays("glass.ogg"));
    EXPECT_FALSE(copter.isIncapacitated());
    EXPECT_TRUE(copter.isAsleep());
    copter.update(frameMs, frameDt);
    EXPECT_TRUE(shows(copter, CS::AsleepRight));
}

TEST_F(CopterTest, EveryRoadToTheWreckShowsTheLinkedObjects) {
    struct Road {
        const char* name;
        int state;
        std::function<void(Copter&)> take;
    };
    const Road roads[] = {
        {"built as a wreck", CS::AsleepRight, [](Copter& copter) { copter.update(0, 0.0); }},
        {"map entered while it falls", CS::StandRight,
         [this](Copter& copter) {
             copter.setGassed();
             run(copter, 3);
             map().enter(100, 40, 0, 0, 0, 0, 0);
         }},
        {"dazed by an obstacle", CS::StandRight,
         [](Copter& copter) {
             copter.setDazed();
             run(copter, 100);
         }},
        {"dazed, then the map entered", CS::StandRight,
         [this](Copter& copter) {
             copter.setDazed();
             map().enter(100, 40, 0, 0, 0, 0, 0);
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        Copter& copter = loadCopter(400, 300, road.state);
        ASSERT_FALSE(robot().isVisible());
        road.take(copter);
        EXPECT_EQ(CS::AsleepRight, copter.getState());
        EXPECT_TRUE(robot().isVisible());
        EXPECT_TRUE(shows(copter, CS::AsleepRight));
        world->unload();
    }
}

TEST_F(CopterTest, AFallWithNoFloorBelowEndsAsAWreckOnceLostBelowTheMap) {
    load(characterRecord(linkedRobot) + copterRecord(400, 300, CS::GassedRight), 3000);
    Copter& copter = character<Copter>(1);
    ASSERT_TRUE(runUntil(
        copter, [&] { return copter.isAsleep(); }, 1000));
    EXPECT_LT(copter.getTop(), -1000.0);
    EXPECT_TRUE(robot().isVisible());
}

TEST_F(CopterTest, LinkIdZeroOrAnIdNobodyHasLinksNothing) {
    for (int link : {0, 99}) {
        SCOPED_TRACE(link);
        // A robot without an id (0) and the copter naming id 0 or 99.
        load(floorAt(0, 3000, 40) + characterRecord("5 1400 40 6 0 1300 1500 0 -1") +
                 copterRecord(400, 300, CS::GassedRight, link),
             3000);
        Copter& copter = character<Copter>(1);
        EXPECT_TRUE(copter.getAttachedSprites().empty());
        EXPECT_TRUE(robot().isVisible());
        run(copter, 100);
        EXPECT_TRUE(copter.isAsleep());
        world->unload();
    }
}

// ------------------------------------------------------------ the wreck

TEST_F(CopterTest, TheWreckAsksForSixExplosionsAtTheirTimesAndThenNoMore) {
    Copter& copter = loadCopter(400, 39, CS::AsleepRight);
    copter.update(0, 0.0);
    EXPECT_FALSE(copter.takeExplosionRequest());
    std::vector<int> requests;
    for (int update = 1; update <= 1000; ++update) {
        copter.update(10, 0.01);
        if (copter.takeExplosionRequest()) {
            requests.push_back(update);
        }
    }
    // 10 ms updates: the first 30 ms in (a frame of 30 ms), then 510, 510,
    // 330, 210 and 330 ms after the one before (the waits the levels were
    // timed at, in whole frames of 30 ms).
    EXPECT_EQ((std::vector<int>{3, 54, 105, 138, 159, 192}), requests);
    EXPECT_EQ(6, copter.getExplosionCount());
    EXPECT_EQ(510.0, copter.getExplosionDelay());
}

TEST_F(CopterTest, TheWreckSmokesAPuffEvery60MsFromItsFourDrawsInOrder) {
    // A puff every other frame of 30 ms, as the levels were timed.
    Copter& copter = loadCopter(400, 39, CS::AsleepRight);
    Random::script({13, 7, 24, 3, 40, 19, 0, 8, 1, 1, 1, 1, 2, 2, 2, 2});
    run(copter, 5, 10);
    EXPECT_EQ(0u, copter.getSmokeCount());
    run(copter, 1, 10);
    ASSERT_EQ(1u, copter.getSmokeCount());
    // 13 % 20 x 105 / 40 x 0.2; 7 % 20 x 210 / 20 x 0.2; 24 % 25 + 20; 3 odd: to the right.
    EXPECT_DOUBLE_EQ(6.825, copter.getSmokeVelocityX(0));
    EXPECT_DOUBLE_EQ(14.7, copter.getSmokeVelocityY(0));
    const GphRect& first = copter.getSmokePuff(0);
    EXPECT_EQ(44.0, first.getLength());
    EXPECT_EQ(44.0, first.getWidth());
    EXPECT_EQ(410.0, first.getPosition()->x());
    EXPECT_EQ(149.0, first.getPosition()->y());
    EXPECT_EQ(-200.0, first.getPosition()->z());
    EXPECT_FLOAT_EQ(0.9f, first.getAlpha());

    // The next update fades and moves it; the second puff (even fourth draw:
    // to the left) rises 30 px left of x.
    run(copter, 6, 10);
    ASSERT_EQ(2u, copter.getSmokeCount());
    EXPECT_NEAR(0.9 - 6 * 0.0021, copter.getSmokePuff(0).getAlpha(), 1e-6);
    EXPECT_NEAR(410.0 + 6 * 0.06825, copter.getSmokePuff(0).getPosition()->x(), 1e-9);
    EXPECT_DOUBLE_EQ(-0.0, copter.getSmokeVelocityX(1));
    EXPECT_DOUBLE_EQ(19 * 10.5 * 0.2, copter.getSmokeVelocityY(1));
    EXPECT_EQ(20.0, copter.getSmokePuff(1).getLength());
    EXPECT_EQ(370.0, copter.getSmokePuff(1).getPosition()->x());
    run(copter, 12, 10);
    ASSERT_EQ(4u, copter.getSmokeCount());
    EXPECT_NEAR(440.0, copter.getSmokePuff(2).getPosition()->x(), 0.05);
    EXPECT_EQ(410.0, copter.getSmokePuff(3).getPosition()->x());
    Random::clearScript();
}

TEST_F(CopterTest, TheSmokeKeepsABoundedNumberOfPuffsAndZeroTimeMakesNone) {
    Copter& copter = loadCopter(400, 39, CS::AsleepRight);
    std::size_t most = 0;
    for (int update = 0; update < 5000; ++update) {
        copter.update(frameMs, frameDt);
        most = std::max(most, copter.getSmokeCount());
    }
    // Puffs live 0.9 / 0.21 s and come every other 30 ms frame.
    EXPECT_GE(most, 70u);
    EXPECT_LE(most, 73u);
    const std::size_t count = copter.getSmokeCount();
    const float alpha = copter.getSmokePuff(0).getAlpha();
    run(copter, 100, 0);
    EXPECT_EQ(count, copter.getSmokeCount());
    EXPECT_EQ(alpha, copter.getSmokePuff(0).getAlpha());
}

// ------------------------------------------------------------ sound and pictures

TEST_F(CopterTest, TheRotorRestartsEvery200MsInEveryStateAndStopsWithItsMap) {
    Copter& copter = loadCopter(400, 39, CS::AsleepRight);
    run(copter, 6);
    EXPECT_EQ(0, plays("copter.ogg"));
    run(copter, 1);
    EXPECT_EQ(1, plays("copter.ogg"));
    run(copter, 7);
    EXPECT_EQ(2, plays("copter.ogg"));
    EXPECT_TRUE(rotorPlaying());
    // A paused level stops it.
    world->level().pause();
    EXPECT_FALSE(rotorPlaying());
    world->level().resume();
    run(copter, 7);
    EXPECT_TRUE(rotorPlaying());
    // Deleting the copter (with its level) stops it too.
    world->unload();
    EXPECT_FALSE(rotorPlaying());
}

TEST_F(CopterTest, LeavingItsMapStopsTheRotor) {
    std::ostringstream text;
    text << "<LEVEL>\n<INITIAL_MAP> 1 </INITIAL_MAP>\n"
         << "<MAP>\n<MAP_ID> 1 </MAP_ID> <MAP_WIDTH> 3000 </MAP_WIDTH> <MAP_HEIGHT> 1200 </MAP_HEIGHT> "
         << "<GRAVITY> 1800 </GRAVITY>\n"
         << floorAt(0, 3000, 40) << copterRecord(400, 300, CS::StandRight, 0) << "</MAP>\n"
         << "<MAP>\n<MAP_ID> 2 </MAP_ID> <MAP_WIDTH> 1600 </MAP_WIDTH> <MAP_HEIGHT> 1200 </MAP_HEIGHT> "
         << "<GRAVITY> 1800 </GRAVITY>\n"
         << floorAt(0, 1600, 40) << "</MAP>\n</LEVEL>\n";
    world->writeLevel("two.xml", text.str());
    ASSERT_EQ(0, world->load("two.xml")) << log.text();
    Copter& copter = character<Copter>();
    run(copter, 7);
    ASSERT_TRUE(rotorPlaying());
    world->level().switchMap(2, 100, 40, 0, 0, 0, 0, 0);
    EXPECT_FALSE(rotorPlaying());
}

TEST_F(CopterTest, ItsPicturesAndTheOverlaysFollowTheBody) {
    struct Case {
        int variant;
        const char* first;
    };
    for (const Case& c : {Case{1, "copter_flyright1.pcx"}, Case{0, "copter2_flyright1.pcx"},
                          Case{2, "copter2_flyright1.pcx"}}) {
        SCOPED_TRACE(c.variant);
        Copter& copter = loadCopter(400, 300, CS::StandRight, 7, c.variant);
        EXPECT_EQ(c.variant, copter.getVariant());
        for (int state : {CS::StandRight, CS::GassedRight, CS::AsleepRight}) {
            ASSERT_NE(nullptr, copter.findAnimation(state));
            EXPECT_EQ(4u, copter.findAnimation(state)->getFrameCount());
        }
        // Each state loads its own frames, also where the pictures are the same.
        EXPECT_NE(copter.findAnimation(CS::StandRight), copter.findAnimation(CS::GassedRight));
        EXPECT_EQ(nullptr, copter.findAnimation(CS::AttackRight));
        EXPECT_EQ(nullptr, copter.findAnimation(CS::FlyRight));
        EXPECT_EQ(4u, copter.getBlades().getTexture()->getFrameCount());
        EXPECT_EQ(2u, copter.getWindshield().getTexture()->getFrameCount());
        EXPECT_FLOAT_EQ(0.4f, copter.getWindshield().getAlpha());
        EXPECT_EQ(400.0, copter.getRect()->getLength());
        EXPECT_EQ(200.0, copter.getRect()->getWidth());
        EXPECT_EQ(400.0, copter.getBlades().getLength());
        EXPECT_EQ(100.0, copter.getBlades().getWidth());

        // The blades turn in every update, the windshield stays whole.
        run(copter, 1);
        EXPECT_EQ(1u, copter.getBlades().getTexture()->getCurrentFrame());
        EXPECT_EQ(0u, copter.getWindshield().getTexture()->getCurrentFrame());
        copter.move(0.0, -100.0, 0.0);
        copter.draw();
        EXPECT_EQ(400.0, copter.getBlades().getPosition()->x());
        EXPECT_EQ(350.0, copter.getBlades().getPosition()->y());
        EXPECT_EQ(DrawDepth::characters + 2, copter.getBlades().getPosition()->z());
        EXPECT_EQ(300.0, copter.getWindshield().getPosition()->y());
        EXPECT_EQ(DrawDepth::characters + 1, copter.getWindshield().getPosition()->z());
        world->unload();
    }
}

TEST_F(CopterTest, ARecordFacingLeftOrInAStateItHasNoStepForIsTurnedToItsOwn) {
    struct Case {
        int state;
        int facing;
        int own;
    };
    const Case cases[] = {
        {CS::StandLeft, 1, CS::StandRight}, {CS::AttackLeft, 1, CS::AttackRight},
        {CS::FlyLeft, 0, CS::FlyRight},     {CS::AsleepLeft, 1, CS::AsleepRight},
        {CS::RunRight, 0, CS::StandRight},  {CS::Rest, 1, CS::StandRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Copter& copter = loadCopter(400, 300, c.state, 7, 1, c.facing);
        EXPECT_FALSE(copter.isFacingLeft());
        EXPECT_EQ(c.own, copter.getState());
        EXPECT_EQ(c.own, copter.getHomeState());
        // Always a body picture: a state without one shows hovering.
        EXPECT_NE(nullptr, copter.getTexture());
        world->unload();
    }
}

// ------------------------------------------------------------ in the map's frame

TEST_F(CopterTest, InTheFrameABurstFliesFromTheGunsAndTheWreckDropsBombsAlongItsBody) {
    Copter& copter = loadCopter(400, 300, CS::AttackRight);
    placePlayer(700, 300);
    MapTestAccess::runCharacterPass(map(), frameMs);
    ASSERT_EQ(1u, map().getProjectiles().size());
    EXPECT_EQ(410.0, map().getProjectiles()[0]->getX());
    EXPECT_EQ(341.0, map().getProjectiles()[0]->getY());
    run(copter, 4);
    MapTestAccess::runCharacterPass(map(), frameMs);
    ASSERT_EQ(2u, map().getProjectiles().size());
    EXPECT_EQ(477.0, map().getProjectiles()[1]->getX());
    EXPECT_EQ(351.0, map().getProjectiles()[1]->getY());
    world->unload();

    Copter& wreck = loadCopter(400, 39, CS::AsleepRight);
    // The first update makes no puff (30 ms); the bomb's place takes the draw.
    Random::script({150});
    MapTestAccess::runCharacterPass(map(), frameMs);
    Random::clearScript();
    ASSERT_EQ(1u, map().getProjectiles().size());
    const auto* bomb = dynamic_cast<const Bomb*>(map().getProjectiles()[0].get());
    ASSERT_NE(nullptr, bomb);
    EXPECT_EQ(wreck.getLeft() + 150 + 80, bomb->getX());
    EXPECT_EQ(44.0, bomb->getY());
}

TEST_F(CopterTest, AWreckLoadedFromASavedGameLeavesItsLinkedObjectsAsTheyWereSaved) {
    // The player stands armed on a ledge (surface 400) left of a hovering
    // copter whose windshield lies in the line of his shell; a platform
    // with id 7 is linked to it, and a switch under the ledge's middle
    // works the same platform.
    const std::string linkedPlatform =
        "<PLATFORM> <LOCATION> 1500 200 100 20 </LOCATION> <ID> 7 </ID> </PLATFORM>\n";
    const std::string lever = "<SWITCH> 250 460 300 40 7 1 </SWITCH>\n";
    const std::string launcher = "<ITEM> " + std::to_string(ItemKind::GrenadeLauncher) + " 350 420 </ITEM>\n";
    load(floorAt(0, 3000, 40) + floorAt(0, 450, 400) + linkedPlatform + lever + launcher +
             copterRecord(800, 350, CS::StandRight),
         3000);
    const Platform& platform = *map().getPlatforms().at(0);
    Copter& copter = character<Copter>(0);
    ASSERT_FALSE(platform.isVisible());
    placePlayer(350, 400);
    world->draw();
    world->step();
    ASSERT_TRUE(player().isArmed());

    // The shell goes through the windshield: the copter falls, lands as a
    // wreck and shows the platform.
    world->pressChar(' ');
    world->step();
    world->releaseChar(' ');
    ASSERT_TRUE(world->stepUntil([&] { return copter.isAsleep(); }, 200));
    world->steps(2);
    EXPECT_TRUE(platform.isVisible());
    // The player flips the switch, which hides the platform again.
    ASSERT_TRUE(world->stepUntil([&] { return !player().isShooting(); }, 100));
    world->steps(20);
    world->press(SK_UP);
    world->step();
    world->release(SK_UP);
    world->steps(2);
    ASSERT_FALSE(platform.isVisible());

    // Saved and loaded into a new level, as a load does: the wreck burns on
    // and the platform stays hidden.
    std::ostringstream saved;
    ASSERT_EQ(0, world->level().saveState(saved));
    const ShpCoord* camera = GphWindow::getInstance()->getCamera()->getPosition();
    saved << camera->x() << ' ' << camera->y() << ' ';
    world->unload();
    Level loaded(world.get(), &player());
    std::istringstream in(saved.str());
    ASSERT_EQ(0, loaded.restoreState(in)) << log.text();
    loaded.startMusic();
    Map& map = *loaded.getCurrentMap();
    const auto& restoredCopter = dynamic_cast<const Copter&>(*map.getCharacters().at(0));
    ASSERT_TRUE(restoredCopter.isAsleep());
    for (int i = 0; i < 20; ++i) {
        loaded.update(frameMs);
    }
    EXPECT_FALSE(map.getPlatforms().at(0)->isVisible());
    EXPECT_EQ(1u, restoredCopter.getAttachedSprites().size());
}

// ------------------------------------------------------------ saved block

TEST_F(CopterTest, TheBlockKeepsTheSpareValuesAndTheCharacterAndEveryCutFails) {
    Copter& copter = loadCopter(400, 300, CS::StandRight);
    copter.setGassed();
    run(copter, 100);
    ASSERT_EQ(CS::AsleepRight, copter.getState());
    const std::string block = blockOf(copter);
    EXPECT_EQ(0u,
              block.find("<COPTER> -1 -1 <CHARACTER> 0 2 2 42 0 <SPRITE> 400 39 -204 200 400 1 </SPRITE>"))
        << block;
    EXPECT_EQ(block.size() - 10, block.find("</COPTER>\n")) << block;

    Copter fresh(&map(), &player(), 100, 300, DrawDepth::characters, 1, CS::StandRight, false);
    std::istringstream in(" 2.5 -7 " + contentOf(block).substr(contentOf(block).find("<CHARACTER>")));
    ASSERT_EQ(0, fresh.read(in)) << log.text();
    EXPECT_EQ(2.5, fresh.getSpareValue1());
    EXPECT_EQ(-7.0, fresh.getSpareValue2());
    EXPECT_EQ(CS::AsleepRight, fresh.getState());
    EXPECT_EQ(39.0, fresh.getY());
    EXPECT_EQ(0, fresh.getHitPoints());
    EXPECT_EQ(fresh.findAnimation(CS::AsleepRight), fresh.getTexture());

    expectEveryCutFails(log, contentOf(block), [this](std::istream& cut) {
        Copter reader(&map(), &player(), 100, 300, DrawDepth::characters, 1, CS::StandRight, false);
        const int result = reader.read(cut);
        if (result != 0) {
            EXPECT_EQ(-1.0, reader.getSpareValue1());
        }
        return result;
    });
}

TEST_F(CopterTest, ABlockFacingLeftOrInAStateWithoutAPictureReadsIntoItsOwn) {
    Copter& copter = loadCopter(400, 300, CS::StandRight);
    std::istringstream left(
        " -1 -1 <CHARACTER> 1 2 2 41 1 <SPRITE> 400 300 -41 200 400 1 </SPRITE> </CHARACTER> "
        "</COPTER>");
    ASSERT_EQ(0, copter.read(left));
    EXPECT_FALSE(copter.isFacingLeft());
    EXPECT_EQ(CS::AsleepRight, copter.getState());
    EXPECT_TRUE(shows(copter, CS::AsleepRight));

    // Shooting has no picture: the one shown stays.
    std::istringstream shooting(
        " -1 -1 <CHARACTER> 1 2 2 15 0 <SPRITE> 400 300 -41 200 400 1 </SPRITE> </CHARACTER> </COPTER>");
    ASSERT_EQ(0, copter.read(shooting));
    EXPECT_EQ(CS::AttackRight, copter.getState());
    EXPECT_TRUE(shows(copter, CS::AsleepRight));
    copter.draw();
}
