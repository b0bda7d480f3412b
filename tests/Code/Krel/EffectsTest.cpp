/*
 * Pins the particle effects down by numbers: how many particles a burst starts with, their speed,
 * size, place and fade, and the frame on which the last is deleted. Scripted random draws fix the
 * first one or two particles so that their values can be worked out by hand, and the others are
 * checked against ranges. The script has to be set before the effect is made, because the
 * constructor makes the draws. From then on time passes only through advance, which moves, fades
 * and deletes, and on its first call plays the sound of smoke or gas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include "Base/App/Random.h"
#include "Base/App/Sprite.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Code/Common/Map.h"
#include "Code/Krel/GrenadeGas.h"
#include "Code/Krel/GrenadeGasParticle.h"
#include "Code/Krel/Projectile.h"
#include "Code/Krel/Smoke.h"
#include "Code/Krel/SmokeParticle.h"
#include "Code/Krel/SparkParticle.h"
#include "Code/Krel/Sparks.h"
#include "tests/Code/Krel/WorldObjectsFixture.h"

namespace {

// The particle class comes first because the caller must name it, while the system's type is
// deduced from the argument. The cast also checks that the system made particles of the expected
// class.
template <class Particle, class System>
Particle& particleAt(System& system, std::size_t index) {
    auto* particle = dynamic_cast<Particle*>(system.getParticles().at(index));
    EXPECT_NE(nullptr, particle) << "particle " << index;
    return *particle;
}

// Often passed as a temporary that is gone before the first advance, so an effect has to take the
// position while it is being made.
Sprite spriteAt(double x, double y, double z) {
    Sprite sprite;
    sprite.setPosition(x, y, z);
    return sprite;
}

// Frames of ms milliseconds until the system has no particle left; -1 when
// it still has some after `limit` frames.
template <class System>
int framesUntilEmpty(System& system, int ms, int limit = 1000) {
    // Counting from 1 makes the result the number of the frame that emptied the system. The step
    // comes before the check, so a system that is already empty also gives 1.
    for (int frame = 1; frame <= limit; ++frame) {
        system.advance(ms / 1000.0);
        if (system.getParticleCount() == 0) {
            return frame;
        }
    }
    return -1;
}

}  // namespace

class EffectsTest : public WorldObjects {
protected:
    void SetUp() override {
        WorldObjects::SetUp();
        // A fixed seed makes the draws that no script covers the same on each run, so a range
        // check cannot pass one time and fail the next.
        Random::restart(2024);
    }
};

TEST_F(EffectsTest, SmokeIsFortyPuffsAndAFlashWithTheCentreRaised) {
    // Four draws make a puff: sideways speed, upward speed, size and direction. 19 gives 19 x 1.05
    // = 19.95 px/s sideways and 19 x 2.1 = 39.9 up, 24 gives a size of 24 + 20 = 44, and a last
    // draw of 0 means left, 1 right.
    Random::script({19, 19, 24, 0, /* second puff */ 0, 10, 0, 1});
    const Sprite bomb = spriteAt(200, 300, -41);
    Smoke smoke(bomb);
    ASSERT_EQ(41u, smoke.getParticleCount());

    auto& first = particleAt<SmokeParticle>(smoke, 0);
    EXPECT_DOUBLE_EQ(-19.95, first.getVelocityX());
    EXPECT_DOUBLE_EQ(39.9, first.getVelocityY());
    EXPECT_EQ(44.0, first.getLength());
    EXPECT_EQ(44.0, first.getWidth());
    // A puff starts 0.15 s along its own drift: 200 - 2.9925 = 197.0075 across and 300 + 5.985 =
    // 305.985 up. The offset is taken from the bomb's y of 300, not from the raised centre.
    EXPECT_DOUBLE_EQ(200 - 0.15 * 19.95, first.getPosition()->x());
    EXPECT_DOUBLE_EQ(300 + 0.15 * 39.9, first.getPosition()->y());
    EXPECT_EQ(-41.0, first.getPosition()->z());
    EXPECT_EQ(0.5f, first.getAlpha());
    EXPECT_DOUBLE_EQ(-0.21, first.getFadeRate());
    EXPECT_FALSE(first.isFlash());
    ASSERT_NE(nullptr, first.getTexture());

    auto& second = particleAt<SmokeParticle>(smoke, 1);
    // The smallest draws are valid too: a sideways 0 gives a puff that only rises, here at 10 x
    // 2.1 = 21 px/s, and a size draw of 0 leaves the base size of 20.
    EXPECT_EQ(0.0, second.getVelocityX());
    EXPECT_DOUBLE_EQ(21.0, second.getVelocityY());
    EXPECT_EQ(20.0, second.getLength());

    // The limits are those of the highest draws, 19 for the speeds and 24 for the size. The 1e-9
    // leaves room for rounding in the products.
    for (std::size_t i = 0; i < 40; ++i) {
        const auto& puff = particleAt<SmokeParticle>(smoke, i);
        EXPECT_LE(std::abs(puff.getVelocityX()), 19.95 + 1e-9);
        EXPECT_GE(puff.getVelocityY(), 0.0);
        EXPECT_LE(puff.getVelocityY(), 39.9 + 1e-9);
        EXPECT_GE(puff.getLength(), 20.0);
        EXPECT_LE(puff.getLength(), 44.0);
    }
    // The flash is made last, after the 40 puffs, hence index 40. It has no drift, so it also has
    // no starting offset and sits exactly on the bomb.
    auto& flash = particleAt<SmokeParticle>(smoke, 40);
    EXPECT_TRUE(flash.isFlash());
    EXPECT_EQ(50.0, flash.getLength());
    EXPECT_EQ(1.0f, flash.getAlpha());
    EXPECT_EQ(200.0, flash.getPosition()->x());
    EXPECT_EQ(300.0, flash.getPosition()->y());
    EXPECT_EQ(0.0, flash.getVelocityX());
    // A separate picture per particle, owned by the particle.
    EXPECT_NE(first.getTexture(), flash.getTexture());

    EXPECT_EQ(200.0, smoke.getCentre().x());
    // Only y is raised, by 30: 300 + 30 = 330.
    EXPECT_EQ(330.0, smoke.getCentre().y());
    EXPECT_EQ(-41.0, smoke.getCentre().z());
}

