// The four creatures built from their "<CHARACTER>" records by the map
// reader, and their saved blocks: round trips, every cut of a block, and
// broken values.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Drop.h"
#include "Code/Krel/Icicle.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Rat.h"
#include "Code/Krel/Turret.h"
#include "tests/Code/Krel/CreatureFixture.h"
#include "tests/Code/Krel/WorldObjectsFixture.h"

namespace CS = CharacterState;

namespace {

// One row of the table: the text that follows the record's tag, and what the character built from
// it must report.
struct RecordCase {
    const char* name;
    std::string fields;
    int type;
    double x;
    double y;
    double z;
    int state;
    bool facingLeft;
    double width;
    double height;
    int anchor;
    bool harmsOnContact;
    bool gasImmune;
    bool ignoresGasCloud;
    int id;
    int mapTag;
    // What the kind keeps of its record.
    std::function<void(Character&)> checkOwn;
};

// The fields start with type, x, y, state and facing (1 for left), then come the kind's own
// values, and the map tag ends the record. Only the turret's record carries an id, the 9 before
// its tag; the other kinds must report 0.
std::vector<RecordCase> recordCases() {
    return {
        {"rat", "2 400 40 2 0 200 600 7", CharacterType::Rat, 400, 40, DrawDepth::characters, CS::StandRight,
         false, 60, 30, SpriteAnchorBottomMiddle, true, false, false, 0, 7,
         [](Character& c) {
             // The cast to a reference throws std::bad_cast if the reader built another kind, so
             // the test fails here instead of reading a wrong object.
             auto& rat = dynamic_cast<Rat&>(c);
             EXPECT_EQ(200.0, rat.getLeftLimit());
             EXPECT_EQ(600.0, rat.getRightLimit());
             // The hit box is narrower than the picture: 20 px to each side of x 400, where the 60
             // px wide box reaches 30. Its top is the full height, 40 + 30 = 70.
             EXPECT_EQ(380.0, rat.hitLeft());
             EXPECT_EQ(420.0, rat.hitRight());
             EXPECT_EQ(70.0, rat.hitTop());
             EXPECT_EQ(105.0, rat.getRunSpeed());
         }},
        {"turret", "11 300 300 14 1 2500 9 -1", CharacterType::Turret, 300, 300, DrawDepth::fixedFigures,
         CS::AttackLeft, true, 60, 60, SpriteAnchorCenter, false, true, false, 9, -1,
         [](Character& c) {
             auto& turret = dynamic_cast<Turret&>(c);
             // The record's 2500 ms in whole frames of 30 ms, as the levels
             // were timed: the first shot on the 19th frame.
             EXPECT_EQ(2520, turret.getFireTimer());
             EXPECT_FALSE(turret.hasFireFlag());
             // The anchor is the centre, so the edges lie half of 60 px from 300.
             EXPECT_EQ(270.0, turret.getLeft());
             EXPECT_EQ(330.0, turret.getTop());
         }},
        // The record's state and facing are not used.
        {"icicle", "13 400 500 7 0 -1", CharacterType::Icicle, 400, 500, DrawDepth::characters, CS::Rest,
         true, 40, 80, SpriteAnchorBottomMiddle, true, true, false, 0, -1,
         [](Character& c) { EXPECT_EQ(0.0, dynamic_cast<Icicle&>(c).getVerticalSpeed()); }},
        {"drop", "15 10 20 22 0 400 500 1000 3", CharacterType::Drop, 10, 20, DrawDepth::characters, CS::Rest,
         true, 30, 30, SpriteAnchorBottomMiddle, true, true, true, 0, 3,
         [](Character& c) {
             auto& drop = dynamic_cast<Drop&>(c);
             // The drop has two places: it starts at the record's 10, 20 and keeps 400, 500 apart
             // as its spawn point. Here the wait becomes 33 whole frames, 990 ms, rounded down
             // where the turret's timer is rounded up.
             EXPECT_EQ(400.0, drop.getSpawnX());
             EXPECT_EQ(500.0, drop.getSpawnY());
             // The record's 1000 ms as the levels were timed: the first fall
             // on the 35th frame of 30 ms.
             EXPECT_EQ(990.0, drop.getWaitTimer());
         }},
    };
}

}  // namespace

using CreatureRecordTest = CreatureWorld;

