// The guards and figures built from their "<CHARACTER>" records, record
// states they have no picture for, and their saved blocks: exact blocks,
// round trips, every cut of a block, broken values and values out of range.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Krel/Agent.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Ego1.h"
#include "Code/Krel/Ego2.h"
#include "Code/Krel/Gunner.h"
#include "Code/Krel/Knight.h"
#include "Code/Krel/Reaction.h"
#include "Code/Krel/Thug.h"
#include "tests/Code/Krel/EnemyFixture.h"
#include "tests/Code/Krel/WorldObjectsFixture.h"

namespace CS = CharacterState;

namespace {

struct RecordCase {
    const char* name;
    std::string fields;
    int type;
    double z;
    int state;
    bool facingLeft;
    double width;
    double height;
    bool harmsOnContact;
    bool gasImmune;
    bool ignoresGasCloud;
    int hitPoints;
    double walkSpeed;
    double runSpeed;
    double nearRange;
    double sightRange;
    int wanderMode;
    // hitLeft, hitRight and hitTop of a figure at (400, 40).
    double hitLeft;
    double hitRight;
    double hitTop;
    // What the kind keeps of its record.
    std::function<void(Character&)> checkOwn;
};

std::vector<RecordCase> recordCases() {
    const auto limits = [](double left, double right) {
        return [left, right](Character& c) {
            if (auto* thug = dynamic_cast<Thug*>(&c)) {
                EXPECT_EQ(left, thug->getLeftLimit());
                EXPECT_EQ(right, thug->getRightLimit());
            } else if (auto* gunner = dynamic_cast<Gunner*>(&c)) {
                EXPECT_EQ(left, gunner->getLeftLimit());
                EXPECT_EQ(right, gunner->getRightLimit());
            } else if (auto* knight = dynamic_cast<Knight*>(&c)) {
                EXPECT_EQ(left, knight->getLeftLimit());
                EXPECT_EQ(right, knight->getRightLimit());
            } else if (auto* ego = dynamic_cast<Ego1*>(&c)) {
                EXPECT_EQ(left, ego->getLeftLimit());
                EXPECT_EQ(right, ego->getRightLimit());
            } else {
                ADD_FAILURE() << "no limits";
            }
        };
    };
    const auto words = [](Character& c) {
        EXPECT_EQ("up.pcx", c.getText1());
        EXPECT_EQ("down.pcx", c.getText2());
        EXPECT_EQ("goal.pcx", c.getText3());
    };
    // clang-format off
    return {
        {"thug", "1 400 40 2 0 100 900 5", CharacterType::Thug, DrawDepth::characters, CS::StandRight, false, 120,
         120, true, false, false, 1, 85, 170, 250, 310, 2, 370, 430, 155, limits(100, 900)},
        {"thug that stays put", "24 400 40 1 1 100 900 -1", CharacterType::Thug, DrawDepth::characters,
         CS::StandLeft, true, 120, 120, true, false, false, 1, 85, 170, 250, 310, 0, 370, 430, 155,
         limits(100, 900)},
        {"gunner", "14 400 40 1 1 50 950 -1", CharacterType::Gunner, DrawDepth::characters, CS::StandLeft, true,
         120, 120, true, false, true, 2, 105, 170, 310, 310, 2, 370, 430, 160, limits(50, 950)},
        {"knight", "17 400 40 0 0 200 800 -1", CharacterType::Knight, DrawDepth::characters, CS::Rest, false, 120,
         120, true, true, true, 1, 105, 105, 400, 400, 2, 340, 460, 160, limits(200, 800)},
        {"agent", "3 400 40 1 1 up.pcx down.pcx goal.pcx -1", CharacterType::Agent, DrawDepth::fixedFigures,
         CS::StandLeft, true, 60, 120, false, true, false, 1, 0, 0, 250, 250, 4, 370, 430, 160, words},
        {"first scientist", "19 400 40 2 0 10 990 -1", CharacterType::Ego1, DrawDepth::characters, CS::StandRight,
         false, 140, 140, false, true, true, 1, 210, 210, 250, 310, 2, 330, 470, 180, limits(10, 990)},
        {"second scientist", "20 400 40 2 0 up.pcx down.pcx goal.pcx 0 -1", CharacterType::Ego2,
         DrawDepth::characters, CS::StandRight, false, 100, 200, false, true, false, 1, 0, 0, 250, 250, 4, 350,
         450, 240, words},
    };
    // clang-format on
}

}  // namespace

