// The thieves and throwers built from their "<CHARACTER>" records by the map
// reader (values, pictures, the switch link), and the thieves' saved blocks:
// round trips, every cut of a block, and what a block brings back.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Bombshelle.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/KnifeThrower.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Switch.h"
#include "Code/Krel/Thief1.h"
#include "Code/Krel/Thief2.h"
#include "Code/Krel/Thief3.h"
#include "tests/Code/Krel/CreatureFixture.h"
#include "tests/Code/Krel/WorldObjectsFixture.h"

namespace CS = CharacterState;

namespace {

// One record and what must come of it. The plain fields are compared through Character's own
// interface; checkOwn looks at what differs from kind to kind, casting to the concrete class where
// Character has no getter for it.
struct RecordCase {
    const char* name;
    std::string fields;
    int type;
    int state;
    bool facingLeft;
    double side;
    int hitPoints;
    bool harmsOnContact;
    bool gasImmune;
    bool ignoresGasCloud;
    // How far the hit box lies inside the figure's square box, from the left side and from the
    // top.
    double insetX;
    double insetY;
    double sightRange;
    int idleTurn;
    int id;
    int mapTag;
    std::function<void(Character&)> checkOwn;
};

// Each record starts with the type, x, y, the state's number and the facing flag; the numbers
// after these differ by kind. In the last field stands the map tag, and for thieves the id comes
// just before it: "22 400 40 15 0 100 900 4 1" is a Thief2 in state 15 (AttackRight), facing
// right, with limits 100 and 900, id 4 and tag 1.
std::vector<RecordCase> recordCases() {
    return {
        {"knife thrower", "4 400 40 14 1 0 3", CharacterType::KnifeThrower, CS::AttackLeft, true, 120, 1,
         true, false, false, 30, 15, 310, 0, 0, 3,
         [](Character& c) {
             EXPECT_EQ(310.0, c.getNearRange());
             EXPECT_EQ(0, c.getWanderMode());
             // Casting to a reference throws std::bad_cast when the record built another kind, so
             // a wrong class fails the test instead of being read as a KnifeThrower.
             EXPECT_EQ(0, dynamic_cast<KnifeThrower&>(c).core().getThrowTimer());
         }},
        {"bomb thrower", "16 400 40 2 0 1 612.5 -1", CharacterType::Bombshelle, CS::StandRight, false, 120, 1,
         true, false, false, 30, 0, 612.5, 1, 0, -1,
         [](Character& c) {
             // The near range is not taken from the record's 612.5, which sets the sight range
             // alone; for the knife thrower both ranges are 310.
             EXPECT_EQ(250.0, c.getNearRange());
             EXPECT_EQ(1, c.getWanderMode());
             // The picture is twice the box's height.
             EXPECT_EQ(240.0, c.getRect()->getWidth());
         }},
        {"thief1", "18 400 40 2 0 100 900 -1 -1", CharacterType::Thief1, CS::StandRight, false, 100, 1, false,
         true, true, 0, 0, 310, 2, -1, -1,
         [](Character& c) {
             auto& thief = dynamic_cast<Thief1&>(c);
             EXPECT_EQ(100.0, thief.getLeftLimit());
             EXPECT_EQ(900.0, thief.getRightLimit());
             EXPECT_EQ(nullptr, thief.getLinkedSwitch());
         }},
        {"thief2", "22 400 40 15 0 100 900 4 1", CharacterType::Thief2, CS::AttackRight, false, 100, 1, false,
         true, true, 0, 0, 310, 2, 4, 1,
         [](Character& c) {
             auto& thief = dynamic_cast<Thief2&>(c);
             EXPECT_EQ(100.0, thief.getLeftLimit());
             EXPECT_EQ(900.0, thief.getRightLimit());
             // Ready: 30 ms short of the 150 ms shot gap.
             EXPECT_EQ(120, thief.getFireTimer());
         }},
        // Not yet shown: harmless and grenade-proof.
        {"thief3", "23 400 40 6 1 100 900 5 -1", CharacterType::Thief3, CS::RunLeft, true, 100, 3, false,
         true, true, 0, 0, 310, 2, 5, -1,
         [](Character& c) {
             auto& thief = dynamic_cast<Thief3&>(c);
             EXPECT_EQ(100.0, thief.getLeftLimit());
             EXPECT_EQ(900.0, thief.getRightLimit());
             // Both points read -1 until they are drawn; the block test further down finds 100 and
             // 200 in them after updates.
             EXPECT_TRUE(thief.isNotYetShown());
             EXPECT_EQ(-1.0, thief.getTurnBackX());
             EXPECT_EQ(-1.0, thief.getPassX());
         }},
    };
}

}  // namespace

