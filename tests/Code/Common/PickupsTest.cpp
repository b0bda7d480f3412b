// Items taken by the player with each kind's effect, the pop-ups they turn
// into, the power-up countdowns and what their ends undo, and the exits that
// end the level with their code.

#include <sstream>
#include <string>
#include <vector>

#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Snd/SndRecorder.h"
#include "Code/Common/Layer.h"
#include "Code/Common/Level.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Hint.h"
#include "Code/Krel/Item.h"
#include "Code/Krel/ItemKind.h"
#include "Code/Krel/Player.h"
#include "tests/Code/Common/PickupFixture.h"

namespace {

using Timer = int (Map::*)() const;

int objectives(const WorldHarness& world, const std::string& picture) {
    int count = 0;
    for (const WorldEvent& event : world.events()) {
        count += event.kind == WorldEvent::Kind::Objective && event.text == picture;
    }
    return count;
}

int treasures(const WorldHarness& world) {
    int count = 0;
    for (const WorldEvent& event : world.events()) {
        count += event.kind == WorldEvent::Kind::Treasure;
    }
    return count;
}

// A foreground tile layer of one opaque tile, a foreground object and decor
// on layers 7, 8 and 9: what the x-ray glasses see through.
std::string xRayScenery() {
    return "<FOREGROUND_TILES> <TILE_LAYER> <ROWS> 1 </ROWS> <COLS> 1 </COLS> <IMAGE> 4 tile.bmp 0 </IMAGE> "
           "<TILES> 4 </TILES> </TILE_LAYER> </FOREGROUND_TILES>\n"
           "<FOREGROUND_OBJECT> 300 300 40 40 1 </FOREGROUND_OBJECT>\n"
           "<LAYER7_OBJECT> 300 300 40 40 1 </LAYER7_OBJECT>\n"
           "<LAYER8_OBJECT> 300 300 40 40 1 </LAYER8_OBJECT>\n"
           "<LAYER9_OBJECT> 300 300 40 40 1 </LAYER9_OBJECT>\n";
}

// The x-ray state of the scenery: tiles half transparent and the alphas of
// the foreground object and layers 8, 9 and 7 (which never changes).
struct XRayLook {
    bool halfTransparent;
    float foreground;
    float layer8;
    float layer9;
    float layer7;
};

XRayLook xRayLook(const Map& map) {
    return {map.getForegroundTiles()->isHalfTransparent(), map.getForegroundObjects().at(0)->getAlpha(),
            map.getDecorLayer(8).at(0)->getAlpha(), map.getDecorLayer(9).at(0)->getAlpha(),
            map.getDecorLayer(7).at(0)->getAlpha()};
}

class Pickups : public PickupTest {};

}  // namespace

