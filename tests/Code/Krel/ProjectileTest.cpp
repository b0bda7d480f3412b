/*
 * Checks a shot through its whole life: built with a place, size, velocities, spin and picture,
 * moved by update, turned back by deflect, and saved and restored by write and read. Only a
 * deflected shot fades, and isGone turns true once its alpha has reached 0, so the fading tests
 * call deflect before the first update. The tests share the WorldObjects fixture but build their
 * own shots, so none depends on another's state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Projectile.h"
#include "tests/Code/Krel/WorldObjectsFixture.h"

namespace {

// The same step in milliseconds and in seconds, since update takes both. Change them together: the
// expected distances and the fade of 0.042 a frame are worked out from 30 ms.
constexpr int frameMs = 30;
constexpr double frame = 0.03;

// The spin other than zero makes deflect treat this shot as a knife: 420 becomes -105, not -210.
std::unique_ptr<Projectile> knife(double velocityX = 420.0, double spin = -2000.0) {
    return std::make_unique<Projectile>(100.0, 200.0, 40.0, 40.0, velocityX, 0.0, spin, "kniferight.pcx");
}

// Zero spin selects the half-speed deflection and keeps the picture unturned in flight.
std::unique_ptr<Projectile> bullet(double velocityX = -420.0) {
    return std::make_unique<Projectile>(500.0, 163.0, 16.0, 16.0, velocityX, 0.0, 0.0, "bullet.pcx");
}

}  // namespace

using ProjectileTest = WorldObjects;

TEST_F(ProjectileTest, IsASpriteOfItsSizeAtTheActorsDepthShowingItsPicture) {
    // Height comes before width in the constructor. The two differ here so that a swap would show.
    Projectile shot(100.0, 200.0, 16.0, 24.0, 420.0, 5.0, 0.0, "bullet.pcx");
    EXPECT_EQ(100.0, shot.getX());
    EXPECT_EQ(200.0, shot.getY());
    EXPECT_EQ(-41.0, shot.getZ());
    EXPECT_EQ(16.0, shot.getHeight());
    EXPECT_EQ(24.0, shot.getWidth());
    GphRect* rect = shot.getRect();
    ASSERT_NE(nullptr, rect);
    EXPECT_EQ(rect, shot.getGraphic());
    EXPECT_EQ(GphTypeRect, rect->getType());
    // The square option: the picture is as wide as it is long.
    EXPECT_EQ(24.0, rect->getLength());
    EXPECT_EQ(24.0, rect->getWidth());
    EXPECT_EQ(100.0, rect->getPosition()->x());
    EXPECT_EQ(200.0, rect->getPosition()->y());
    ASSERT_NE(nullptr, rect->getTexture());
    EXPECT_EQ(1u, rect->getTexture()->getFrameCount());
    EXPECT_FALSE(shot.isDeflected());
    EXPECT_FALSE(shot.isGone());
    EXPECT_EQ(1.0f, shot.getAlpha());
}

TEST_F(ProjectileTest, FliesStraightAndTurnsByItsSpinWithoutFading) {
    auto shot = knife(420.0, -2000.0);
    shot->setVelocityY(-30.0);
    // 100 steps of 0.03 s make 3 s: x goes from 100 to 1360, y from 200 to 110. The angle adds up
    // to -6000 and isn't wrapped at a full turn. Repeated adding of 0.03 rounds, hence the
    // tolerances.
    for (int i = 0; i < 100; ++i) {
        shot->update(frameMs, frame);
    }
    EXPECT_NEAR(100.0 + 420.0 * 3.0, shot->getX(), 1e-9);
    EXPECT_NEAR(200.0 - 30.0 * 3.0, shot->getY(), 1e-9);
    EXPECT_EQ(-41.0, shot->getZ());
    // The picture moves with the sprite and turns about the view axis.
    EXPECT_NEAR(shot->getX(), shot->getRect()->getPosition()->x(), 1e-9);
    EXPECT_NEAR(-2000.0 * 3.0, shot->getRect()->getRotationAngle(), 1e-6);
    EXPECT_EQ(1.0f, shot->getAlpha());
    EXPECT_FALSE(shot->isGone());

    auto flat = bullet();
    flat->update(frameMs, frame);
    EXPECT_EQ(0.0, flat->getRect()->getRotationAngle());
    EXPECT_NEAR(500.0 - 420.0 * frame, flat->getX(), 1e-9);
}

TEST_F(ProjectileTest, DeflectingReversesAKnifeAtAQuarterAndABulletAtHalfSpeed) {
    const struct {
        double velocityX;
        double spin;
        double deflectedVelocityX;
        double deflectedSpin;
    } cases[] = {
        {420.0, -2000.0, -105.0, 500.0},  // knife thrown right
        {-420.0, 2000.0, 105.0, -500.0},  // knife thrown left
        {-420.0, 0.0, 210.0, 0.0},        // bullet flying left
        {420.0, 0.0, -210.0, 0.0},        // bullet flying right
    };
    // Spin is scaled by the same factor as the horizontal velocity: -2000 times -0.25 gives 500.
    // Factors of a quarter and a half are exact in binary, so plain equality holds. The vertical
    // velocity stays at 12.
    for (const auto& entry : cases) {
        Projectile shot(0.0, 0.0, 40.0, 40.0, entry.velocityX, 12.0, entry.spin, "knifeleft.pcx");
        shot.deflect();
        EXPECT_TRUE(shot.isDeflected());
        EXPECT_EQ(entry.deflectedVelocityX, shot.getVelocityX()) << entry.velocityX << " " << entry.spin;
        EXPECT_EQ(entry.deflectedSpin, shot.getSpin()) << entry.velocityX << " " << entry.spin;
        EXPECT_EQ(12.0, shot.getVelocityY());
        // Deflected but not yet faded: still there.
        EXPECT_FALSE(shot.isGone());
    }
}

TEST_F(ProjectileTest, ADeflectedShotFadesOutInAboutSevenTenthsOfASecond) {
    auto shot = knife();
    shot->deflect();
    // 0.35 per 250 ms: 0.042 a frame of 30 ms; the 24th frame empties it.
    for (int i = 1; i <= 23; ++i) {
        shot->update(frameMs, frame);
        EXPECT_NEAR(1.0 - 0.042 * i, shot->getAlpha(), 1e-5) << "frame " << i;
        EXPECT_FALSE(shot->isGone()) << "frame " << i;
    }
    // Alpha is about 0.034 after 23 frames, less than the 0.042 a frame takes, so this step must
    // stop at exactly 0.
    shot->update(frameMs, frame);
    EXPECT_EQ(0.0f, shot->getAlpha());
    EXPECT_TRUE(shot->isGone());
    // It keeps flying back (a quarter speed) while it fades.
    EXPECT_NEAR(100.0 - 105.0 * 24 * frame, shot->getX(), 1e-9);
    // Updating a shot that is already gone must not push its alpha below 0.
    shot->update(frameMs, frame);
    EXPECT_EQ(0.0f, shot->getAlpha());
    EXPECT_TRUE(shot->isGone());

    // One long step empties it at once and clamps at 0.
    auto other = bullet();
    other->deflect();
    // 5000 ms is 20 times 250 ms, a fade of 7 where only 1 is left.
    other->update(5000, 5.0);
    EXPECT_EQ(0.0f, other->getAlpha());
    EXPECT_TRUE(other->isGone());
}

TEST_F(ProjectileTest, ANotDeflectedShotNeverGoesByItself) {
    auto shot = bullet();
    // Six seconds carry the bullet from x 500 to about -2020, so distance alone doesn't end it.
    for (int i = 0; i < 200; ++i) {
        shot->update(frameMs, frame);
    }
    EXPECT_FALSE(shot->isGone());
    EXPECT_EQ(1.0f, shot->getAlpha());
}

TEST_F(ProjectileTest, RecordHoldsVelocitiesSpinAndSprite) {
    Projectile shot(100.0, 200.5, 40.0, 40.0, -420.0, 3.25, 2000.0, "knifeleft.pcx");
    std::ostringstream out;
    ASSERT_EQ(0, shot.write(out));
    EXPECT_EQ("<PROJECTILE> -420 3.25 2000 <SPRITE> 100 200.5 -41 40 40 1 </SPRITE>\n</PROJECTILE>\n",
              out.str());

    auto copy = bullet();
    // read expects the opening tag to have been consumed already, so it is cut off here.
    std::istringstream in(out.str().substr(std::string("<PROJECTILE> ").size()));
    ASSERT_EQ(0, copy->read(in));
    EXPECT_EQ(-420.0, copy->getVelocityX());
    EXPECT_EQ(3.25, copy->getVelocityY());
    EXPECT_EQ(2000.0, copy->getSpin());
    EXPECT_EQ(100.0, copy->getX());
    EXPECT_EQ(200.5, copy->getY());
    EXPECT_EQ(-41.0, copy->getZ());
    EXPECT_EQ(40.0, copy->getWidth());
    std::string rest;
    // Extraction skips white space and fails only if nothing else is left, which shows that read
    // took the closing tag too.
    EXPECT_FALSE(in >> rest) << "left unread: " << rest;
}

TEST_F(ProjectileTest, EveryCutRecordFailsWithALogLine) {
    const std::string record = "-420 3.25 2000 <SPRITE> 100 200.5 -41 40 40 1 </SPRITE> </PROJECTILE>";
    // The lambda builds a new bullet for each call, so a failed read can't affect the next one.
    expectEveryCutFails(log, record, [](std::istream& in) { return bullet()->read(in); });

    // A velocity that is no number fails, leaving the velocities alone.
    auto shot = bullet();
    std::istringstream bad("fast 0 0 <SPRITE> 1 2 -41 16 16 1 </SPRITE> </PROJECTILE>");
    EXPECT_EQ(-1, shot->read(bad));
    EXPECT_EQ(-420.0, shot->getVelocityX());
}
