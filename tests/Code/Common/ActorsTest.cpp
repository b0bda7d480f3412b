// The characters' part of the map's frame on the world harness: requests
// turned into knives, bullets, bombs and notes; thugs, dozers and carts;
// contact harm; the hints of agents and scientists; reaction pictures; and
// the shots: hitting the player, deflected by the armor, breaking on walls
// and obstacles, and the rules that remove them.

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Base/App/Random.h"
#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Snd/SndRecorder.h"
#include "Code/Common/Barrier.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Bomb.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Grenade.h"
#include "Code/Krel/Hint.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Projectile.h"
#include "Code/Krel/Reaction.h"
#include "Code/Krel/Smoke.h"
#include "Code/Krel/Sparks.h"
#include "tests/Code/Common/ActorsFixture.h"

namespace CS = CharacterState;
namespace CT = CharacterType;

namespace {

// The removal cases spell out numbers that follow from this width: a shot stays at x 1640, the
// width plus 40, and goes at 1640.1.
constexpr double mapWidth = 1600.0;
// The floor along the whole map: surface at 100.
constexpr double ground = 100.0;
// Where the player stands unless a case needs it elsewhere: out of reach.
constexpr double farX = 1200.0;
constexpr double frameDt = 0.03;

enum class Effect { None, Sparks, Smoke };

// Judges the newest effect alone. A particle system that is neither Sparks nor Smoke reads as
// None, the same as an empty list, so a case that must prove nothing was made also checks the
// list's size.
Effect effectOf(const Map& map) {
    if (map.getEffects().empty()) {
        return Effect::None;
    }
    const GphParticleSystem* last = map.getEffects().back().get();
    if (dynamic_cast<const Sparks*>(last) != nullptr) {
        return Effect::Sparks;
    }
    return dynamic_cast<const Smoke*>(last) != nullptr ? Effect::Smoke : Effect::None;
}

// A shot that counts its updates in a tally that outlives it.
class CountedShot : public Projectile {
public:
    // The tally is held by reference because the map destroys a removed shot; the caller's integer
    // must stay in place for as long as the shot lives. The shot rests at y 150 without velocity,
    // so its x alone decides whether it is kept.
    CountedShot(double x, int& tally)
        : Projectile(x, 150.0, 16.0, 16.0, 0.0, 0.0, 0.0, "bullet.pcx"), m_tally(tally) {}
    void update(int ms, double dt) override {
        ++m_tally;
        Projectile::update(ms, dt);
    }

private:
    int& m_tally;
};

std::unique_ptr<Projectile> bullet(double x, double y, double vx = 0.0, double vy = 0.0) {
    return std::make_unique<Projectile>(x, y, 16.0, 16.0, vx, vy, 0.0, "bullet.pcx");
}

std::unique_ptr<Projectile> knife(double x, double y, double vx, double spin) {
    return std::make_unique<Projectile>(x, y, 40.0, 40.0, vx, 0.0, spin, "knifeleft.pcx");
}

// The table tests load a level for each case, set up the actors or the armor, step, check and
// unload, so nothing in the map reaches the next case. Makers set by useActorFor outlast these
// loads and are set once, before the loop.
class Actors : public ActorsTest {
protected:
    // Map 1, 1600 by 1200 at gravity 1800 with a floor at 100 and body; the
    // player's feet at (playerX, 100).
    void start(const std::string& body, double playerX = farX) {
        load(levelText(
            playerX, ground,
            mapBlock(1, static_cast<int>(mapWidth), 1200, floorRecord(0, mapWidth, ground, 0) + body)));
    }
    bool killed() const { return world.player().isDying(); }
    std::size_t shots() const { return map().getProjectiles().size(); }
    Projectile& shot(std::size_t index) const { return *map().getProjectiles().at(index); }
    int objectives() const {
        int count = 0;
        for (const WorldEvent& event : world.events()) {
            // The comparison adds 1 or 0. Events pile up until clearEvents, so a test that loops
            // over cases has to clear them in between.
            count += event.kind == WorldEvent::Kind::Objective;
        }
        return count;
    }
};

// A turret record: centred at (x, y), firing on its first update.
std::string turretRecord(double x, double y, bool faceLeft) {
    return "<CHARACTER> 11 " + std::to_string(static_cast<int>(x)) + ' ' +
           std::to_string(static_cast<int>(y)) + (faceLeft ? " 14 1" : " 15 0") +
           " 3001 -1 -1 </CHARACTER>\n";
}

}  // namespace

