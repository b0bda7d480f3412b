// The thieves and the throwers in a level's saved state: a level holding
// all five kinds is played through the map's frame into chosen moments,
// saved, and restored into a new level as a load does; the restored level
// saves the same bytes, and what it brings back acts as its block says.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/Level.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Bombshelle.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/KnifeThrower.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Switch.h"
#include "Code/Krel/Thief1.h"
#include "Code/Krel/Thief2.h"
#include "Code/Krel/Thief3.h"
#include "tests/Code/Krel/CreatureFixture.h"

namespace CS = CharacterState;

namespace {

// An armed thief hidden by the switch a Thief1 throws, a Thief2, a knife
// thrower and a bomb thrower, all in front of the player at (800, 40).
std::string thievesAndThrowers() {
    return floorAt(0, 3200, 40) + characterRecord("23 2000 40 1 1 100 3100 7 -1") +
           "<SWITCH> 2900 40 30 50 7 0 </SWITCH>\n" + characterRecord("18 1000 40 1 1 200 2800 7 -1") +
           characterRecord("22 1150 40 1 1 200 2800 9 -1") + characterRecord("4 500 40 2 0 1 -1") +
           characterRecord("16 1050 40 1 1 1 500 -1");
}

// The level's share of a saved game and the camera the game screen writes
// after it.
std::string saveLevel(Level& level) {
    std::ostringstream out;
    EXPECT_EQ(0, level.saveState(out));
    const ShpCoord* camera = GphWindow::getInstance()->getCamera()->getPosition();
    out << camera->x() << ' ' << camera->y() << ' ';
    return out.str();
}

// A load: a new player and a new level read from the text.
struct Loaded {
    std::unique_ptr<Player> player = std::make_unique<Player>();
    std::unique_ptr<Level> level;
    int result = -1;

    Loaded(LevelListener* listener, const std::string& text) {
        level = std::make_unique<Level>(listener, player.get());
        std::istringstream in(text);
        result = level->restoreState(in);
    }
    template <class Kind>
    Kind& character(std::size_t index) const {
        return dynamic_cast<Kind&>(*level->getCurrentMap()->getCharacters().at(index));
    }
};

}  // namespace

class ThiefThrowerState : public CreatureWorld {
protected:
    void SetUp() override {
        CreatureWorld::SetUp();
        world->setRestartOnDeath(false);
        load(thievesAndThrowers(), 3200);
        placePlayer(800.0, 40.0);
    }
    // Restores the text into a new level; it must save the same bytes.
    std::unique_ptr<Loaded> expectSameBytes(const std::string& saved) {
        auto loaded = std::make_unique<Loaded>(world.get(), saved);
        EXPECT_EQ(0, loaded->result) << log.text();
        if (loaded->result == 0) {
            EXPECT_EQ(saved, saveLevel(*loaded->level));
        }
        return loaded;
    }
};

TEST_F(ThiefThrowerState, RestoredLevelsSaveTheSameBytesAtEveryMoment) {
    // Just loaded: the armed thief hidden and never shown.
    std::unique_ptr<Loaded> loaded = expectSameBytes(saveLevel(world->level()));
    ASSERT_NE(nullptr, loaded);

    // The note shows; once it is dismissed the Thief1 runs and shows the
    // armed thief, the Thief2 fires, the throwers throw.
    ASSERT_TRUE(world->stepUntil([&] { return map().isShowingHint(); }, 40));
    map().dismissHint('x');
    world->steps(25);
    ASSERT_EQ(CS::RunRight, character<Thief1>(1).getState());
    ASSERT_FALSE(character<Thief3>(0).isNotYetShown());
    loaded = expectSameBytes(saveLevel(world->level()));

    // Later: the Thief1 gone, the knife thrower gassed, the bomb thrower
    // asleep, the armed thief down to one hit point.
    character<KnifeThrower>(3).setGassed();
    character<Bombshelle>(4).setGassed();
    character<Thief3>(0).addHitPoints(-2);
    // (Each steps on its own: the player may have been hit, which ends the
    // map's frames here.)
    for (int i = 0; i < 320; ++i) {
        for (const auto& c : map().getCharacters()) {
            c->update(frameMs, frameDt);
        }
    }
    ASSERT_TRUE(character<Thief1>(1).isAsleep());
    ASSERT_TRUE(character<Bombshelle>(4).isAsleep());
    loaded = expectSameBytes(saveLevel(world->level()));
    ASSERT_NE(nullptr, loaded);
    ASSERT_EQ(0, loaded->result);
    // The gone Thief1 is out of everybody's way after the load too.
    EXPECT_TRUE(loaded->character<Thief1>(1).canFly());
    EXPECT_EQ(nullptr, loaded->character<Thief1>(1).getTexture());
    EXPECT_EQ(1, loaded->character<Thief3>(0).getHitPoints());
}

TEST_F(ThiefThrowerState, AnArmedThiefSavedBeforeHisFirstShowGetsItsPointsWhenShownAfterTheLoad) {
    world->steps(5);
    ASSERT_TRUE(character<Thief3>(0).isNotYetShown());
    std::unique_ptr<Loaded> loaded = expectSameBytes(saveLevel(world->level()));
    ASSERT_EQ(0, loaded->result);
    Thief3& thief = loaded->character<Thief3>(0);
    Switch& lever = *loaded->level->getCurrentMap()->getSwitches().at(0);
    lever.toggle();
    ASSERT_TRUE(thief.isVisible());
    thief.update(30, 0.03);
    EXPECT_EQ(100.0, thief.getTurnBackX());
    EXPECT_EQ(200.0, thief.getPassX());
    EXPECT_TRUE(thief.harmsOnContact());
}