using ThiefThrowerRecordTest = CreatureWorld;

// Loads every record alone on a map of its own and compares the figure before any update has run,
// so the values are those of the record and the constructor. No floor is needed for that.
TEST_F(ThiefThrowerRecordTest, EachRecordBuildsItsKindWithTheRecordsValues) {
    for (const RecordCase& row : recordCases()) {
        SCOPED_TRACE(row.name);
        load(characterRecord(row.fields));
        ASSERT_EQ(1u, map().getCharacters().size());
        Character& c = *map().getCharacters()[0];
        EXPECT_EQ(row.type, c.getType());
        EXPECT_EQ(400.0, c.getX());
        EXPECT_EQ(40.0, c.getY());
        EXPECT_EQ(DrawDepth::characters, c.getZ());
        EXPECT_EQ(row.state, c.getState());
        EXPECT_EQ(row.facingLeft, c.isFacingLeft());
        EXPECT_EQ(row.side, c.getWidth());
        EXPECT_EQ(row.side, c.getHeight());
        // With the anchor at the bottom middle, x is the centre of the box and y its lower edge;
        // the hit box sums below rest on this.
        EXPECT_EQ(SpriteAnchorBottomMiddle, c.getAnchor());
        EXPECT_EQ(row.hitPoints, c.getHitPoints());
        EXPECT_EQ(row.harmsOnContact, c.harmsOnContact());
        EXPECT_EQ(row.gasImmune, c.isGasImmune());
        EXPECT_EQ(row.ignoresGasCloud, c.ignoresGasCloud());
        EXPECT_FALSE(c.canFly());
        // For the knife thrower: 400 - 60 + 30 = 370 on the left and 40 + 120 - 15 = 145 at the
        // top. For a thief, without insets, 350 and 140.
        EXPECT_EQ(400.0 - row.side / 2 + row.insetX, c.hitLeft());
        EXPECT_EQ(40.0 + row.side - row.insetY, c.hitTop());
        EXPECT_EQ(210.0, c.getRunSpeed());
        EXPECT_EQ(210.0, c.getWalkSpeed());
        EXPECT_EQ(row.sightRange, c.getSightRange());
        EXPECT_EQ(row.idleTurn, c.getIdleTurn());
        EXPECT_EQ(row.id, c.getId());
        EXPECT_EQ(row.mapTag, c.getMapTag());
        ASSERT_NE(nullptr, c.getRect());
        // The rect's length is its horizontal side and its width the vertical one: the bomb
        // thrower has 120 here and 240 in her own check.
        EXPECT_EQ(row.side, c.getRect()->getLength());
        // Compares pointers: the texture on show must be the very animation kept for the starting
        // state, not just an equal one.
        EXPECT_EQ(c.findAnimation(row.state), c.getTexture());
        row.checkOwn(c);
        // Each row needs the world emptied again before the next load, or the count of one
        // character would not hold.
        world->unload();
    }
}