TEST_F(Pickups, EachKindHasItsEffect) {
    // The item lies at the standing player's feet and is taken in the first
    // frame; its timer has then run for that frame's 30 ms.
    const struct {
        int kind;
        const char* extra;
        const char* sound;
        int score;
        int grenades;
        int lives;
        int apples;
        bool treasure;
        const char* objective;
        Timer timer;
        int timeLeft;
        bool shoes;
        bool armed;
        // The goal: the end countdown runs from 1 with the main exit's code.
        bool ends;
    } cases[] = {
        {ItemKind::Coin, "", "coin.ogg", 100, 0, 0, 0, true, "", nullptr, 0, false, false, false},
        {ItemKind::Money, "", "money.ogg", 200, 0, 0, 0, true, "", nullptr, 0, false, false, false},
        {ItemKind::MoneyBag, "", "moneybag.ogg", 500, 0, 0, 0, true, "", nullptr, 0, false, false, false},
        {ItemKind::Ring, "", "ring.ogg", 1000, 0, 0, 0, true, "", nullptr, 0, false, false, false},
        {ItemKind::Gem, "7", "gem.ogg", 2000, 0, 0, 0, true, "", nullptr, 0, false, false, false},
        {ItemKind::CashRegister, "", "cash_register.ogg", 5000, 0, 0, 0, true, "", nullptr, 0, false, false,
         false},
        {ItemKind::Hint, "tip.pcx goal.pcx", "hint.ogg", 0, 0, 0, 0, false, "goal.pcx", nullptr, 0, false,
         false, false},
        {ItemKind::Grenade, "", "grenade.ogg", 0, 1, 0, 0, false, "", nullptr, 0, false, false, false},
        {ItemKind::ExtraLife, "", "victory.ogg", 0, 0, 1, 0, false, "", nullptr, 0, false, false, false},
        {ItemKind::Health, "", "apple.ogg", 0, 0, 0, 1, false, "", nullptr, 0, false, false, false},
        {ItemKind::XRayGlasses, "", "xray_on.ogg", 0, 0, 0, 0, false, "", &Map::getXRayTimer, 14970, false,
         false, false},
        {ItemKind::Armor, "", "xray_on.ogg", 0, 0, 0, 0, false, "", &Map::getArmorTimer, 14970, false, false,
         false},
        {ItemKind::Diamond, "", "victory2.ogg", 0, 0, 0, 0, false, "", nullptr, 0, false, false, true},
        {ItemKind::Shoes, "", "xray_on.ogg", 0, 0, 0, 0, false, "", &Map::getShoesTimer, 14970, true, false,
         false},
        {ItemKind::Phone, "", "robot_off.ogg", 0, 0, 0, 0, false, "", &Map::getPhoneTimer, 6970, false, false,
         false},
        {ItemKind::GrenadeLauncher, "", "grenadelauncher.ogg", 0, 0, 0, 0, false, "", &Map::getLauncherTimer,
         24970, false, true, false},
    };
    const Timer timers[] = {&Map::getXRayTimer, &Map::getArmorTimer, &Map::getShoesTimer, &Map::getPhoneTimer,
                            &Map::getLauncherTimer};
    Player& player = world.player();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        loadFlat(itemRecord(c.kind, 100, 60, c.extra));
        player.setShoes(false);
        player.setArmed(false);
        world.clearEvents();
        const int score = player.getScore();
        const int grenades = player.getGrenades();
        const int lives = player.getLives();
        const int apples = player.getApples();
        const int sounds = world.plays(c.sound);
        ASSERT_EQ(1u, map().getItems().size());
        Item* item = map().getItems()[0].get();

        world.step();
        ASSERT_TRUE(map().getItems().empty());
        ASSERT_EQ(1u, map().getPopups().size());
        EXPECT_EQ(item, map().getPopups()[0].get());
        EXPECT_EQ(1u, map().getAllItems().size());
        EXPECT_TRUE(item->isCollected());
        EXPECT_TRUE(item->isShowingPopup());
        EXPECT_EQ(-13.0, item->getZ());
        EXPECT_EQ(1, world.plays(c.sound) - sounds);
        EXPECT_EQ(c.score, player.getScore() - score);
        EXPECT_EQ(c.grenades, player.getGrenades() - grenades);
        EXPECT_EQ(c.lives, player.getLives() - lives);
        EXPECT_EQ(c.apples, player.getApples() - apples);
        EXPECT_EQ(c.treasure ? 1 : 0, treasures(world));
        EXPECT_EQ(c.objective[0] != '\0' ? 1 : 0, objectives(world, c.objective));
        for (Timer timer : timers) {
            EXPECT_EQ(timer == c.timer ? c.timeLeft : 0, (map().*timer)());
        }
        EXPECT_EQ(c.shoes, player.hasShoes());
        EXPECT_EQ(c.armed, player.isArmed());
        EXPECT_EQ(c.ends ? 1 : 0, map().getEndCountdown());
        EXPECT_EQ(c.ends ? 1 : 0, map().getExitCode());

        const bool hint = c.kind == ItemKind::Hint;
        EXPECT_EQ(hint, map().isShowingHint());
        if (hint) {
            // Its box shows 105 px above the top of the player's box; the
            // player stands 100 px from the map's left edge, so the box is
            // moved right until its left edge lies 16 px inside the map's.
            EXPECT_EQ(item, map().getHint());
            const ShpCoord* box = map().getHint()->getBox()->getPosition();
            EXPECT_EQ(216.0, box->x());
            EXPECT_EQ(player.getTop() + 105.0, box->y());
            EXPECT_EQ(-12.0, box->z());
        }
        // The pop-up rises and fades from the next frame on, unless the
        // hint or the level's end holds the map still.
        const double y = item->getY();
        world.step();
        if (hint || c.ends) {
            EXPECT_EQ(y, item->getY());
            EXPECT_EQ(1.0f, item->getPopupAlpha());
        } else {
            EXPECT_NEAR(y + 35.0 * 0.03, item->getY(), 1e-9);
            EXPECT_NEAR(1.0 - 0.35 * 0.03, item->getPopupAlpha(), 1e-6);
        }
    }
}

