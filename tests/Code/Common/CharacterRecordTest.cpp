// Character records reach their kind's maker whole, and the reader makes
// the links the record's shape names: the sprite id, a thief's switch, the
// objects a scientist or a helicopter carries, the wander mode of a thug
// that stays put, the map tag. A probe kind stands in for the real ones.

#include "Code/Common/CharacterShape.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Door.h"
#include "Code/Krel/Hammer.h"
#include "Code/Krel/Platform.h"
#include "Code/Krel/Switch.h"
#include "tests/Code/Common/LevelFixture.h"

namespace CT = CharacterType;

TEST_F(LevelReading, CharacterLinksFollowTheRecordShape) {
    for (int type = 0; type <= CT::ThugStayingPut; ++type) {
        probeType(type);
    }
    const std::string body =
        mapHead(1) +
        "<PLATFORM> <LOCATION> 0 0 10 10 </LOCATION> <ID> 4 </ID> </PLATFORM>\n"
        "<DOOR> 0 0 80 120 1 0 0 <ID> 4 </ID> </DOOR>\n"
        "<DOOR> 0 0 80 120 1 0 0 <ID> -1 </ID> </DOOR>\n"
        "<HAMMER> <LOCATION> 0 300 40 60 300 100 </LOCATION> <ID> 9 </ID> </HAMMER>\n"
        "<SWITCH> 1 1 10 10 4 1 </SWITCH>\n"
        "<SWITCH2> 2 2 10 10 4 1 </SWITCH2>\n"
        "<SWITCH> 3 3 10 10 -1 1 </SWITCH>\n"
        "<CHARACTER> 18 100 40 1 0 0 500 4 -1 </CHARACTER>\n"               // 0: thief of switch id 4
        "<CHARACTER> 18 100 40 1 0 0 500 -1 2 </CHARACTER>\n"               // 1: thief of no switch
        "<CHARACTER> 20 1 1 0 0 a.pcx b.pcx c.pcx 0 -1 </CHARACTER>\n"      // 2: scientist, none attached
        "<CHARACTER> 20 1 1 0 0 a.pcx b.pcx c.pcx 2 9 4 -1 </CHARACTER>\n"  // 3: two ids
        "<CHARACTER> 21 1 1 0 0 77 1 -1 </CHARACTER>\n"                     // 4: copter, nothing of id 77
        "<CHARACTER> 21 1 1 0 0 9 2 -1 </CHARACTER>\n"                      // 5: copter carrying id 9
        "<CHARACTER> 24 1 1 0 1 10 20 -1 </CHARACTER>\n"                    // 6: thug staying put
        "<CHARACTER> 1 1 1 0 1 10 20 -1 </CHARACTER>\n"                     // 7: thug
        "<CHARACTER> 3 50 60 4 1 a.pcx b.pcx goal.pcx 0 </CHARACTER>\n"     // 8: agent
        "<CHARACTER> 11 1 1 0 0 500 12 -1 </CHARACTER>\n"                   // 9: turret of id 12
        "<CHARACTER> 16 1 1 0 0 1 350.5 -1 </CHARACTER>\n"                  // 10: bomb thrower
        "<SWITCH> 5 5 10 10 4 0 </SWITCH>\n"                                // the first thief is a target too
        "</MAP>";
    ASSERT_EQ(0, readMap(body)) << log.text();
    ASSERT_EQ(11u, map->getCharacters().size());
    const auto& switches = map->getSwitches();
    ASSERT_EQ(4u, switches.size());
    Sprite* platform = map->getPlatforms()[0].get();
    Sprite* door = map->getDoors()[0].get();
    Sprite* hammer = map->getHammers()[0].get();

    // Thieves: every switch of the id, in list order (the last one stays);
    // id -1 links nothing even though a switch has id -1.
    EXPECT_EQ((std::vector<Switch*>{switches[0].get(), switches[1].get()}), probe(0)->switches);
    EXPECT_EQ(4, probe(0)->getId());
    EXPECT_TRUE(probe(1)->switches.empty());
    EXPECT_EQ(-1, probe(1)->getId());
    EXPECT_EQ(-1, probe(0)->getMapTag());
    EXPECT_EQ(2, probe(1)->getMapTag());

    // Scientists get their list also when it is empty; objects in the order
    // of the ids, each kind in collectById's order, characters included.
    ASSERT_EQ(1u, probe(2)->attached.size());
    EXPECT_TRUE(probe(2)->attached[0].empty());
    EXPECT_EQ((std::vector<int>{}), probe(2)->record.ids);
    ASSERT_EQ(1u, probe(3)->attached.size());
    EXPECT_EQ((std::vector<Sprite*>{hammer, platform, door, probe(0)}), probe(3)->attached[0]);
    EXPECT_EQ((std::vector<std::string>{"a.pcx", "b.pcx", "c.pcx"}), probe(3)->record.words);

    // Copters only when something has their id; the variant is the second number.
    EXPECT_TRUE(probe(4)->attached.empty());
    ASSERT_EQ(1u, probe(5)->attached.size());
    EXPECT_EQ(std::vector<Sprite*>{hammer}, probe(5)->attached[0]);
    EXPECT_EQ(2, probe(5)->record.integer(1));

    EXPECT_EQ(0, probe(6)->getWanderMode());
    EXPECT_EQ(1, probe(7)->getWanderMode());
    EXPECT_EQ(CT::ThugStayingPut, probe(6)->record.type);

    // Agents and turrets stand further back; the turret takes its id.
    EXPECT_DOUBLE_EQ(-204.0, probe(8)->getZ());
    EXPECT_DOUBLE_EQ(50.0, probe(8)->getX());
    EXPECT_EQ(4, probe(8)->record.state);
    EXPECT_EQ(0, probe(8)->getMapTag());
    EXPECT_DOUBLE_EQ(-204.0, probe(9)->getZ());
    EXPECT_EQ(12, probe(9)->getId());
    EXPECT_EQ(500, probe(9)->record.integer(0));
    EXPECT_DOUBLE_EQ(-41.0, probe(10)->getZ());
    EXPECT_EQ((std::vector<double>{1.0, 350.5}), probe(10)->record.numbers);

    // A switch after the thief counts it among its targets.
    EXPECT_EQ((std::vector<Sprite*>{platform, door, probe(0)}), switches[3]->getTargets());
    EXPECT_FALSE(probe(0)->isVisible());
}

TEST_F(LevelReading, EveryTypeHasAShapeAndOthersNone) {
    for (int type = 0; type <= CT::ThugStayingPut; ++type) {
        EXPECT_NE(nullptr, characterShape(type)) << type;
    }
    EXPECT_EQ(nullptr, characterShape(-1));
    EXPECT_EQ(nullptr, characterShape(CT::ThugStayingPut + 1));
    // The record's values held to int's range, and missing ones as 0.
    CharacterRecord record;
    record.numbers = {1e300, -1e300, 2.9};
    EXPECT_EQ(2147483647, record.integer(0));
    EXPECT_EQ(-2147483647 - 1, record.integer(1));
    EXPECT_EQ(2, record.integer(2));
    EXPECT_EQ(0, record.integer(3));
    EXPECT_EQ("", record.word(0));
}