// Runs the turret's own class, since no actor is set for its type here. The bullet leaves at x
// 330, y 150 and flies right towards the player's box at 650 to 750; the wall or obstacle of a row
// stands at 500 to 540 and is met first.
TEST_F(Actors, TurretBulletsKillThePlayerUnlessAWallAnObstacleOrTheArmorStopsThem) {
    const struct {
        const char* name;
        std::string between;
        int armorMs;
        bool kills;
        Effect effect;
        int bulletSounds;
    } cases[] = {
        {"nothing between", "", 0, true, Effect::None, 0},
        {"a wall between", wallBlock(500, 540, 300, 100), 0, false, Effect::Sparks, 0},
        {"an obstacle between", obstacleRecord(520, 140, 40, 100), 0, false, Effect::Sparks, 0},
        {"the armor running", "", 15000, false, Effect::None, 1},
        {"the armor and a wall", wallBlock(500, 540, 300, 100), 15000, false, Effect::Sparks, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The turret at (300, 150) faces right; the player stands at 700.
        start(turretRecord(300, 150, false) + c.between, 700);
        // The armor timer belongs to the map, so it is set after start has loaded one. Its 15000
        // ms outlast the case, which takes at most 81 steps or 2430 ms.
        setArmor(c.armorMs);
        world.step();
        ASSERT_EQ(1u, shots());
        // Made at the muzzle (x + 30, y) and moved once at 420 px/s.
        EXPECT_DOUBLE_EQ(330.0 + 420.0 * frameDt, shot(0).getX());
        EXPECT_DOUBLE_EQ(150.0, shot(0).getY());
        EXPECT_EQ("bullet.pcx", pictureOf(shot(0).getTexture()));
        // The bullet needs about 27 steps of 12.6 px to get from 330 to the player, and a
        // deflected one about 24 more to fade out, which fits in 80. A bullet that nothing stops
        // would then be near x 1350, still inside the map, and the assertion would fail.
        ASSERT_TRUE(world.stepUntil([&] { return shots() == 0; }, 80));
        EXPECT_EQ(c.kills, killed());
        EXPECT_EQ(c.effect, effectOf(map()));
        EXPECT_EQ(c.bulletSounds, world.plays("bullet.ogg"));
        EXPECT_EQ(0, world.plays("knife_deflection.ogg"));
        world.unload();
        world.sounds().clearCalls();
    }
}

// The starting places are offsets from the actor. A knife starts 20 px outside the side it faces
// and 20 below the top: 380 - 20 = 360 and 180 - 20 = 160. A bomb starts as far out but 30 above
// the top, at 210. A turret's bullet is measured from its middle: 400 - 25 to the left, 400 + 30
// to the right.
TEST_F(Actors, EachTypeTakesItsOwnRequestIntoAShotAtItsMuzzle) {
    // An actor with its feet at (400, 100): box 380 to 420, top 180.
    const struct {
        const char* name;
        int type;
        bool faceLeft;
        // Names the flag to raise, so that one loop drives the different requests and a row can
        // also pair a type with a flag the map does not ask it for.
        bool Actor::*request;
        // "bullet", "knife", "bomb" or "" for nothing made.
        std::string made;
        double x, y, vx, spin;
    } cases[] = {
        {"knife thrower, left", CT::KnifeThrower, true, &Actor::throwRequest, "knife", 360, 160, -420, 2000},
        {"knife thrower, right", CT::KnifeThrower, false, &Actor::throwRequest, "knife", 440, 160, 420,
         -2000},
        {"turret, left", CT::Turret, true, &Actor::fireFlag, "bullet", 375, 100, -420, 0},
        {"turret, right", CT::Turret, false, &Actor::fireFlag, "bullet", 430, 100, 420, 0},
        {"buzzooka, left", CT::Buzzooka, true, &Actor::fireRequest, "bullet", 380, 152, -420, 0},
        {"buzzooka, right", CT::Buzzooka, false, &Actor::fireRequest, "bullet", 420, 152, 420, 0},
        {"gunner, left", CT::Gunner, true, &Actor::shotRequest, "bullet", 380, 163, -420, 0},
        {"gunner, right", CT::Gunner, false, &Actor::shotRequest, "bullet", 420, 163, 420, 0},
        {"second thief, left", CT::Thief2, true, &Actor::fireFlag, "bullet", 380, 163, -420, 0},
        {"third thief, right", CT::Thief3, false, &Actor::fireFlag, "bullet", 420, 163, 420, 0},
        {"helicopter, left", CT::Copter, true, &Actor::fireRequest, "bullet", 390, 141, -420, 0},
        {"helicopter, right: its gun", CT::Copter, false, &Actor::fireRequest, "bullet", 477, 151, 420, 0},
        {"bomb thrower, left", CT::Bombshelle, true, &Actor::throwRequest, "bomb", 360, 210, 0, 0},
        {"bomb thrower, right", CT::Bombshelle, false, &Actor::throwRequest, "bomb", 440, 210, 0, 0},
        {"a type without requests", CT::Wolf, false, &Actor::throwRequest, "", 0, 0, 0, 0},
        {"a request of another type", CT::KnifeThrower, false, &Actor::fireFlag, "", 0, 0, 0, 0},
        {"a turret does not throw", CT::Turret, false, &Actor::throwRequest, "", 0, 0, 0, 0},
    };
    useActorForAll();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(actorRecord(c.type, 400, 100, c.faceLeft ? CS::StandLeft : CS::StandRight, c.faceLeft));
        Actor& a = actor(0);
        // The gun point is set in each row, yet just the helicopter facing right fires from it.
        // The one facing left starts at 390, 141 whatever the gun point says.
        a.gunPointX = 477.0;
        a.gunPointY = 151.0;
        a.*c.request = true;
        // The pass alone leaves the new shot at its muzzle; a full step would also move it, a
        // bullet or knife by 12.6 px.
        runCharacterPass();
        if (c.made.empty()) {
            EXPECT_EQ(0u, shots());
            // Nobody asked for it: the flag stays raised.
            EXPECT_TRUE(a.*c.request);
        } else {
            ASSERT_EQ(1u, shots());
            EXPECT_FALSE(a.*c.request);
            const Projectile& p = shot(0);
            EXPECT_DOUBLE_EQ(c.x, p.getX());
            EXPECT_DOUBLE_EQ(c.y, p.getY());
            EXPECT_DOUBLE_EQ(-41.0, p.getZ());
            // A bomb is checked for kind and place. Bullets and knives are also checked for size,
            // speed, spin and picture; a knife's spin has the opposite sign to its speed.
            const bool isBomb = dynamic_cast<const Bomb*>(&p) != nullptr;
            EXPECT_EQ(c.made == "bomb", isBomb);
            if (!isBomb) {
                const double side = c.made == "knife" ? 40.0 : 16.0;
                EXPECT_DOUBLE_EQ(side, p.getWidth());
                EXPECT_DOUBLE_EQ(side, p.getHeight());
                EXPECT_DOUBLE_EQ(c.vx, p.getVelocityX());
                EXPECT_DOUBLE_EQ(0.0, p.getVelocityY());
                EXPECT_DOUBLE_EQ(c.spin, p.getSpin());
                const std::string picture =
                    c.made == "bullet" ? "bullet.pcx" : (c.faceLeft ? "knifeleft.pcx" : "kniferight.pcx");
                EXPECT_EQ(picture, pictureOf(p.getTexture()));
            }
        }
        // Making a shot plays nothing.
        EXPECT_TRUE(world.sounds().calls("play").empty());
        world.unload();
    }
}

// Both requests are raised together, but one pass answers one of them, the shot first. The
// explosion request has to come out of that pass still raised, or the wreck bomb would be lost.
TEST_F(Actors, AHelicopterFiresFirstAndDropsItsWreckBombInTheNextFrame) {
    useActorFor(CT::Copter);
    start(actorRecord(CT::Copter, 400, 300, CS::StandRight));
    Actor& copter = actor(0);
    copter.gunPointX = 477.0;
    copter.gunPointY = 351.0;
    copter.fireRequest = true;
    copter.explosionRequest = true;
    runCharacterPass();
    ASSERT_EQ(1u, shots());
    EXPECT_EQ(nullptr, dynamic_cast<Bomb*>(&shot(0)));
    EXPECT_TRUE(copter.explosionRequest);

    // The bomb starts along the body, left + (r mod 200) + 80, at rest.
    Random::script({337});
    runCharacterPass();
    ASSERT_EQ(2u, shots());
    Bomb* bomb = dynamic_cast<Bomb*>(&shot(1));
    ASSERT_NE(nullptr, bomb);
    EXPECT_FALSE(copter.explosionRequest);
    // The scripted 337 leaves 137 after mod 200, and the left side is 400 - 20 = 380, so the bomb
    // starts at 597. Its y is the helicopter's 300 plus 5.
    EXPECT_DOUBLE_EQ(380.0 + 137.0 + 80.0, bomb->getX());
    EXPECT_DOUBLE_EQ(305.0, bomb->getY());
    EXPECT_DOUBLE_EQ(0.0, bomb->getVelocityX());
    EXPECT_DOUBLE_EQ(0.0, bomb->getVelocityY());

    // It drops straight down and bursts on the floor.
    Random::clearScript();
    ASSERT_TRUE(world.stepUntil([&] { return !map().getEffects().empty(); }, 60));
    EXPECT_EQ(Effect::Smoke, effectOf(map()));
    // Smoke at the bomb's starting x shows that it fell without drifting. The cast to a reference
    // throws if the effect is not Smoke.
    EXPECT_DOUBLE_EQ(597.0, dynamic_cast<const Smoke&>(*map().getEffects().back()).getCentre().x());
}

