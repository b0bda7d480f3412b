// The knight: the trigger when the player crosses it at its level, the sneak
// when his back is turned, the freeze when he faces it or leaves its level,
// the looping sound, starts refused where the sneak itself could not step,
// zero time, and the map's events (entered, paused, left, deleted).

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Snd/SndRecorder.h"
#include "Code/Common/Level.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Knight.h"
#include "Code/Krel/Player.h"
#include "tests/Code/Krel/EnemyFixture.h"

namespace CS = CharacterState;

namespace {

constexpr double sneakSpeed = 105.0;

}  // namespace

class KnightTest : public EnemyTimeline {
protected:
    // A knight at (800, 40) on a floor along the map, limits 100 and 1500,
    // that last saw the player at 1000 (right of it).
    Knight& loadKnight(const std::string& terrain = floorAt(0, 1600, 40),
                       const std::string& record = "17 800 40 0 0 100 1500 -1") {
        load(terrain + characterRecord(record));
        Knight& knight = character<Knight>();
        putPlayer(1000, 40, false);
        knight.onMapEvent(MapEvent::Entered);
        return knight;
    }
    // The player crosses the knight to x 500 and walks away from it (left).
    void crossAndTurnAway(Knight& knight) {
        knight.update(stepMs(), stepDt());
        putPlayer(500, 40, true);
    }
    int halts(const std::string& name) const {
        int count = 0;
        for (const SndCall& call : world->sounds().calls("halt")) {
            count += call.file.size() >= name.size() &&
                     call.file.compare(call.file.size() - name.size(), name.size(), name) == 0;
        }
        return count;
    }
    bool loopPlaying() const { return character<Knight>().getSneakSound().isPlaying(); }
};

INSTANTIATE_TEST_SUITE_P(Steps, KnightTest, ::testing::Values(17, 30));

TEST_P(KnightTest, OnceCrossedItSneaksAfterThePlayerWhileHisBackIsTurnedAndFreezesWhenFaced) {
    Knight& knight = loadKnight();
    knight.update(stepMs(), stepDt());
    EXPECT_FALSE(knight.isTriggered());
    EXPECT_FALSE(knight.harmsOnContact());
    crossAndTurnAway(knight);

    // The crossing triggers it; the player, 300 px away and facing away,
    // sets it sneaking toward him (no step yet).
    knight.update(stepMs(), stepDt());
    EXPECT_TRUE(knight.isTriggered());
    ASSERT_EQ(CS::WalkLeft, knight.getState());
    EXPECT_TRUE(knight.isFacingLeft());
    EXPECT_TRUE(shows(knight, CS::WalkLeft));
    EXPECT_EQ(800.0, knight.getX());
    EXPECT_EQ(180.0, knight.getWidth());
    EXPECT_EQ(90.0, knight.getHeight());
    EXPECT_EQ(200.0, knight.getRect()->getLength());
    EXPECT_EQ(100.0, knight.getRect()->getWidth());
    EXPECT_EQ(0, plays("sneak.ogg"));

    // Sneaking: harmful, the loop started once, 105 px/s after him.
    const int sneakSteps = 20;
    steps(knight, sneakSteps);
    EXPECT_TRUE(knight.harmsOnContact());
    EXPECT_EQ(1, plays("sneak.ogg"));
    EXPECT_EQ(-1, world->sounds().last("play").value);
    EXPECT_TRUE(loopPlaying());
    EXPECT_NEAR(800.0 - sneakSteps * sneakSpeed * stepDt(), knight.getX(), 1e-6);
    EXPECT_DOUBLE_EQ(40.0, knight.getY());

    // He turns to face it: it freezes after this step, and its loop stops.
    player().faceRight();
    const double x = knight.getX();
    knight.update(stepMs(), stepDt());
    EXPECT_EQ(CS::Rest, knight.getState());
    EXPECT_NEAR(x - sneakSpeed * stepDt(), knight.getX(), 1e-9);
    EXPECT_FALSE(loopPlaying());
    EXPECT_EQ(1, halts("sneak.ogg"));
    EXPECT_EQ(120.0, knight.getWidth());
    EXPECT_EQ(120.0, knight.getRect()->getLength());
    // Harmful until its next update.
    EXPECT_TRUE(knight.harmsOnContact());
    knight.update(stepMs(), stepDt());
    EXPECT_FALSE(knight.harmsOnContact());
    // Still triggered: his back turned again sets it going again.
    player().faceLeft();
    knight.update(stepMs(), stepDt());
    EXPECT_EQ(CS::WalkLeft, knight.getState());
}