using EnemyRecordTest = EnemyWorld;

TEST_F(EnemyRecordTest, EachRecordBuildsItsKindWithTheRecordsValues) {
    for (const RecordCase& row : recordCases()) {
        SCOPED_TRACE(row.name);
        load(floorAt(0, 1600, 40) + characterRecord(row.fields));
        ASSERT_EQ(1u, map().getCharacters().size());
        Character& c = *map().getCharacters()[0];
        EXPECT_EQ(row.type, c.getType());
        EXPECT_EQ(400.0, c.getX());
        EXPECT_EQ(40.0, c.getY());
        EXPECT_EQ(row.z, c.getZ());
        EXPECT_EQ(row.state, c.getState());
        EXPECT_EQ(row.state, c.getHomeState());
        EXPECT_EQ(row.facingLeft, c.isFacingLeft());
        EXPECT_EQ(row.width, c.getWidth());
        EXPECT_EQ(row.height, c.getHeight());
        EXPECT_EQ(SpriteAnchorBottomMiddle, c.getAnchor());
        EXPECT_EQ(row.harmsOnContact, c.harmsOnContact());
        EXPECT_EQ(row.gasImmune, c.isGasImmune());
        EXPECT_EQ(row.ignoresGasCloud, c.ignoresGasCloud());
        EXPECT_FALSE(c.canFly());
        EXPECT_EQ(row.hitPoints, c.getHitPoints());
        EXPECT_EQ(row.walkSpeed, c.getWalkSpeed());
        EXPECT_EQ(row.runSpeed, c.getRunSpeed());
        EXPECT_EQ(row.nearRange, c.getNearRange());
        EXPECT_EQ(row.sightRange, c.getSightRange());
        EXPECT_EQ(row.wanderMode, c.getWanderMode());
        EXPECT_EQ(row.hitLeft, c.hitLeft());
        EXPECT_EQ(row.hitRight, c.hitRight());
        EXPECT_EQ(row.hitTop, c.hitTop());
        ASSERT_NE(nullptr, c.getRect());
        EXPECT_EQ(row.width, c.getRect()->getLength());
        EXPECT_EQ(row.height, c.getRect()->getWidth());
        EXPECT_TRUE(shows(c, row.state));
        EXPECT_EQ(nullptr, c.createReaction());
        row.checkOwn(c);
        world->unload();
    }
    load(characterRecord("1 400 40 2 0 100 900 5"));
    EXPECT_EQ(5, map().getCharacters()[0]->getMapTag());
}