TEST_F(EffectsTest, SmokeSoundsOnItsFirstUpdateOnlyAndFadesOutInAboutTwoAndAHalfSeconds) {
    Smoke smoke(spriteAt(200, 300, -41));
    EXPECT_EQ(0, plays("explosion.ogg"));
    EXPECT_FALSE(smoke.isDone());

    auto& puff = particleAt<SmokeParticle>(smoke, 0);
    // Copied before the step, because advance moves the particle in place and the expected
    // position is this start plus one step of drift.
    const double x = puff.getPosition()->x();
    const double y = puff.getPosition()->y();
    smoke.advance(0.03);
    EXPECT_EQ(1, plays("explosion.ogg"));
    EXPECT_DOUBLE_EQ(x + puff.getVelocityX() * 0.03, puff.getPosition()->x());
    EXPECT_DOUBLE_EQ(y + puff.getVelocityY() * 0.03, puff.getPosition()->y());
    EXPECT_NEAR(0.5 - 0.21 * 0.03, puff.getAlpha(), 1e-6);

    // The flash goes as soon as it drops below 0.95: the 8th frame.
    for (int frame = 2; frame <= 7; ++frame) {
        smoke.advance(0.03);
    }
    // The numbers fit a flash fading at the puffs' 0.21 a second, 0.0063 a frame: 1 - 7 x 0.0063 =
    // 0.9559 is still above 0.95, and the eighth frame gives 0.9496.
    EXPECT_EQ(41u, smoke.getParticleCount());
    smoke.advance(0.03);
    ASSERT_EQ(40u, smoke.getParticleCount());
    for (std::size_t i = 0; i < 40; ++i) {
        EXPECT_FALSE(particleAt<SmokeParticle>(smoke, i).isFlash());
    }
    // Puffs from alpha 0.5 at 0.21 a second: below 0.01 on the 78th frame.
    for (int frame = 9; frame <= 77; ++frame) {
        smoke.advance(0.03);
    }
    // After 77 frames a puff is at 0.5 - 0.4851 = 0.0149, and the 78th takes it to 0.0086. The
    // puffs share one start and one rate, so they go together.
    EXPECT_EQ(40u, smoke.getParticleCount());
    EXPECT_FALSE(smoke.isDone());
    smoke.advance(0.03);
    EXPECT_EQ(0u, smoke.getParticleCount());
    EXPECT_TRUE(smoke.isDone());
    EXPECT_EQ(1, plays("explosion.ogg"));
    // Stepping an effect that has run out is allowed and returns 0.
    EXPECT_EQ(0, smoke.advance(0.03));
}

