// Thrown grenades against the map's sides, ceilings, floors and walls, into
// characters and the helicopter's windshield; gas clouds putting the
// characters they reach to sleep; the effects advanced and deleted; and a
// steady frame that allocates nothing.

#include <memory>
#include <string>

#include "Base/App/SpecialKey.h"
#include "Base/App/Sprite.h"
#include "Base/Gph/GphParticleSystem.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Grenade.h"
#include "Code/Krel/GrenadeGas.h"
#include "Code/Krel/ItemKind.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Projectile.h"
#include "Code/Krel/Reaction.h"
#include "Code/Krel/Smoke.h"
#include "Code/Krel/Sparks.h"
#include "tests/Code/Common/PickupFixture.h"
#include "tests/Code/Krel/AllocationCounter.h"

namespace {

// The map's gravity step of a 30 ms frame at 1800 px/s².
constexpr double g = 1800.0 * 0.03;

std::string wallRecord(double left, double right, double top, double bottom) {
    return "<WALL> " + barrier(left, right, top, bottom) + " </WALL>\n";
}

std::string ceilingRecord(double left, double right, double top, double bottom) {
    return "<CEILING> " + barrier(left, right, top, bottom) + " </CEILING>\n";
}

// An effect of a kind the map does not know: never advanced nor deleted.
class StrangeEffect : public GphParticleSystem {
public:
    int update(double /*seconds*/) override {
        ++updates;
        return 0;
    }
    int updates = 0;
};

class Grenades : public PickupTest {
protected:
    std::size_t gasClouds() const {
        std::size_t count = 0;
        for (const auto& effect : map().getEffects()) {
            count += dynamic_cast<const GrenadeGas*>(effect.get()) != nullptr;
        }
        return count;
    }
    const GrenadeGas& gas(std::size_t index) const {
        return dynamic_cast<const GrenadeGas&>(*map().getEffects().at(index));
    }
    // A gas cloud burst at (x, y): its centre lies 30 px higher.
    void addGas(double x, double y) {
        Sprite at;
        at.setPosition(x, y, -30.0);
        MapTestAccess::addEffect(map(), std::make_unique<GrenadeGas>(&map(), at));
    }
    bool isGassed(const Character& character) const {
        return character.getState() == CharacterState::GassedLeft ||
               character.getState() == CharacterState::GassedRight;
    }
};

}  // namespace

TEST_F(Grenades, WallTurnsAHandGrenadeBackAndBurstsAShell) {
    // A wall from x 300 to 320; the grenade moves 18 px a frame.
    const struct {
        double x;
        double vx;
        bool lobbed;
        // After the frame: still flying at (x, vx), or burst at x.
        bool burst;
        double endX;
        double endVx;
    } cases[] = {
        {290, 600, true, false, 300, -450},
        {330, -600, true, false, 320, 450},
        {290, 600, false, true, 308, 0},
        {330, -600, false, true, 312, 0},
        // Short of the wall it flies on.
        {280, 600, true, false, 298, 600},
        {280, 600, false, false, 298, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.vx << " " << c.lobbed);
        loadFlat(wallRecord(300, 320, 400, 0));
        addGrenade(c.x, 200, c.vx, 0, c.lobbed);
        world.step();
        if (c.burst) {
            EXPECT_TRUE(map().getGrenades().empty());
            ASSERT_EQ(1u, gasClouds());
            EXPECT_EQ(c.endX, gas(0).getCentre().x());
            EXPECT_EQ(230.0, gas(0).getCentre().y());
            continue;
        }
        ASSERT_EQ(1u, map().getGrenades().size());
        const Grenade& grenade = *map().getGrenades()[0];
        EXPECT_DOUBLE_EQ(c.endX, grenade.getX());
        EXPECT_DOUBLE_EQ(c.endVx, grenade.getVelocityX());
        // Gravity pulls a hand grenade only, from the next frame's step on.
        EXPECT_EQ(200.0, grenade.getY());
        EXPECT_DOUBLE_EQ(c.lobbed ? -g : 0.0, grenade.getVelocityY());
        EXPECT_EQ(0u, gasClouds());
    }
}