TEST_F(Pickups, AHintsBoxShowsWholeInTheView) {
    // The 400 by 200 box goes 105 px above the player's top, centred on the
    // player, unless part of it would then lie beyond an edge of the view
    // (800 by 600 around the camera): then it moves in just enough. The map
    // is 3000 by 3000 and the level puts the camera apart from the player,
    // so the view's edges are not the map's; last, a map's corner, where
    // the view stops at the map's edges.
    enum class Edge { None, Top, Left, Right, Bottom };
    const struct {
        const char* name;
        int mapSize;
        double x, y;
        double cameraX, cameraY;
        Edge crossed;
    } cases[] = {
        {"inside the view", 3000, 1500, 1400, 1500, 1500, Edge::None},
        {"past the view's top", 3000, 1500, 1500, 1500, 1500, Edge::Top},
        {"past the view's left edge", 3000, 1000, 1500, 1300, 1600, Edge::Left},
        {"past the view's right edge", 3000, 2000, 1500, 1700, 1600, Edge::Right},
        {"past the view's bottom", 3000, 1500, 900, 1500, 1500, Edge::Bottom},
        {"at the map's bottom left corner", 1600, 60, 40, 60, 40, Edge::Left},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream camera;
        camera << "<CAMERA_X> " << c.cameraX << " </CAMERA_X> <CAMERA_Y> " << c.cameraY << " </CAMERA_Y>\n";
        load(levelText(c.x, c.y,
                       mapBlock(1, c.mapSize, c.mapSize,
                                floorRecord(0, c.mapSize, c.y, c.y - 40) +
                                    itemRecord(ItemKind::Hint, c.x, c.y + 20, "box.pcx goal.pcx")),
                       camera.str()));
        world.draw();
        world.step();
        ASSERT_TRUE(map().isShowingHint());
        const double x = world.player().getX();
        const double top = world.player().getTop();
        // Where the box would go without the view, and the edge it crosses.
        const double wantX = x;
        const double wantY = top + 105.0;
        switch (c.crossed) {
            case Edge::None:
                EXPECT_LE(wantY + 100.0, cameraY() + 300.0);
                break;
            case Edge::Top:
                EXPECT_GT(wantY + 100.0, cameraY() + 300.0);
                break;
            case Edge::Left:
                EXPECT_LT(wantX - 200.0, cameraX() - 400.0);
                break;
            case Edge::Right:
                EXPECT_GT(wantX + 200.0, cameraX() + 400.0);
                break;
            case Edge::Bottom:
                EXPECT_LT(wantY - 100.0, cameraY() - 300.0);
                break;
        }
        expectHintBoxInView(*map().getHint()->getBox(), wantX, wantY);
        world.unload();
    }
}

TEST_F(Pickups, TwoHintsTakenTogetherLeaveOneBoxToDismiss) {
    // Only the hint on screen can be dismissed: the first box is put away.
    loadFlat(itemRecord(ItemKind::Hint, 95, 60, "one.pcx first.pcx") +
             itemRecord(ItemKind::Hint, 105, 60, "two.pcx second.pcx"));
    world.step();
    ASSERT_EQ(2u, map().getPopups().size());
    const auto* first = dynamic_cast<const Hint*>(map().getPopups()[0].get());
    const auto* second = dynamic_cast<const Hint*>(map().getPopups()[1].get());
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(second, map().getHint());
    EXPECT_FALSE(first->isShowing());
    EXPECT_TRUE(second->isShowing());
    EXPECT_EQ(1, objectives(world, "first.pcx"));
    EXPECT_EQ(1, objectives(world, "second.pcx"));
    world.pressChar('x');
    world.releaseChar('x');
    EXPECT_FALSE(map().isShowingHint());
    EXPECT_FALSE(second->isShowing());
}

TEST_F(Pickups, StandingPlayerTakesWhatLiesWellInsideItsBox) {
    // The standing player's box spans x 50 to 150 and y 40 to 140. An item
    // is taken when 25 px on either side of its x lie inside that span and
    // the band 10 px around its y meets it.
    const struct {
        double x;
        double y;
        bool taken;
    } cases[] = {
        {75, 60, true},   {74, 60, false},   {125, 60, true}, {126, 60, false},
        {100, 150, true}, {100, 151, false}, {100, 30, true}, {100, 29, false},
    };
    std::string items;
    for (const auto& c : cases) {
        items += itemRecord(ItemKind::Coin, c.x, c.y);
    }
    loadFlat(items);
    world.step();
    ASSERT_EQ(100.0, world.player().getX());
    ASSERT_EQ(40.0, world.player().getY());
    ASSERT_TRUE(world.player().getState() == 1 || world.player().getState() == 2);
    for (const auto& c : cases) {
        bool lying = false;
        for (const auto& item : map().getItems()) {
            lying = lying || (item->getX() == c.x && item->getY() == c.y);
        }
        EXPECT_EQ(c.taken, !lying) << c.x << ", " << c.y;
    }
}

