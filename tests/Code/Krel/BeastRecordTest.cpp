// The giant, goat, wolf, bird and cart built from their "<CHARACTER>"
// records by the map reader, their animation tables, and their saved blocks:
// round trips, every cut of a block, broken and out-of-range values, and
// states without an animation.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Krel/Bird.h"
#include "Code/Krel/Cart.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Giant.h"
#include "Code/Krel/Goat.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Wolf.h"
#include "tests/Code/Krel/BeastFixture.h"
#include "tests/Code/Krel/WorldObjectsFixture.h"

namespace CS = CharacterState;

namespace {

// One row of the record test: the text of a record in fields, and after it the values the
// character built from that text must report. Some of them, such as type, position and state, come
// from the record's tokens; others, such as sizes, speeds and ranges, belong to the kind.
struct RecordCase {
    const char* name;
    std::string fields;
    int type;
    double x;
    double y;
    int state;
    bool facingLeft;
    double width;
    double height;
    int anchor;
    bool harmsOnContact;
    bool gasImmune;
    bool ignoresGasCloud;
    bool canFly;
    int hitPoints;
    double runSpeed;
    double walkSpeed;
    double nearRange;
    double sightRange;
    // hitLeft, hitRight, hitTop.
    double hitLeft;
    // The hit edges are map coordinates, not offsets. The wolf at (800, 40) has 750, 850 and 85,
    // which is 50 px to each side and 45 up, less than its 160 by 80 picture. The bird is anchored
    // at its centre, so its top is 500 + 20 = 520.
    double hitRight;
    double hitTop;
    int id;
    int mapTag;
};

// Token order in fields: type, x, y, state, facing-left flag, left limit, right limit, map tag.
// The bird's record has no limits, and the cart's has an id before the tag, so "12 -1" gives id 12
// and tag -1. The giant's tag of 4 shows that the tag is really read and not left at -1.
std::vector<RecordCase> recordCases() {
    return {
        {"wolf",
         "0 800 40 1 1 100 1500 -1",
         CharacterType::Wolf,
         800,
         40,
         CS::StandLeft,
         true,
         160,
         80,
         SpriteAnchorBottomMiddle,
         true,
         false,
         false,
         false,
         1,
         245,
         210,
         225,
         275,
         750,
         850,
         85,
         0,
         -1},
        {"giant",
         "7 800 40 2 0 100 1500 4",
         CharacterType::Giant,
         800,
         40,
         CS::StandRight,
         false,
         200,
         200,
         SpriteAnchorBottomMiddle,
         true,
         false,
         true,
         false,
         3,
         245,
         210,
         310,
         310,
         700,
         900,
         240,
         0,
         4},
        {"goat",
         "8 800 40 1 1 100 1500 -1",
         CharacterType::Goat,
         800,
         40,
         CS::StandLeft,
         true,
         100,
         100,
         SpriteAnchorBottomMiddle,
         true,
         false,
         true,
         false,
         2,
         245,
         210,
         400,
         400,
         750,
         850,
         140,
         0,
         -1},
        {"bird",
         "9 800 500 23 0 -1",
         CharacterType::Bird,
         800,
         500,
         CS::FlyRight,
         false,
         40,
         40,
         SpriteAnchorCenter,
         true,
         false,
         false,
         true,
         1,
         170,
         105,
         400,
         400,
         780,
         820,
         520,
         0,
         -1},
        {"cart",
         "10 800 40 6 1 100 1500 12 -1",
         CharacterType::Cart,
         800,
         40,
         CS::RunLeft,
         true,
         80,
         80,
         SpriteAnchorBottomMiddle,
         true,
         true,
         false,
         false,
         1,
         210,
         210,
         250,
         250,
         760,
         840,
         120,
         12,
         -1},
    };
}

}  // namespace

using BeastRecordTest = BeastWorld;