// Looks at frame counts and times only, so it does not need the real images. One pass of an
// animation is frames times frame time: 10 x 50 = 500 ms for the knife throw, 8 x 150 = 1200 ms
// for a thief's cough, 14 x 150 = 2100 ms for the bomb thrower's.
TEST_F(ThiefThrowerRecordTest, EveryStateHasItsPictureWithItsFramesAndFrameTime) {
    load(characterRecord("4 400 40 1 1 1 -1") + characterRecord("16 700 40 1 1 1 500 -1") +
         characterRecord("23 1000 40 1 1 0 1600 -1 -1") + characterRecord("22 1200 40 1 1 0 1600 -1 -1"));
    const auto& characters = map().getCharacters();
    ASSERT_EQ(4u, characters.size());
    struct Picture {
        std::size_t index;
        int state;
        unsigned frames;
        unsigned msPerFrame;
    };
    // The index follows the records above: 0 knife thrower, 1 bomb thrower, 2 Thief3, 3 Thief2.
    // States with a single picture are expected with one frame of 1 ms.
    const Picture pictures[] = {
        {0, CS::StandLeft, 1, 1},      {0, CS::StandRight, 1, 1},    {0, CS::AttackLeft, 10, 50},
        {0, CS::AttackRight, 10, 50},  {0, CS::GassedLeft, 8, 150},  {0, CS::GassedRight, 8, 150},
        {0, CS::AsleepLeft, 1, 1},     {0, CS::AsleepRight, 1, 1},   {1, CS::StandLeft, 1, 1},
        {1, CS::AttackLeft, 12, 50},   {1, CS::AttackRight, 12, 50}, {1, CS::GassedLeft, 14, 150},
        {1, CS::GassedRight, 14, 150}, {1, CS::AsleepRight, 1, 1},   {2, CS::StandLeft, 1, 1},
        {2, CS::RunLeft, 10, 50},      {2, CS::RunRight, 10, 50},    {2, CS::AttackLeft, 1, 1},
        {2, CS::AttackRight, 1, 1},    {2, CS::GassedLeft, 8, 150},  {2, CS::GassedRight, 8, 150},
        {2, CS::AsleepLeft, 1, 1},     {2, CS::AsleepRight, 1, 1},   {3, CS::AttackRight, 1, 1},
        {3, CS::RunLeft, 10, 50},
    };
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(std::to_string(picture.index) + " " + std::to_string(picture.state));
        GphAnimatedTexture* animation = characters[picture.index]->findAnimation(picture.state);
        ASSERT_NE(nullptr, animation);
        EXPECT_EQ(picture.frames, animation->getFrameCount());
        EXPECT_EQ(picture.msPerFrame, animation->getMillisecondsPerFrame());
    }
    // The thieves who run off have no picture for gone, and none gassed.
    EXPECT_EQ(nullptr, characters[3]->findAnimation(CS::AsleepLeft));
    EXPECT_EQ(nullptr, characters[3]->findAnimation(CS::GassedLeft));
    // A state that the kind has no picture for gives null, not a substitute, so callers have to be
    // ready for it.
    EXPECT_EQ(nullptr, characters[0]->findAnimation(CS::DazedLeft));
}

// The order of the records is what is tested: two switches with id 6 are read before the Thief1,
// and the second one wins. The Thief3 with the same id takes index 0, which makes the Thief1
// character 1.
TEST_F(ThiefThrowerRecordTest, AThief1TakesTheLastSwitchOfHisIdReadBeforeHim) {
    load(floorAt(0, 1600, 40) + characterRecord("23 1000 40 1 1 0 1600 6 -1") +
         "<SWITCH> 100 40 30 50 6 0 </SWITCH>\n<SWITCH2> 200 40 30 50 6 1 </SWITCH2>\n" +
         characterRecord("18 400 40 1 1 0 1600 6 -1"));
    const auto& switches = map().getSwitches();
    ASSERT_EQ(2u, switches.size());
    // The link is a pointer to the switch held by the map, so identity is compared, not the id,
    // which both switches share.
    EXPECT_EQ(switches[1].get(), character<Thief1>(1).getLinkedSwitch());
    EXPECT_EQ(6, character<Thief1>(1).getId());
}

