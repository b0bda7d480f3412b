// The behaviours several kinds share: the idle-turn draw, the fall's speed
// change, the lost-below-the-map test, the alert timer's reaction picture and
// the comrade alarm.

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "Base/App/Random.h"
#include "Base/App/Sprite.h"
#include "Code/Krel/AlertTimer.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/ComradeAlarm.h"
#include "Code/Krel/CreatureBehaviours.h"
#include "Code/Krel/Rat.h"
#include "Code/Krel/Reaction.h"
#include "tests/Code/Krel/CreatureFixture.h"

namespace CS = CharacterState;

TEST(CreatureBehaviours, IdleTurnDrawsOnlyAfterTheIdleTimeAndTurnsOnOne) {
    struct Case {
        int timer;
        int ms;
        int divisor;
        int draw;  // -1: no draw expected
        bool turns;
        int timerAfter;
    };
    const Case cases[] = {
        {0, 30, 50, -1, false, 30},
        {2469, 30, 50, -1, false, 2499},
        {2499, 1, 50, -1, false, 2500},
        {2500, 30, 50, 1, true, 0},
        {2500, 30, 50, 51, true, 0},
        {2500, 30, 50, 0, false, 2530},
        {2500, 30, 100, 50, false, 2530},
        {2500, 30, 100, 101, true, 0},
        // No time, no draw: the draws come per 30 ms of idle time.
        {2500, 0, 50, -1, false, 2500},
        {90000, 30, 50, 32767 - 16, true, 0},
        // A timer from a saved record at the end of int stays there.
        {INT_MAX - 10, 30, 50, 0, false, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timer << " " << c.ms << " " << c.divisor << " " << c.draw);
        const int marker = 12345;
        if (c.draw >= 0) {
            Random::script({c.draw, marker});
        } else {
            Random::script({marker});
        }
        int timer = c.timer;
        CreatureBehaviours::DesignFrameDraws draws;
        EXPECT_EQ(c.turns, CreatureBehaviours::takeIdleTurn(timer, draws, c.ms, c.divisor));
        EXPECT_EQ(c.timerAfter, timer);
        // Exactly the expected draws were taken.
        EXPECT_EQ(marker, Random::next());
        Random::clearScript();
    }
}

TEST(CreatureBehaviours, AFallGainsSpeedUntil840AndNeverMore) {
    struct Case {
        double speed;
        double gravity;
        double dt;
        double after;
    };
    const Case cases[] = {
        {0.0, 1800.0, 0.03, -54.0},     {-810.0, 1800.0, 0.03, -864.0}, {-839.0, 1800.0, 0.03, -893.0},
        {-840.0, 1800.0, 0.03, -840.0}, {-900.0, 1800.0, 0.03, -900.0}, {-100.0, 1800.0, 0.0, -100.0},
        {300.0, 1000.0, 0.01, 290.0},
    };
    for (const Case& c : cases) {
        double speed = c.speed;
        CreatureBehaviours::accelerateFall(speed, c.gravity, c.dt);
        EXPECT_DOUBLE_EQ(c.after, speed) << c.speed;
    }
}

TEST(CreatureBehaviours, ABodyIsLostOnceItsTopIsMoreThan1000PxBelowTheMap) {
    Sprite body;
    body.setAnchor(SpriteAnchorBottomMiddle);
    body.setSize(80.0, 40.0, true);
    body.setPosition(0.0, -1080.0, 0.0);
    EXPECT_FALSE(CreatureBehaviours::isLostBelowMap(body));
    body.setPosition(0.0, -1080.5, 0.0);
    EXPECT_TRUE(CreatureBehaviours::isLostBelowMap(body));
}

class SharedBehaviourTest : public CreatureWorld {};

TEST_F(SharedBehaviourTest, AReactionComesOncePerAlertFrom150Ms) {
    load(floorAt(0, 1600, 40) + characterRecord("2 400 40 1 1 200 600 -1"));
    Rat& owner = character<Rat>();
    AlertTimer alert;
    alert.grow(149);
    EXPECT_EQ(nullptr, alert.createReaction(owner, &player()));
    EXPECT_FALSE(alert.isReactionShown());
    alert.grow(1);
    std::unique_ptr<Reaction> reaction = alert.createReaction(owner, &player());
    ASSERT_NE(nullptr, reaction);
    EXPECT_TRUE(alert.isReactionShown());
    EXPECT_EQ(&owner, reaction->getOwner());
    EXPECT_EQ(850, reaction->getRemainingMs());
    EXPECT_EQ(400.0, reaction->getX());
    // 20 px above the top of the 30 px high rat.
    EXPECT_EQ(90.0, reaction->getY());
    // Once per alert.
    alert.grow(300);
    EXPECT_EQ(nullptr, alert.createReaction(owner, &player()));
    // A new alert, a new picture; a timer past 1000 gives a picture already
    // expired.
    alert.reset();
    EXPECT_EQ(0, alert.elapsed());
    alert.grow(1200);
    reaction = alert.createReaction(owner, &player());
    ASSERT_NE(nullptr, reaction);
    EXPECT_EQ(0, reaction->getRemainingMs());
}

TEST_F(SharedBehaviourTest, ADownedComradeBehindRaisesTheAlarmAndTheCreatureTurnsAfter500Ms) {
    // The caller at 400 facing left; comrades behind it (500), in front
    // (300), asleep behind (450) and out of range (700).
    load(floorAt(0, 1600, 40) + characterRecord("2 400 40 1 1 0 1600 -1") +
         characterRecord("2 500 40 1 1 0 1600 -1") + characterRecord("2 300 40 1 1 0 1600 -1") +
         characterRecord("2 450 40 42 0 0 1600 -1") + characterRecord("2 700 40 1 1 0 1600 -1"));
    Rat& self = character<Rat>(0);
    ComradeAlarm alarm;
    EXPECT_EQ(ComradeAlarm::Outcome::None, alarm.check(self, 250.0, 30));
    EXPECT_EQ(0, alarm.elapsed());

    // Downed in front, asleep behind, downed out of range: no alarm.
    character<Rat>(2).setGassed();
    character<Rat>(4).setGassed();
    EXPECT_EQ(ComradeAlarm::Outcome::None, alarm.check(self, 250.0, 30));
    EXPECT_EQ(0, alarm.elapsed());

    character<Rat>(1).setDazed();
    EXPECT_EQ(ComradeAlarm::Outcome::Raised, alarm.check(self, 250.0, 30));
    EXPECT_EQ(30, alarm.elapsed());
    int checks = 0;
    ComradeAlarm::Outcome outcome = ComradeAlarm::Outcome::None;
    while (outcome == ComradeAlarm::Outcome::None && checks < 100) {
        outcome = alarm.check(self, 250.0, 30);
        ++checks;
    }
    // 30 grows to 510 in 16 checks; the next one reaches 540 and turns.
    EXPECT_EQ(ComradeAlarm::Outcome::Turn, outcome);
    EXPECT_EQ(17, checks);
    EXPECT_EQ(0, alarm.elapsed());

    // Facing the other way, the one at 500 lies in front and the one at 300
    // behind.
    self.faceRight();
    EXPECT_EQ(ComradeAlarm::Outcome::None, alarm.check(self, 50.0, 30));
    EXPECT_EQ(ComradeAlarm::Outcome::Raised, alarm.check(self, 250.0, 30));
}