TEST_F(BeastRecordTest, EachRecordBuildsItsKindWithTheRecordsValues) {
    for (const RecordCase& row : recordCases()) {
        SCOPED_TRACE(row.name);
        // One record per load, so the character is at index 0 and a failure belongs to the row
        // named in the trace. The unload at the end of the pass clears the world for the next row.
        load(characterRecord(row.fields));
        ASSERT_EQ(1u, map().getCharacters().size());
        Character& c = *map().getCharacters()[0];
        EXPECT_EQ(row.type, c.getType());
        EXPECT_EQ(row.x, c.getX());
        EXPECT_EQ(row.y, c.getY());
        EXPECT_EQ(DrawDepth::characters, c.getZ());
        EXPECT_EQ(row.state, c.getState());
        // The state in the record is also kept as the home state, so both must match before any
        // update has run.
        EXPECT_EQ(row.state, c.getHomeState());
        EXPECT_EQ(row.facingLeft, c.isFacingLeft());
        EXPECT_EQ(row.width, c.getWidth());
        EXPECT_EQ(row.height, c.getHeight());
        EXPECT_EQ(row.anchor, c.getAnchor());
        EXPECT_EQ(row.harmsOnContact, c.harmsOnContact());
        EXPECT_EQ(row.gasImmune, c.isGasImmune());
        EXPECT_EQ(row.ignoresGasCloud, c.ignoresGasCloud());
        EXPECT_EQ(row.canFly, c.canFly());
        EXPECT_EQ(row.hitPoints, c.getHitPoints());
        EXPECT_EQ(row.runSpeed, c.getRunSpeed());
        EXPECT_EQ(row.walkSpeed, c.getWalkSpeed());
        EXPECT_EQ(row.nearRange, c.getNearRange());
        EXPECT_EQ(row.sightRange, c.getSightRange());
        EXPECT_EQ(row.hitLeft, c.hitLeft());
        EXPECT_EQ(row.hitRight, c.hitRight());
        EXPECT_EQ(row.hitTop, c.hitTop());
        // Idle turn and wander mode have no token in the record; all five kinds must start with 2
        // for both.
        EXPECT_EQ(2, c.getIdleTurn());
        EXPECT_EQ(2, c.getWanderMode());
        EXPECT_EQ(row.id, c.getId());
        EXPECT_EQ(row.mapTag, c.getMapTag());
        EXPECT_TRUE(c.isVisible());
        ASSERT_NE(nullptr, c.getRect());
        // The rectangle names its sides differently: its length is the character's width and its
        // width is the character's height.
        EXPECT_EQ(row.width, c.getRect()->getLength());
        EXPECT_EQ(row.height, c.getRect()->getWidth());
        EXPECT_TRUE(shows(c, row.state));
        world->unload();
    }
}

// The limits differ by 10 from record to record (100, 110, 120, 130), so a limit taken from the
// wrong record or swapped with its partner shows up as a wrong number.
TEST_F(BeastRecordTest, TheLimitsComeFromTheRecord) {
    load(characterRecord("0 800 40 1 1 100 1500 -1") + characterRecord("7 800 40 1 1 110 1510 -1") +
         characterRecord("8 800 40 1 1 120 1520 -1") + characterRecord("10 800 40 6 1 130 1530 12 -1") +
         characterRecord("9 800 500 22 1 -1") + "<ITEM> 0 5 5 </ITEM>");
    // Each record took its own tokens: the next one was read in step.
    ASSERT_EQ(5u, map().getCharacters().size());
    // The item stands behind the bird's record, which has no limits, and the cart's, which has an
    // extra id. If either took one token too many or too few, the records after it would be read
    // out of step.
    ASSERT_EQ(1u, map().getItems().size());
    EXPECT_EQ(100.0, character<Wolf>(0).getLeftLimit());
    EXPECT_EQ(1500.0, character<Wolf>(0).getRightLimit());
    EXPECT_EQ(110.0, character<Giant>(1).getLeftLimit());
    EXPECT_EQ(1510.0, character<Giant>(1).getRightLimit());
    EXPECT_EQ(120.0, character<Goat>(2).getLeftLimit());
    EXPECT_EQ(1520.0, character<Goat>(2).getRightLimit());
    EXPECT_EQ(130.0, character<Cart>(3).getLeftLimit());
    EXPECT_EQ(1530.0, character<Cart>(3).getRightLimit());
    EXPECT_EQ(CharacterType::Bird, character<Bird>(4).getType());
}