TEST_F(EffectsTest, AnEffectWhoseSoundFailedToLoadIsSilent) {
    // The failures are set up before the effects are made, so that no working sound is loaded
    // first.
    recorder.failLoad("explosion.ogg");
    recorder.failLoad("gas.ogg");
    Smoke smoke(spriteAt(0, 0, -41));
    GrenadeGas gas(map.get(), spriteAt(0, 0, -30));
    // Forgets what was recorded while the effects were made, so the last check sees the frames
    // alone.
    recorder.clearCalls();
    // The same 78 frames as with sound: a missing sound must not hold up the fading.
    EXPECT_EQ(78, framesUntilEmpty(smoke, 30));
    EXPECT_EQ(78, framesUntilEmpty(gas, 30));
    EXPECT_TRUE(recorder.calls("play").empty());
}

TEST_F(EffectsTest, SparksFlyBackAgainstTheProjectile) {
    // Sideways sparks go against the flight: a projectile moving right throws them left and the
    // reverse. A speed of 0 counts as moving left, so its sparks go right.
    const struct {
        double velocityX;
        double sign;
    } cases[] = {{420.0, -1.0}, {-420.0, 1.0}, {0.0, 1.0}};
    for (const auto& entry : cases) {
        const Projectile knife(300, 150, 40, 40, entry.velocityX, 0, 2000, "kniferight.pcx");
        // Here the last of the four draws picks up or down, since the projectile settles left or
        // right. The first spark falls at 19 x 2.1 = 39.9 and the second rises at 3 x 2.1 = 6.3,
        // with sizes 1 + 1 = 2 and 0 + 1 = 1.
        Random::script({19, 19, 1, 0, /* second spark */ 7, 3, 0, 1});
        Sparks sparks(knife);
        ASSERT_EQ(40u, sparks.getParticleCount());
        EXPECT_EQ(300.0, sparks.getCentre().x());
        EXPECT_EQ(150.0, sparks.getCentre().y());
        EXPECT_EQ(-41.0, sparks.getCentre().z());

        auto& first = particleAt<SparkParticle>(sparks, 0);
        EXPECT_DOUBLE_EQ(entry.sign * 19.95, first.getVelocityX()) << entry.velocityX;
        EXPECT_DOUBLE_EQ(-39.9, first.getVelocityY());
        EXPECT_EQ(2.0, first.getLength());
        EXPECT_DOUBLE_EQ(300 + 0.15 * entry.sign * 19.95, first.getPosition()->x());
        EXPECT_DOUBLE_EQ(150 - 0.15 * 39.9, first.getPosition()->y());
        auto& second = particleAt<SparkParticle>(sparks, 1);
        EXPECT_DOUBLE_EQ(entry.sign * 7 * 1.05, second.getVelocityX());
        EXPECT_DOUBLE_EQ(3 * 2.1, second.getVelocityY());
        EXPECT_EQ(1.0, second.getLength());

        for (std::size_t i = 0; i < sparks.getParticleCount(); ++i) {
            const auto& spark = particleAt<SparkParticle>(sparks, i);
            // Multiplying by the sign lets one check serve both directions. Zero is allowed
            // because a draw of 0 gives a spark with no sideways speed.
            EXPECT_GE(entry.sign * spark.getVelocityX(), 0.0) << "spark " << i;
            EXPECT_LE(std::abs(spark.getVelocityY()), 39.9 + 1e-9);
            EXPECT_EQ(nullptr, spark.getTexture());
            EXPECT_EQ(1.0f, spark.getAlpha());
            EXPECT_DOUBLE_EQ(-1.8, spark.getFadeRate());
            const float* colour = spark.getTopLeftColor();
            EXPECT_EQ(1.0f, colour[0]);
            EXPECT_EQ(0.8f, colour[1]);
            EXPECT_EQ(0.0f, colour[2]);
        }
        // Drops the script so that the next projectile starts from its own first draw.
        Random::clearScript();
    }
}