TEST_F(Grenades, MapSidesStopTheSidewaysFlight) {
    const struct {
        double x;
        double vx;
        double endX;
    } cases[] = {
        {25, -600, 20},
        {1575, 600, 1580},
        {40, -600, 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        loadFlat("");
        Grenade& grenade = addGrenade(c.x, 600, c.vx, 0, false);
        world.step();
        EXPECT_DOUBLE_EQ(c.endX, grenade.getX());
        EXPECT_EQ(c.endX == 22 ? -600.0 : 0.0, grenade.getVelocityX());
        // A shell stopped at the side stays in the list and is still stepped.
        world.steps(3);
        EXPECT_EQ(1u, map().getGrenades().size());
    }
}

TEST_F(Grenades, RisingIntoACeilingStopsUnderIt) {
    // Top at 290 moving up 18 px: it stops with its top at the lowest
    // ceiling bottom crossed and ends the frame with no vertical speed.
    const struct {
        std::string ceilings;
        double endTop;
        bool stopped;
    } cases[] = {
        {ceilingRecord(200, 400, 330, 300), 300, true},
        {ceilingRecord(200, 400, 330, 305) + ceilingRecord(200, 400, 330, 300), 300, true},
        {ceilingRecord(200, 400, 330, 300) + ceilingRecord(200, 400, 330, 305), 300, true},
        // Exactly reached, and just out of reach.
        {ceilingRecord(200, 400, 330, 308), 308, true},
        {ceilingRecord(200, 400, 330, 309), 308, false},
        // Beside the grenade's x.
        {ceilingRecord(301, 400, 330, 300), 308, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ceilings);
        loadFlat(c.ceilings);
        Grenade& grenade = addGrenade(300, 270, 0, 600);
        world.step();
        EXPECT_DOUBLE_EQ(c.endTop, grenade.getTop());
        // Stopped: g, then gravity takes g off again.
        EXPECT_DOUBLE_EQ(c.stopped ? 0.0 : 600.0 - g, grenade.getVelocityY());
    }
}

TEST_F(Grenades, FloorBurstsAGrenadeThatWouldEndAtMost40PxBelowIt) {
    // A thick floor, surface 40; the grenade's bottom starts at 45.
    const struct {
        double vy;
        bool burst;
    } cases[] = {
        {-300, true},
        {-1500, true},   // would end exactly 40 px below the surface
        {-1540, false},  // deeper: it falls through
        {0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vy);
        load(levelText(100, 40, mapBlock(1, 1600, 1200, floorRecord(0, 1600, 40, -200))));
        world.draw();
        Grenade& grenade = addGrenade(300, 65, 0, c.vy);
        world.step();
        if (c.burst) {
            EXPECT_TRUE(map().getGrenades().empty());
            ASSERT_EQ(1u, gasClouds());
            // It burst with its bottom on the surface.
            EXPECT_EQ(300.0, gas(0).getCentre().x());
            EXPECT_EQ(60.0 + 30.0, gas(0).getCentre().y());
        } else {
            ASSERT_EQ(1u, map().getGrenades().size());
            EXPECT_DOUBLE_EQ(65.0 + c.vy * 0.03, grenade.getY());
            EXPECT_EQ(0u, gasClouds());
        }
    }
}

TEST_F(Grenades, GrenadesAfterABurstStayPutForThatFrame) {
    loadFlat(wallRecord(900, 920, 400, 0));
    addGrenade(300, 65, 0, -300);  // lands this frame
    Grenade& waiting = addGrenade(600, 65, 0, -300);
    Grenade& flying = addGrenade(600, 300, 100, 0);
    world.step();
    EXPECT_EQ(1u, gasClouds());
    ASSERT_EQ(2u, map().getGrenades().size());
    EXPECT_EQ(65.0, waiting.getY());
    EXPECT_EQ(-300.0, waiting.getVelocityY());
    EXPECT_EQ(600.0, flying.getX());
    EXPECT_EQ(0.0, flying.getVelocityY());
    // A shell bursting on a wall ends the pass too.
    loadFlat(wallRecord(900, 920, 400, 0));
    addGrenade(890, 200, 600, 0, false);
    Grenade& behind = addGrenade(600, 300, 100, 0);
    world.step();
    EXPECT_EQ(1u, gasClouds());
    EXPECT_EQ(600.0, behind.getX());
    world.step();
    EXPECT_EQ(603.0, behind.getX());
}

TEST_F(Grenades, DirectHitTakesAHitPointAndGassesTheLast) {
    // A 40 by 60 target standing at x 400 (box 380 to 420, 40 to 100); the
    // grenade hangs at (400, 80) inside it.
    const struct {
        const char* name;
        TargetTraits traits;
        int state;
        bool hit;
        bool gassed;
        int hitPoints;
    } cases[] = {
        {"one hit point", TargetTraits{false, false, 1}, 2, true, true, 0},
        // Its own burst's cloud gasses it in the same frame.
        {"three hit points", TargetTraits{false, false, 3}, 2, true, true, 2},
        {"three hit points, ignores clouds", TargetTraits{false, true, 3}, 2, true, false, 2},
        {"one hit point, ignores clouds", TargetTraits{false, true, 1}, 2, true, true, 0},
        {"gas immune", TargetTraits{true, false, 1}, 2, false, false, 1},
        {"already gassed", TargetTraits{false, false, 1}, CharacterState::GassedRight, false, true, 1},
        {"asleep", TargetTraits{false, false, 1}, CharacterState::AsleepLeft, false, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useTargetFor(CharacterType::Wolf, c.traits);
        loadFlat(targetRecord(CharacterType::Wolf, 400, 40) + targetRecord(CharacterType::Wolf, 1000, 40));
        Target& hit = target(0);
        Target& other = target(1);
        hit.setState(c.state);
        MapTestAccess::addReaction(map(), std::make_unique<Reaction>(&hit, 1000, 400, 140, false));
        MapTestAccess::addReaction(map(), std::make_unique<Reaction>(&other, 1000, 1000, 140, false));
        addGrenade(400, 80, 0, 0);
        world.step();
        EXPECT_EQ(c.hit, map().getGrenades().empty());
        EXPECT_EQ(c.hit ? 1u : 0u, gasClouds());
        EXPECT_EQ(c.hitPoints, hit.getHitPoints());
        EXPECT_EQ(c.gassed, isGassed(hit));
        // Gassing takes the character's reaction pictures away, no other's.
        const bool gassedNow = c.gassed && c.state == 2;
        ASSERT_EQ(gassedNow ? 1u : 2u, map().getReactions().size());
        EXPECT_EQ(&other, map().getReactions().back()->getOwner());
        EXPECT_FALSE(isGassed(other));
    }
}

TEST_F(Grenades, ThreeHitsBringDownATargetOfThree) {
    // One that ignores gas clouds is gassed only when a hit uses up its
    // hit points.
    useTargetFor(CharacterType::Giant, TargetTraits{false, true, 3});
    loadFlat(targetRecord(CharacterType::Giant, 400, 40));
    for (int hit = 1; hit <= 3; ++hit) {
        addGrenade(400, 80, 0, 0);
        world.step();
        EXPECT_EQ(3 - hit, target(0).getHitPoints());
        EXPECT_EQ(hit == 3, isGassed(target(0)));
        EXPECT_TRUE(map().getGrenades().empty());
    }
}

TEST_F(Grenades, WindshieldBringsTheHelicopterDown) {
    // A gas-immune helicopter 160 by 160 standing at (800, 300): the
    // windshield spans x 790 to 870 and y 360 to 445, both open.
    const struct {
        double x;
        double y;
        bool faceLeft;
        bool hit;
    } cases[] = {
        {830, 400, false, true},  {791, 361, false, true},  {869, 444, false, true},
        {790, 400, false, false}, {870, 400, false, false}, {830, 360, false, false},
        {830, 445, false, false}, {830, 400, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << (c.faceLeft ? " left" : " right"));
        useTargetFor(CharacterType::Copter, TargetTraits{true, false, 1, 160, 160});
        load(levelText(100, 40,
                       mapBlock(1, 1600, 1200,
                                floorRecord(0, 1600, 40, 0) +
                                    targetRecord(CharacterType::Copter, 800, 300, c.faceLeft))));
        world.draw();
        addGrenade(c.x, c.y, 0, 0, false);
        world.step();
        EXPECT_EQ(c.hit, map().getGrenades().empty());
        EXPECT_EQ(c.hit, isGassed(target(0)));
        // No gas either way.
        EXPECT_EQ(0u, gasClouds());
    }
}

TEST_F(Grenades, GrenadeFallingFarBelowTheMapIsRemoved) {
    // No floor under x 800: the grenade falls until its top is more than
    // 1000 px below the map's bottom edge, and is then gone without a cloud.
    load(levelText(100, 40, mapBlock(1, 1600, 1200, floorRecord(0, 200, 40, 0))));
    world.draw();
    Grenade& grenade = addGrenade(800, -975, 0, -840);
    world.step();
    ASSERT_EQ(1u, map().getGrenades().size());
    EXPECT_DOUBLE_EQ(-955.0 - 25.2, grenade.getTop());
    world.step();
    EXPECT_TRUE(map().getGrenades().empty());
    EXPECT_EQ(0u, gasClouds());
}

TEST_F(Grenades, GasCloudGassesWhatItsCentreReaches) {
    // Targets 40 by 60 at x 400 (box 380 to 420, 40 to 100). The cloud's
    // centre is 30 px above the burst point; it must lie inside the box's
    // span (a rat's: 10 px beyond each side) and within 50 px above the top
    // and below the bottom.
    const struct {
        const char* name;
        int type;
        TargetTraits traits;
        double cx;
        double cy;
        bool gassed;
    } cases[] = {
        {"inside", CharacterType::Wolf, {}, 400, 70, true},
        {"left edge", CharacterType::Wolf, {}, 380, 70, false},
        {"just inside left", CharacterType::Wolf, {}, 381, 70, true},
        {"right edge", CharacterType::Wolf, {}, 420, 70, false},
        {"high", CharacterType::Wolf, {}, 400, 149, true},
        {"too high", CharacterType::Wolf, {}, 400, 150, false},
        {"low", CharacterType::Wolf, {}, 400, -9, true},
        {"too low", CharacterType::Wolf, {}, 400, -10, false},
        {"rat beyond its side", CharacterType::Rat, {}, 429, 70, true},
        {"rat too far", CharacterType::Rat, {}, 430, 70, false},
        {"rat beyond its left", CharacterType::Rat, {}, 371, 70, true},
        {"ignores clouds", CharacterType::Wolf, TargetTraits{false, true, 1}, 400, 70, false},
        {"rat ignoring clouds", CharacterType::Rat, TargetTraits{false, true, 1}, 400, 70, true},
        {"gas immune", CharacterType::Wolf, TargetTraits{true, false, 1}, 400, 70, false},
        {"gas immune rat", CharacterType::Rat, TargetTraits{true, false, 1}, 400, 70, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useTargetFor(c.type, c.traits);
        loadFlat(targetRecord(c.type, 400, 40));
        MapTestAccess::addReaction(map(), std::make_unique<Reaction>(&target(0), 1000, 400, 140, false));
        addGas(c.cx, c.cy - 30.0);
        world.step();
        EXPECT_EQ(c.gassed, isGassed(target(0)));
        EXPECT_EQ(c.gassed ? 0u : 1u, map().getReactions().size());
    }
}

TEST_F(Grenades, OneCloudGassesSeveralAndKeepsGassing) {
    useTargetFor(CharacterType::Wolf);
    loadFlat(targetRecord(CharacterType::Wolf, 400, 40) + targetRecord(CharacterType::Wolf, 410, 40) +
             targetRecord(CharacterType::Wolf, 600, 40));
    addGas(405, 40);
    world.step();
    EXPECT_TRUE(isGassed(target(0)));
    EXPECT_TRUE(isGassed(target(1)));
    EXPECT_FALSE(isGassed(target(2)));
    // A character woken up inside the cloud is gassed again while it lasts;
    // one that walks in later too.
    target(0).setState(2);
    target(2).setPosition(405, 40, target(2).getZ());
    world.step();
    EXPECT_TRUE(isGassed(target(0)));
    EXPECT_TRUE(isGassed(target(2)));
}

TEST_F(Grenades, EffectsRunTheirCourseAndGo) {
    loadFlat("");
    Sprite at;
    at.setPosition(300, 200, -30.0);
    Projectile knife(300, 200, 10, 30, 420, 0, 0, "knife.pcx");
    MapTestAccess::addEffect(map(), std::make_unique<Smoke>(at));
    MapTestAccess::addEffect(map(), std::make_unique<Sparks>(knife));
    auto strange = std::make_unique<StrangeEffect>();
    StrangeEffect& strangeEffect = *strange;
    MapTestAccess::addEffect(map(), std::move(strange));
    addGas(300, 200);
    world.step();
    EXPECT_EQ(1, world.plays("explosion.ogg"));
    EXPECT_EQ(1, world.plays("gas.ogg"));
    // The sparks go first, then the smoke and the cloud; the stranger stays.
    ASSERT_TRUE(world.stepUntil([&]() { return map().getEffects().size() == 3; }, 100));
    for (const auto& effect : map().getEffects()) {
        EXPECT_EQ(nullptr, dynamic_cast<const Sparks*>(effect.get()));
    }
    ASSERT_TRUE(world.stepUntil([&]() { return map().getEffects().size() == 1; }, 200));
    EXPECT_EQ(&strangeEffect, map().getEffects()[0].get());
    EXPECT_EQ(0, strangeEffect.updates);
    world.steps(5);
    EXPECT_EQ(1u, map().getEffects().size());
}

TEST_F(Grenades, ThrownGrenadePutsARatToSleep) {
    useTargetFor(CharacterType::Rat, TargetTraits{false, false, 1, 40, 20});
    // The short throw below lands about 130 px ahead of the player.
    loadFlat(targetRecord(CharacterType::Rat, 250, 40));
    const int grenades = world.player().getGrenades();
    ASSERT_GT(grenades, 0);
    // A short throw to the right: fire held for a few frames, then let go.
    world.press(SK_ALT);
    world.steps(5);
    world.release(SK_ALT);
    ASSERT_TRUE(world.stepUntil([&]() { return !map().getGrenades().empty(); }, 60));
    EXPECT_EQ(grenades - 1, world.player().getGrenades());
    ASSERT_TRUE(world.stepUntil([&]() { return map().getGrenades().empty(); }, 200));
    ASSERT_TRUE(world.stepUntil([&]() { return isGassed(target(0)); }, 100));
    EXPECT_EQ(1, world.plays("gas.ogg"));
}

TEST_F(Grenades, ThrownGrenadeStopsTheRealRat) {
    // The rat of the game (60 by 30, kept between x 215 and 285): gassed by
    // the throw, and asleep once its own update has seen it.
    loadFlat("<CHARACTER> 2 250 40 2 0 215 285 -1 </CHARACTER>\n");
    const Character& rat = *map().getCharacters().at(0);
    ASSERT_EQ(CharacterType::Rat, rat.getType());
    world.press(SK_ALT);
    world.steps(5);
    world.release(SK_ALT);
    ASSERT_TRUE(world.stepUntil([&]() { return isGassed(rat) || rat.isAsleep(); }, 200));
    EXPECT_TRUE(map().getGrenades().empty());
    EXPECT_EQ(1u, gasClouds());
    EXPECT_EQ(0, world.deaths());
}

TEST_F(Grenades, SteadyFramesAllocateNothing) {
    // Items lying and fading, a gas cloud and smoke drifting, a grenade in
    // flight, power-ups counting down, snow falling, characters in the map.
    useTargetFor(CharacterType::Wolf, TargetTraits{true, false, 1});
    load(levelText(
        100, 40,
        mapBlock(1, 1600, 1200,
                 "<SNOW> 1 </SNOW> <INTERMEDIATE_SNOW> 1 </INTERMEDIATE_SNOW>\n" +
                     floorRecord(0, 1600, 40, 0) + itemRecord(ItemKind::Coin, 100, 60) +
                     itemRecord(ItemKind::Shoes, 100, 60) + itemRecord(ItemKind::Coin, 900, 60) +
                     targetRecord(CharacterType::Wolf, 600, 40) + wallRecord(1500, 1520, 1000, 0))));
    world.draw();
    addGas(600, 40);
    Sprite at;
    at.setPosition(300, 200, -30.0);
    MapTestAccess::addEffect(map(), std::make_unique<Smoke>(at));
    addGrenade(700, 900, 300, 300);
    world.steps(2);
    ASSERT_EQ(2u, map().getPopups().size());
    AllocationCounter::begin();
    world.steps(10);
    const long allocations = AllocationCounter::end();
    EXPECT_EQ(0, allocations);
    EXPECT_EQ(2u, map().getEffects().size());
    EXPECT_EQ(1u, map().getGrenades().size());
}