TEST_F(Actors, AThiefsNoteShowsAsTheHintOnScreenAndTheMapStandsStill) {
    useActorFor(CT::Thief1);
    start(actorRecord(CT::Thief1, 1000, 100, CS::StandLeft, true), 800);
    Actor& thief = actor(0);
    thief.dropFlag = true;
    runCharacterPass();
    ASSERT_NE(nullptr, map().getHint());
    ASSERT_EQ(1u, map().getPopups().size());
    Hint& note = *map().getHint();
    EXPECT_EQ(&note, map().getPopups().back().get());
    EXPECT_EQ("t5-5_2.pcx", pictureOf(note.getBox()->getTexture()));
    EXPECT_TRUE(note.getText().empty());
    EXPECT_TRUE(note.isShowing());
    // The box at (left - 240, bottom + 55), the hint layer.
    const ShpCoord* box = note.getBox()->getPosition();
    // The thief at 1000 is 40 px wide, so its left side is 980 and 980 - 240 = 740; its feet at
    // 100 give 155.
    EXPECT_DOUBLE_EQ(740.0, box->x());
    EXPECT_DOUBLE_EQ(155.0, box->y());
    EXPECT_DOUBLE_EQ(-12.0, box->z());
    // Its icon lies on the thief, taken without a sound and all but faded.
    EXPECT_DOUBLE_EQ(1000.0, note.getX());
    EXPECT_DOUBLE_EQ(100.0, note.getY());
    EXPECT_DOUBLE_EQ(-13.0, note.getZ());
    EXPECT_TRUE(note.isCollected());
    EXPECT_FLOAT_EQ(0.02f, note.getPopupAlpha());
    EXPECT_EQ(0, world.plays("hint.ogg"));
    EXPECT_EQ(0, objectives());

    // From the next frame on, the map stands still until the note goes.
    const int updates = thief.updates;
    world.steps(3);
    EXPECT_EQ(updates, thief.updates);
    map().dismissHint(' ');
    world.step();
    EXPECT_EQ(updates + 1, thief.updates);
    // Dismissing takes the box away but leaves the popup itself in the list.
    EXPECT_EQ(1u, map().getPopups().size());
}

// An agent gives its hint when its x lies inside the player's box, a scientist as soon as the
// boxes overlap. At x 565 the giver's box is 545 to 585: it overlaps the player's 450 to 550 while
// 565 itself lies outside, so the agent keeps its hint and the scientist hands it over.
TEST_F(Actors, AgentsAndScientistsHandOverTheirHintOnceWhenTouched) {
    // The player stands at 500 (box 450 to 550, 100 to 200); the camera
    // stands at y 300, so the view's top is at 600.
    const struct {
        const char* name;
        int type;
        double x;
        // Decides between above and below. The box goes 105 px over the giver's top: a height of
        // 295 gives 100 + 295 + 105 = 500, which still fits under the view's top at 600, while 300
        // gives 505 and sends the box below the giver.
        double height;
        std::string objective;
        bool alreadyGiven;
        bool gives;
        bool below;
    } cases[] = {
        {"an agent whose x is inside the player's box", CT::Agent, 540, 80, "goal.pcx", false, true, false},
        {"an agent with no objective", CT::Agent, 460, 80, "", false, true, false},
        {"an agent whose box above would leave the view", CT::Agent, 500, 300, "goal.pcx", false, true, true},
        {"an agent as tall as a box above allows", CT::Agent, 500, 295, "", false, true, false},
        {"an agent only overlapping the player's box", CT::Agent, 565, 80, "", false, false, false},
        {"an agent that gave its hint", CT::Agent, 500, 80, "goal.pcx", true, false, false},
        {"a scientist overlapping the player's box", CT::Ego2, 565, 80, "goal.pcx", false, true, false},
        {"a scientist placed high", CT::Ego2, 500, 300, "", false, true, true},
        {"a scientist already launched", CT::Ego2, 500, 80, "", true, false, false},
        {"a plain figure", CT::Wolf, 500, 80, "goal.pcx", false, false, false},
    };
    useActorForAll();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(actorRecord(c.type, c.x, 100), 500);
        Actor& giver = actor(0);
        giver.setSize(c.height, Actor::width, true);
        giver.setPosition(c.x, 100.0, giver.getZ());
        giver.text3 = c.objective;
        giver.hintGiven = c.alreadyGiven;
        // Both flags are raised because the two kinds remember differently: an agent by hintGiven,
        // a scientist by launched.
        giver.launched = c.alreadyGiven;
        runCharacterPass();
        // The rows for above and below count on a view top of 600, so a camera standing elsewhere
        // stops the test here.
        ASSERT_DOUBLE_EQ(300.0, cameraY());
        EXPECT_FALSE(killed());
        if (!c.gives) {
            EXPECT_EQ(nullptr, map().getHint());
            EXPECT_TRUE(map().getPopups().empty());
            EXPECT_EQ(0, objectives());
            // The continue skips the unload at the loop's end, so this path needs its own.
            world.unload();
            continue;
        }
        ASSERT_NE(nullptr, map().getHint());
        const Hint& hint = *map().getHint();
        EXPECT_EQ(c.below ? "below.pcx" : "above.pcx", pictureOf(hint.getBox()->getTexture()));
        // Above the giver, or below it (then moved up into the view).
        expectHintBoxInView(*hint.getBox(), c.x, c.below ? 100.0 - 105.0 : 100.0 + c.height + 105.0);
        EXPECT_DOUBLE_EQ(-12.0, hint.getBox()->getPosition()->z());
        EXPECT_EQ(c.objective, hint.getText());
        EXPECT_DOUBLE_EQ(c.x, hint.getX());
        EXPECT_DOUBLE_EQ(-13.0, hint.getZ());
        EXPECT_FLOAT_EQ(0.02f, hint.getPopupAlpha());
        if (c.objective.empty()) {
            EXPECT_EQ(0, objectives());
        } else {
            ASSERT_EQ(1, objectives());
            EXPECT_EQ(c.objective, world.events().back().text);
        }
        EXPECT_EQ(c.type == CT::Agent, giver.hintGiven);
        EXPECT_EQ(c.type == CT::Ego2, giver.launched);

        // Touched again once the hint is gone: nothing more.
        map().dismissHint(' ');
        // The player still stands on the giver, so the giver's flag is what keeps it from handing
        // out a second hint; a popup count of 1 shows that none was added.
        world.steps(3);
        EXPECT_EQ(nullptr, map().getHint());
        EXPECT_EQ(1u, map().getPopups().size());
        world.unload();
        world.clearEvents();
    }
}