TEST_F(EnemyRecordTest, TheTablesHoldEveryPictureWithItsFramesAndTimes) {
    load(characterRecord("1 400 40 2 0 100 900 -1") + characterRecord("14 400 40 2 0 100 900 -1") +
         characterRecord("17 400 40 0 0 100 900 -1") + characterRecord("3 400 40 2 0 a b c -1") +
         characterRecord("19 400 40 2 0 100 900 -1") + characterRecord("20 400 40 2 0 a b c 0 -1"));
    struct Picture {
        std::size_t index;
        int state;
        unsigned frames;
        unsigned ms;
    };
    const Picture pictures[] = {
        {0, CS::StandLeft, 1, 1},       {0, CS::StandRight, 1, 1},       {0, CS::RunLeft, 10, 50},
        {0, CS::RunRight, 10, 50},      {0, CS::WalkLeft, 10, 80},       {0, CS::WalkRight, 10, 80},
        {0, CS::GassedLeft, 2, 1000},   {0, CS::GassedRight, 2, 1000},   {0, CS::DazedLeft, 2, 1000},
        {0, CS::DazedRight, 2, 1000},   {0, CS::AsleepLeft, 1, 1},       {0, CS::AsleepRight, 1, 1},
        {0, CS::WallSlamLeft, 2, 1000}, {0, CS::WallSlamRight, 2, 1000}, {0, CS::FallLeft, 3, 1000},
        {0, CS::FallRight, 3, 1000},    {1, CS::StandLeft, 1, 1},        {1, CS::StandRight, 1, 1},
        {1, CS::RunLeft, 10, 50},       {1, CS::RunRight, 10, 50},       {1, CS::GassedLeft, 2, 1000},
        {1, CS::GassedRight, 2, 1000},  {1, CS::DazedLeft, 2, 1000},     {1, CS::DazedRight, 2, 1000},
        {1, CS::AsleepLeft, 1, 1},      {1, CS::AsleepRight, 1, 1},      {2, CS::Rest, 1, 1},
        {2, CS::WalkLeft, 6, 40},       {2, CS::WalkRight, 6, 40},       {3, CS::StandLeft, 1, 1},
        {3, CS::StandRight, 1, 1},      {4, CS::StandLeft, 1, 1},        {4, CS::StandRight, 1, 1},
        {4, CS::RunLeft, 1, 25},        {4, CS::RunRight, 1, 25},        {5, CS::StandLeft, 1, 1},
        {5, CS::StandRight, 1, 1},      {5, CS::FlyLeft, 2, 25},
    };
    const auto& characters = map().getCharacters();
    for (const Picture& p : pictures) {
        GphAnimatedTexture* animation = characters[p.index]->findAnimation(p.state);
        ASSERT_NE(nullptr, animation) << p.index << " " << p.state;
        EXPECT_EQ(p.frames, animation->getFrameCount()) << p.index << " " << p.state;
        EXPECT_EQ(p.ms, animation->getMillisecondsPerFrame()) << p.index << " " << p.state;
    }
    // The gassed and dazed pictures are animations of their own; the
    // knocked-up and firing states have none.
    EXPECT_NE(characters[0]->findAnimation(CS::GassedLeft), characters[0]->findAnimation(CS::DazedLeft));
    EXPECT_EQ(nullptr, characters[0]->findAnimation(CS::KnockedUpLeft));
    EXPECT_EQ(nullptr, characters[1]->findAnimation(CS::AttackLeft));
    EXPECT_EQ(nullptr, characters[1]->findAnimation(CS::KnockedUpRight));
}