TEST_P(KnightTest, LeavingItsLevelFreezesItButAJumpDoesNot) {
    Knight& knight = loadKnight();
    crossAndTurnAway(knight);
    steps(knight, 3);
    ASSERT_EQ(CS::WalkLeft, knight.getState());
    // In a jump, above its level: it follows on.
    player().setPosition(500, 140, player().getZ());
    player().startJump();
    ASSERT_TRUE(player().isJumping());
    steps(knight, 3);
    EXPECT_EQ(CS::WalkLeft, knight.getState());
    // Landed at another level: it freezes.
    player().land();
    ASSERT_FALSE(player().isJumping());
    knight.update(stepMs(), stepDt());
    EXPECT_EQ(CS::Rest, knight.getState());
    EXPECT_FALSE(loopPlaying());
    // And stays a statue while he is up there.
    player().faceLeft();
    steps(knight, 10);
    EXPECT_EQ(CS::Rest, knight.getState());
}

TEST_P(KnightTest, ItStartsOnlyWhereTheSneakItselfCouldTakeItsFirstStep) {
    struct Case {
        const char* name;
        std::string terrain;
        std::string record;
    };
    // The statue's box (120 wide) would have room; the sneaking box (180
    // wide) has not: its left edge would pass the limit, or leave the floor.
    const Case cases[] = {
        {"the limit", floorAt(0, 1600, 40), "17 800 40 0 0 711 1500 -1"},
        {"the floor's end", floorAt(712, 1600, 40), "17 800 40 0 0 100 1500 -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Knight& knight = loadKnight(c.terrain, c.record);
        crossAndTurnAway(knight);
        for (int i = 0; i < 100; ++i) {
            knight.update(stepMs(), stepDt());
            ASSERT_EQ(CS::Rest, knight.getState()) << "update " << i;
        }
        EXPECT_TRUE(knight.isTriggered());
        EXPECT_EQ(0, plays("sneak.ogg"));
        EXPECT_EQ(800.0, knight.getX());
        world->unload();
    }
}

TEST_P(KnightTest, AWallBetweenItAndThePlayerKeepsItAStatue) {
    // In the map's frame, with the keys: the player walks left past the
    // knight (which triggers it), jumps over a low wall and lands beyond
    // it, 300 px from the knight, his back turned. Without the wall the
    // knight starts after him; with it between them on the same floor it
    // stays a statue, however long he stands there.
    for (const bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "a wall between them" : "nothing between them");
        world->writeLevel(
            "knight.xml",
            "<LEVEL>\n<PLAYER_X> 1100 </PLAYER_X> <PLAYER_Y> 40 </PLAYER_Y>\n<CAMERA_X> 800 "
            "</CAMERA_X> <CAMERA_Y> 300 </CAMERA_Y>\n<INITIAL_MAP> 1 </INITIAL_MAP>\n<MAP>\n"
            "<MAP_ID> 1 </MAP_ID> <MAP_WIDTH> 1600 </MAP_WIDTH> <MAP_HEIGHT> 1200 </MAP_HEIGHT> "
            "<GRAVITY> 1800 </GRAVITY>\n" +
                floorAt(0, 1600, 40) + (wall ? wallAt(640, 660, 90, 0) : std::string()) +
                characterRecord("17 800 40 0 0 100 1500 -1") + "</MAP>\n</LEVEL>\n");
        ASSERT_EQ(0, world->load("knight.xml")) << log.text();
        world->sounds().clearCalls();
        world->draw();
        Knight& knight = character<Knight>();
        world->press(SK_LEFT);
        ASSERT_TRUE(world->stepUntil([&] { return player().getX() <= 661.0; }, 200, stepMs()));
        EXPECT_TRUE(knight.isTriggered());
        ASSERT_EQ(CS::Rest, knight.getState());
        world->press(SK_CTRL);
        world->step(stepMs());
        ASSERT_TRUE(world->stepUntil([&] { return !player().isJumping(); }, 200, stepMs()));
        world->release(SK_CTRL);
        world->release(SK_LEFT);
        ASSERT_LT(player().getX(), 600.0);
        ASSERT_EQ(knight.getBottom(), player().getBottom());
        ASSERT_TRUE(player().isFacingLeft());
        world->steps(60, stepMs());
        if (wall) {
            EXPECT_EQ(CS::Rest, knight.getState());
            EXPECT_EQ(800.0, knight.getX());
            EXPECT_EQ(0, plays("sneak.ogg"));
        } else {
            EXPECT_EQ(CS::WalkLeft, knight.getState());
            EXPECT_LT(knight.getX(), 800.0);
        }
        EXPECT_EQ(0, world->deaths());
        world->unload();
    }
}