// Each row gets a level of its own with a single character. No floor is needed, because nothing is
// updated and the values are seen just as the reader left them.
TEST_F(CreatureRecordTest, EachRecordBuildsItsKindWithTheRecordsValues) {
    for (const RecordCase& row : recordCases()) {
        SCOPED_TRACE(row.name);
        load(characterRecord(row.fields));
        ASSERT_EQ(1u, map().getCharacters().size());
        Character& c = *map().getCharacters()[0];
        EXPECT_EQ(row.type, c.getType());
        EXPECT_EQ(&map(), c.getMap());
        EXPECT_EQ(&player(), c.getPlayer());
        EXPECT_EQ(row.x, c.getX());
        EXPECT_EQ(row.y, c.getY());
        EXPECT_EQ(row.z, c.getZ());
        EXPECT_EQ(row.state, c.getState());
        EXPECT_EQ(row.state, c.getHomeState());
        EXPECT_EQ(row.facingLeft, c.isFacingLeft());
        EXPECT_EQ(row.width, c.getWidth());
        EXPECT_EQ(row.height, c.getHeight());
        EXPECT_EQ(row.anchor, c.getAnchor());
        EXPECT_EQ(row.harmsOnContact, c.harmsOnContact());
        EXPECT_EQ(row.gasImmune, c.isGasImmune());
        EXPECT_EQ(row.ignoresGasCloud, c.ignoresGasCloud());
        EXPECT_FALSE(c.canFly());
        EXPECT_EQ(1, c.getHitPoints());
        EXPECT_EQ(row.id, c.getId());
        EXPECT_EQ(row.mapTag, c.getMapTag());
        // The body is the box's size, centred on it.
        ASSERT_NE(nullptr, c.getRect());
        // The rect names its sides differently from the sprite: its length is the box's width, and
        // its width is the box's height.
        EXPECT_EQ(row.width, c.getRect()->getLength());
        EXPECT_EQ(row.height, c.getRect()->getWidth());
        row.checkOwn(c);
        // The reference c points into this map, so the kind's own checks have to run before the
        // unload.
        world->unload();
    }
}

TEST_F(CreatureRecordTest, RecordsFollowEachOtherAndTheKindsNameTheirPictures) {
    load(characterRecord("2 400 40 2 0 200 600 -1") + characterRecord("11 300 300 14 1 0 9 -1") +
         characterRecord("13 400 500 0 0 -1") + characterRecord("15 0 0 0 0 400 500 0 -1") +
         "<ITEM> 0 5 5 </ITEM>");
    // Each record took its own tokens: the next one was read in step.
    const auto& characters = map().getCharacters();
    ASSERT_EQ(4u, characters.size());
    EXPECT_EQ(CharacterType::Rat, characters[0]->getType());
    EXPECT_EQ(CharacterType::Turret, characters[1]->getType());
    EXPECT_EQ(CharacterType::Icicle, characters[2]->getType());
    EXPECT_EQ(CharacterType::Drop, characters[3]->getType());
    // The item placed last does for the drop what the following records do for the others: it can
    // be read only if the drop's record ended at the right token.
    ASSERT_EQ(1u, map().getItems().size());
    struct Picture {
        std::size_t index;
        int state;
        unsigned frames;
    };
    // Every state of each table has its own animation; the turret has none
    // for off, the icicle none for falling.
    const Picture pictures[] = {
        {0, CS::StandLeft, 1u},  {0, CS::StandRight, 1u},  {0, CS::RunLeft, 3u},    {0, CS::RunRight, 3u},
        {0, CS::GassedLeft, 1u}, {0, CS::GassedRight, 1u}, {0, CS::AsleepLeft, 1u}, {0, CS::AsleepRight, 1u},
        {1, CS::AttackLeft, 1u}, {1, CS::AttackRight, 1u}, {2, CS::Rest, 1u},       {2, CS::AsleepLeft, 1u},
        {3, CS::Rest, 1u},
    };
    for (const Picture& picture : pictures) {
        GphAnimatedTexture* animation = characters[picture.index]->findAnimation(picture.state);
        ASSERT_NE(nullptr, animation) << picture.index << " " << picture.state;
        EXPECT_EQ(picture.frames, animation->getFrameCount());
    }
    // Both pictures have one frame, so the counts above cannot tell them apart; the pointers show
    // that they are two animations.
    EXPECT_NE(characters[0]->findAnimation(CS::GassedRight), characters[0]->findAnimation(CS::AsleepRight));
    EXPECT_EQ(nullptr, characters[1]->findAnimation(CS::AsleepLeft));
    EXPECT_EQ(nullptr, characters[2]->findAnimation(CS::FlyLeft));
}

// ------------------------------------------------------------ saved blocks

class CreatureBlockTest : public CreatureWorld {
protected:
    // The base SetUp has to run first, as load needs its harness. The tests below construct their
    // creatures directly, so this map gives them only a floor and the pointers to map and player.
    void SetUp() override {
        CreatureWorld::SetUp();
        load(floorAt(0, 1600, 40));
    }

