// The charge the giant, the goat and the wolf share, where the kinds' rules
// part: a run step that does not fit (the moving floor's ride, the pass
// point kept or dropped) and a dying player behind a charging beast.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Code/Common/Barrier.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/ChargingBeast.h"
#include "Code/Krel/Player.h"
#include "tests/Code/Krel/BeastFixture.h"

namespace CS = CharacterState;

namespace {

struct Kind {
    const char* name;
    // The record's type and the saved block's fields, hit points, sprite size
    // and closing tag.
    const char* type;
    const char* fields;
    const char* hitPoints;
    const char* size;
    const char* closingTag;
};

const Kind giant{"giant", "7", "-1 500 0 0", "3", "200 200", "</GIANT>"};
const Kind goat{"goat", "8", "-1 500 2 1", "2", "100 100", "</GOAT>"};
const Kind wolf{"wolf", "0", "-1 500", "1", "80 160", "</WOLF>"};

}  // namespace

class ChargingBeastTest : public BeastWorld {
protected:
    ChargingBeast& loadBeast(const Kind& kind, const std::string& fields) {
        load(floorAt(0, 1600, 40) + characterRecord(std::string(kind.type) + " " + fields));
        return character<ChargingBeast>();
    }
};

TEST_F(ChargingBeastTest, AStepThatDoesNotFitStandsItCarriedByTheFloorAndKeepingItsPassPointByKind) {
    struct Case {
        Kind kind;
        bool carried;
        bool keepsPassPoint;
    };
    const Case cases[] = {
        {giant, true, true},
        {goat, true, false},
        {wolf, false, true},
    };
    constexpr double carry = 3.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.name);
        // Running left towards its left limit at 700, a pass point at 500
        // (beyond the limit, never reached) and no turn-back point; the
        // player far off and out of its way, the floor moving right.
        ChargingBeast& beast = loadBeast(c.kind, "1000 40 6 1 700 1600 -1");
        std::istringstream in(std::string(" ") + c.kind.fields + " <CHARACTER> " + c.kind.hitPoints +
                              " 2 2 6 1 <SPRITE> 1000 40 -41 " + c.kind.size + " 1 </SPRITE> </CHARACTER> " +
                              c.kind.closingTag);
        ASSERT_EQ(0, beast.read(in));
        ASSERT_EQ(500.0, beast.getPassX());
        placePlayer(100, 1100);
        map().getFloors().front()->setLastMove(carry, 0.0);
        double before = beast.getX();
        for (int i = 0; i < 200 && beast.getState() == CS::RunLeft; ++i) {
            before = beast.getX();
            tick(beast);
        }
        EXPECT_EQ(CS::StandLeft, beast.getState());
        EXPECT_EQ(before + (c.carried ? carry : 0.0), beast.getX());
        EXPECT_EQ(c.keepsPassPoint ? 500.0 : -1.0, beast.getPassX());
        EXPECT_EQ(-1.0, beast.getTurnBackX());
        world->unload();
    }
}

TEST_F(ChargingBeastTest, ADyingPlayerBehindStopsTheGiantAndTheWolfButNotTheGoat) {
    struct Case {
        Kind kind;
        bool stops;
    };
    const Case cases[] = {
        {giant, true},
        {goat, false},
        {wolf, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.name);
        ChargingBeast& beast = loadBeast(c.kind, "800 40 6 1 0 1600 -1");
        placePlayer(1000, 40);
        player().die();
        ASSERT_TRUE(player().isDying());
        tick(beast);
        // It passed the player in this step.
        EXPECT_EQ(c.stops ? -1.0 : beast.getX(), beast.getPassX());
        EXPECT_EQ(c.stops ? CS::StandLeft : CS::RunLeft, beast.getState());
        EXPECT_TRUE(beast.isFacingLeft());
        world->unload();
    }
}