TEST_F(Actors, TheBoxesOfFiguresAndNotesShowWholeInTheView) {
    // A 3000 by 3000 map whose level puts the camera at (1300, 1500): the
    // view spans x 900 to 1700 and y 1200 to 1800, away from the map's
    // edges. Each box goes where its giver puts it, moved in just enough
    // when part of it would lie outside the view.
    const struct {
        const char* name;
        int type;
        double playerX, playerY;
        double giverX, giverY;
        double giverHeight;
        // Where the giver puts the box.
        double boxX, boxY;
    } cases[] = {
        {"an agent by the view's left edge", CT::Agent, 950, 1500, 950, 1500, 80, 950, 1500 + 80 + 105},
        {"an agent by the view's right edge", CT::Agent, 1650, 1500, 1650, 1500, 80, 1650, 1500 + 80 + 105},
        {"an agent whose box goes below it and past the view's bottom", CT::Agent, 1300, 1300, 1300, 1300,
         300, 1300, 1300 - 105},
        {"a note by the view's left edge", CT::Thief1, 1300, 1500, 1000, 1500, 80, 1000 - 20 - 240, 1555},
        {"a note past the view's top", CT::Thief1, 1300, 1500, 1400, 1750, 80, 1400 - 20 - 240, 1805},
    };
    useActorForAll();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load(levelText(c.playerX, c.playerY,
                       mapBlock(1, 3000, 3000,
                                floorRecord(0, 3000, c.playerY, c.playerY - 40) +
                                    actorRecord(c.type, c.giverX, c.giverY)),
                       "<CAMERA_X> 1300 </CAMERA_X> <CAMERA_Y> 1500 </CAMERA_Y>\n"));
        world.draw();
        Actor& giver = actor(0);
        // A giver 300 px tall with its feet at 1300 would have its box at 1705, too close to the
        // view's top at 1800 to fit. The box goes to 1300 - 105 = 1195 instead, past the view's
        // bottom at 1200, and has to be moved back up.
        giver.setSize(c.giverHeight, Actor::width, true);
        giver.setPosition(c.giverX, c.giverY, giver.getZ());
        // A thief gives its note on request, an agent on touch. That is why the agents' rows put
        // the player on the giver's spot and the thieves' rows do not.
        giver.dropFlag = c.type == CT::Thief1;
        world.step();
        ASSERT_NE(nullptr, map().getHint());
        expectHintBoxInView(*map().getHint()->getBox(), c.boxX, c.boxY);
        world.unload();
    }
}

// The picture is centred on its place and reaches 40 px to each side. An owner at 1690 gives 1650
// to 1730, which the edge at 1700 would cut, so the centre moves to 1656. An owner at 1750 gives
// 1710 to 1790, wholly outside, so the picture stays where it is.
TEST_F(Actors, AnAlarmPictureTheViewsEdgeWouldCutShowsWhole) {
    // The same 3000 by 3000 map and view (x 900 to 1700, y 1200 to 1800).
    // The alarm picture (80 by 40) goes 20 px above its owner's top; one the
    // view's edge would cut is moved in till it lies 4 px inside; one wholly
    // out of view stays above its owner.
    const struct {
        const char* name;
        double ownerX, ownerY;
        double wantX, wantY;
    } cases[] = {
        {"in the middle of the view", 1300, 1500, 1300, 1600},
        {"half past the right edge", 1690, 1500, 1700 - 4 - 40, 1600},
        {"a few px past the left edge", 920, 1500, 900 + 4 + 40, 1600},
        {"its top past the view's top", 1300, 1700, 1300, 1800 - 4 - 20},
        {"past the right edge and the top", 1700, 1700, 1700 - 4 - 40, 1800 - 4 - 20},
        {"wholly past the right edge", 1750, 1500, 1750, 1600},
    };
    useActorFor(CT::Thug);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load(levelText(1300, 1500,
                       mapBlock(1, 3000, 3000,
                                floorRecord(0, 3000, 1500, 1460) + actorRecord(CT::Thug, c.ownerX, c.ownerY)),
                       "<CAMERA_X> 1300 </CAMERA_X> <CAMERA_Y> 1500 </CAMERA_Y>\n"));
        world.draw();
        actor(0).setPosition(c.ownerX, c.ownerY, actor(0).getZ());
        actor(0).reactionMs = 5000;
        world.step();
        ASSERT_EQ(1u, map().getReactions().size());
        const Reaction& reaction = *map().getReactions().front();
        EXPECT_DOUBLE_EQ(c.wantX, reaction.getX());
        EXPECT_DOUBLE_EQ(c.wantY, reaction.getY());
        world.unload();
    }
}

TEST_F(Actors, AnAlarmPictureComingIntoViewShowsWholeAsTheViewFollowsThePlayer) {
    // An owner beyond the view's right edge shouts as the player walks
    // towards it: the picture stays where it was made while wholly out of
    // view, and shows whole, 4 px in from the edge, from the first step any
    // of it would show; it keeps its place above the owner once there is room.
    const double ownerX = 1800;
    useActorFor(CT::Thug);
    load(levelText(1300, 1500,
                   mapBlock(1, 3000, 3000, floorRecord(0, 3000, 1500, 1460) + actorRecord(CT::Thug, ownerX, 1500)),
                   "<CAMERA_X> 1300 </CAMERA_X> <CAMERA_Y> 1500 </CAMERA_Y>\n"));
    world.draw();
    // 20000 ms cover the 401 steps this test can take, 12030 ms in total. The reference taken
    // below is used throughout the loop and would dangle if the map removed the reaction earlier.
    actor(0).reactionMs = 20000;
    world.step();
    ASSERT_EQ(1u, map().getReactions().size());
    const Reaction& reaction = *map().getReactions().front();
    const double madeAtX = reaction.getX();
    const double madeAtY = reaction.getY();
    world.press(SpecialKey::SK_RIGHT);
    bool cutBefore = false;
    bool movedIn = false;
    bool aboveItsOwner = false;
    for (int frame = 0; frame < 400 && !aboveItsOwner; ++frame) {
        world.step();
        const double viewRight = cameraX() + 400.0;
        SCOPED_TRACE(frame);
        // For a picture made at 1800 the branches split on the view's right edge: up to 1760 it is
        // out of sight, between 1760 and 1844 it is held with its centre 44 px in from the edge,
        // and from 1844 on there is room for all of it and the 4 px margin.
        if (madeAtX - 40.0 >= viewRight) {
            EXPECT_DOUBLE_EQ(madeAtX, reaction.getX()) << "wholly out of view";
        } else if (madeAtX + 40.0 > viewRight - 4.0) {
            cutBefore = true;
            EXPECT_DOUBLE_EQ(viewRight - 4.0 - 40.0, reaction.getX()) << "moved in to show whole";
            movedIn = true;
        } else {
            EXPECT_DOUBLE_EQ(madeAtX, reaction.getX()) << "room for it where it was made";
            aboveItsOwner = true;
        }
        EXPECT_DOUBLE_EQ(madeAtY, reaction.getY());
    }
    // The walk has to pass through the later stages too; without these checks a view that stood
    // still, or jumped past the middle stage, would go unnoticed.
    EXPECT_TRUE(cutBefore && movedIn);
    EXPECT_TRUE(aboveItsOwner);
    world.release(SpecialKey::SK_RIGHT);
}