// ------------------------------------------------------------ thieves' blocks

class ThiefBlockTest : public CreatureWorld {
protected:
    // The base class sets up first because load() needs its world. The thieves in these tests are
    // built by hand on top of this map, not from records, and need the floor when they are
    // updated.
    void SetUp() override {
        CreatureWorld::SetUp();
        load(floorAt(0, 1600, 40));
    }
    // Writes `saved`, reads the block into `fresh` and expects the same block.
    void roundTrip(Character& saved, Character& fresh) {
        // blockOf() gives the whole block with its opening tag, while read() starts after that
        // tag, so contentOf() cuts it off.
        const std::string block = blockOf(saved);
        std::istringstream in(contentOf(block));
        // read() returns 0 when it took the block and -1 when it refused it.
        ASSERT_EQ(0, fresh.read(in)) << block << log.text();
        // Writing the restored thief again and comparing the text covers everything the block
        // holds, including fields that have no getter. The checks after it name the value that
        // went wrong.
        EXPECT_EQ(block, blockOf(fresh));
        EXPECT_EQ(saved.getState(), fresh.getState());
        EXPECT_EQ(saved.isFacingLeft(), fresh.isFacingLeft());
        // The block keeps the stream's six digits of a place.
        EXPECT_NEAR(saved.getX(), fresh.getX(), 1e-6);
        EXPECT_NEAR(saved.getY(), fresh.getY(), 1e-6);
        EXPECT_EQ(saved.getHitPoints(), fresh.getHitPoints());
    }
};

// Lets a thief run off, saves him and restores him into one built at another place, with another
// limit and state, and facing the other way. What agrees afterwards can only have come from the
// block.
TEST_F(ThiefBlockTest, AGoneThief1StaysGoneAndOutOfEverybodysWay) {
    // State 7 is RunRight. He starts 50 from his right limit, which is half his width, so a single
    // update is enough to make him gone; the saved x is still 400.
    Thief1 thief(&map(), &player(), 400, 40, DrawDepth::characters, 0, 450, 7, false);
    thief.update(30, 0.03);
    ASSERT_EQ(CS::AsleepRight, thief.getState());
    const std::string block = blockOf(thief);
    // find() gives 0 only if the text stands at the very start of the block, so this checks the
    // beginning word for word, including state 42, AsleepRight.
    EXPECT_EQ(0u, block.find("<THIEF1> <CHARACTER> 1 2 2 42 0 <SPRITE> 400 40 -41 100 100 1 </SPRITE>\n"
                             "</CHARACTER>\n</THIEF1>\n"))
        << block;

    Thief1 fresh(&map(), &player(), 900, 40, DrawDepth::characters, 0, 1600, 1, true);
    EXPECT_FALSE(fresh.canFly());
    roundTrip(thief, fresh);
    // He could not fly before the read, so the flag is set again by reading the gone state, not by
    // the constructor.
    EXPECT_TRUE(fresh.canFly());
    EXPECT_TRUE(fresh.hasRun());
    EXPECT_EQ(nullptr, fresh.getTexture());
    // The limits come from the level record.
    EXPECT_EQ(1600.0, fresh.getRightLimit());

    expectEveryCutFails(log, contentOf(block), [this](std::istream& in) {
        // Every cut is read by a newly built thief, so nothing left over from one attempt can help
        // or spoil the next.
        Thief1 reader(&map(), &player(), 900, 40, DrawDepth::characters, 0, 1600, 1, true);
        return reader.read(in);
    });
}

