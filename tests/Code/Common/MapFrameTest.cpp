// The order of a map frame and its gates: a hint or cut-scene picture on
// screen freezes the map, a cut-scene plays one picture per dismissal, the
// level's end countdown freezes the map and completes the level, and a frame
// of no time changes nothing.

#include <string>

#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/Level.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Hammer.h"
#include "Code/Krel/Hint.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Player.h"
#include "tests/Code/Common/FrameFixture.h"

namespace {

// A hammer that drops from 500 to 100 and climbs back while the map runs.
const std::string hammerRecord =
    "<HAMMER> <ANIMATION> 1 </ANIMATION> <LOCATION> 1200 500 40 60 500 100 </LOCATION> </HAMMER>\n";

// A floor along the whole map, a block hanging in the air (it falls as soon
// as the map runs), a hammer and the player standing on the floor.
std::string runningMap(const std::string& extra) {
    return levelText(
        100, 40,
        mapBlock(1, 1600, 1200,
                 floorRecord(0, 1600, 40, 0) + obstacleRecord(600, 300, 60, 60) + hammerRecord + extra));
}

std::string cutScene(int pictures) {
    std::string text = "<CUTSCENE>";
    for (int i = 1; i <= pictures; ++i) {
        text +=
            " <DIALOGUE> talk" + std::to_string(i) + ".pcx " + std::to_string(100 * i) + " 400 </DIALOGUE>";
    }
    return text + " </CUTSCENE>\n";
}

class MapFrame : public FrameTest {
protected:
    double blockY() const { return map().getObstacles().at(0)->getY(); }
    double hammerY() const { return map().getHammers().at(0)->getY(); }
};

}  // namespace

TEST_F(MapFrame, NothingMovesWhileAHintShows) {
    load(runningMap(cutScene(1)));
    const double startY = blockY();
    const double startHammerY = hammerY();
    const double playerY = world.player().getY();

    world.step();
    ASSERT_TRUE(map().isShowingHint());
    ASSERT_TRUE(world.level().isShowingHint());
    const Hint* hint = map().getHint();
    ASSERT_NE(nullptr, hint);
    EXPECT_TRUE(hint->isShowing());
    const ShpCoord* box = hint->getBox()->getPosition();
    EXPECT_EQ(100.0, box->x());
    EXPECT_EQ(400.0, box->y());
    EXPECT_EQ(-12.0, box->z());
    ASSERT_EQ(1u, map().getPopups().size());
    EXPECT_EQ(hint, map().getPopups()[0].get());

    world.steps(20);
    EXPECT_EQ(startY, blockY());
    EXPECT_EQ(startHammerY, hammerY());
    EXPECT_EQ(playerY, world.player().getY());
    EXPECT_EQ(0, world.plays("fall_block.ogg"));

    // Any key takes the picture away; the map runs from the next frame on.
    world.draw();
    world.pressChar('x');
    EXPECT_FALSE(map().isShowingHint());
    EXPECT_FALSE(hint->isShowing());
    world.releaseChar('x');
    world.step();
    EXPECT_FALSE(map().isShowingHint());
    EXPECT_LT(blockY(), startY);
    EXPECT_NE(startHammerY, hammerY());
    EXPECT_EQ(1, world.plays("fall_block.ogg"));
}

TEST_F(MapFrame, CutScenePlaysOnePicturePerDismissal) {
    load(runningMap(cutScene(3)));
    world.draw();
    const double startY = blockY();
    const double hammerY = this->hammerY();
    world.step();
    for (int picture = 1; picture <= 3; ++picture) {
        SCOPED_TRACE(picture);
        ASSERT_TRUE(map().isShowingHint());
        EXPECT_EQ(100.0 * picture, map().getHint()->getBox()->getPosition()->x());
        ASSERT_EQ(static_cast<std::size_t>(picture), map().getPopups().size());
        // Frames without a key keep the same picture.
        world.steps(3);
        EXPECT_EQ(static_cast<std::size_t>(picture), map().getPopups().size());
        world.press(SK_LEFT);
        EXPECT_FALSE(map().isShowingHint());
        world.release(SK_LEFT);
        EXPECT_EQ(startY, blockY());
        EXPECT_EQ(hammerY, this->hammerY());
        // The next frame brings the next picture, or runs the map.
        world.step();
    }
    EXPECT_FALSE(map().isShowingHint());
    EXPECT_EQ(3u, map().getPopups().size());
    EXPECT_EQ(startY - 54.0 * 0.03, blockY());
    EXPECT_NE(hammerY, this->hammerY());
    // A used-up cut-scene shows nothing more.
    world.steps(5);
    EXPECT_FALSE(map().isShowingHint());
    EXPECT_EQ(3u, map().getPopups().size());
}