TEST_F(EffectsTest, SparksAreSilentAndGoneInAboutHalfASecond) {
    const Projectile bullet(300, 150, 16, 16, -420, 0, 0, "bullet.pcx");
    Sparks sparks(bullet);
    // From 1 at 1.8 a second: below 0.01 on the 19th frame of 30 ms.
    for (int frame = 1; frame <= 18; ++frame) {
        sparks.advance(0.03);
    }
    // After 18 frames a spark is at 1 - 18 x 0.054 = 0.028, still above 0.01. The next frame takes
    // it below zero, which ends it as well.
    EXPECT_EQ(40u, sparks.getParticleCount());
    EXPECT_FALSE(sparks.isDone());
    sparks.advance(0.03);
    EXPECT_TRUE(sparks.isDone());
    EXPECT_TRUE(recorder.calls("play").empty());
}

TEST_F(EffectsTest, ABurstAtAPointThrowsEightyYellowSparksUpward) {
    // A burst doubles the speeds of a projectile's sparks: 19 x 2.1 = 39.9 sideways and 19 x 4.2 =
    // 79.8 upward. The size is 1 + 2 = 3, and the last draw picks left or right again, as sparks
    // here never start downward.
    Random::script({19, 19, 1, 0});
    Sparks burst(50, 60, -12);
    ASSERT_EQ(80u, burst.getParticleCount());
    auto& first = particleAt<SparkParticle>(burst, 0);
    EXPECT_DOUBLE_EQ(-39.9, first.getVelocityX());
    EXPECT_DOUBLE_EQ(79.8, first.getVelocityY());
    EXPECT_EQ(3.0, first.getLength());
    // The head start is 0.2 s of drift here, not the 0.15 s of the other effects: 50 - 7.98 =
    // 42.02 across and 60 + 15.96 = 75.96 up.
    EXPECT_DOUBLE_EQ(50 - 0.2 * 39.9, first.getPosition()->x());
    EXPECT_DOUBLE_EQ(60 + 0.2 * 79.8, first.getPosition()->y());
    EXPECT_EQ(-12.0, first.getPosition()->z());
    for (std::size_t i = 0; i < burst.getParticleCount(); ++i) {
        const auto& spark = particleAt<SparkParticle>(burst, i);
        EXPECT_GE(spark.getVelocityY(), 0.0);
        EXPECT_LE(std::abs(spark.getVelocityX()), 39.9 + 1e-9);
        EXPECT_GE(spark.getLength(), 2.0);
        EXPECT_LE(spark.getLength(), 3.0);
        EXPECT_DOUBLE_EQ(-0.6, spark.getFadeRate());
        EXPECT_EQ(1.0f, spark.getTopLeftColor()[1]);
        EXPECT_EQ(0.0f, spark.getTopLeftColor()[2]);
    }
    // From 1 at 0.6 a second: below 0.01 on the 42nd frame of 40 ms.
    EXPECT_EQ(42, framesUntilEmpty(burst, 40));
    EXPECT_TRUE(burst.isDone());
}