// The block has no field for the burst, so read() has to work it out from the state: running means
// it is fired, shooting means it is still to come.
TEST_F(ThiefBlockTest, AThief2SavedRunningHasFiredHisBurst) {
    Thief2 thief(&map(), &player(), 400, 40, DrawDepth::characters, 0, 1600, 6, true);
    thief.update(30, 0.03);
    const std::string block = blockOf(thief);
    // One step of 30 ms at 210 a second is 6.3, so running left takes him from 400 to 393.7.
    EXPECT_EQ(0u, block.find("<THIEF2> <CHARACTER> 1 2 2 6 1 <SPRITE> 393.7 40 -41 100 100 1 </SPRITE>"))
        << block;
    Thief2 fresh(&map(), &player(), 900, 40, DrawDepth::characters, 0, 1600, 1, true);
    roundTrip(thief, fresh);
    EXPECT_TRUE(fresh.hasFiredBurst());
    // The picture has to follow the state as well: he was built standing and must now show the
    // run.
    EXPECT_EQ(fresh.findAnimation(CS::RunLeft), fresh.getTexture());

    // Saved shooting, he has his two shots to come.
    Thief2 shooter(&map(), &player(), 400, 40, DrawDepth::characters, 0, 1600, 14, true);
    // State 14 is AttackLeft. The shooter is saved without an update, before he can have fired,
    // and read into a thief built standing in state 1.
    Thief2 restored(&map(), &player(), 900, 40, DrawDepth::characters, 0, 1600, 1, true);
    roundTrip(shooter, restored);
    EXPECT_FALSE(restored.hasFiredBurst());

    expectEveryCutFails(log, contentOf(block), [this](std::istream& in) {
        Thief2 reader(&map(), &player(), 900, 40, DrawDepth::characters, 0, 1600, 1, true);
        return reader.read(in);
    });
}

// Carries a Thief3 through one idle update and one hit, then checks that his own values, which
// stand in front of the <CHARACTER> part, come back with the rest.
TEST_F(ThiefBlockTest, AThief3KeepsHisPointsIdleTimerAndCough) {
    Thief3 thief(&map(), &player(), 400, 40, DrawDepth::characters, 0, 1600, 1, true);
    // The player stands 1100 away, well past the sight range of 310, so the first update is spent
    // idling and not on noticing him.
    player().setPosition(1500, 40, player().getZ());
    thief.update(30, 0.03);
    // The hit takes him from 3 hit points to the 2 seen in the block. The update after it turns
    // him gassed and makes him cough.
    thief.addHitPoints(-1);
    thief.update(30, 0.03);
    ASSERT_EQ(CS::GassedLeft, thief.getState());
    ASSERT_TRUE(thief.hasCoughed());
    const std::string block = blockOf(thief);
    // His own values come first: turn-back point 100, pass point 200, idle timer 30, coughed 1.
    // The timer is 30 after two updates of 30 ms because the gassed one does not add to it.
    EXPECT_EQ(0u, block.find("<THIEF3> 100 200 30 1 <CHARACTER> 2 2 2 39 1 <SPRITE> 400 40 -41 100 100 1 "))
        << block;
    // The closing tag with its line end is 10 characters long, so finding it at size - 10 shows
    // that nothing follows it.
    EXPECT_EQ(block.size() - 10, block.find("</THIEF3>\n")) << block;

    Thief3 fresh(&map(), &player(), 900, 40, DrawDepth::characters, 0, 1600, 2, false);
    roundTrip(thief, fresh);
    EXPECT_EQ(100.0, fresh.getTurnBackX());
    EXPECT_EQ(200.0, fresh.getPassX());
    EXPECT_EQ(30, fresh.getIdleTimer());
    EXPECT_TRUE(fresh.hasCoughed());
    EXPECT_TRUE(fresh.findAnimation(CS::GassedLeft) == fresh.getTexture());
    // He does not cough again for the hit he took before the save.
    fresh.update(30, 0.03);
    // The one cough counted is that of the first thief. Had the coughed flag been lost, this
    // update would have made it two.
    EXPECT_EQ(1, plays("cough.ogg"));
    EXPECT_EQ(CS::GassedLeft, fresh.getState());

    expectEveryCutFails(log, contentOf(block), [this](std::istream& in) {
        Thief3 reader(&map(), &player(), 900, 40, DrawDepth::characters, 0, 1600, 2, false);
        return reader.read(in);
    });
    // A broken value of his own fails the block.
    Thief3 reader(&map(), &player(), 900, 40, DrawDepth::characters, 0, 1600, 2, false);
    // The text is a good block except for "nan" in place of the pass point. The stream starts
    // after the opening tag, where read() begins.
    std::istringstream broken(
        "100 nan 30 1 <CHARACTER> 2 2 2 39 1 <SPRITE> 400 40 -41 100 100 1 </SPRITE> "
        "</CHARACTER> </THIEF3>");
    EXPECT_EQ(-1, reader.read(broken));
    // A refused block changes neither the pass point nor the state: they stay at the constructor's
    // -1 and StandRight, although the block went on to give state 39.
    EXPECT_EQ(-1.0, reader.getPassX());
    EXPECT_EQ(CS::StandRight, reader.getState());
}