TEST_F(Pickups, MovingPlayerNeedsOnlyTenPixels) {
    // Walking right toward a coin at x 300: with a margin of 10 it is taken in
    // the first frame whose box reaches x 310 (the player's x at least 260),
    // well before a standing margin of 25 would allow (x 275).
    loadFlat(itemRecord(ItemKind::Coin, 300, 60));
    world.press(SK_RIGHT);
    double before = world.player().getX();
    ASSERT_TRUE(world.stepUntil(
        [&]() {
            if (map().getItems().empty()) {
                return true;
            }
            before = world.player().getX();
            return false;
        },
        200));
    EXPECT_GE(world.player().getX(), 260.0);
    EXPECT_LT(before, 260.0);
    EXPECT_LT(world.player().getX(), 275.0);
}

TEST_F(Pickups, DyingPlayerTakesNothingAndReachesNoExit) {
    loadFlat(itemRecord(ItemKind::Coin, 100, 60) + exitRecord(1, 0, 200, 200, 0));
    world.player().die();
    world.step();
    EXPECT_EQ(1u, map().getItems().size());
    EXPECT_EQ(0, map().getEndCountdown());
    EXPECT_EQ(0, world.plays("coin.ogg"));
    EXPECT_EQ(0, world.plays("victory.ogg"));
}

TEST_F(Pickups, PowerUpsEndWithTheirEffectsUndone) {
    useTargetFor(CharacterType::Robot);
    useTargetFor(CharacterType::Dozer);
    useTargetFor(CharacterType::Buzzooka);
    useTargetFor(CharacterType::Wolf);
    const std::string machines =
        targetRecord(CharacterType::Robot, 600, 40) + targetRecord(CharacterType::Dozer, 700, 40) +
        targetRecord(CharacterType::Buzzooka, 800, 40) + targetRecord(CharacterType::Wolf, 900, 40);
    // Each runs for its duration counted from the pick-up frame, whose 30
    // ms count: it ends in frame duration / 30.
    const struct {
        int kind;
        Timer timer;
        int frames;
        const char* endSound;
    } cases[] = {
        {ItemKind::Shoes, &Map::getShoesTimer, 500, "xray_off.ogg"},
        {ItemKind::Phone, &Map::getPhoneTimer, 7000 / 30 + 1, "robot_on.ogg"},
        {ItemKind::XRayGlasses, &Map::getXRayTimer, 500, "xray_off.ogg"},
        {ItemKind::Armor, &Map::getArmorTimer, 500, "xray_off.ogg"},
        {ItemKind::GrenadeLauncher, &Map::getLauncherTimer, 25000 / 30 + 1, "xray_off.ogg"},
    };
    Player& player = world.player();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        loadFlat(itemRecord(c.kind, 100, 60) + xRayScenery() + machines);
        const int endSounds = world.plays(c.endSound);
        world.steps(c.frames - 1);
        // Still running, the start effects in place.
        EXPECT_GT((map().*c.timer)(), 0);
        EXPECT_EQ(c.kind == ItemKind::Shoes, player.hasShoes());
        EXPECT_EQ(c.kind == ItemKind::GrenadeLauncher, player.isArmed());
        const XRayLook on = xRayLook(map());
        const bool xRay = c.kind == ItemKind::XRayGlasses;
        EXPECT_EQ(xRay, on.halfTransparent);
        EXPECT_EQ(xRay ? 0.5f : 1.0f, on.foreground);
        EXPECT_EQ(xRay ? 0.5f : 1.0f, on.layer8);
        EXPECT_EQ(xRay ? 0.5f : 1.0f, on.layer9);
        EXPECT_EQ(1.0f, on.layer7);
        EXPECT_EQ(0, world.plays(c.endSound) - endSounds);

        world.step();
        EXPECT_LE((map().*c.timer)(), 0);
        EXPECT_GE((map().*c.timer)(), -29);
        EXPECT_FALSE(player.hasShoes());
        EXPECT_FALSE(player.isArmed());
        const XRayLook off = xRayLook(map());
        EXPECT_FALSE(off.halfTransparent);
        EXPECT_EQ(1.0f, off.foreground);
        EXPECT_EQ(1.0f, off.layer8);
        EXPECT_EQ(1.0f, off.layer9);
        EXPECT_EQ(1, world.plays(c.endSound) - endSounds);
        int value = -1;
        int maximum = -1;
        map().getPowerUpTimer(value, maximum);
        EXPECT_EQ(0, value);
        EXPECT_EQ(15000, maximum);

        // The phone switched the machines off at the pick-up and on at its
        // end; every other kind leaves them alone.
        const bool phone = c.kind == ItemKind::Phone;
        using Calls = std::vector<std::string>;
        EXPECT_EQ(phone ? Calls({"disabled 1", "disabled 0"}) : Calls(), target(0).calls);
        EXPECT_EQ(phone ? Calls({"stopped 1", "stopped 0"}) : Calls(), target(1).calls);
        EXPECT_EQ(phone ? Calls({"off 1", "off 0"}) : Calls(), target(2).calls);
        EXPECT_EQ(Calls(), target(3).calls);

        // Ended once: nothing more plays.
        world.steps(40);
        EXPECT_EQ(1, world.plays(c.endSound) - endSounds);
    }
}