TEST_F(EnemyRecordTest, ARecordStateAKindHasNoPictureForStandsItByItsFacing) {
    struct Case {
        const char* record;
        int state;
        // The picture shown.
        int picture;
    };
    const Case cases[] = {
        {"1 400 40 0 1 100 900 -1", CS::StandLeft, CS::StandLeft},
        {"1 400 40 22 0 100 900 -1", CS::StandRight, CS::StandRight},
        // Knocked up: the gassed picture of its facing.
        {"1 400 40 57 0 100 900 -1", CS::KnockedUpLeft, CS::GassedRight},
        {"14 400 40 3 1 100 900 -1", CS::StandLeft, CS::StandLeft},
        // Firing: the standing picture.
        {"14 400 40 15 0 100 900 -1", CS::AttackRight, CS::StandRight},
        {"17 400 40 1 0 100 900 -1", CS::Rest, CS::Rest},
        {"17 400 40 41 1 100 900 -1", CS::Rest, CS::Rest},
        {"3 400 40 0 1 a b c -1", CS::StandLeft, CS::StandLeft},
        {"19 400 40 14 0 100 900 -1", CS::StandRight, CS::StandRight},
        {"20 400 40 6 1 a b c 0 -1", CS::StandLeft, CS::StandLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        load(characterRecord(c.record));
        Character& figure = *map().getCharacters()[0];
        EXPECT_EQ(c.state, figure.getState());
        EXPECT_EQ(c.state, figure.getHomeState());
        EXPECT_TRUE(shows(figure, c.picture));
        figure.update(frameMs, frameDt);
        figure.draw();
        world->unload();
    }
}

// ------------------------------------------------------------ saved blocks

class EnemyBlockTest : public EnemyWorld {
protected:
    void SetUp() override {
        EnemyWorld::SetUp();
        load(floorAt(0, 1600, 40));
        putPlayer(100, 900, false);
    }

    // Writes `saved`, reads its block into `fresh` and expects the same block
    // back; then every cut of the block fails a third reader.
    void roundTrip(Character& saved, Character& fresh, const std::function<int(std::istream&)>& readCut) {
        const std::string block = blockOf(saved);
        std::istringstream in(contentOf(block));
        ASSERT_EQ(0, fresh.read(in)) << block << log.text();
        EXPECT_EQ(block, blockOf(fresh));
        EXPECT_EQ(saved.getState(), fresh.getState());
        EXPECT_EQ(saved.isFacingLeft(), fresh.isFacingLeft());
        // Positions are written in the stream's default format (6 digits).
        EXPECT_NEAR(saved.getX(), fresh.getX(), 1e-3);
        EXPECT_NEAR(saved.getY(), fresh.getY(), 1e-3);
        EXPECT_EQ(saved.getHitPoints(), fresh.getHitPoints());
        expectEveryCutFails(log, contentOf(block), readCut);
    }
};

TEST_F(EnemyBlockTest, AThugKeepsItsChargePointsIdleTimeSoundFlagAndWanderMode) {
    Thug thug(&map(), &player(), 800, 40, DrawDepth::characters, 100, 1500, 6, true);
    thug.setWanderMode(0);
    putPlayer(600, 40, false);
    ASSERT_TRUE(runUntil(
        thug, [&] { return thug.getPassX() != -1.0; }, 300));
    thug.slamIntoWall();
    thug.update(30, 0.03);
    ASSERT_TRUE(thug.isStateSoundPlayed());
    std::ostringstream expected;
    expected << "<THUG> -1 " << thug.getPassX() << " 0 1 <CHARACTER> 1 2 0 55 1 <SPRITE> ";
    const std::string block = blockOf(thug);
    EXPECT_EQ(0u, block.find(expected.str())) << block;
    EXPECT_EQ(block.size() - 8, block.find("</THUG>\n"));

    Thug fresh(&map(), &player(), 800, 40, DrawDepth::characters, 100, 1500, 1, false);
    roundTrip(thug, fresh, [this](std::istream& in) {
        Thug reader(&map(), &player(), 800, 40, DrawDepth::characters, 100, 1500, 1, false);
        return reader.read(in);
    });
    EXPECT_NEAR(thug.getPassX(), fresh.getPassX(), 1e-3);
    EXPECT_TRUE(fresh.isStateSoundPlayed());
    EXPECT_EQ(0, fresh.getWanderMode());
    EXPECT_TRUE(shows(fresh, CS::WallSlamLeft));
    // Restored mid-slam with its sound played: silent.
    fresh.update(30, 0.03);
    EXPECT_EQ(1, plays("crash2.ogg"));
}

TEST_F(EnemyBlockTest, AGunnerLoadsWithTheHitPointsItWatchesAndNoBurst) {
    Gunner gunner(&map(), &player(), 800, 40, DrawDepth::characters, 100, 1500, 1, true);
    gunner.addHitPoints(-1);
    gunner.update(30, 0.03);
    ASSERT_EQ(CS::GassedLeft, gunner.getState());
    const std::string block = blockOf(gunner);
    EXPECT_EQ(0u,
              block.find("<GUNNER> -1 -1 0 1 <CHARACTER> 1 2 2 39 1 <SPRITE> 800 40 -41 120 120 1 </SPRITE>"))
        << block;
    Gunner fresh(&map(), &player(), 800, 40, DrawDepth::characters, 100, 1500, 1, true);
    roundTrip(gunner, fresh, [this](std::istream& in) {
        Gunner reader(&map(), &player(), 800, 40, DrawDepth::characters, 100, 1500, 1, true);
        return reader.read(in);
    });
    EXPECT_EQ(1, fresh.getLastHitPoints());
    EXPECT_EQ(0, fresh.getShotCount());
    // Ready: 30 ms short of the 150 ms shot gap, the first shot a frame of
    // 30 ms into the firing.
    EXPECT_EQ(120, fresh.getFireTimer());
    // Loading never gasses it anew, and the cough was had.
    const int coughs = plays("cough.ogg");
    fresh.update(30, 0.03);
    EXPECT_EQ(CS::GassedLeft, fresh.getState());
    EXPECT_EQ(coughs, plays("cough.ogg"));
}

TEST_F(EnemyBlockTest, AKnightLoadsUntriggeredWithTheSizesOfItsState) {
    Knight knight(&map(), &player(), 800, 40, DrawDepth::characters, 100, 1500, 0, false);
    putPlayer(1000, 40, false);
    knight.onMapEvent(MapEvent::Entered);
    knight.update(30, 0.03);
    putPlayer(500, 40, true);
    knight.update(30, 0.03);
    knight.update(30, 0.03);
    ASSERT_EQ(CS::WalkLeft, knight.getState());
    const std::string block = blockOf(knight);
    EXPECT_EQ(0u, block.find("<KNIGHT> 0 <CHARACTER> 1 2 2 3 1 <SPRITE> ")) << block;

    Knight fresh(&map(), &player(), 800, 40, DrawDepth::characters, 100, 1500, 0, false);
    roundTrip(knight, fresh, [this](std::istream& in) {
        Knight reader(&map(), &player(), 800, 40, DrawDepth::characters, 100, 1500, 0, false);
        return reader.read(in);
    });
    EXPECT_FALSE(fresh.isTriggered());
    EXPECT_EQ(180.0, fresh.getWidth());
    EXPECT_EQ(200.0, fresh.getRect()->getLength());
    EXPECT_EQ(100.0, fresh.getRect()->getWidth());

    // A state it takes no step in reads as a statue with the statue's sizes.
    Knight other(&map(), &player(), 800, 40, DrawDepth::characters, 100, 1500, 3, true);
    ASSERT_EQ(180.0, other.getWidth());
    ASSERT_EQ(0, readBlock(other, "7 " + characterBlock(1, 2, CS::StandLeft, true, 700, 40, -41, 90, 180) +
                                      "</KNIGHT>"));
    EXPECT_EQ(CS::Rest, other.getState());
    EXPECT_EQ(7, other.getReserved());
    EXPECT_EQ(120.0, other.getWidth());
    EXPECT_EQ(120.0, other.getRect()->getLength());
    EXPECT_TRUE(shows(other, CS::Rest));
}

TEST_F(EnemyBlockTest, TheScientistsAndTheAgentRoundTrip) {
    Ego1 walker(&map(), &player(), 400, 40, DrawDepth::characters, 100, 900, 7, false);
    walker.update(30, 0.03);
    EXPECT_EQ(0u, blockOf(walker).find("<EGO1> <CHARACTER> 1 2 2 7 0 <SPRITE> 406.3 40 ")) << blockOf(walker);
    Ego1 freshWalker(&map(), &player(), 400, 40, DrawDepth::characters, 100, 900, 1, true);
    roundTrip(walker, freshWalker, [this](std::istream& in) {
        Ego1 reader(&map(), &player(), 400, 40, DrawDepth::characters, 100, 900, 1, true);
        return reader.read(in);
    });

    Ego2 chair(&map(), &player(), 400, 40, DrawDepth::characters, 2, false, "a", "b", "c");
    chair.setLaunched(true);
    for (int i = 0; i < 10; ++i) {
        chair.update(30, 0.03);
    }
    Ego2 freshChair(&map(), &player(), 400, 40, DrawDepth::characters, 2, false, "a", "b", "c");
    roundTrip(chair, freshChair, [this](std::istream& in) {
        Ego2 reader(&map(), &player(), 400, 40, DrawDepth::characters, 2, false, "a", "b", "c");
        return reader.read(in);
    });
    EXPECT_EQ(chair.getRiseSpeed(), freshChair.getRiseSpeed());
    // Launched is not saved: the chair can be launched again.
    EXPECT_FALSE(freshChair.isLaunched());
    EXPECT_EQ(CS::FlyLeft, freshChair.getState());

    Agent agent(&map(), &player(), 400, 40, DrawDepth::fixedFigures, 1, true, "a", "b", "c");
    agent.setHintGiven(true);
    EXPECT_EQ(0u, blockOf(agent).find("<CHARACTER> 1 4 4 1 1 <SPRITE> 400 40 -204 120 60 1 </SPRITE>"));
    Agent freshAgent(&map(), &player(), 400, 40, DrawDepth::fixedFigures, 2, false, "a", "b", "c");
    roundTrip(agent, freshAgent, [this](std::istream& in) {
        Agent reader(&map(), &player(), 400, 40, DrawDepth::fixedFigures, 2, false, "a", "b", "c");
        return reader.read(in);
    });
    // The hint is given again after a load.
    EXPECT_FALSE(freshAgent.isHintGiven());
}

TEST_F(EnemyBlockTest, TheScientistsAndTheAgentReadLostHitPointsAsNoneAndAStrangeStateAsStanding) {
    struct Kind {
        const char* name;
        std::function<std::unique_ptr<Character>()> make;
        // The kind's own fields before the "<CHARACTER>" block, and its
        // closing tag; the agent's block is his read entered after the
        // "<CHARACTER>" tag.
        const char* fields;
        const char* closing;
        bool afterCharacterTag;
    };
    const Kind kinds[] = {
        {"agent",
         [this] {
             return std::make_unique<Agent>(&map(), &player(), 400, 40, DrawDepth::fixedFigures, 1, false,
                                            "a", "b", "c");
         },
         "", "", true},
        {"walker",
         [this] {
             return std::make_unique<Ego1>(&map(), &player(), 400, 40, DrawDepth::characters, 100, 900, 1,
                                           false);
         },
         "", "</EGO1>", false},
        {"chair",
         [this] {
             return std::make_unique<Ego2>(&map(), &player(), 400, 40, DrawDepth::characters, 2, false, "a",
                                           "b", "c");
         },
         "-105 ", "</EGO2>", false},
    };
    // Saved state, facing and hit points; the state and hit points read.
    struct Case {
        int state;
        bool facingLeft;
        int hitPoints;
        int expectedState;
        int expectedHitPoints;
    };
    // A walk is a creature state none of them has a step for; hit points
    // above their one are kept as saved.
    const Case cases[] = {
        {CS::WalkRight, true, -4, CS::StandLeft, 0},
        {CS::WalkLeft, false, -1, CS::StandRight, 0},
        {CS::StandRight, false, 5, CS::StandRight, 5},
    };
    for (const Kind& kind : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(c.hitPoints) + " " +
                         std::to_string(c.state));
            const std::unique_ptr<Character> figure = kind.make();
            std::string block = characterBlock(c.hitPoints, 2, c.state, c.facingLeft, 400, 40, -41, 120, 120);
            if (kind.afterCharacterTag) {
                block.erase(0, block.find(' ') + 1);
            }
            ASSERT_EQ(0, readBlock(*figure, kind.fields + block + kind.closing)) << log.text();
            EXPECT_EQ(c.expectedHitPoints, figure->getHitPoints());
            EXPECT_EQ(c.expectedState, figure->getState());
            EXPECT_TRUE(shows(*figure, c.expectedState));
        }
    }
}