TEST_F(BeastRecordTest, EveryStateOfTheTablesHasItsOwnAnimationWithItsFramesAndFrameTime) {
    load(characterRecord("0 800 40 1 1 100 1500 -1") + characterRecord("7 800 40 1 1 100 1500 -1") +
         characterRecord("8 800 40 1 1 100 1500 -1") + characterRecord("9 800 500 22 1 -1") +
         characterRecord("10 800 40 6 1 100 1500 12 -1"));
    // A row of the expected animation table. The index is the character's place in the load above:
    // 0 wolf, 1 giant, 2 goat, 3 bird, 4 cart. Reordering the records means renumbering the rows.
    struct Picture {
        std::size_t index;
        int state;
        unsigned frames;
        unsigned ms;
    };
    // Single pictures carry a frame time of 1 ms, which has no visible effect. For the others the
    // time sets the pace: the wolf's seventh gassed picture comes up after 6 * 375 = 2250 ms.
    const Picture pictures[] = {
        // Wolf.
        {0, CS::StandLeft, 1, 1},
        {0, CS::StandRight, 1, 1},
        {0, CS::RunLeft, 5, 75},
        {0, CS::RunRight, 5, 75},
        {0, CS::GassedLeft, 7, 375},
        {0, CS::GassedRight, 7, 375},
        {0, CS::AsleepLeft, 1, 1},
        {0, CS::AsleepRight, 1, 1},
        // Giant.
        {1, CS::StandLeft, 1, 1},
        {1, CS::StandRight, 1, 1},
        {1, CS::RunLeft, 10, 50},
        {1, CS::RunRight, 10, 50},
        {1, CS::GassedLeft, 8, 150},
        {1, CS::GassedRight, 8, 150},
        {1, CS::DazedLeft, 2, 1000},
        {1, CS::DazedRight, 2, 1000},
        {1, CS::AsleepLeft, 1, 1},
        {1, CS::AsleepRight, 1, 1},
        // Goat: running left at twice the picture rate.
        {2, CS::StandLeft, 1, 1},
        {2, CS::StandRight, 1, 1},
        {2, CS::RunLeft, 5, 25},
        {2, CS::RunRight, 5, 50},
        {2, CS::GassedLeft, 2, 375},
        {2, CS::GassedRight, 2, 375},
        {2, CS::AsleepLeft, 1, 1},
        {2, CS::AsleepRight, 1, 1},
        // Bird.
        {3, CS::FlyLeft, 8, 30},
        {3, CS::FlyRight, 8, 30},
        {3, CS::GassedLeft, 1, 1},
        {3, CS::GassedRight, 1, 1},
        {3, CS::AsleepLeft, 1, 1},
        {3, CS::AsleepRight, 1, 1},
        // Cart.
        {4, CS::RunLeft, 8, 25},
        {4, CS::RunRight, 8, 25},
        {4, CS::AsleepLeft, 1, 1},
        {4, CS::AsleepRight, 1, 1},
    };
    const auto& characters = map().getCharacters();
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(testing::Message() << picture.index << " " << picture.state);
        GphAnimatedTexture* animation = characters[picture.index]->findAnimation(picture.state);
        // This has to be an ASSERT: the two checks below go through the pointer.
        ASSERT_NE(nullptr, animation);
        EXPECT_EQ(picture.frames, animation->getFrameCount());
        EXPECT_EQ(picture.ms, animation->getMillisecondsPerFrame());
    }
    // Pairs that show the same pictures still have their own animations.
    EXPECT_NE(characters[4]->findAnimation(CS::RunLeft), characters[4]->findAnimation(CS::RunRight));
    EXPECT_NE(characters[4]->findAnimation(CS::AsleepLeft), characters[4]->findAnimation(CS::AsleepRight));
    // No dazed pictures for the wolf, the goat and the bird; nothing beyond
    // the table.
    EXPECT_EQ(nullptr, characters[0]->findAnimation(CS::DazedLeft));
    EXPECT_EQ(nullptr, characters[2]->findAnimation(CS::DazedRight));
    EXPECT_EQ(nullptr, characters[3]->findAnimation(CS::DazedLeft));
    // The cart has running and asleep animations but no standing one.
    EXPECT_EQ(nullptr, characters[4]->findAnimation(CS::StandLeft));
}