TEST_P(KnightTest, ASneakEndsAtItsLimitWithoutCrossingIt) {
    Knight& knight = loadKnight(floorAt(0, 1600, 40), "17 800 40 0 0 600 1500 -1");
    crossAndTurnAway(knight);
    putPlayer(400, 40, true);
    ASSERT_GT(stepsUntil(
                  knight, [&] { return knight.getState() == CS::WalkLeft; }, 10),
              0);
    ASSERT_GT(stepsUntil(
                  knight, [&] { return knight.getState() == CS::Rest; }, 1000),
              0);
    EXPECT_GT(knight.getX() - 90.0, 600.0);
    EXPECT_LE(knight.getX() - 90.0 - sneakSpeed * stepDt(), 600.0);
    EXPECT_FALSE(loopPlaying());
    // At its limit it does not start again.
    steps(knight, 50);
    EXPECT_EQ(CS::Rest, knight.getState());
    EXPECT_EQ(1, plays("sneak.ogg"));
}

TEST_P(KnightTest, AKnightAPixelBelowThePlayersFeetStillCountsHimAtItsLevel) {
    Knight& knight = loadKnight(floorAt(0, 1600, 40), "17 800 39 0 0 100 1500 -1");
    crossAndTurnAway(knight);
    knight.update(stepMs(), stepDt());
    EXPECT_TRUE(knight.isTriggered());
    EXPECT_EQ(CS::WalkLeft, knight.getState());
}

TEST_P(KnightTest, JumpingOverItCountsOnceHeLandsAtItsLevelBeyond) {
    Knight& knight = loadKnight();
    knight.update(stepMs(), stepDt());
    // Above it (not at its level): nothing is noted.
    putPlayer(800, 300, true);
    knight.update(stepMs(), stepDt());
    putPlayer(500, 300, true);
    knight.update(stepMs(), stepDt());
    EXPECT_FALSE(knight.isTriggered());
    EXPECT_EQ(1000.0, knight.getLastPlayerX());
    putPlayer(500, 40, true);
    knight.update(stepMs(), stepDt());
    EXPECT_TRUE(knight.isTriggered());
}

TEST_F(KnightTest, AnUpdateOfZeroTimeIsNotAReset) {
    load(floorAt(0, 1600, 40) + characterRecord("17 800 40 0 0 100 1500 -1"));
    Knight& knight = character<Knight>();
    putPlayer(1000, 40, false);
    knight.onMapEvent(MapEvent::Entered);
    knight.update(frameMs, frameDt);
    putPlayer(500, 40, true);
    knight.update(frameMs, frameDt);
    knight.update(frameMs, frameDt);
    ASSERT_EQ(CS::WalkLeft, knight.getState());
    ASSERT_TRUE(knight.getSneakSound().isPlaying());
    const double x = knight.getX();
    knight.update(0, 0.0);
    EXPECT_EQ(CS::WalkLeft, knight.getState());
    EXPECT_TRUE(knight.isTriggered());
    EXPECT_EQ(x, knight.getX());
    EXPECT_TRUE(knight.getSneakSound().isPlaying());
}

TEST_F(KnightTest, ItsLoopStopsWhenDazedAndWhenTheMapIsEnteredPausedOrLeft) {
    const MapEvent events[] = {MapEvent::Paused, MapEvent::Left, MapEvent::Entered};
    for (MapEvent event : events) {
        SCOPED_TRACE(static_cast<int>(event));
        load(floorAt(0, 1600, 40) + characterRecord("17 800 40 0 0 100 1500 -1"));
        Knight& knight = character<Knight>();
        putPlayer(1000, 40, false);
        knight.onMapEvent(MapEvent::Entered);
        knight.update(frameMs, frameDt);
        putPlayer(500, 40, true);
        run(knight, 3);
        ASSERT_TRUE(knight.getSneakSound().isPlaying());
        knight.onMapEvent(event);
        EXPECT_FALSE(knight.getSneakSound().isPlaying());
        if (event == MapEvent::Entered) {
            // Entered: an untriggered statue that saw the player where he is.
            EXPECT_EQ(CS::Rest, knight.getState());
            EXPECT_FALSE(knight.isTriggered());
            EXPECT_EQ(500.0, knight.getLastPlayerX());
            EXPECT_EQ(120.0, knight.getWidth());
        } else {
            // Paused or left: still sneaking; the next update plays on.
            EXPECT_EQ(CS::WalkLeft, knight.getState());
            knight.update(frameMs, frameDt);
            EXPECT_TRUE(knight.getSneakSound().isPlaying());
        }
        world->unload();
    }

    load(floorAt(0, 1600, 40) + characterRecord("17 800 40 0 0 100 1500 -1"));
    Knight& knight = character<Knight>();
    putPlayer(1000, 40, false);
    knight.onMapEvent(MapEvent::Entered);
    knight.update(frameMs, frameDt);
    putPlayer(500, 40, true);
    run(knight, 3);
    ASSERT_TRUE(knight.getSneakSound().isPlaying());
    const double x = knight.getX();
    knight.setDazed();
    knight.update(frameMs, frameDt);
    EXPECT_FALSE(knight.getSneakSound().isPlaying());
    EXPECT_EQ(x, knight.getX());
    run(knight, 20);
    EXPECT_EQ(CS::DazedLeft, knight.getState());
    EXPECT_EQ(x, knight.getX());
}