TEST_F(EffectsTest, GasIsFortyPuffsWhoseCentreRisesThirtyPixels) {
    Random::script({19, 19, 24, 0});
    GrenadeGas gas(map.get(), spriteAt(400, 100, -30));
    ASSERT_EQ(40u, gas.getParticleCount());
    EXPECT_EQ(400.0, gas.getCentre().x());
    EXPECT_EQ(130.0, gas.getCentre().y());
    EXPECT_EQ(-30.0, gas.getCentre().z());
    auto& first = particleAt<GrenadeGasParticle>(gas, 0);
    EXPECT_DOUBLE_EQ(-19.95, first.getVelocityX());
    EXPECT_DOUBLE_EQ(39.9, first.getVelocityY());
    EXPECT_EQ(44.0, first.getLength());
    EXPECT_DOUBLE_EQ(400 - 0.15 * 19.95, first.getPosition()->x());
    // As with smoke, the puff starts from the given y of 100, not from the centre at 130.
    EXPECT_DOUBLE_EQ(100 + 0.15 * 39.9, first.getPosition()->y());
    EXPECT_EQ(0.5f, first.getAlpha());
    EXPECT_DOUBLE_EQ(-0.21, first.getFadeRate());
    ASSERT_NE(nullptr, first.getTexture());
    for (std::size_t i = 0; i < gas.getParticleCount(); ++i) {
        EXPECT_GE(particleAt<GrenadeGasParticle>(gas, i).getVelocityY(), 0.0);
    }
}

TEST_F(EffectsTest, GasSoundsOnItsFirstUpdateOnlyAndDriftsInAnOpenMap) {
    GrenadeGas gas(map.get(), spriteAt(400, 100, -30));
    auto& puff = particleAt<GrenadeGasParticle>(gas, 0);
    const double x = puff.getPosition()->x();
    const double y = puff.getPosition()->y();
    EXPECT_FALSE(gas.isFinished());
    gas.advance(0.03);
    EXPECT_EQ(1, plays("gas.ogg"));
    // Nothing in an empty map stops it.
    EXPECT_DOUBLE_EQ(x + puff.getVelocityX() * 0.03, puff.getPosition()->x());
    EXPECT_DOUBLE_EQ(y + puff.getVelocityY() * 0.03, puff.getPosition()->y());
    EXPECT_NEAR(0.5 - 0.21 * 0.03, puff.getAlpha(), 1e-6);
    // The centre stays where it was made.
    EXPECT_EQ(130.0, gas.getCentre().y());
    // One frame has already run above, so 77 more make the same 78 that smoke takes.
    EXPECT_EQ(77, framesUntilEmpty(gas, 30));
    EXPECT_TRUE(gas.isFinished());
    EXPECT_EQ(1, plays("gas.ogg"));
}

