// The patrolling machines (robot, dozer, buzzooka): built from their
// records, the patrol between the limits and the turns where the map
// refuses a step, zero time, what powers them (visible flag, the phone,
// an obstacle falling on them), the buzzooka's shots, and their saved
// blocks.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Krel/Buzzooka.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Dozer.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Projectile.h"
#include "Code/Krel/Robot.h"
#include "tests/Code/Common/MapTestAccess.h"
#include "tests/Code/Krel/CreatureFixture.h"
#include "tests/Code/Krel/EnemyFixture.h"
#include "tests/Code/Krel/WorldObjectsFixture.h"

namespace CS = CharacterState;
namespace CT = CharacterType;

namespace {

// Most tests below loop over these three, so a rule asserted there holds for each kind unless the
// test picks out one by its type.
const int kinds[] = {CT::Robot, CT::Dozer, CT::Buzzooka};

// Names the kind in failure traces. A type that is neither the robot nor the dozer comes out as
// "buzzooka", so a fourth kind needs a branch of its own here.
const char* kindName(int type) {
    return type == CT::Robot ? "robot" : type == CT::Dozer ? "dozer" : "buzzooka";
}

// The y of 40 is fixed because loadMachine lays its floor at that height. A facing of 1 means left
// and 0 right, independent of the state, so a record can drive right while facing left; several
// tests below rely on that.
std::string machineRecord(int type, double x, int state, int facing, double left, double right, int id = 5) {
    std::ostringstream fields;
    fields << type << ' ' << x << " 40 " << state << ' ' << facing << ' ' << left << ' ' << right << ' ' << id
           << " -1";
    return characterRecord(fields.str());
}

// Only the two run states count as moving, so a machine that is off, or left in some other state,
// is reported as not moving.
bool isMoving(const Character& machine) {
    return machine.getState() == CS::RunLeft || machine.getState() == CS::RunRight;
}

// What the map's phone does to each kind.
void phone(Character& machine, bool on) {
    // Each kind has its own switch, and they do not behave alike when the machine is hidden; the
    // power table below spells out the differences. The buzzooka is served by the default branch.
    switch (machine.getType()) {
        case CT::Robot:
            machine.setDisabled(on);
            break;
        case CT::Dozer:
            machine.setStopped(on);
            break;
        default:
            machine.setSwitchedOff(on);
            break;
    }
}

}  // namespace

// Each test loads a small level with one machine as its last character, then drives it by hand
// through update(), so position, state and timer can be predicted frame by frame.
class MachinesTest : public EnemyWorld {
protected:
    // A floor from 0 to floorRight at y 40, then the machine.
    Character& loadMachine(int type, double x, int state, int facing, double left, double right,
                           double floorRight = 1600, const std::string& more = "") {
        // The machine's record goes in last, after whatever `more` adds. That order is what lets
        // back() below return the machine even when `more` holds another character, such as the
        // rat in the refused-step test.
        load(floorAt(0, floorRight, 40) + more + machineRecord(type, x, state, facing, left, right));
        // The player far off, out of every machine's way and range.
        placePlayer(1500, 1000);
        // The reference points into the loaded map, so it must not be used after world->unload().
        // Tests that need a value across two loads copy it first.
        return *map().getCharacters().back();
    }
};

// ------------------------------------------------------------ records