TEST_F(Actors, TwoFigureHintsInOneFrameLeaveOneBoxThatOneKeyTakesAway) {
    // A thief's note and an agent's hint in the same frame, in either order
    // of the character list: only the later box shows, and the one key that
    // dismisses it leaves no box on screen.
    useActorForAll();
    for (const bool thiefFirst : {true, false}) {
        SCOPED_TRACE(thiefFirst ? "the thief first" : "the agent first");
        const std::string thief = actorRecord(CT::Thief1, 900, 100, CS::StandLeft, true);
        const std::string agent = actorRecord(CT::Agent, 500, 100);
        start(thiefFirst ? thief + agent : agent + thief, 500);
        world.draw();
        Actor& thiefActor = actor(thiefFirst ? 0 : 1);
        thiefActor.dropFlag = true;
        world.step();
        ASSERT_EQ(2u, map().getPopups().size());
        const auto* first = dynamic_cast<const Hint*>(map().getPopups()[0].get());
        const auto* second = dynamic_cast<const Hint*>(map().getPopups()[1].get());
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, second);
        // Both popups stay in the list while getHint gives the later one. The earlier must have
        // stopped showing by now, so that one key press clears the screen.
        EXPECT_EQ(second, map().getHint());
        EXPECT_FALSE(first->isShowing());
        EXPECT_TRUE(second->isShowing());
        world.pressChar('x');
        world.releaseChar('x');
        EXPECT_EQ(nullptr, map().getHint());
        EXPECT_FALSE(first->isShowing());
        EXPECT_FALSE(second->isShowing());
        // The map runs again.
        const int updates = thiefActor.updates;
        world.step();
        EXPECT_EQ(updates + 1, thiefActor.updates);
        world.unload();
    }
}

// A plain figure kills when the player's x of 500 lies inside its box: at 510 the box is 490 to
// 530 and kills, at 525 it is 505 to 545 and does not, though it overlaps the player. An icicle is
// judged the other way round, by its own x, which must lie more than 10 px inside the player's
// box: 461 kills, 460 does not.
TEST_F(Actors, HarmfulCharactersKillOnContactWhateverTheArmor) {
    // The player stands at 500: box 450 to 550, 100 to 200.
    const struct {
        const char* name;
        int type;
        double x, y;
        int state;
        bool harmful;
        double insetY;
        bool kills;
    } cases[] = {
        {"the player's x inside its box", CT::Wolf, 510, 100, CS::StandRight, true, 0, true},
        {"the boxes overlap, the player's x outside", CT::Wolf, 525, 100, CS::StandRight, true, 0, false},
        {"the player's feet above its hit top", CT::Wolf, 500, 25, CS::StandRight, true, 10, false},
        {"the player's feet below its top, no inset", CT::Wolf, 500, 25, CS::StandRight, true, 0, true},
        {"entirely above the player", CT::Wolf, 500, 200, CS::StandRight, true, 0, false},
        {"gassed", CT::Wolf, 500, 100, CS::GassedRight, true, 0, false},
        {"dazed", CT::Wolf, 500, 100, CS::DazedLeft, true, 0, false},
        {"asleep", CT::Wolf, 500, 100, CS::AsleepLeft, true, 0, false},
        {"harmless", CT::Wolf, 500, 100, CS::StandRight, false, 0, false},
        {"an icicle 11 px inside the left side", CT::Icicle, 461, 150, CS::Rest, true, 0, true},
        {"an icicle 10 px inside the left side", CT::Icicle, 460, 150, CS::Rest, true, 0, false},
        {"an icicle 11 px inside the right side", CT::Icicle, 539, 150, CS::Rest, true, 0, true},
        {"an icicle 10 px inside the right side", CT::Icicle, 540, 150, CS::Rest, true, 0, false},
        {"a drop over the player's head", CT::Drop, 500, 150, CS::Rest, true, 0, true},
        {"a drop above the player", CT::Drop, 500, 200, CS::Rest, true, 0, false},
    };
    useActorForAll();
    for (int armorMs : {0, 15000}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (armorMs > 0 ? ", armor on" : ""));
            start(actorRecord(c.type, c.x, c.y, c.state), 500);
            setArmor(armorMs);
            Actor& a = actor(0);
            a.setHarmsOnContact(c.harmful);
            // The inset lowers the top that can hit. Feet at 25 put the top at 105, over the
            // player's feet at 100; an inset of 10 brings it to 95 and the contact is gone.
            a.setInsetY(c.insetY);
            world.step();
            EXPECT_EQ(c.kills, killed());
            if (c.kills) {
                // The death hop starts in the next frame.
                EXPECT_DOUBLE_EQ(630.0, world.player().getVerticalSpeed());
            }
            world.unload();
        }
    }
}

// Ten pixels apart is a hit, twenty already a miss. The two must also run towards each other: with
// the left-runner at 500 and the right-runner at 510 they are moving apart, and nothing happens.
TEST_F(Actors, ThugsRunningAtEachOtherSlamAndAreThrownOnTwentyPixelsEach) {
    // Two thugs on the floor; the first in the list is the one whose rule
    // runs first.
    const struct {
        const char* name;
        double firstX;
        int firstState;
        double secondX, secondY;
        int secondState;
        int secondType;
        bool slam;
        double firstShift;
    } cases[] = {
        {"left-runner meets right-runner", 500, CS::RunLeft, 490, 100, CS::RunRight, CT::Thug, true, -20},
        {"right-runner meets left-runner", 500, CS::RunRight, 510, 100, CS::RunLeft, CT::Thug, true, 20},
        {"the second's box just misses", 500, CS::RunLeft, 480, 100, CS::RunRight, CT::Thug, false, 0},
        {"running apart", 500, CS::RunLeft, 510, 100, CS::RunRight, CT::Thug, false, 0},
        {"the same way", 500, CS::RunLeft, 490, 100, CS::RunLeft, CT::Thug, false, 0},
        {"the other one gassed", 500, CS::RunLeft, 490, 100, CS::GassedRight, CT::Thug, false, 0},
        {"the other one asleep", 500, CS::RunLeft, 490, 100, CS::AsleepRight, CT::Thug, false, 0},
        {"the other one above", 500, CS::RunLeft, 490, 180, CS::RunRight, CT::Thug, false, 0},
        {"the other one no thug", 500, CS::RunLeft, 490, 100, CS::RunRight, CT::Wolf, false, 0},
    };
    useActorFor(CT::Thug);
    useActorFor(CT::Wolf);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(actorRecord(CT::Thug, c.firstX, 100, c.firstState) +
              actorRecord(c.secondType, c.secondX, c.secondY, c.secondState));
        world.step();
        Actor& first = actor(0);
        Actor& second = actor(1);
        // One slam each: the first thug's rule slams both, and since their states then change from
        // running to wall slam, the second's own rule finds nothing more to do in that frame.
        EXPECT_EQ(c.slam ? 1 : 0, first.slams);
        EXPECT_EQ(c.slam ? 1 : 0, second.slams);
        // The actors do not drive here, so the shift comes from the slam alone. Each is thrown on
        // the way it was running and they change sides: from 500 and 490 to 480 and 510.
        EXPECT_DOUBLE_EQ(c.firstX + c.firstShift, first.getX());
        EXPECT_DOUBLE_EQ(c.secondX - c.firstShift, second.getX());
        // Slammed thugs are no longer running: nothing more next frame.
        world.step();
        EXPECT_EQ(c.slam ? 1 : 0, first.slams);
        world.unload();
    }
}