TEST_F(EnemyBlockTest, ValuesOutOfRangeAreBroughtIntoItAndBrokenOnesFailTheBlock) {
    Thug thug(&map(), &player(), 800, 40, DrawDepth::characters, 100, 1500, 1, true);
    ASSERT_EQ(0, readBlock(thug, "-7 1e9 99999 0 " +
                                     characterBlock(-5, 2, CS::FlyRight, false, 800, 40, -41, 120, 120) +
                                     "</THUG>"));
    EXPECT_EQ(-1.0, thug.getTurnBackX());
    EXPECT_EQ(1600.0, thug.getPassX());
    EXPECT_EQ(2500, thug.getIdleTimer());
    EXPECT_EQ(0, thug.getHitPoints());
    EXPECT_EQ(CS::StandRight, thug.getState());
    EXPECT_TRUE(shows(thug, CS::StandRight));

    Gunner gunner(&map(), &player(), 800, 40, DrawDepth::characters, 100, 1500, 1, true);
    ASSERT_EQ(0, readBlock(gunner, "5000 -3 -40 1 " +
                                       characterBlock(-2, 2, CS::AttackLeft, true, 800, 40, -41, 120, 120) +
                                       "</GUNNER>"));
    EXPECT_EQ(1600.0, gunner.getTurnBackX());
    EXPECT_EQ(-1.0, gunner.getPassX());
    EXPECT_EQ(0, gunner.getIdleTimer());
    EXPECT_EQ(0, gunner.getHitPoints());
    EXPECT_EQ(0, gunner.getLastHitPoints());
    EXPECT_TRUE(shows(gunner, CS::StandLeft));

    // Broken values: -1, and the kind's own fields as they were.
    const std::string character = characterBlock(1, 2, CS::StandLeft, true, 800, 40, -41, 120, 120);
    const char* brokenThugs[] = {"x 1 0 0 ", "1 1 0.5 0 ", "1 1 0 2 ", "1 1 0 0 "};
    for (const char* fields : brokenThugs) {
        SCOPED_TRACE(fields);
        Thug reader(&map(), &player(), 800, 40, DrawDepth::characters, 100, 1500, 1, true);
        const std::string content =
            std::string(fields) + (std::string(fields) == "1 1 0 0 "
                                       ? "<CHARACTER> 1 2 2 5 1 <SPRITE> 8 4 -41 1 1 1 "
                                         "</SPRITE> </CHARACTER> </THUG>"
                                       : character + "</THUG>");
        EXPECT_EQ(-1, readBlock(reader, content));
        EXPECT_EQ(-1.0, reader.getPassX());
        EXPECT_EQ(0, reader.getIdleTimer());
        EXPECT_FALSE(reader.isStateSoundPlayed());
        EXPECT_EQ(800.0, reader.getX());
    }
    // A chair slower than its launch speed would sink for ever: it takes off
    // at the launch speed and leaves the map.
    Ego2 sinker(&map(), &player(), 400, 40, DrawDepth::characters, 2, false, "a", "b", "c");
    ASSERT_EQ(
        0, readBlock(sinker,
                     "-1e9 " + characterBlock(1, 4, CS::FlyLeft, false, 400, 40, -41, 200, 100) + "</EGO2>"));
    EXPECT_EQ(-105.0, sinker.getRiseSpeed());
    EXPECT_TRUE(runUntil(
        sinker, [&] { return sinker.isAsleep(); }, 1000));

    Ego2 chair(&map(), &player(), 400, 40, DrawDepth::characters, 2, false, "a", "b", "c");
    EXPECT_EQ(-1, readBlock(chair, "up " + character + "</EGO2>"));
    EXPECT_EQ(-105.0, chair.getRiseSpeed());
    Knight knight(&map(), &player(), 800, 40, DrawDepth::characters, 100, 1500, 0, false);
    EXPECT_EQ(-1, readBlock(knight, "1.5 " + character + "</KNIGHT>"));
    EXPECT_EQ(0, knight.getReserved());
}