// State 14 is AttackLeft, for which none of the five kinds has an animation. The record is still
// accepted, and the character must then neither move nor change state.
TEST_F(BeastRecordTest, ARecordStateWithoutAnAnimationLeavesTheKindBeAndDrawsNothing) {
    for (const char* fields :
         {"0 800 40 14 1 100 1500 -1", "7 800 40 14 1 100 1500 -1", "8 800 40 14 1 100 1500 -1",
          "9 800 500 14 1 -1", "10 800 40 14 1 100 1500 12 -1"}) {
        SCOPED_TRACE(fields);
        load(floorAt(0, 1600, 40) + characterRecord(fields));
        Character& c = *map().getCharacters()[0];
        // The player stands 200 px to the left, inside the near range of 225 that the wolf's row
        // gives, so the wolf would have cause to react if its state allowed it.
        placePlayer(600, 40);
        EXPECT_EQ(nullptr, c.getTexture());
        // 100 updates of 25 ms are 2.5 s, well past the 1050 ms after which an alerted wolf or
        // giant charges.
        tick(c, 100);
        EXPECT_EQ(CS::AttackLeft, c.getState());
        EXPECT_EQ(800.0, c.getX());
        EXPECT_EQ(nullptr, c.getTexture());
        // Nothing is checked after these two calls; the test passes if drawing copes with a null
        // texture.
        c.draw();
        c.drawExtras();
        world->unload();
    }
}

// ------------------------------------------------------------ saved blocks

class BeastBlockTest : public BeastWorld {
protected:
    // Only a floor is loaded. The tests build their creatures themselves on this map and player,
    // so the map's character list stays empty and a creature moves only when the test ticks it.
    void SetUp() override {
        BeastWorld::SetUp();
        load(floorAt(0, 1600, 40));
    }

    // Writes `saved`, reads the block into `fresh`, and expects the same
    // block back and every cut of it refused.
    template <class Kind, class Make>
    void roundTrip(Kind& saved, Make make) {
        // read() starts behind the opening tag and goes through the closing one, so the tag is
        // taken off the written block first. Callers of roundTrip build the new creature with
        // another position, state and facing, so a value that read() fails to set shows up as a
        // difference.
        const std::string block = blockOf(saved);
        std::unique_ptr<Kind> fresh = make();
        std::istringstream in(contentOf(block));
        ASSERT_EQ(0, fresh->read(in)) << block << log.text();
        EXPECT_EQ(block, blockOf(*fresh));
        EXPECT_EQ(saved.getState(), fresh->getState());
        EXPECT_EQ(saved.isFacingLeft(), fresh->isFacingLeft());
        EXPECT_EQ(saved.getX(), fresh->getX());
        EXPECT_EQ(saved.getY(), fresh->getY());
        EXPECT_EQ(saved.getHitPoints(), fresh->getHitPoints());
        EXPECT_EQ(saved.isVisible(), fresh->isVisible());
        // Animations belong to the creature, so the picture must be the new creature's own one for
        // the saved state, not the one it was built with.
        EXPECT_EQ(fresh->findAnimation(saved.getState()), fresh->getTexture());
        // Each cut is read by a newly made creature, so whatever one failed read leaves behind
        // cannot influence the next.
        expectEveryCutFails(log, contentOf(block), [&make](std::istream& cut) { return make()->read(cut); });
        // Kept in the fixture so that the test can go on updating the creature after the
        // comparison; the tests cast it back to its kind.
        restored = std::move(fresh);
    }

    std::unique_ptr<Character> restored;

    void TearDown() override {
        // The creature was built on the base fixture's map and player, so it is destroyed before
        // the base tears them down.
        restored.reset();
        BeastWorld::TearDown();
    }
};

TEST_F(BeastBlockTest, AGiantKeepsItsPointsAndAfterAHitDoesNotStaggerAgain) {
    Giant giant(&map(), &player(), 800, 40, DrawDepth::characters, 0, 1600, CS::RunLeft, true);
    placePlayer(600, 40);
    // 33 updates of 6.125 px are 202.125 px, so the giant goes from 800 to 597.875, its first
    // position beyond the player at 600. That becomes the pass point, and the turn-back point lies
    // 300 px further on, at 297.875.
    tick(giant, 33);
    giant.addHitPoints(-1);
    const std::string block = blockOf(giant);
    // After the two points come a spare number and the state-sound flag. The character part starts
    // with the hit points, here 3 - 1 = 2, and ends with state 6 (RunLeft) and facing left. The
    // sprite part is x, y, depth, height, width and visibility.
    EXPECT_EQ(0u, block.find(
                      "<GIANT> 297.875 597.875 0 0 <CHARACTER> 2 2 2 6 1 <SPRITE> 597.875 40 -41 200 200 1 "))
        << block;
    // "</GIANT>" and its newline are 9 characters, so the closing tag must be the very end of the
    // block.
    EXPECT_EQ(block.size() - 9, block.find("</GIANT>\n")) << block;
    roundTrip(giant, [this] {
        return std::make_unique<Giant>(&map(), &player(), 100, 40, DrawDepth::characters, 0, 1600,
                                       CS::StandRight, false);
    });
    auto& fresh = static_cast<Giant&>(*restored);
    EXPECT_EQ(297.875, fresh.getTurnBackX());
    EXPECT_EQ(597.875, fresh.getPassX());
    // The last seen hit points are not in the giant's block: read() sets them to the hit points it
    // has read. A new giant starts with 3, so without this the next update would take 2 as a new
    // hit and stop the charge.
    EXPECT_EQ(2, fresh.getLastHitPoints());
    tick(fresh);
    EXPECT_EQ(CS::RunLeft, fresh.getState());
    EXPECT_EQ(597.875 - 6.125, fresh.getX());
    // The limits come from the record, not the block.
    EXPECT_EQ(0.0, fresh.getLeftLimit());
}