TEST_F(MapFrame, EndCountdownCompletesTheLevel) {
    // The countdown starts at 1500 after an exit of code 1, at 1 otherwise.
    const struct {
        int start;
        int code;
        int frames;
    } cases[] = {
        {1500, 1, 51},  // 1500 + 51 x 30 = 3030, the first value above 3000
        {1, 2, 100},    // 1 + 100 x 30 = 3001
        {1, 1, 100},    // the level goal: code 1 from a start of 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        load(runningMap(""));
        world.clearEvents();
        MapTestAccess::setEndCountdown(map(), c.start, c.code);
        const double startY = blockY();
        const double startHammerY = hammerY();
        world.steps(c.frames - 1);
        EXPECT_TRUE(world.events().empty());
        // The whole map stands still while the level ends.
        EXPECT_EQ(startY, blockY());
        EXPECT_EQ(startHammerY, hammerY());
        world.step();
        ASSERT_EQ(1u, world.events().size());
        EXPECT_EQ(WorldEvent::Kind::Completed, world.events()[0].kind);
        EXPECT_EQ("test.xml", world.events()[0].text);
        EXPECT_EQ(c.code, world.events()[0].code);
        EXPECT_EQ(world.frame(), world.events()[0].frame);
        EXPECT_TRUE(world.isRetired());
    }
}

TEST_F(MapFrame, HintStopsTheEndCountdown) {
    load(runningMap(cutScene(1)));
    MapTestAccess::setEndCountdown(map(), 2990, 1);
    world.steps(10);
    EXPECT_TRUE(map().isShowingHint());
    EXPECT_EQ(2990, map().getEndCountdown());
    EXPECT_TRUE(world.events().empty());
    world.draw();
    world.tap(SK_RIGHT);
    EXPECT_EQ(3020, map().getEndCountdown());
    EXPECT_EQ(1, world.completedCode());
}

TEST_F(MapFrame, FrameOfNoTimeChangesNothing) {
    load(runningMap(cutScene(1)));
    MapTestAccess::setEndCountdown(map(), 0, 0);
    const double startY = blockY();
    const double startHammerY = hammerY();
    const double x = cameraX();
    const double y = cameraY();
    for (int ms : {0, -30, -2147483647 - 1}) {
        world.step(ms);
        map().update(ms);
    }
    // Not even the cut-scene's first picture came out.
    EXPECT_FALSE(map().isShowingHint());
    EXPECT_TRUE(map().getPopups().empty());
    EXPECT_EQ(startY, blockY());
    EXPECT_EQ(startHammerY, hammerY());
    EXPECT_EQ(x, cameraX());
    EXPECT_EQ(y, cameraY());

    // Nor does the countdown move on such a frame.
    world.step();
    world.draw();
    world.tap(SK_RIGHT);
    MapTestAccess::setEndCountdown(map(), 100, 2);
    world.step(0);
    EXPECT_EQ(100, map().getEndCountdown());
}

TEST_F(MapFrame, EndCountdownNearTheLargestValueEnds) {
    // A countdown taken from a damaged save cannot overflow.
    load(runningMap(""));
    MapTestAccess::setEndCountdown(map(), 2147483647 - 10, 2);
    world.step();
    EXPECT_EQ(2147483647, map().getEndCountdown());
    EXPECT_EQ(2, world.completedCode());
}