TEST_F(EffectsTest, GasPuffsStopAtWallsAndUnderCeilings) {
    // A wall from x 600 to 640 and a ceiling whose underside is at 300.
    std::istringstream walls("<WALL> " + barrierBlock(600, 640, 400, 0) + " </WALL> <CEILING> " +
                             barrierBlock(100, 500, 320, 300) + " </CEILING> </MAP>");
    // The text starts past the map's opening tag, and a result of 0 means it was read.
    ASSERT_EQ(0, map->read(walls));
    // Each puff 20 by 20 (the size 0 + 20), drifting at its scripted speed:
    // 19 x 5.25 x 0.2 = 19.95 px/s sideways, 19 x 10.5 x 0.2 = 39.9 up.
    const struct {
        const char* what;
        double x, y;
        int sign;
        double expectedX, expectedY;
    } cases[] = {
        // Its centre stops on the wall's face.
        {"right into the wall", 595, 100, 1, 600, 100 + 39.9},
        {"left into the wall", 645, 100, 0, 640, 100 + 39.9},
        // Its top reaches the ceiling within the second: no rise.
        {"up under the ceiling", 300, 270, 0, 300 - 19.95, 270},
        {"free of both", 300, 100, 1, 300 + 19.95, 100 + 39.9},
    };
    // Free, a one-second step would take the first puff from 595 to 614.95, past the face at 600,
    // so it is held at 600 and still rises to 139.9. The third has its top at 270 + 10 = 280 and
    // would reach 319.9, above the underside at 300, so it gives up the whole rise but keeps its
    // sideways drift to 280.05.
    for (const auto& c : cases) {
        // The puff is made 0.15 s of its drift from the burst point.
        Random::script({19, 19, 0, c.sign});
        const double vx = c.sign == 0 ? -19.95 : 19.95;
        // Works back from the wanted start: for a puff at 595, 100 drifting right, the burst point
        // is 592.0075, 94.015.
        GrenadeGas gas(map.get(), spriteAt(c.x - 0.15 * vx, c.y - 0.15 * 39.9, -30));
        auto& puff = particleAt<GrenadeGasParticle>(gas, 0);
        // Confirms the setup first, because a puff that started elsewhere would make the stopping
        // checks meaningless.
        ASSERT_DOUBLE_EQ(c.x, puff.getPosition()->x()) << c.what;
        ASSERT_DOUBLE_EQ(c.y, puff.getPosition()->y()) << c.what;
        ASSERT_EQ(20.0, puff.getLength()) << c.what;
        // One long step is enough to meet the barriers and still leaves the puff alive, at 0.5 -
        // 0.21 = 0.29.
        gas.advance(1.0);
        EXPECT_DOUBLE_EQ(c.expectedX, puff.getPosition()->x()) << c.what;
        EXPECT_DOUBLE_EQ(c.expectedY, puff.getPosition()->y()) << c.what;
        Random::clearScript();
    }
}

TEST_F(EffectsTest, NoStepLeavesEveryParticleAndAHugeOrBrokenStepEndsThem) {
    const double nothing = 0.0;
    // The first two drive the alpha far below any limit. A NaN alpha compares false with
    // everything, so a plain "below the limit" test would keep such a particle for good; it has to
    // end too.
    const double steps[] = {1e9, std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    const Projectile bullet(0, 0, 16, 16, 420, 0, 0, "bullet.pcx");
    {
        Smoke smoke(spriteAt(0, 0, -41));
        Sparks sparks(bullet);
        Sparks burst(0, 0, -12);
        GrenadeGas gas(map.get(), spriteAt(0, 0, -30));
        for (int i = 0; i < 10; ++i) {
            smoke.advance(nothing);
            sparks.advance(nothing);
            burst.advance(nothing);
            gas.advance(nothing);
        }
        EXPECT_EQ(41u, smoke.getParticleCount());
        EXPECT_EQ(40u, sparks.getParticleCount());
        EXPECT_EQ(80u, burst.getParticleCount());
        EXPECT_EQ(40u, gas.getParticleCount());
        // The flash is the strictest case, as it goes at 0.95: even a small fade on a zero step
        // would show here.
        EXPECT_EQ(1.0f, particleAt<SmokeParticle>(smoke, 40).getAlpha());
    }
    // Fresh effects for each step, since the one before has emptied its own.
    for (double step : steps) {
        Smoke smoke(spriteAt(0, 0, -41));
        Sparks sparks(bullet);
        Sparks burst(0, 0, -12);
        GrenadeGas gas(map.get(), spriteAt(0, 0, -30));
        smoke.advance(step);
        sparks.advance(step);
        burst.advance(step);
        gas.advance(step);
        EXPECT_TRUE(smoke.isDone()) << step;
        EXPECT_TRUE(sparks.isDone()) << step;
        EXPECT_TRUE(burst.isDone()) << step;
        EXPECT_TRUE(gas.isFinished()) << step;
    }
}