// A bare overlap is not enough to touch. From 495 the dozer's front is at 515, 15 px into the
// obstacle, and it pushes; from 489 the front is at 509, 9 px in, and it does not. A pushed
// obstacle moves one step of 6.3 px. With a wall, a waking figure or the player beyond, it stays
// and the dozer turns round.
TEST_F(Actors, ARunningDozerPushesTheFirstObstacleAheadOrTurnsWhenItsWayIsBlocked) {
    // The obstacle's box and wall span 500 to 540 and 90 to 190; a dozer
    // running right at 210 px/s steps 6.3 px a frame.
    const double step = 210.0 * frameDt;
    const struct {
        const char* name;
        double dozerX;
        int state;
        std::string extra;
        double playerX;
        bool pushable;
        double obstacleDx;
        int stateAfter;
    } cases[] = {
        {"running right, nothing beyond", 495, CS::RunRight, "", farX, true, step, CS::RunRight},
        {"running left, nothing beyond", 550, CS::RunLeft, "", farX, true, -step, CS::RunLeft},
        {"an obstacle that does not move", 495, CS::RunRight, "", farX, false, 0, CS::RunRight},
        {"standing", 495, CS::StandRight, "", farX, true, 0, CS::StandRight},
        {"too far to touch it", 489, CS::RunRight, "", farX, true, 0, CS::RunRight},
        {"the obstacle behind it", 545, CS::RunRight, "", farX, true, 0, CS::RunRight},
        {"a wall beyond", 495, CS::RunRight, wallBlock(525, 600, 300, 100), farX, true, 0, CS::RunLeft},
        {"a figure beyond", 495, CS::RunRight, actorRecord(CT::Wolf, 540, 100), farX, true, 0, CS::RunLeft},
        {"an asleep figure beyond", 495, CS::RunRight, actorRecord(CT::Wolf, 540, 100, CS::AsleepLeft), farX,
         true, step, CS::RunRight},
        {"the player beyond", 495, CS::RunRight, "", 570, true, 0, CS::RunLeft},
        {"running left, a wall beyond", 550, CS::RunLeft, wallBlock(440, 514, 300, 100), farX, true, 0,
         CS::RunRight},
    };
    useActorFor(CT::Dozer);
    useActorFor(CT::Wolf);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(obstacleRecord(520, 140, 40, 100, c.pushable) + actorRecord(CT::Dozer, c.dozerX, 100, c.state) +
                  c.extra,
              c.playerX);
        Obstacle& obstacle = *map().getObstacles().at(0);
        world.step();
        EXPECT_EQ(c.stateAfter, actor(0).getState());
        EXPECT_NEAR(520.0 + c.obstacleDx, obstacle.getX(), 1e-9);
        // The wall and floor barriers must move together with the obstacle; one left behind would
        // act where the obstacle no longer is. The edges start at 520 - 20 and 520 + 20.
        EXPECT_NEAR(500.0 + c.obstacleDx, obstacle.getWallBarrier()->left(), 1e-9);
        EXPECT_NEAR(540.0 + c.obstacleDx, obstacle.getFloorBarrier()->right(), 1e-9);
        EXPECT_EQ(c.obstacleDx != 0.0, obstacle.isPushed());
        world.unload();
    }
}

TEST_F(Actors, OnlyTheFirstObstacleTouchedAheadIsTried) {
    useActorFor(CT::Dozer);
    // Two obstacles side by side in the dozer's way; the first listed is
    // fixed, so the pushable one behind it in the list is never looked at.
    start(obstacleRecord(520, 140, 40, 100, false) + obstacleRecord(522, 140, 40, 100, true) +
          actorRecord(CT::Dozer, 495, 100, CS::RunRight));
    // The dozer overlaps both: its front at 515 is 15 px into the first and 13 into the second.
    // The fixed one ends the search, and since it does not count as a blocked way, the dozer keeps
    // its running state.
    world.step();
    EXPECT_DOUBLE_EQ(520.0, map().getObstacles()[0]->getX());
    EXPECT_DOUBLE_EQ(522.0, map().getObstacles()[1]->getX());
    EXPECT_EQ(CS::RunRight, actor(0).getState());
}

// What counts is the machine's x inside the thug's box, with the heights overlapping. 510 lies
// within 480 to 520, while 520 is on the edge and misses. A cart at y 20 has its top at 100, level
// with the thug's feet, and misses too.
TEST_F(Actors, DozersAndCartsThrowUpTheThugsWhoseBoxHoldsThem) {
    // The thug stands at 500: box 480 to 520, 100 to 180.
    const struct {
        const char* name;
        int machine;
        double x, y;
        bool faceLeft;
        int thugState;
        int knockUps;
        int stateAfter;
    } cases[] = {
        {"a standing dozer facing right", CT::Dozer, 510, 100, false, CS::RunLeft, 1, CS::KnockedUpRight},
        {"a cart facing left", CT::Cart, 490, 100, true, CS::StandRight, 1, CS::KnockedUpLeft},
        {"a cart beside the thug", CT::Cart, 520, 100, true, CS::StandRight, 0, CS::StandRight},
        {"a cart below the thug", CT::Cart, 500, 20, true, CS::StandRight, 0, CS::StandRight},
        {"a cart and an asleep thug", CT::Cart, 500, 100, true, CS::AsleepRight, 0, CS::AsleepRight},
        {"a cart and a dazed thug", CT::Cart, 500, 100, true, CS::DazedRight, 0, CS::DazedRight},
        {"a figure of another kind", CT::Wolf, 500, 100, true, CS::StandRight, 0, CS::StandRight},
    };
    for (int type : {CT::Thug, CT::Dozer, CT::Cart, CT::Wolf}) {
        useActorFor(type);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(actorRecord(CT::Thug, 500, 100, c.thugState) +
              actorRecord(c.machine, c.x, c.y, c.faceLeft ? CS::StandLeft : CS::StandRight, c.faceLeft));
        world.step();
        Actor& thug = actor(0);
        EXPECT_EQ(c.knockUps, thug.knockUps);
        // The throw follows the machine's facing, not the thug's run: a thug running left is
        // thrown right by a dozer facing right, even a standing one.
        EXPECT_EQ(c.stateAfter, thug.getState());
        // Thrown up, the thug is no longer caught.
        world.step();
        EXPECT_EQ(c.knockUps, thug.knockUps);
        world.unload();
    }
}