TEST_F(BeastBlockTest, AGoatKeepsItsPointsAndAHitItHasNotSeenYet) {
    Goat goat(&map(), &player(), 800, 40, DrawDepth::characters, 0, 1600, CS::StandLeft, true);
    placePlayer(600, 40);
    // One update more than for the giant, because this goat starts out standing: the first update
    // sets it running, and the other 33 carry it 202.125 px to 597.875. Its turn-back point lies
    // 400 px beyond, at 197.875.
    tick(goat, 34);
    ASSERT_EQ(597.875, goat.getPassX());
    // A hit after its update, as the map's grenade pass gives it.
    goat.addHitPoints(-1);
    const std::string block = blockOf(goat);
    // Unlike the giant, the goat writes its last seen hit points (2) and its alerted flag (1)
    // after the points. The character part already has 1 hit point, and this difference carries
    // the unseen hit through the save.
    EXPECT_EQ(
        0u, block.find("<GOAT> 197.875 597.875 2 1 <CHARACTER> 1 2 2 6 1 <SPRITE> 597.875 40 -41 100 100 1 "))
        << block;
    roundTrip(goat, [this] {
        return std::make_unique<Goat>(&map(), &player(), 100, 40, DrawDepth::characters, 0, 1600,
                                      CS::StandRight, false);
    });
    auto& fresh = static_cast<Goat&>(*restored);
    EXPECT_TRUE(fresh.isAlerted());
    EXPECT_EQ(2, fresh.getLastHitPoints());
    // The first update after loading compares 2 with 1 and reacts to the hit. The saved goat was
    // not updated after being hit, so the one "goat2.ogg" comes from the restored one.
    tick(fresh);
    EXPECT_EQ(CS::GassedLeft, fresh.getState());
    EXPECT_EQ(1, plays("goat2.ogg"));
}

TEST_F(BeastBlockTest, AWolfKeepsItsPointsSoARestoredChargeTurnsBackAtTheSamePlace) {
    Wolf wolf(&map(), &player(), 800, 40, DrawDepth::characters, 0, 1600, CS::RunLeft, true);
    placePlayer(600, 40);
    // 40 * 6.125 = 245 px, so x is 555. The player was passed on the 33rd update at 597.875, and
    // the turn-back point lies 500 px beyond, at 97.875.
    tick(wolf, 40);
    const std::string block = blockOf(wolf);
    EXPECT_EQ(0u, block.find("<WOLF> 97.875 597.875 <CHARACTER> 1 2 2 6 1 <SPRITE> 555 40 -41 80 160 1 "))
        << block;
    roundTrip(wolf, [this] {
        return std::make_unique<Wolf>(&map(), &player(), 100, 40, DrawDepth::characters, 0, 1600,
                                      CS::StandRight, false);
    });
    auto& fresh = static_cast<Wolf&>(*restored);
    ASSERT_TRUE(tickUntil(
        fresh, [&] { return fresh.getState() != CS::RunLeft; }, 200));
    // The saved wolf now takes the updates the restored one needed to turn. 62 of them cover at
    // most 379.75 px, so the turn comes while x is still to the right of 97.875. A restored wolf
    // that turned at another place would differ in x.
    tick(wolf, 62);
    EXPECT_EQ(wolf.getState(), fresh.getState());
    EXPECT_EQ(wolf.getX(), fresh.getX());
    EXPECT_EQ(CS::RunRight, fresh.getState());
}