    // Writes `saved`, reads the block into `fresh`, and expects the same
    // block back.
    void roundTrip(Character& saved, Character& fresh) {
        // Comparing the two texts covers whatever write puts out, including the kind's own fields.
        // The getters after it compare the shared values themselves, which also catches a value
        // that the text alone would not show to be wrong.
        const std::string block = blockOf(saved);
        std::istringstream in(contentOf(block));
        ASSERT_EQ(0, fresh.read(in)) << block << log.text();
        EXPECT_EQ(block, blockOf(fresh));
        EXPECT_EQ(saved.getState(), fresh.getState());
        EXPECT_EQ(saved.isFacingLeft(), fresh.isFacingLeft());
        EXPECT_EQ(saved.getX(), fresh.getX());
        EXPECT_EQ(saved.getY(), fresh.getY());
        EXPECT_EQ(saved.getZ(), fresh.getZ());
        EXPECT_EQ(saved.getHitPoints(), fresh.getHitPoints());
        EXPECT_EQ(saved.isVisible(), fresh.isVisible());
    }
};

TEST_F(CreatureBlockTest, AnAsleepRatComesBackAsleepWithItsPicture) {
    Rat rat(&map(), &player(), 400, 40, DrawDepth::characters, 200, 600, 2, false);
    rat.setGassed();
    // One frame after the gas the rat is already asleep, so the block holds the sleeping state,
    // not the gassed one.
    rat.update(30, 0.03);
    ASSERT_EQ(CS::AsleepRight, rat.getState());
    const std::string block = blockOf(rat);
    // A find that returns 0 means the block starts with this text, which pins the order and form
    // of the saved values. Here 42 is the sleeping state and the 0 after it means facing right.
    EXPECT_EQ(0u, block.find("<CHARACTER> 0 2 2 42 0 <SPRITE> 400 39 -204 30 60 1 </SPRITE>")) << block;

    // The fresh rat differs in place, limits, state and facing, so whatever matches after the read
    // must have come from the block.
    Rat fresh(&map(), &player(), 100, 40, DrawDepth::characters, 0, 1600, 1, true);
    roundTrip(rat, fresh);
    // The picture is not in the text: read has to choose it again from the state.
    EXPECT_EQ(fresh.findAnimation(CS::AsleepRight), fresh.getTexture());
    // The limits come from the record, not the block.
    EXPECT_EQ(0.0, fresh.getLeftLimit());
    EXPECT_EQ(1600.0, fresh.getRightLimit());

    // The function makes a new reader on each call, so one failed read cannot leave anything
    // behind for the next cut.
    expectEveryCutFails(log, contentOf(block), [this](std::istream& in) {
        Rat reader(&map(), &player(), 100, 40, DrawDepth::characters, 0, 1600, 1, true);
        return reader.read(in);
    });
}

TEST_F(CreatureBlockTest, ATurretKeepsItsTimerFlagAndSwitch) {
    Turret turret(&map(), &player(), 300, 300, DrawDepth::fixedFigures, 3001, 14, true);
    turret.update(30, 0.03);
    turret.update(30, 0.03);
    // Hiding the turret also switches it off: the next update takes it from AttackLeft to
    // AsleepLeft, saved as 41, and the 0 that ends the sprite part is the visibility.
    turret.setVisible(false);
    turret.update(30, 0.03);
    ASSERT_TRUE(turret.hasFireFlag());
    ASSERT_EQ(CS::AsleepLeft, turret.getState());
    const std::string block = blockOf(turret);
    EXPECT_EQ(0u, block.find("<TURRET> 30 1 <CHARACTER> 1 2 2 41 1 <SPRITE> 300 300 -204 60 60 0 </SPRITE>"))
        << block;
    // The closing tag and its line break are 10 characters, so nothing may follow them.
    EXPECT_EQ(block.size() - 10, block.find("</TURRET>\n")) << block;

    Turret fresh(&map(), &player(), 300, 300, DrawDepth::fixedFigures, 0, 14, true);
    roundTrip(turret, fresh);
    EXPECT_EQ(30, fresh.getFireTimer());
    EXPECT_TRUE(fresh.takeFireFlag());
    EXPECT_FALSE(fresh.isVisible());

    expectEveryCutFails(log, contentOf(block), [this](std::istream& in) {
        Turret reader(&map(), &player(), 300, 300, DrawDepth::fixedFigures, 0, 14, true);
        return reader.read(in);
    });
}