// The reach ends 20 px inside the side of the player's box, on the right at 1250 - 20 = 1230. The
// bullet from 1243.2 is at 1230.6 after its move and still outside. In height, a bullet at 210 has
// its bottom at 202 and hits, while one at 210.5 misses.
TEST_F(Actors, ShotsReachingThePlayerKillOrAreDeflectedByTheArmor) {
    // The player stands at 1200: box 1150 to 1250, 100 to 200; each shot
    // starts just inside the reach, x 1175 after its first move.
    const struct {
        const char* name;
        // A factory rather than a finished shot: a bomb is given the map, which is there once
        // start has loaded the case's level.
        std::function<std::unique_ptr<Projectile>(Map&)> make;
        int armorMs;
        bool kills;
        Effect effect;
        int knifeSounds, bulletSounds;
        // A deflection turns the shot back and slows it. A bullet keeps half its speed, -420 to
        // 210; a knife keeps a quarter, -420 to 105, and its spin goes the same way, 2000 to -500.
        double vxAfter, spinAfter;
    } cases[] = {
        {"a bullet", [](Map&) { return bullet(1187.6, 150, -420); }, 0, true, Effect::None, 0, 0, 0, 0},
        {"a bullet against the armor", [](Map&) { return bullet(1187.6, 150, -420); }, 15000, false,
         Effect::None, 0, 1, 210, 0},
        {"a knife against the armor", [](Map&) { return knife(1187.6, 150, -420, 2000); }, 15000, false,
         Effect::None, 1, 0, 105, -500},
        {"a bomb against the armor",
         [](Map& m) { return std::make_unique<Bomb>(&m, nullptr, 1175, 150, 30); }, 15000, true,
         Effect::Smoke, 0, 0, 0, 0},
        {"a bullet at the top of the reach", [](Map&) { return bullet(1187.6, 210, -420); }, 0, true,
         Effect::None, 0, 0, 0, 0},
        {"a bullet above the reach", [](Map&) { return bullet(1187.6, 210.5, -420); }, 0, false, Effect::None,
         0, 0, -420, 0},
        {"a bullet still beyond the side's 20 px", [](Map&) { return bullet(1243.2, 150, -420); }, 0, false,
         Effect::None, 0, 0, -420, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start("", farX);
        setArmor(c.armorMs);
        addShot(c.make(map()));
        world.step();
        EXPECT_EQ(c.kills, killed());
        EXPECT_EQ(c.effect, effectOf(map()));
        EXPECT_EQ(c.knifeSounds, world.plays("knife_deflection.ogg"));
        EXPECT_EQ(c.bulletSounds, world.plays("bullet.ogg"));
        if (c.kills) {
            EXPECT_EQ(0u, shots());
        } else {
            ASSERT_EQ(1u, shots());
            EXPECT_DOUBLE_EQ(c.vxAfter, shot(0).getVelocityX());
            EXPECT_DOUBLE_EQ(c.spinAfter, shot(0).getSpin());
            // A deflected bullet moves back from 1175 by 210 * 0.03 = 6.3 px to 1181.3, still
            // within the player's reach, so a second deflection would show in this step as a
            // second sound.
            if (shot(0).isDeflected()) {
                // A deflected shot is never deflected again nor kills.
                world.step();
                EXPECT_FALSE(killed());
                EXPECT_EQ(c.knifeSounds, world.plays("knife_deflection.ogg"));
                EXPECT_EQ(c.bulletSounds, world.plays("bullet.ogg"));
            }
        }
        world.unload();
        world.sounds().clearCalls();
    }
}

// The bounds are judged after the move, and a shot exactly on one stays: 45 - 12.6 = 32.4 is out,
// 40 is kept. Downwards the shot's top counts, so a 16 px bullet at -1008 has its top at -1000 and
// stays. A wall ending at 760 no longer stops a bullet at 751, in its last 10 px, while an
// obstacle ending at 540 does stop one at 535.
TEST_F(Actors, ShotsAreRemovedByTheseRules) {
    // A wall from 700 to 760 and an obstacle whose wall spans 500 to 540,
    // both from 100 to 300 and 90 to 190; the player out of reach at 1200.
    const struct {
        const char* name;
        std::function<std::unique_ptr<Projectile>(Map&)> make;
        int frames;
        bool removed;
        Effect effect;
    } cases[] = {
        {"moving left below x 40", [](Map&) { return bullet(45, 400, -420); }, 1, true, Effect::None},
        {"at x 40", [](Map&) { return bullet(40, 400); }, 1, false, Effect::None},
        {"just left of x 40", [](Map&) { return bullet(39.9, 400); }, 1, true, Effect::None},
        {"at the map's width + 40", [](Map&) { return bullet(1640, 400); }, 1, false, Effect::None},
        {"beyond the map's width + 40", [](Map&) { return bullet(1640.1, 400); }, 1, true, Effect::None},
        {"its top 1000 px below the map", [](Map&) { return bullet(300, -1008); }, 1, false, Effect::None},
        {"its top beyond 1000 px below", [](Map&) { return bullet(300, -1008.1); }, 1, true, Effect::None},
        {"falling out below the map", [](Map&) { return bullet(300, -900, 0, -4000); }, 1, true,
         Effect::None},
        {"into a wall", [](Map&) { return bullet(720, 150); }, 1, true, Effect::Sparks},
        {"in a wall's last 10 px", [](Map&) { return bullet(751, 150); }, 1, false, Effect::None},
        {"under a wall", [](Map&) { return bullet(720, 91); }, 1, false, Effect::None},
        {"deflected into a wall",
         [](Map&) {
             auto p = bullet(720, 150);
             p->deflect();
             return p;
         },
         1, true, Effect::Sparks},
        {"into an obstacle's wall", [](Map&) { return bullet(535, 150); }, 1, true, Effect::Sparks},
        {"a knife into a wall", [](Map&) { return knife(720, 150, 0, 2000); }, 1, true, Effect::Sparks},
        {"a bomb into a wall", [](Map& m) { return std::make_unique<Bomb>(&m, nullptr, 720, 150, 30); }, 1,
         true, Effect::Smoke},
        {"deflected and faded out",
         [](Map&) {
             // Resting far from the walls and bounds, the bullet can go only by fading. After 24
             // frames, or 720 ms, it is gone; the next row stops at 23, or 690 ms, and still finds
             // it.
             auto p = bullet(300, 400, 0);
             p->deflect();
             return p;
         },
         24, true, Effect::None},
        {"deflected, not yet faded out",
         [](Map&) {
             auto p = bullet(300, 400, 0);
             p->deflect();
             return p;
         },
         23, false, Effect::None},
        {"a bomb that meets the floor",
         [](Map& m) { return std::make_unique<Bomb>(&m, nullptr, 300, 400, 30); }, 40, true, Effect::Smoke},
        {"a bomb falling with no floor under it",
         [](Map& m) { return std::make_unique<Bomb>(&m, nullptr, 300, -50, 30); }, 60, true, Effect::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(wallBlock(700, 760, 300, 100) + obstacleRecord(520, 140, 40, 100));
        addShot(c.make(map()));
        // A bomb let go at 400 reaches the floor within 40 frames and leaves smoke. The one
        // started at -50 is already below the floor, so it falls until the lower bound takes it,
        // without an effect.
        world.steps(c.frames);
        EXPECT_EQ(c.removed ? 0u : 1u, shots());
        EXPECT_EQ(c.effect, effectOf(map()));
        EXPECT_EQ(c.effect == Effect::None ? 0u : 1u, map().getEffects().size());
        EXPECT_FALSE(killed());
        world.unload();
    }
}

TEST_F(Actors, TheShotPassVisitsEveryShotOnceWhateverItRemoves) {
    start("");
    // Out, out, kept, out, kept, out: neighbours removed one after another.
    const double xs[] = {10, 20, 800, 30, 900, 1700};
    // Sized at once and not grown afterwards: each shot holds a reference to its element, and a
    // reallocation would leave those references dangling.
    std::vector<int> tallies(6, 0);
    for (std::size_t i = 0; i < 6; ++i) {
        addShot(std::make_unique<CountedShot>(xs[i], tallies[i]));
    }
    world.step();
    // A pass that removed a shot and then stepped on would skip the neighbour that slid into its
    // place, here the shot at 20 after the one at 10, and leave that tally at 0.
    EXPECT_EQ(std::vector<int>(6, 1), tallies);
    ASSERT_EQ(2u, shots());
    EXPECT_DOUBLE_EQ(800.0, shot(0).getX());
    EXPECT_DOUBLE_EQ(900.0, shot(1).getX());
    world.step();
    EXPECT_EQ(2, tallies[2]);
    EXPECT_EQ(2, tallies[4]);
}

// A frame takes 30 ms, and a reaction goes when no time is left. 30 is used up in the frame that
// made it and is not seen; 31 leaves 1 and is seen once; 100 leaves 70, 40 and 10 and is seen
// three times.
TEST_F(Actors, ReactionsJoinTheMapAndAreCountedDownToTheirRemoval) {
    // A reaction is counted down in the frame that made it.
    const struct {
        int durationMs;
        int framesShown;
    } cases[] = {{0, 0}, {30, 0}, {31, 1}, {100, 3}, {850, 28}};
    useActorFor(CT::Thug);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.durationMs);
        start(actorRecord(CT::Thug, 400, 100) + actorRecord(CT::Thug, 800, 100));
        // A duration of 0 still makes a reaction, since Actor turns down just the negative values;
        // the map drops it in the same frame. The second actor's 5000 ms outlast the longest row.
        actor(0).reactionMs = c.durationMs;
        actor(1).reactionMs = 5000;
        world.step();
        int shown = 0;
        while (map().getReactions().size() == 2 && shown < 100) {
            EXPECT_EQ(&actor(0), map().getReactions().front()->getOwner());
            ++shown;
            world.step();
        }
        EXPECT_EQ(c.framesShown, shown);
        // The other one stays, counted down as well.
        ASSERT_EQ(1u, map().getReactions().size());
        EXPECT_EQ(&actor(1), map().getReactions().front()->getOwner());
        // The frame that made the reaction counts too, hence the + 1: in the 850 row 28 frames are
        // shown and 5000 - 30 * 29 = 4130 ms are left.
        EXPECT_EQ(5000 - 30 * (shown + 1), map().getReactions().front()->getRemainingMs());
        world.unload();
    }
}