TEST_F(BeastBlockTest, ABirdKeepsItsHunt) {
    Bird bird(&map(), &player(), 800, 500, DrawDepth::characters, CS::FlyLeft, true);
    placePlayer(700, 480);
    // Three updates at 170 px/s move the bird 3 * 4.25 = 12.75 px, to 787.25. It is hunting by
    // then but still at its old height of 500.
    tick(bird, 3);
    ASSERT_TRUE(bird.isSwooping());
    const std::string block = blockOf(bird);
    // The last number before the character part is the swooping flag. The 400 is the turn-back
    // point, 400 px left of the bird's start; the new bird begins at 100, so it must take this
    // value from the block.
    EXPECT_EQ(0u, block.find("<BIRD> 400 -1 1 <CHARACTER> 1 2 2 22 1 <SPRITE> 787.25 500 -41 40 40 1 "))
        << block;
    roundTrip(bird, [this] {
        return std::make_unique<Bird>(&map(), &player(), 100, 100, DrawDepth::characters, CS::FlyRight,
                                      false);
    });
    auto& fresh = static_cast<Bird&>(*restored);
    EXPECT_TRUE(fresh.isSwooping());
    EXPECT_EQ(400.0, fresh.getTurnBackX());
    tick(fresh, 20);
    EXPECT_EQ(1, plays("bird_cry.ogg"));
}

TEST_F(BeastBlockTest, ACartStoppedByASwitchIsStillStoppedAfterLoading) {
    Cart cart(&map(), &player(), 800, 40, DrawDepth::characters, 100, 1500, CS::RunRight, false);
    // Four updates of 5.25 px move the cart from 800 to 821. Hiding it is how a switch stops it,
    // and the next update turns the hidden cart to AsleepRight (42) without moving it.
    tick(cart, 4);
    cart.setVisible(false);
    tick(cart);
    const std::string block = blockOf(cart);
    // The cart adds no fields of its own, so its block starts directly with the character part.
    // The final 0 is the visibility, which has to survive for the cart to stay stopped.
    EXPECT_EQ(0u, block.find("<CHARACTER> 1 2 2 42 0 <SPRITE> 821 40 -41 80 80 0 </SPRITE>")) << block;
    roundTrip(cart, [this] {
        return std::make_unique<Cart>(&map(), &player(), 100, 40, DrawDepth::characters, 0, 1600, CS::RunLeft,
                                      true);
    });
    auto& fresh = static_cast<Cart&>(*restored);
    tick(fresh, 10);
    EXPECT_EQ(821.0, fresh.getX());
    EXPECT_EQ(CS::AsleepRight, fresh.getState());
}