TEST_F(MachinesTest, RecordsBuildEachKindWithItsValues) {
    // insetX and insetY are how far the hit box lies inside the picture's left and top edges; side
    // is the width and height of the square picture.
    struct Case {
        int type;
        double side;
        double insetX;
        double insetY;
        bool harms;
        double sight;
    };
    // The dozer is the one kind here that does not harm on contact, and its hit box has no inset
    // at these two edges.
    const Case cases[] = {{CT::Robot, 100, 10, 10, true, 250},
                          {CT::Dozer, 100, 0, 0, false, 250},
                          {CT::Buzzooka, 120, 0, 15, true, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(kindName(c.type));
        Character& machine = loadMachine(c.type, 400, CS::RunRight, 1, 200, 700);
        EXPECT_EQ(c.type, machine.getType());
        EXPECT_EQ(400.0, machine.getX());
        EXPECT_EQ(40.0, machine.getY());
        EXPECT_EQ(DrawDepth::characters, machine.getZ());
        EXPECT_EQ(SpriteAnchorBottomMiddle, machine.getAnchor());
        EXPECT_EQ(c.side, machine.getWidth());
        EXPECT_EQ(c.side, machine.getHeight());
        EXPECT_EQ(c.side, machine.getRect()->getLength());
        EXPECT_EQ(c.side, machine.getRect()->getWidth());
        // The x is the middle of the box and the y its bottom. For the robot the left is 400 - 50
        // + 10 = 360 and the top 40 + 100 - 10 = 130; for the buzzooka they are 340 and 145.
        EXPECT_EQ(400 - c.side / 2 + c.insetX, machine.hitLeft());
        EXPECT_EQ(40 + c.side - c.insetY, machine.hitTop());
        EXPECT_EQ(c.harms, machine.harmsOnContact());
        EXPECT_TRUE(machine.isGasImmune());
        EXPECT_FALSE(machine.canFly());
        EXPECT_EQ(210.0, machine.getRunSpeed());
        EXPECT_EQ(210.0, machine.getWalkSpeed());
        EXPECT_EQ(c.sight, machine.getSightRange());
        EXPECT_EQ(5, machine.getId());
        EXPECT_EQ(CS::RunRight, machine.getState());
        // The record drives right but faces left, so this shows that building a machine takes the
        // facing from its own field and not from the state.
        EXPECT_TRUE(machine.isFacingLeft());
        EXPECT_TRUE(machine.isVisible());
        EXPECT_TRUE(shows(machine, CS::RunRight));
        world->unload();
    }
}

TEST_F(MachinesTest, EachKindNamesItsPictures) {
    struct Case {
        int type;
        unsigned moving;
    };
    // The dozer's run takes twice as many frames as the others', so its cycle lasts 16 x 25 = 400
    // ms against 200 ms.
    for (const Case& c : {Case{CT::Robot, 8u}, Case{CT::Dozer, 16u}, Case{CT::Buzzooka, 8u}}) {
        SCOPED_TRACE(kindName(c.type));
        Character& machine = loadMachine(c.type, 400, CS::RunLeft, 0, 200, 700);
        for (int state : {CS::RunLeft, CS::RunRight}) {
            ASSERT_NE(nullptr, machine.findAnimation(state));
            EXPECT_EQ(c.moving, machine.findAnimation(state)->getFrameCount());
        }
        for (int state : {CS::AsleepLeft, CS::AsleepRight}) {
            ASSERT_NE(nullptr, machine.findAnimation(state));
            EXPECT_EQ(1u, machine.findAnimation(state)->getFrameCount());
        }
        // Machines have no dazed picture. An obstacle falling on one must therefore not leave it
        // in a dazed state, which the power test checks with its Daze steps.
        EXPECT_EQ(nullptr, machine.findAnimation(CS::DazedLeft));
        // 25 ms a frame.
        run(machine, 1, 25);
        // Frames count from 0, so one update of exactly 25 ms has to land on the second picture.
        EXPECT_EQ(1u, machine.getTexture()->getCurrentFrame());
        world->unload();
    }
}

TEST_F(MachinesTest, BuiltOffTheyStartHiddenAndAStateTheyHaveNoStepForBecomesMoving) {
    struct Case {
        int state;
        int facing;
        int start;
        bool visible;
    };
    // Only the two off states survive as given, and they start hidden. The others become a run in
    // the direction of the facing flag: Rest names no side, and with a facing of 1 it becomes
    // RunLeft.
    const Case cases[] = {
        {CS::AsleepLeft, 0, CS::AsleepLeft, false}, {CS::AsleepRight, 1, CS::AsleepRight, false},
        {CS::StandLeft, 1, CS::RunLeft, true},      {CS::StandRight, 0, CS::RunRight, true},
        {CS::Rest, 1, CS::RunLeft, true},           {CS::AttackRight, 0, CS::RunRight, true},
    };
    for (int type : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << kindName(type) << " state " << c.state);
            Character& machine = loadMachine(type, 400, c.state, c.facing, 200, 700);
            EXPECT_EQ(c.start, machine.getState());
            // The home state is the corrected start, not the state written in the record, so the
            // replaced state does not linger there.
            EXPECT_EQ(c.start, machine.getHomeState());
            EXPECT_EQ(c.visible, machine.isVisible());
            EXPECT_TRUE(shows(machine, c.start));
            // Shown, an off machine sets out the way it faced.
            machine.setVisible(true);
            machine.update(frameMs, frameDt);
            // Both left-hand starts must end in RunLeft and both right-hand ones in RunRight,
            // whether the machine was already running or has just been switched on.
            EXPECT_EQ(c.start == CS::AsleepLeft || c.start == CS::RunLeft ? CS::RunLeft : CS::RunRight,
                      machine.getState());
            world->unload();
        }
    }
}

