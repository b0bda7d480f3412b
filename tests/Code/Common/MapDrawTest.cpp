// The map's drawing without a window: which pass draws which figure, the
// depths of the depth-sorted pass, the grouping of items and pop-ups by
// picture, the drawn flag, and no allocation once the frames are steady.
// What covers what on screen is tested with the real window in
// MapDrawGLTest.cpp.

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Item.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Projectile.h"
#include "tests/Base/Gph/GphTestPictures.h"
#include "tests/Code/Common/MapFixture.h"
#include "tests/Code/Common/MapTestAccess.h"
#include "tests/Code/Krel/AllocationCounter.h"

namespace {

namespace CS = CharacterState;

// An item that notes when it is drawn.
class NotedItem : public Item {
public:
    NotedItem(int label, const std::string& picture)
        : Item(0, picture, picture, "coin.ogg"), m_label(label) {}
    void draw() override {
        noteDrawn("item", m_label);
        Item::draw();
    }

private:
    int m_label;
};

std::size_t indexOf(const std::string& entry) {
    const auto& log = drawLog();
    const auto found = std::find(log.begin(), log.end(), entry);
    EXPECT_NE(log.end(), found) << entry << " was not drawn";
    return static_cast<std::size_t>(found - log.begin());
}

class MapDrawTest : public MapWorld {
protected:
    // The depths the last draw gave, by figure label.
    double depthOf(int label) const { return labelled(label).getZ(); }
};

TEST_F(MapDrawTest, FiguresAreDrawnInTheirPassesAndTheFlagIsSet) {
    load(floorText(0, 2000, 40, 0) + characterText(CharacterType::Agent, 100, 40, 1) +
         characterText(CharacterType::Wolf, 200, 40, 2, false, CS::AsleepRight) +
         characterText(CharacterType::Wolf, 400, 40, 3, false, CS::GassedLeft) +
         characterText(CharacterType::Wolf, 800, 40, 4) +
         characterText(CharacterType::Knight, 600, 40, 5, false, CS::DazedRight) +
         characterText(CharacterType::Turret, 700, 300, 6) + characterText(CharacterType::Thug, 1000, 40, 7));
    world->placePlayer(300, 40);
    EXPECT_FALSE(map->hasBeenDrawn());
    map->draw();
    EXPECT_TRUE(map->hasBeenDrawn());

    const std::vector<std::string> expected = {// Asleep, and the agent, turret and knight whatever they do.
                                               "draw 1", "draw 2", "draw 5", "draw 6",
                                               // Every figure that is down, again whatever its type.
                                               "draw 3", "draw 5",
                                               // Everyone's extras.
                                               "extras 1", "extras 2", "extras 3", "extras 4", "extras 5",
                                               "extras 6", "extras 7",
                                               // The depth-sorted pass.
                                               "draw 4", "draw 7"};
    EXPECT_EQ(expected, drawLog());
    EXPECT_EQ(-42.0, world->player().getZ());
    EXPECT_EQ(-43.0, depthOf(4));
    EXPECT_EQ(-44.0, depthOf(7));

    // A dying player leaves the sorted pass; the first figure takes -42.
    world->player().die();
    drawLog().clear();
    map->draw();
    EXPECT_EQ(-10.0, world->player().getZ());
    EXPECT_EQ(-42.0, depthOf(4));
    EXPECT_EQ(-43.0, depthOf(7));
    EXPECT_TRUE(map->hasBeenDrawn());
}

TEST_F(MapDrawTest, TheSortedPassPutsTheHigherAndThenTheFurtherRightLater) {
    const struct {
        const char* what;
        // Figures 1 and 2 as (x, y), in list order.
        double x1, y1, x2, y2;
        // Which is drawn first.
        int first;
    } cases[] = {
        {"overlapping on one floor, the right one listed first", 520, 40, 500, 40, 2},
        {"overlapping on one floor, the right one listed second", 500, 40, 520, 40, 1},
        {"at the same place: in list order", 500, 40, 500, 40, 1},
        {"the higher one listed first", 500, 300, 500, 40, 2},
        {"the higher one listed second", 500, 40, 500, 300, 1},
        {"touching edges count as wholly above", 400, 120, 500, 40, 2},
        {"apart side by side: the right one later", 1000, 40, 600, 40, 2},
        {"apart side by side, listed left to right", 600, 40, 1000, 40, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load(floorText(0, 2000, 40, 0) + characterText(CharacterType::Wolf, c.x1, c.y1, 1) +
             characterText(CharacterType::Wolf, c.x2, c.y2, 2));
        world->placePlayer(100, 40);
        map->draw();
        EXPECT_EQ(-42.0, world->player().getZ());
        const int second = c.first == 1 ? 2 : 1;
        EXPECT_EQ(-43.0, depthOf(c.first));
        EXPECT_EQ(-44.0, depthOf(second));
    }
}

TEST_F(MapDrawTest, ProjectilesKeepTheirOrderAndObstaclesCompareAnchorHeights) {
    // Two crates overlapping: the first's anchor is higher although its
    // bottom is lower.
    load(floorText(0, 2000, 40, 0) + obstacleText(1500, 70, 60, 60, true, 1470, 1530, 100, 40) +
         obstacleText(1520, 65, 60, 20, true, 1490, 1550, 75, 55) +
         characterText(CharacterType::Wolf, 700, 150, 1));
    world->placePlayer(100, 40);
    Projectile* first = MapTestAccess::addProjectile(
        *map, std::make_unique<Projectile>(600, 200, 16, 16, 0, 0, 0, "bullet.pcx"));
    Projectile* second = MapTestAccess::addProjectile(
        *map, std::make_unique<Projectile>(800, 300, 16, 16, 0, 0, 0, "bullet.pcx"));
    map->draw();
    // The crates go before the first projectile, which lies wholly above
    // them; the one with the lower anchor first, though its bottom is higher.
    // The figure passes the first projectile (wholly to its left) and goes
    // before the second (wholly above it).
    const double expected[] = {-42, -43, -44, -45, -46, -47};
    auto expectDepths = [&] {
        EXPECT_EQ(expected[0], world->player().getZ());
        EXPECT_EQ(expected[1], map->getObstacles()[1]->getZ());
        EXPECT_EQ(expected[2], map->getObstacles()[0]->getZ());
        EXPECT_EQ(expected[3], first->getZ());
        EXPECT_EQ(expected[4], depthOf(1));
        EXPECT_EQ(expected[5], second->getZ());
    };
    expectDepths();
    // Drawing again without an update gives the same depths.
    map->draw();
    expectDepths();
    // The depth becomes the sprite's home depth too.
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    second->getHomePosition(x, y, z);
    EXPECT_EQ(-47.0, z);
}

TEST_F(MapDrawTest, ItemsAndPopupsAreDrawnGroupedByPictureAfterTheActors) {
    load(floorText(0, 2000, 40, 0) + characterText(CharacterType::Wolf, 800, 40, 9));
    world->placePlayer(100, 40);
    // Two pictures, so that items share or differ in their image.
    for (const char* name : {"a.png", "b.png"}) {
        ASSERT_TRUE(writePicture(world->root() + "Textures/" + name, FIF_PNG, 8, 8, 32, [](int, int) {
            return Rgba{200, 100, 50, 255};
        }));
    }
    MapTestAccess::addItem(*map, std::make_unique<NotedItem>(1, "a.png"));
    MapTestAccess::addItem(*map, std::make_unique<NotedItem>(2, "b.png"));
    MapTestAccess::addItem(*map, std::make_unique<NotedItem>(3, "a.png"));
    // Without a picture an item is left out of the frame.
    MapTestAccess::addItem(*map, std::make_unique<NotedItem>(4, "a.png"))->setGraphic(nullptr);
    MapTestAccess::addPopup(*map, std::make_unique<NotedItem>(5, "b.png"));
    MapTestAccess::addPopup(*map, std::make_unique<NotedItem>(6, "a.png"));
    MapTestAccess::addPopup(*map, std::make_unique<NotedItem>(7, "b.png"));
    map->draw();

    const auto& log = drawLog();
    EXPECT_EQ(log.end(), std::find(log.begin(), log.end(), "item 4"));
    ASSERT_EQ(8u, log.size()) << "the figure's extras and body, six pictures";
    const std::size_t a1 = indexOf("item 1");
    const std::size_t a3 = indexOf("item 3");
    const std::size_t b2 = indexOf("item 2");
    EXPECT_LT(indexOf("draw 9"), std::min(a1, b2));
    // One picture's items one after the other, in list order.
    EXPECT_EQ(a1 + 1, a3);
    EXPECT_TRUE(b2 == a3 + 1 || b2 + 1 == a1);
    // The pop-ups after all items, grouped the same way.
    const std::size_t p5 = indexOf("item 5");
    const std::size_t p6 = indexOf("item 6");
    const std::size_t p7 = indexOf("item 7");
    EXPECT_GT(std::min(p5, p6), std::max(a3, b2));
    EXPECT_EQ(p5 + 1, p7);
    EXPECT_TRUE(p6 == p7 + 1 || p6 + 1 == p5);
    // The grouping follows one order of the pictures for items and pop-ups.
    EXPECT_EQ(a1 < b2, p6 < p5);
}

TEST_F(MapDrawTest, SteadyFramesAllocateNothing) {
    load(floorText(0, 2000, 40, 0) + "<IMAGE> 1 decor.bmp 0 </IMAGE>\n" +
         "<BACKDROP> 400 300 800 600 1 </BACKDROP>\n<LAYER1_OBJECT> 100 100 50 50 1 </LAYER1_OBJECT>\n" +
         "<LAYER8_OBJECT> 100 100 50 50 1 </LAYER8_OBJECT>\n<LAYER9_OBJECT> 200 100 50 50 1 "
         "</LAYER9_OBJECT>\n" +
         "<BACKGROUND_OBJECT> 300 100 50 50 1 </BACKGROUND_OBJECT>\n" +
         "<FOREGROUND_OBJECT> 300 200 50 50 1 </FOREGROUND_OBJECT>\n" +
         "<BACKGROUND_TILES> <TILE_LAYER> <ROWS> 2 </ROWS> <COLS> 3 </COLS> <IMAGE> 1 tile.bmp 0 </IMAGE> "
         "<TILES> 1 0 1 0 1 1 </TILES> </TILE_LAYER> </BACKGROUND_TILES>\n" +
         "<FOREGROUND_TILES> <TILE_LAYER> <ROWS> 2 </ROWS> <COLS> 3 </COLS> <IMAGE> 1 tile.bmp 1 </IMAGE> "
         "<TILES> 0 1 0 0 0 1 </TILES> </TILE_LAYER> </FOREGROUND_TILES>\n" +
         "<SNOW> 1 </SNOW> <BACKGROUND_SNOW> 1 </BACKGROUND_SNOW>\n" +
         obstacleText(1500, 70, 60, 60, true, 1470, 1530, 100, 40) +
         characterText(CharacterType::Wolf, 500, 40, 1) + characterText(CharacterType::Agent, 600, 40, 2) +
         characterText(CharacterType::Thug, 700, 40, 3) +
         "<ITEM> 0 900 60 </ITEM>\n<ITEM> 1 950 60 </ITEM>\n<ITEM> 0 1000 60 </ITEM>\n");
    world->placePlayer(300, 40);
    MapTestAccess::addProjectile(*map, std::make_unique<Projectile>(600, 200, 16, 16, 0, 0, 0, "bullet.pcx"));
    MapTestAccess::addPopup(*map, std::make_unique<NotedItem>(5, "b.png"));
    setDrawLogging(false);
    map->draw();

    AllocationCounter::begin();
    for (int frame = 0; frame < 5; ++frame) {
        map->draw();
    }
    EXPECT_EQ(0, AllocationCounter::end());
}

}  // namespace