TEST_F(KnightTest, TheLevelTellsItWhenPausedLeftRestartedAndWhenItGoes) {
    // Two maps: the knight's, and a second one to go to.
    const std::string map2 =
        "<MAP>\n<MAP_ID> 2 </MAP_ID> <MAP_WIDTH> 1600 </MAP_WIDTH> <MAP_HEIGHT> 1200 </MAP_HEIGHT> "
        "<GRAVITY> 1800 </GRAVITY>\n" +
        floorAt(0, 1600, 40) + "</MAP>\n";
    std::ostringstream text;
    text << "<LEVEL>\n<INITIAL_MAP> 1 </INITIAL_MAP>\n<MAP>\n<MAP_ID> 1 </MAP_ID> <MAP_WIDTH> 1600 "
            "</MAP_WIDTH> "
         << "<MAP_HEIGHT> 1200 </MAP_HEIGHT> <GRAVITY> 1800 </GRAVITY>\n"
         << floorAt(0, 1600, 40) << characterRecord("17 800 40 0 0 100 1500 -1") << "</MAP>\n"
         << map2 << "</LEVEL>\n";
    world->writeLevel("knight.xml", text.str());
    ASSERT_EQ(0, world->load("knight.xml")) << log.text();
    Level& level = world->level();
    Knight& knight = character<Knight>();
    const auto startSneaking = [&] {
        putPlayer(1000, 40, false);
        knight.onMapEvent(MapEvent::Entered);
        knight.update(frameMs, frameDt);
        putPlayer(500, 40, true);
        run(knight, 3);
        ASSERT_TRUE(knight.getSneakSound().isPlaying());
    };

    startSneaking();
    level.pause();
    EXPECT_FALSE(knight.getSneakSound().isPlaying());
    level.resume();

    startSneaking();
    level.switchMap(2, 100, 40, 0, 0, 0, 0, 0);
    EXPECT_FALSE(knight.getSneakSound().isPlaying());
    ASSERT_EQ(2, world->map()->getId());

    // Back in its map by a restart: entered, it is an untriggered statue.
    level.switchMap(1, 100, 40, 0, 0, 0, 0, 0);
    startSneaking();
    level.switchMap(2, 100, 40, 0, 0, 0, 0, 0);
    level.switchMap(1, 100, 40, 0, 0, 0, 0, 0);
    EXPECT_EQ(CS::Rest, knight.getState());
    EXPECT_FALSE(knight.isTriggered());

    startSneaking();
    level.restart();
    EXPECT_FALSE(knight.getSneakSound().isPlaying());
    EXPECT_EQ(CS::Rest, knight.getState());
    EXPECT_FALSE(knight.isTriggered());

    startSneaking();
    const int haltsBefore = halts("sneak.ogg");
    world->unload();
    EXPECT_EQ(haltsBefore + 1, halts("sneak.ogg"));
}

TEST_F(KnightTest, AStatueIsDrawnHigherAtTheBackAndKeepsItsPlace) {
    load(floorAt(0, 1600, 40) + characterRecord("17 800 40 0 0 100 1500 -1"));
    Knight& knight = character<Knight>();
    const double z = knight.getZ();
    const ShpCoord before = *knight.getRect()->getPosition();
    knight.draw();
    EXPECT_EQ(z, knight.getZ());
    EXPECT_EQ(before.y(), knight.getRect()->getPosition()->y());
    EXPECT_EQ(before.z(), knight.getRect()->getPosition()->z());
}