// ------------------------------------------------------------ the patrol

TEST_F(MachinesTest, TheyPatrolBetweenTheirLimitsAndTurnWithoutMovingAtALimit) {
    for (int type : kinds) {
        SCOPED_TRACE(kindName(type));
        Character& machine = loadMachine(type, 400, CS::RunRight, 1, 250, 600);
        const double half = machine.getWidth() / 2.0;
        // Right: 6.3 px a frame while the right edge stays below 600.
        int moves = 0;
        // The limit of 200 moves ends the loop if the machine fails to turn; the count check after
        // it then reports the failure.
        while (machine.getState() == CS::RunRight && moves < 200) {
            const double before = machine.getX();
            machine.update(frameMs, frameDt);
            if (machine.getState() == CS::RunRight) {
                ASSERT_NEAR(before + 6.3, machine.getX(), 1e-9);
                ++moves;
            } else {
                // The turn takes the whole update.
                EXPECT_EQ(before, machine.getX());
                // The turn must not come early: one more step of 6.3 px would have taken the right
                // edge to the limit or past it.
                EXPECT_GE(machine.getRight() + 6.3, 600.0);
            }
        }
        // The robot's right edge starts at 450, so (600 - 450) / 6.3 = 23.8 gives 23 moves; the
        // buzzooka's starts at 460 and gives 22. The small subtraction covers a distance that is a
        // whole number of steps: the step landing exactly on the limit is not made, so the count
        // must drop by one.
        EXPECT_EQ(static_cast<int>((600 - (400 + half)) / 6.3 - 1e-9), moves);
        EXPECT_EQ(CS::RunLeft, machine.getState());
        EXPECT_TRUE(shows(machine, CS::RunLeft));
        // The robot keeps its record's facing; the others face their way.
        EXPECT_TRUE(machine.isFacingLeft());
        ASSERT_TRUE(runUntil(
            machine, [&] { return machine.getState() == CS::RunRight; }, 200));
        // These two checks enclose the turning point: the left edge is still right of the limit,
        // but by no more than one step.
        EXPECT_LE(machine.getLeft() - 6.3, 250.0);
        EXPECT_GT(machine.getLeft(), 250.0);
        // This is after the second turn. The dozer and the buzzooka now face right, while the
        // robot still has the left facing of its record, since turning does not touch it.
        EXPECT_EQ(type == CT::Robot, machine.isFacingLeft());
        world->unload();
    }
}

TEST_F(MachinesTest, BeforeItsFirstTurnOnlyTheDozerFacesTheWayItDrives) {
    for (int type : kinds) {
        SCOPED_TRACE(kindName(type));
        // Moving right, its record facing left.
        Character& machine = loadMachine(type, 400, CS::RunRight, 1, 0, 1600);
        // Zero time makes no step: the facing stays for all.
        machine.update(0, 0.0);
        EXPECT_TRUE(machine.isFacingLeft());
        machine.update(frameMs, frameDt);
        ASSERT_EQ(CS::RunRight, machine.getState());
        // The dozer takes its facing from its drive with the first real step. The buzzooka changes
        // its facing only when it turns, and the robot not even then, so both still face left
        // here.
        EXPECT_EQ(type != CT::Dozer, machine.isFacingLeft());
        // Off, nothing turns it.
        machine.setVisible(false);
        machine.update(frameMs, frameDt);
        EXPECT_EQ(CS::AsleepRight, machine.getState());
        EXPECT_EQ(type != CT::Dozer, machine.isFacingLeft());
        world->unload();
    }
}

TEST_F(MachinesTest, AStepThatWouldReachTheLimitExactlyIsNotMade) {
    for (int type : kinds) {
        SCOPED_TRACE(kindName(type));
        // A 200 ms step is 42 px; the left edge lies 42 px right of the limit.
        Character& machine = loadMachine(type, 400, CS::RunLeft, 1, 0, 1000);
        // Copied before the unload because it depends on the kind's width: 350 - 42 = 308 for the
        // robot and the dozer, 340 - 42 = 298 for the buzzooka.
        const double limit = machine.getLeft() - 42.0;
        world->unload();
        Character& atLimit = loadMachine(type, 400, CS::RunLeft, 1, limit, 1000);
        atLimit.update(200, 0.2);
        // The step would put the left edge exactly on the limit. That counts as reaching it, so
        // the machine spends the update turning and stays at 400.
        EXPECT_EQ(400.0, atLimit.getX());
        EXPECT_EQ(CS::RunRight, atLimit.getState());
        world->unload();
        // With the limit one pixel further left the same step ends just short of it, so the
        // machine goes the full 210 x 0.2 = 42 px, from 400 to 358.
        Character& beyond = loadMachine(type, 400, CS::RunLeft, 1, limit - 1, 1000);
        beyond.update(200, 0.2);
        EXPECT_EQ(358.0, beyond.getX());
        EXPECT_EQ(CS::RunLeft, beyond.getState());
        world->unload();
    }
}