TEST_F(Pickups, SecondPairOfShoesStartsTheTimerAgain) {
    loadFlat(itemRecord(ItemKind::Shoes, 100, 60) + itemRecord(ItemKind::Shoes, 400, 60));
    world.step();
    ASSERT_EQ(14970, map().getShoesTimer());
    world.press(SK_RIGHT);
    ASSERT_TRUE(world.stepUntil([&]() { return map().getItems().empty(); }, 200));
    world.release(SK_RIGHT);
    EXPECT_EQ(14970, map().getShoesTimer());
    EXPECT_EQ(2, world.plays("xray_on.ogg"));
    EXPECT_TRUE(world.player().hasShoes());
    world.steps(498);
    EXPECT_TRUE(world.player().hasShoes());
    world.step();
    EXPECT_FALSE(world.player().hasShoes());
    EXPECT_EQ(0, map().getShoesTimer());
    world.steps(600);
    EXPECT_EQ(1, world.plays("xray_off.ogg"));
}

TEST_F(Pickups, ArmorAndLauncherKeepTheValueTheyRanOutOn) {
    // Frames of 29 ms: the armor runs out at -22 and keeps it, which reads
    // as not running, so the launcher is the power-up shown.
    loadFlat(itemRecord(ItemKind::Armor, 90, 60) + itemRecord(ItemKind::GrenadeLauncher, 110, 60));
    world.steps(517, 29);
    EXPECT_EQ(7, map().getArmorTimer());
    EXPECT_EQ(0, world.plays("xray_off.ogg"));
    world.step(29);
    EXPECT_EQ(-22, map().getArmorTimer());
    EXPECT_EQ(1, world.plays("xray_off.ogg"));
    int value = 0;
    int maximum = 0;
    map().getPowerUpTimer(value, maximum);
    EXPECT_EQ(25000 - 518 * 29, value);
    EXPECT_EQ(25000, maximum);
    world.steps(10, 29);
    EXPECT_EQ(-22, map().getArmorTimer());
    EXPECT_EQ(1, world.plays("xray_off.ogg"));
}

TEST_F(Pickups, DiamondEndsTheLevelAboutThreeSecondsLater) {
    loadFlat(itemRecord(ItemKind::Diamond, 100, 60) + itemRecord(ItemKind::Coin, 300, 60));
    world.player().setShoes(true);
    world.player().setArmed(true);
    world.step();
    EXPECT_FALSE(world.player().hasShoes());
    EXPECT_FALSE(world.player().isArmed());
    EXPECT_EQ(1, map().getEndCountdown());
    // From 1, 30 ms a frame: above 3000 in the hundredth frame after.
    world.press(SK_RIGHT);
    world.steps(99);
    EXPECT_EQ(0, world.completedCode());
    EXPECT_EQ(1u, map().getItems().size());
    world.step();
    ASSERT_EQ(1, world.completedCode());
    EXPECT_EQ(101, world.events().back().frame);
    EXPECT_EQ(1, world.plays("victory2.ogg"));
    EXPECT_EQ(0, world.plays("victory.ogg"));
}