TEST_F(BeastBlockTest, PointsAndHitPointsReadAreHeldToTheirRanges) {
    struct Case {
        const char* name;
        std::string content;
        double turnBackX;
        double passX;
    };
    const std::string character =
        "<CHARACTER> 1 2 2 1 1 <SPRITE> 800 40 -41 80 160 1 </SPRITE> </CHARACTER> </WOLF>";
    // Points are clamped, not refused: 5000 and 1e300 both become 1600, and a negative value
    // becomes -1, the mark for an unset point, so -0.5 does not turn into 0. Zero is a valid point
    // and stays.
    const Case cases[] = {
        {"as written", " 97.875 597.875 " + character, 97.875, 597.875},
        {"beyond the map", " 5000 1e300 " + character, 1600, 1600},
        {"negative", " -7 -0.5 " + character, -1, -1},
        {"zero", " 0 0 " + character, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wolf wolf(&map(), &player(), 100, 40, DrawDepth::characters, 0, 1600, CS::StandRight, false);
        std::istringstream in(c.content);
        ASSERT_EQ(0, wolf.read(in));
        EXPECT_EQ(c.turnBackX, wolf.getTurnBackX());
        EXPECT_EQ(c.passX, wolf.getPassX());
    }
    const std::string goatCharacter =
        "<CHARACTER> 2 2 2 1 1 <SPRITE> 800 40 -41 100 100 1 </SPRITE> </CHARACTER> </GOAT>";
    // The third number is the goat's last seen hit points, held between 0 and its full 2: 9
    // becomes 2, -3 becomes 0 and 1 stays.
    for (const auto& [content, lastHitPoints] :
         {std::pair{" -1 -1 9 0 ", 2}, std::pair{" -1 -1 -3 0 ", 0}, std::pair{" -1 -1 1 0 ", 1}}) {
        SCOPED_TRACE(content);
        Goat goat(&map(), &player(), 100, 40, DrawDepth::characters, 0, 1600, CS::StandRight, false);
        std::istringstream in(content + goatCharacter);
        ASSERT_EQ(0, goat.read(in));
        EXPECT_EQ(lastHitPoints, goat.getLastHitPoints());
    }
}

TEST_F(BeastBlockTest, ABrokenBlockFailsAndLeavesTheKindsOwnFieldsAlone) {
    struct Case {
        const char* name;
        std::string content;
    };
    // The first four cases fail in the giant's own numbers. In the last two those numbers are good
    // and the failure comes later, in the character or sprite part, so read() may not store its
    // own fields until the rest has been read.
    const Case cases[] = {
        {"not a number",
         " x -1 0 0 <CHARACTER> 3 2 2 1 1 <SPRITE> 800 40 -41 200 200 1 </SPRITE> </CHARACTER> </GIANT>"},
        {"not finite",
         " nan -1 0 0 <CHARACTER> 3 2 2 1 1 <SPRITE> 800 40 -41 200 200 1 </SPRITE> </CHARACTER> </GIANT>"},
        {"a flag of 2",
         " 10 20 0 2 <CHARACTER> 3 2 2 1 1 <SPRITE> 800 40 -41 200 200 1 </SPRITE> </CHARACTER> </GIANT>"},
        {"a spare number with a fraction",
         " 10 20 0.5 0 <CHARACTER> 3 2 2 1 1 <SPRITE> 800 40 -41 200 200 1 </SPRITE> </CHARACTER> </GIANT>"},
        {"a state no creature takes",
         " 10 20 0 1 <CHARACTER> 3 2 2 27 1 <SPRITE> 800 40 -41 200 200 1 </SPRITE> </CHARACTER> </GIANT>"},
        {"a broken sprite",
         " 10 20 0 1 <CHARACTER> 3 2 2 1 1 <SPRITE> 800 y -41 200 200 1 </SPRITE> </CHARACTER> </GIANT>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Giant giant(&map(), &player(), 800, 40, DrawDepth::characters, 0, 1600, CS::StandLeft, true);
        std::istringstream in(c.content);
        EXPECT_EQ(-1, giant.read(in));
        // These are the values the constructor gave. With "10 20 0 1" read before a broken sprite,
        // a field stored too early would show as 10, 20 or a set flag.
        EXPECT_EQ(-1.0, giant.getTurnBackX());
        EXPECT_EQ(-1.0, giant.getPassX());
        EXPECT_FALSE(giant.isStateSoundPlayed());
        EXPECT_EQ(3, giant.getLastHitPoints());
    }
    Bird bird(&map(), &player(), 800, 500, DrawDepth::characters, CS::FlyLeft, true);
    // Every value here is valid and just the closing "</BIRD>" is absent; the swooping flag of 1
    // must still not be taken over.
    std::istringstream in(
        " 10 20 1 <CHARACTER> 1 2 2 22 1 <SPRITE> 800 500 -41 40 40 1 </SPRITE> </CHARACTER> ");
    EXPECT_EQ(-1, bird.read(in));
    EXPECT_FALSE(bird.isSwooping());
}

TEST_F(BeastBlockTest, ASavedStateWithoutAnAnimationKeepsThePictureShown) {
    Wolf wolf(&map(), &player(), 800, 40, DrawDepth::characters, 0, 1600, CS::StandLeft, true);
    std::istringstream in(
        " -1 -1 <CHARACTER> 1 2 2 32 1 <SPRITE> 800 40 -41 80 160 1 </SPRITE> </CHARACTER> </WOLF>");
    ASSERT_EQ(0, wolf.read(in));
    EXPECT_EQ(CS::DazedLeft, wolf.getState());
    // The wolf has no animation for DazedLeft (32), so the picture from its construction stays. A
    // creature built in such a state has no earlier picture and shows none.
    EXPECT_EQ(wolf.findAnimation(CS::StandLeft), wolf.getTexture());
    tick(wolf, 10);
    EXPECT_EQ(CS::DazedLeft, wolf.getState());
    EXPECT_EQ(800.0, wolf.getX());
}