TEST_F(MachinesTest, AStepTheMapRefusesTurnsItWithoutMoving) {
    struct Case {
        const char* name;
        double x;
        int state;
        double floorRight;
        std::string more;
    };
    // Each start lies where the very next step is refused. At 1545, for example, the robot's right
    // edge is at 1595, and 6.3 px more would pass the map's edge at 1600.
    const Case cases[] = {
        {"a wall ahead", 675, CS::RunRight, 1600, wallAt(700, 740, 200, 40)},
        {"the map's right edge", 1545, CS::RunRight, 1600, ""},
        {"the map's left edge", 55, CS::RunLeft, 1600, ""},
        {"no floor ahead", 750, CS::RunRight, 800, ""},
        {"a rat standing near the floor's end", 690, CS::RunRight, 800,
         characterRecord("2 770 40 2 0 700 800 -1")},
    };
    for (int type : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << kindName(type) << ", " << c.name);
            // Limits far off: only the map refuses.
            Character& machine = loadMachine(type, c.x, c.state, 0, -1000, 3000, c.floorRight, c.more);
            machine.update(frameMs, frameDt);
            // The position is compared exactly: a refused step must leave no partial movement
            // behind, and the turn uses up the update just as it does at a limit.
            EXPECT_EQ(c.x, machine.getX());
            EXPECT_EQ(c.state == CS::RunRight ? CS::RunLeft : CS::RunRight, machine.getState());
            world->unload();
        }
    }
}

TEST_F(MachinesTest, ZeroTimeNeitherAsksTheMapNorTurns) {
    for (int type : kinds) {
        SCOPED_TRACE(kindName(type));
        // With any time at all this step would turn it at the map's edge.
        Character& machine = loadMachine(type, 1545, CS::RunRight, 1, 0, 1600);
        // Twenty updates without time must not add up to anything: no movement, no turn and no
        // change of picture.
        run(machine, 20, 0);
        EXPECT_EQ(1545.0, machine.getX());
        EXPECT_EQ(CS::RunRight, machine.getState());
        EXPECT_EQ(0u, machine.getTexture()->getCurrentFrame());
        // Power still applies in zero time.
        machine.setVisible(false);
        machine.update(0, 0.0);
        EXPECT_EQ(CS::AsleepRight, machine.getState());
        world->unload();
    }
}

// ------------------------------------------------------------ power