TEST_F(Actors, SoundsThatFailedToLoadLeaveTheRulesAsTheyAre) {
    for (const char* name : {"bullet.ogg", "knife_deflection.ogg", "explosion.ogg"}) {
        world.sounds().failLoad(name);
    }
    start("");
    setArmor(15000);
    addShot(bullet(1187.6, 150, -420));
    // Bullet and knife reach the armor in the same step, and both must be deflected though neither
    // has a sound to play.
    addShot(knife(1187.6, 160, -420, 2000));
    world.step();
    ASSERT_EQ(2u, shots());
    EXPECT_TRUE(shot(0).isDeflected());
    EXPECT_TRUE(shot(1).isDeflected());
    EXPECT_FALSE(killed());
    addShot(std::make_unique<Bomb>(&map(), nullptr, 1175, 150, 30));
    world.step();
    EXPECT_TRUE(killed());
    EXPECT_EQ(Effect::Smoke, effectOf(map()));
    EXPECT_EQ(0, world.plays("bullet.ogg"));
    EXPECT_EQ(0, world.plays("knife_deflection.ogg"));
    EXPECT_EQ(0, world.plays("explosion.ogg"));
}

TEST_F(Actors, AGassedCharacterLosesItsReactionsAtOnce) {
    useActorFor(CT::Thug);
    start(actorRecord(CT::Thug, 400, 100) + actorRecord(CT::Thug, 800, 100) +
          actorRecord(CT::Thug, 1000, 100));
    actor(0).reactionMs = 5000;
    actor(1).reactionMs = 5000;
    world.step();
    ASSERT_EQ(2u, map().getReactions().size());
    // Raised now, the third thug's reaction joins the list in the very frame that removes the
    // first thug's, so adding and removing meet in one step.
    actor(2).reactionMs = 5000;
    // A launcher shell inside the first thug's hit box bursts on it later in
    // the frame that makes the third thug's reaction.
    auto shell = std::make_unique<Grenade>();
    // The point lies inside the first thug's box, 380 to 420 by 100 to 180. The other thugs stand
    // at 800 and 1000, far from the burst.
    shell->setPosition(400.0, 140.0, -30.0);
    shell->setSize(40.0, 40.0, true);
    shell->setLobbed(false);
    MapTestAccess::addGrenade(map(), std::move(shell));
    world.step();
    EXPECT_EQ(CS::GassedRight, actor(0).getState());
    // The first reaction had most of its 5000 ms left, so it went because its owner was gassed and
    // not because it ran out. The two survivors keep their order.
    ASSERT_EQ(2u, map().getReactions().size());
    EXPECT_EQ(&actor(1), map().getReactions()[0]->getOwner());
    EXPECT_EQ(&actor(2), map().getReactions()[1]->getOwner());
}