// Values outside a runaway thief's range are brought back into it and do not fail the read. Hit
// points are held between 0 and 1, so 5 becomes 1 and -2 becomes 0, and a state he does not use
// becomes standing on the side he faces.
TEST_F(ThiefBlockTest, ARunawayThiefHoldsHisHitPointsAndStandsInAStateOnlyOtherKindsUse) {
    struct Case {
        const char* name;
        int type;
        int hitPoints;
        int state;
        bool facingLeft;
        int expectedHitPoints;
        int expectedState;
    };
    // The same state can end differently by kind: AttackLeft is kept for a Thief2, who shoots, but
    // becomes StandLeft for a Thief1. DazedLeft stays as it is for a Thief1.
    const Case cases[] = {
        {"thief1 shooting", CharacterType::Thief1, 5, CS::AttackLeft, true, 1, CS::StandLeft},
        {"thief1 gassed", CharacterType::Thief1, -2, CS::GassedRight, false, 0, CS::StandRight},
        {"thief1 dazed", CharacterType::Thief1, 1, CS::DazedLeft, true, 1, CS::DazedLeft},
        {"thief2 shooting", CharacterType::Thief2, 5, CS::AttackLeft, true, 1, CS::AttackLeft},
        {"thief2 gassed", CharacterType::Thief2, 0, CS::GassedRight, false, 0, CS::StandRight},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<Character> thief;
        std::string closingTag;
        if (row.type == CharacterType::Thief1) {
            thief =
                std::make_unique<Thief1>(&map(), &player(), 900, 40, DrawDepth::characters, 0, 1600, 1, true);
            closingTag = "</THIEF1>";
        } else {
            thief =
                std::make_unique<Thief2>(&map(), &player(), 900, 40, DrawDepth::characters, 0, 1600, 1, true);
            closingTag = "</THIEF2>";
        }
        // The block is put together by hand because a thief could not be brought to save these
        // values himself. It ends with the closing tag of the kind that reads it.
        std::istringstream in("<CHARACTER> " + std::to_string(row.hitPoints) + " 2 2 " +
                              std::to_string(row.state) + (row.facingLeft ? " 1" : " 0") +
                              " <SPRITE> 400 40 -41 100 100 1 </SPRITE> </CHARACTER> " + closingTag);
        ASSERT_EQ(0, thief->read(in)) << log.text();
        EXPECT_EQ(row.expectedHitPoints, thief->getHitPoints());
        EXPECT_EQ(row.expectedState, thief->getState());
        EXPECT_EQ(row.facingLeft, thief->isFacingLeft());
        // Even with 0 hit points he must not count as asleep, which for these thieves would mean
        // gone.
        EXPECT_FALSE(thief->isAsleep());
    }
}