TEST_F(MachinesTest, VisibleFlagPhoneAndObstaclesDecideWhetherItMoves) {
    // Hide and Show are the visible flag a switch sets, PhoneOn and PhoneOff go through phone()
    // above, and Daze is what an obstacle does when it falls on the machine.
    enum Op { Hide, Show, PhoneOn, PhoneOff, Daze };
    struct Case {
        const char* name;
        // An update follows each op, so its effect has settled into the state before the next one
        // arrives. The order matters: hiding before the phone and hiding after it end differently.
        std::vector<Op> ops;
        // Moving after the ops and one update: robot, dozer, buzzooka.
        bool robot;
        bool dozer;
        bool buzzooka;
    };
    // Where the kinds differ, the hidden robot and buzzooka ignore the phone. After PhoneOn, Hide,
    // PhoneOff they are still disabled, so a later Show does not start them. The dozer's stop
    // works through its visible flag instead, so PhoneOff shows it and it drives even though a
    // switch had hidden it.
    const Case cases[] = {
        {"shown", {}, true, true, true},
        {"hidden by a switch", {Hide}, false, false, false},
        {"phone", {PhoneOn}, false, false, false},
        {"phone over", {PhoneOn, PhoneOff}, true, true, true},
        // A hidden robot or buzzooka keeps its flag; the phone hides and
        // shows the dozer whoever hid it.
        {"phone while hidden, then shown", {Hide, PhoneOn, Show}, true, true, true},
        {"phone while hidden, stays hidden", {Hide, PhoneOn}, false, false, false},
        {"phone, hidden, phone over while hidden", {PhoneOn, Hide, PhoneOff}, false, true, false},
        {"phone, hidden, phone over, shown", {PhoneOn, Hide, PhoneOff, Show}, false, true, false},
        {"phone over twice", {PhoneOn, PhoneOff, PhoneOff}, true, true, true},
        {"hidden, phone over without a phone", {Hide, PhoneOff}, false, false, false},
        {"an obstacle fell on it", {Daze}, true, true, true},
        {"an obstacle fell on it while hidden", {Hide, Daze}, false, false, false},
        {"an obstacle fell on it during the phone", {PhoneOn, Daze}, false, false, false},
    };
    for (int type : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << kindName(type) << ", " << c.name);
            Character& machine = loadMachine(type, 400, CS::RunRight, 0, 0, 1600);
            // One update first, so that the ops act on a machine already under way and not on one
            // fresh from its record.
            machine.update(frameMs, frameDt);
            for (Op op : c.ops) {
                switch (op) {
                    case Hide:
                        machine.setVisible(false);
                        break;
                    case Show:
                        machine.setVisible(true);
                        break;
                    case PhoneOn:
                        phone(machine, true);
                        break;
                    case PhoneOff:
                        phone(machine, false);
                        break;
                    case Daze:
                        machine.setDazed();
                        break;
                }
                machine.update(frameMs, frameDt);
            }
            // Measured over one further update after the ops. The limits of 0 and 1600 are far
            // from 400, so no turn can fall into that update and make a moving machine look still.
            const double before = machine.getX();
            machine.update(frameMs, frameDt);
            const bool moving = type == CT::Robot ? c.robot : type == CT::Dozer ? c.dozer : c.buzzooka;
            EXPECT_EQ(moving, isMoving(machine)) << machine.getState();
            EXPECT_EQ(moving, machine.getX() != before);
            // Not moving means off, never left dazed.
            EXPECT_EQ(!moving, machine.isAsleep()) << machine.getState();
            if (machine.isAsleep()) {
                // Off: harmless, showing its off picture.
                EXPECT_TRUE(shows(machine, machine.getState()));
            }
            world->unload();
        }
    }
}

TEST_F(MachinesTest, ThePhonePickedUpInTheFrameStopsEveryMachineForSevenSeconds) {
    // The three patrols do not overlap, so no machine can get in another's way, and the player
    // stands at the phone's x, well left of them all.
    load(floorAt(0, 3000, 40) + "<ITEM> 15 200 60 </ITEM>\n" +
             machineRecord(CT::Robot, 1000, CS::RunRight, 0, 900, 1300) +
             machineRecord(CT::Dozer, 1600, CS::RunRight, 0, 1500, 1900) +
             machineRecord(CT::Buzzooka, 2200, CS::RunRight, 0, 2100, 2500),
         3000);
    placePlayer(200, 40);
    world->steps(2);
    // The timer counts down in milliseconds, so after two steps it must still be close to its full
    // seven seconds.
    ASSERT_GT(map().getPhoneTimer(), 6900);
    const auto& machines = map().getCharacters();
    for (const auto& machine : machines) {
        EXPECT_TRUE(machine->isAsleep()) << kindName(machine->getType());
    }
    // The characters keep the order of their records, so index 1 is the dozer, the kind whose stop
    // also clears its visible flag.
    EXPECT_FALSE(machines[1]->isVisible());
    world->stepUntil([&] { return map().getPhoneTimer() <= 0; }, 300);
    // The sound belongs to the phone running out and not to each machine, so three machines
    // starting again play it once.
    EXPECT_EQ(1, plays("robot_on.ogg"));
    // The machines are checked one step after the timer has run out, which gives each an update in
    // which to leave its off state.
    world->step();
    for (const auto& machine : machines) {
        EXPECT_TRUE(isMoving(*machine)) << kindName(machine->getType());
        EXPECT_TRUE(machine->isVisible());
    }
}

TEST_F(MachinesTest, TheDozersStopChangesItsVisibilityOnlyOnAChange) {
    auto& dozer = dynamic_cast<Dozer&>(loadMachine(CT::Dozer, 400, CS::RunRight, 0, 0, 1600));
    // A dozer hidden by a switch is not shown by a phone running out that
    // never stopped it.
    dozer.setVisible(false);
    dozer.setStopped(false);
    EXPECT_FALSE(dozer.isVisible());
    EXPECT_FALSE(dozer.isStopped());
    // Stopping a dozer that is already hidden still records the stop, so a later setStopped(false)
    // counts as a change.
    dozer.setStopped(true);
    EXPECT_TRUE(dozer.isStopped());
    dozer.setStopped(true);
    dozer.setVisible(true);
    // The dozer has been shown while stopped. Repeating the stop is no change and must not hide it
    // again; otherwise a phone reporting its state repeatedly would overrule the switch.
    dozer.setStopped(true);
    EXPECT_TRUE(dozer.isVisible());
    dozer.setStopped(false);
    EXPECT_TRUE(dozer.isVisible());
    EXPECT_FALSE(dozer.isStopped());
}