TEST_F(Pickups, ExitsEndTheLevelWithTheirCode) {
    const struct {
        std::string exits;
        int code;
        // Frames after the touch until the level completes.
        int frames;
        int victory;
        int victory2;
    } cases[] = {
        // The main exit ends the level about 1500 ms after it is reached.
        {exitRecord(1, 80, 120, 100, 0), 1, 51, 1, 0},
        {exitRecord(2, 80, 120, 100, 0), 2, 100, 0, 1},
        {exitRecord(3, 80, 120, 100, 0), 3, 100, 0, 1},
        // Exactly on the edges of the box.
        {exitRecord(2, 100, 300, 40, -100), 2, 100, 0, 1},
        {exitRecord(2, -100, 100, 300, 140), 2, 100, 0, 1},
        // Every exit that holds the player plays; the last one decides.
        {exitRecord(1, 80, 120, 100, 0) + exitRecord(2, 0, 200, 100, 0), 2, 100, 1, 1},
        {exitRecord(2, 80, 120, 100, 0) + exitRecord(1, 0, 200, 100, 0), 1, 51, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exits);
        loadFlat(c.exits);
        world.player().setArmed(true);
        world.clearEvents();
        const int victory = world.plays("victory.ogg");
        const int victory2 = world.plays("victory2.ogg");
        const long touch = world.frame() + 1;
        world.step();
        EXPECT_EQ(c.code, map().getExitCode());
        EXPECT_EQ(c.code == 1 ? 1500 : 1, map().getEndCountdown());
        EXPECT_FALSE(world.player().isArmed());
        EXPECT_EQ(c.victory, world.plays("victory.ogg") - victory);
        EXPECT_EQ(c.victory2, world.plays("victory2.ogg") - victory2);
        world.steps(c.frames - 1);
        EXPECT_EQ(0, world.completedCode());
        world.step();
        ASSERT_EQ(c.code, world.completedCode());
        EXPECT_EQ(touch + c.frames, world.events().back().frame);
        // Nothing more plays while the level ends.
        EXPECT_EQ(c.victory, world.plays("victory.ogg") - victory);
        EXPECT_EQ(c.victory2, world.plays("victory2.ogg") - victory2);
        world.unload();
    }
}

TEST_F(Pickups, ExitOutsideThePlayersBoxIsNotReached) {
    const std::string cases[] = {
        exitRecord(1, 101, 300, 100, 0),  // right of the player's x
        exitRecord(1, -100, 99, 100, 0),  // left of it
        exitRecord(1, 0, 200, 39, -100),  // below its feet
        exitRecord(1, 0, 200, 300, 141),  // above its head
    };
    for (const std::string& exit : cases) {
        SCOPED_TRACE(exit);
        loadFlat(exit);
        world.steps(3);
        EXPECT_EQ(0, map().getEndCountdown());
        EXPECT_EQ(0, map().getExitCode());
    }
}

TEST_F(Pickups, SoundsThatFailedToLoadAreSkipped) {
    // The sounds of this stretch missing: the effects still happen, silently.
    // ("victory.ogg" is also the player's, loaded before the level.)
    for (const char* name : {"coin.ogg", "xray_on.ogg", "xray_off.ogg", "robot_off.ogg", "robot_on.ogg",
                             "victory2.ogg", "grenadelauncher.ogg"}) {
        world.sounds().failLoad(name);
    }
    useTargetFor(CharacterType::Robot);
    loadFlat(itemRecord(ItemKind::Coin, 100, 60) + itemRecord(ItemKind::XRayGlasses, 100, 60) +
             itemRecord(ItemKind::Phone, 100, 60) + itemRecord(ItemKind::Shoes, 100, 60) +
             itemRecord(ItemKind::GrenadeLauncher, 100, 60) + xRayScenery() +
             targetRecord(CharacterType::Robot, 600, 40) + exitRecord(2, 400, 500, 100, 0));
    const int score = world.player().getScore();
    world.step();
    EXPECT_EQ(100, world.player().getScore() - score);
    EXPECT_TRUE(xRayLook(map()).halfTransparent);
    // Every timer runs out.
    world.steps(25000 / 30 + 1);
    EXPECT_FALSE(xRayLook(map()).halfTransparent);
    EXPECT_FALSE(world.player().hasShoes());
    EXPECT_FALSE(world.player().isArmed());
    EXPECT_EQ(std::vector<std::string>({"disabled 1", "disabled 0"}), target(0).calls);
    // The exit still ends the level.
    world.player().setPosition(450, 40, world.player().getZ());
    world.steps(101);
    EXPECT_EQ(2, world.completedCode());
    for (const char* name : {"coin.ogg", "xray_off.ogg", "robot_on.ogg", "victory2.ogg"}) {
        EXPECT_EQ(0, world.plays(name)) << name;
    }
}