TEST_F(CreatureBlockTest, AFallingIcicleKeepsItsSpeed) {
    Icicle icicle(&map(), &player(), 400, 500, DrawDepth::characters);
    // The player stands straight below the icicle, at the same x, which is what makes it let go.
    player().setPosition(400, 40, player().getZ());
    for (int i = 0; i < 5; ++i) {
        icicle.update(30, 0.03);
    }
    ASSERT_EQ(CS::FlyLeft, icicle.getState());
    const std::string block = blockOf(icicle);
    // Gravity adds 1800 * 0.03 = 54 per update, so -216 is the gain of four. The first of the five
    // updates only starts the fall.
    EXPECT_EQ(0u, block.find("<ICICLE> -216 <CHARACTER> 1 2 2 22 1 <SPRITE> ")) << block;

    Icicle fresh(&map(), &player(), 0, 0, DrawDepth::characters);
    roundTrip(icicle, fresh);
    EXPECT_EQ(icicle.getVerticalSpeed(), fresh.getVerticalSpeed());

    expectEveryCutFails(log, contentOf(block), [this](std::istream& in) {
        Icicle reader(&map(), &player(), 0, 0, DrawDepth::characters);
        return reader.read(in);
    });
}

TEST_F(CreatureBlockTest, ADropKeepsItsSpeedAndWaitUnderTheIcicleTag) {
    // The wait of 1990 ms is nearly over, so five updates are enough to reach the fall. The saved
    // speed of -162 is three gains of 54; the other two updates go to the end of the wait and the
    // start of the fall.
    Drop drop(&map(), &player(), 0, 0, DrawDepth::characters, 400, 500, 1990);
    for (int i = 0; i < 5; ++i) {
        drop.update(30, 0.03);
    }
    ASSERT_EQ(CS::FlyLeft, drop.getState());
    const std::string block = blockOf(drop);
    // The tag is the icicle's, but the wait stands as a second number between the speed and the
    // character part, so the two kinds' blocks cannot be exchanged.
    EXPECT_EQ(0u, block.find("<ICICLE> -162 0 <CHARACTER> 1 2 2 22 1 <SPRITE> ")) << block;

    Drop fresh(&map(), &player(), 0, 0, DrawDepth::characters, 400, 500, 0);
    roundTrip(drop, fresh);
    EXPECT_EQ(drop.getVerticalSpeed(), fresh.getVerticalSpeed());
    EXPECT_EQ(drop.getWaitTimer(), fresh.getWaitTimer());

    expectEveryCutFails(log, contentOf(block), [this](std::istream& in) {
        Drop reader(&map(), &player(), 0, 0, DrawDepth::characters, 400, 500, 0);
        return reader.read(in);
    });
}

TEST_F(CreatureBlockTest, ABrokenValueFailsTheBlockAndLeavesTheKindsFieldsAlone) {
    // This part is well formed, so in the loop below only the turret's leading timer and flag can
    // make the read fail.
    const std::string character =
        " <CHARACTER> 1 2 2 14 1 <SPRITE> 300 300 -204 60 60 1 </SPRITE> </CHARACTER> ";
    struct Broken {
        const char* content;
    };
    // In turn: a timer that is no number, a flag other than 0 or 1, a flag that is not whole, and
    // a timer far beyond the range of int.
    const Broken turretBlocks[] = {
        {" x 0"},
        {" 10 2"},
        {" 10 1.5"},
        {" 1e99 0"},
    };
    for (const Broken& broken : turretBlocks) {
        SCOPED_TRACE(broken.content);
        Turret turret(&map(), &player(), 300, 300, DrawDepth::fixedFigures, 77, 14, true);
        // The timer is read back, not written as 77, because the constructor rounds it to whole
        // frames, as it makes 2520 of 2500.
        const int made = turret.getFireTimer();
        std::istringstream in(std::string(broken.content) + character + "</TURRET>");
        EXPECT_EQ(-1, turret.read(in));
        EXPECT_EQ(made, turret.getFireTimer());
        EXPECT_FALSE(turret.hasFireFlag());
    }
    // A broken Character block (a state no creature takes) keeps the
    // turret's own fields too.
    Turret turret(&map(), &player(), 300, 300, DrawDepth::fixedFigures, 77, 14, true);
    const int made = turret.getFireTimer();
    // The timer 10 and flag 1 are valid and come before the broken part, so read may store them
    // only once the character part has succeeded.
    std::istringstream in(
        " 10 1 <CHARACTER> 1 2 2 27 1 <SPRITE> 300 300 -204 60 60 1 </SPRITE> </CHARACTER> </TURRET>");
    EXPECT_EQ(-1, turret.read(in));
    EXPECT_EQ(made, turret.getFireTimer());

    Drop drop(&map(), &player(), 0, 0, DrawDepth::characters, 400, 500, 5);
    const double madeWait = drop.getWaitTimer();
    // The nan stands in the speed's place. The read has to refuse it, since a speed that is not a
    // number would spoil each position worked out from it.
    std::istringstream dropIn(
        " nan 0 <CHARACTER> 1 2 2 0 1 <SPRITE> 0 0 -41 30 30 1 </SPRITE> </CHARACTER> </ICICLE>");
    EXPECT_EQ(-1, drop.read(dropIn));
    EXPECT_EQ(madeWait, drop.getWaitTimer());
}