// ------------------------------------------------------------ the buzzooka's gun

class BuzzookaTest : public MachinesTest {
protected:
    // A buzzooka at x 800 moving `state`, armed (its timer run up to 3060
    // with nobody about, from its start of 2520 in 18 updates); returns it.
    Buzzooka& armed(int state, int facing = 0) {
        // The limits of 0 and 1600 leave room for the 18 updates: the buzzooka drives 18 x 6.3 =
        // 113.4 px and does not turn, so it is still in the state the test asked for.
        Character& machine = loadMachine(CT::Buzzooka, 800, state, facing, 0, 1600);
        placePlayer(800, 1000);
        placeCamera(800, 300);
        run(machine, 18);
        auto& buzzooka = dynamic_cast<Buzzooka&>(machine);
        EXPECT_EQ(3060, buzzooka.getFireTimer());
        // A full timer alone makes no request. The player is at height 1000, far above the box, so
        // the shot stays ready for the test to trigger.
        EXPECT_FALSE(buzzooka.takeFireRequest());
        return buzzooka;
    }
};

TEST_F(BuzzookaTest, ItFiresOnlyAtAPlayerLevelWithItAndWithin300PxBeyondItsFront) {
    struct Case {
        const char* name;
        int state;
        // The player's place from the buzzooka's x and its front edge.
        double fromFront;
        // When set, the player stands at the buzzooka's own x and fromFront is not used.
        bool atX;
        double feetAboveBottom;
        bool dying;
        bool fires;
    };
    // Its box is 120 high: level means the player's feet at most 120 above
    // its bottom and the player's top (100 above the feet) at least at it.
    const Case cases[] = {
        {"right, just beyond the front", CS::RunRight, 1, false, 0, false, true},
        {"right, 300 beyond the front", CS::RunRight, 300, false, 0, false, true},
        {"right, 301 beyond the front", CS::RunRight, 301, false, 0, false, false},
        {"right, ahead of its x inside its box", CS::RunRight, -50, false, 0, false, true},
        {"right, at its x", CS::RunRight, 0, true, 0, false, false},
        {"right, on its left", CS::RunRight, -200, false, 0, false, false},
        {"left, 300 beyond the front", CS::RunLeft, 300, false, 0, false, true},
        {"left, 301 beyond the front", CS::RunLeft, 301, false, 0, false, false},
        {"left, at its x", CS::RunLeft, 0, true, 0, false, false},
        {"feet at its top", CS::RunRight, 100, false, 120, false, true},
        {"feet above its top", CS::RunRight, 100, false, 121, false, false},
        {"top at its bottom", CS::RunRight, 100, false, -100, false, true},
        {"top below its bottom", CS::RunRight, 100, false, -101, false, false},
        {"dying", CS::RunRight, 100, false, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Buzzooka& buzzooka = armed(c.state);
        const bool left = c.state == CS::RunLeft;
        const double front = left ? buzzooka.getLeft() : buzzooka.getRight();
        // A positive fromFront always points away from the machine: it is added to the right edge,
        // or subtracted from the left edge when driving left.
        const double x = c.atX ? buzzooka.getX() : front + (left ? -c.fromFront : c.fromFront);
        player().setPosition(x, buzzooka.getBottom() + c.feetAboveBottom, player().getZ());
        if (c.dying) {
            player().die();
        }
        // Aiming comes before the step. Driving 6.3 px first would bring a player 301 px ahead
        // down to 294.7 px, within range, and that case would fire.
        buzzooka.update(frameMs, frameDt);
        EXPECT_EQ(c.fires, buzzooka.takeFireRequest());
        // A shot sets the timer back to 0. Without one it stays at 3060 although another 30 ms
        // have passed, so a long wait does not store up further shots.
        EXPECT_EQ(c.fires ? 0 : 3060, buzzooka.getFireTimer());
        EXPECT_EQ(c.fires ? 1 : 0, plays("turret.ogg"));
        world->unload();
    }
}

TEST_F(BuzzookaTest, TheFirstShotComesAbout500MsInAndThenEvery3000MsAtTheSoonest) {
    Character& machine = loadMachine(CT::Buzzooka, 800, CS::RunRight, 0, 0, 1600);
    auto& buzzooka = dynamic_cast<Buzzooka&>(machine);
    // 540 ms short of its 3060 ms period: armed on the 18th frame of 30 ms,
    // as the levels were timed.
    EXPECT_EQ(2520, buzzooka.getFireTimer());
    std::vector<int> shots;
    // 250 updates hold three shots; a fourth would come at 222 + 102 = 324.
    for (int update = 1; update <= 250; ++update) {
        // The player keeps 100 px ahead of its front, also after it turns.
        const bool left = buzzooka.getState() == CS::RunLeft;
        player().setPosition(left ? buzzooka.getLeft() - 100 : buzzooka.getRight() + 100, 40,
                             player().getZ());
        buzzooka.update(frameMs, frameDt);
        // Taking the request also clears it, so each shot is counted in one update only.
        if (buzzooka.takeFireRequest()) {
            shots.push_back(update);
        }
    }
    // Armed in the 18th update, which shoots; then 102 updates to reach
    // 3060 again and shoot.
    EXPECT_EQ((std::vector<int>{18, 120, 222}), shots);
}

TEST_F(BuzzookaTest, OffScreenItFiresSilentlyAndWithoutItsSoundToo) {
    Buzzooka& buzzooka = armed(CS::RunRight);
    // The camera moves away only after armed() has placed it at the machine, so just the firing
    // update happens off screen.
    placeCamera(3000, 3000);
    ASSERT_FALSE(buzzooka.isOnScreen());
    player().setPosition(buzzooka.getRight() + 50, 40, player().getZ());
    buzzooka.update(frameMs, frameDt);
    EXPECT_TRUE(buzzooka.takeFireRequest());
    EXPECT_EQ(0, plays("turret.ogg"));
    world->unload();

    // Set before armed() builds the new machine, so the sound is already failing by the time it
    // could be asked for. The shot must not depend on it.
    world->sounds().failLoad("turret.ogg");
    Buzzooka& silent = armed(CS::RunRight);
    player().setPosition(silent.getRight() + 50, 40, player().getZ());
    silent.update(frameMs, frameDt);
    EXPECT_TRUE(silent.takeFireRequest());
    EXPECT_EQ(0, plays("turret.ogg"));
}

TEST_F(BuzzookaTest, ItsBulletsFlyItsRecordsWayUntilItsFirstTurn) {
    // Moving right but facing left, as its record says.
    Buzzooka& buzzooka = armed(CS::RunRight, 1);
    // The player is on the side it drives to. The aim follows the run state, so it fires, while
    // the bullet below leaves by the facing, to the left.
    player().setPosition(buzzooka.getRight() + 50, 40, player().getZ());
    // The whole character pass runs here instead of a single update, because it is the map that
    // takes the fire request and turns it into a projectile.
    MapTestAccess::runCharacterPass(map(), frameMs);
    ASSERT_EQ(1u, map().getProjectiles().size());
    const Projectile& bullet = *map().getProjectiles()[0];
    EXPECT_EQ(-420.0, bullet.getVelocityX());
    // From its left edge, where its step left it.
    EXPECT_EQ(buzzooka.getLeft(), bullet.getX());
    // The bullet starts 52 px above the machine's bottom at 40.
    EXPECT_EQ(92.0, bullet.getY());
    EXPECT_TRUE(buzzooka.isFacingLeft());
}

TEST_F(BuzzookaTest, SwitchedOffItNeitherFiresNorCountsAndItsPictureHangsBelowItsBox) {
    Buzzooka& buzzooka = armed(CS::RunRight);
    // The timer was full and the player is about to stand in range, so being switched off is all
    // that holds the shot back.
    buzzooka.setSwitchedOff(true);
    player().setPosition(buzzooka.getRight() + 50, 40, player().getZ());
    run(buzzooka, 10);
    EXPECT_FALSE(buzzooka.takeFireRequest());
    EXPECT_EQ(CS::AsleepRight, buzzooka.getState());
    // Drawn 15 px lower, the picture returns to the box's centre after.
    const double y = buzzooka.getRect()->getPosition()->y();
    // The rect is placed by its centre: the bottom at 40 plus half of the 120 px height.
    EXPECT_EQ(100.0, y);
    buzzooka.draw();
    // Drawing must leave no trace. If the shift stayed in the rect, the picture would sink by
    // another 15 px with each frame drawn.
    EXPECT_EQ(y, buzzooka.getRect()->getPosition()->y());
}

// ------------------------------------------------------------ saved blocks

TEST_F(MachinesTest, RobotAndDozerSaveTheCharacterBlockAlone) {
    for (int type : {CT::Robot, CT::Dozer}) {
        SCOPED_TRACE(kindName(type));
        Character& machine = loadMachine(type, 400, CS::RunRight, 0, 0, 1600);
        run(machine, 2);
        machine.setVisible(false);
        machine.update(frameMs, frameDt);
        const std::string block = blockOf(machine);
        // The x is 400 plus two steps of 6.3 px; the third update only switches the machine off
        // and does not move it.
        EXPECT_EQ("<CHARACTER> 1 2 2 42 0 <SPRITE> 412.6 40 -41 100 100 0 </SPRITE>\n</CHARACTER>\n", block);
        world->unload();

        // Built with another place, state and facing than the saved machine, so that a value the
        // read leaves out shows up as a difference when the block is written again.
        Character& fresh = loadMachine(type, 100, CS::RunLeft, 1, 0, 1600);
        std::istringstream in(contentOf(block));
        ASSERT_EQ(0, fresh.read(in)) << log.text();
        EXPECT_EQ(block, blockOf(fresh));
        EXPECT_TRUE(shows(fresh, CS::AsleepRight));
        // Shown again, it sets off to the right.
        fresh.setVisible(true);
        fresh.update(frameMs, frameDt);
        EXPECT_EQ(CS::RunRight, fresh.getState());
        world->unload();
    }
}

TEST_F(MachinesTest, TheBuzzookaKeepsItsTimerAndRequestAndEveryCutFails) {
    Character& machine = loadMachine(CT::Buzzooka, 400, CS::RunLeft, 1, 0, 1600);
    auto& buzzooka = dynamic_cast<Buzzooka&>(machine);
    run(buzzooka, 3);
    const std::string block = blockOf(buzzooka);
    // Three updates of 30 ms take the timer from 2520 to 2610 and the x from 400 to 400 - 18.9 =
    // 381.1. The two leading numbers are the timer and the pending fire request.
    EXPECT_EQ(
        "<BUZZOOKA> 2610 0 <CHARACTER> 1 2 2 6 1 <SPRITE> 381.1 40 -41 120 120 1 </SPRITE>\n</CHARACTER>\n"
        "</BUZZOOKA>\n",
        block);

    // Puts a new timer and a pending request in front of the saved character part. 3100 lies above
    // the 3060 period and must be read back as it is, not cut down.
    std::istringstream in(" 3100 1" + contentOf(block).substr(contentOf(block).find(" <CHARACTER>")));
    Buzzooka fresh(&map(), &player(), 900, 40, DrawDepth::characters, 0, 1600, CS::RunRight, false);
    ASSERT_EQ(0, fresh.read(in)) << log.text();
    EXPECT_EQ(3100, fresh.getFireTimer());
    EXPECT_TRUE(fresh.takeFireRequest());
    EXPECT_EQ(CS::RunLeft, fresh.getState());
    EXPECT_TRUE(fresh.isFacingLeft());
    EXPECT_NEAR(381.1, fresh.getX(), 1e-9);

    // A failed read must leave the timer at its starting 2520 wherever the text breaks off, even
    // when the cut comes after a complete timer value.
    expectEveryCutFails(log, contentOf(block), [this](std::istream& cut) {
        Buzzooka reader(&map(), &player(), 900, 40, DrawDepth::characters, 0, 1600, CS::RunRight, false);
        const int result = reader.read(cut);
        if (result != 0) {
            EXPECT_EQ(2520, reader.getFireTimer());
        }
        return result;
    });

    // In turn: a timer that is not a number, a request flag that is neither 0 nor 1, and a timer
    // too large for its type. The character part behind them is intact, so the failure comes from
    // these two fields alone.
    for (const char* broken : {" x 0", " 10 2", " 1e99 0"}) {
        SCOPED_TRACE(broken);
        Buzzooka reader(&map(), &player(), 900, 40, DrawDepth::characters, 0, 1600, CS::RunRight, false);
        std::istringstream bad(std::string(broken) +
                               contentOf(block).substr(contentOf(block).find(" <CHARACTER>")));
        EXPECT_EQ(-1, reader.read(bad));
        EXPECT_EQ(2520, reader.getFireTimer());
        // In the second case the timer itself reads well and only the flag is bad; neither value
        // may be taken over.
        EXPECT_FALSE(reader.hasFireRequest());
    }
}
