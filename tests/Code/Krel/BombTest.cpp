#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Bomb.h"
#include "Code/Krel/Player.h"
#include "tests/Code/Krel/WorldObjectsFixture.h"

namespace {

// A bomb thrown by an enemy standing at (1000, 100) facing right: it starts
// 40 px ahead of the thrower and 110 px above its feet.
constexpr double startX = 1040.0;
constexpr double startY = 210.0;
constexpr int stepMs = 30;
const char* const noSolution = "Could not arrive at a bomb trajectory solution";

}  // namespace

class BombTest : public WorldObjects {
protected:
    void SetUp() override {
        WorldObjects::SetUp();
        target = std::make_unique<Player>();
        log.clear();
    }
    void TearDown() override {
        target.reset();
        WorldObjects::TearDown();
    }

    // The hero with its feet at (x, y).
    void placeTarget(double x, double y) { target->setPosition(x, y, -41.0); }

    std::unique_ptr<Bomb> throwBomb(int ms = stepMs) {
        return std::make_unique<Bomb>(map.get(), target.get(), startX, startY, ms);
    }

    // Whether the bomb, flown from where it stands with its velocity under
    // the map's gravity in steps of s seconds for at most 5 s, passes inside
    // the target's box narrowed by 30 px on each side, between its feet and
    // 10 px above its head. The target stands still.
    bool flightMeetsTarget(const Bomb& bomb, double s) const {
        double x = bomb.getX();
        double y = bomb.getY();
        double velocityY = bomb.getVelocityY();
        for (int i = 0; i * s < 5.0; ++i) {
            x += bomb.getVelocityX() * s;
            y += velocityY * s;
            if (x > target->getLeft() + 30 && x < target->getRight() - 30 && y >= target->getBottom() &&
                y <= target->getTop() + 10) {
                return true;
            }
            if (y < 0) {
                return false;
            }
            if (velocityY > -840) {
                velocityY -= map->gravity() * s;
            }
        }
        return false;
    }

    // As flightMeetsTarget, with the target running at speed px/s from
    // where it stands (its box moving with it).
    bool flightMeetsRunningTarget(const Bomb& bomb, double s, double speed) const {
        double x = bomb.getX();
        double y = bomb.getY();
        double velocityY = bomb.getVelocityY();
        double shift = 0.0;
        for (int i = 0; i * s < 5.0; ++i) {
            shift += speed * s;
            x += bomb.getVelocityX() * s;
            y += velocityY * s;
            if (x > target->getLeft() + shift + 30 && x < target->getRight() + shift - 30 &&
                y >= target->getBottom() && y <= target->getTop() + 10) {
                return true;
            }
            if (y < 0) {
                return false;
            }
            if (velocityY > -840) {
                velocityY -= map->gravity() * s;
            }
        }
        return false;
    }

    // The search as a throw flown step by step finds it: the lobs 0 to 525
    // (only the flat one within 200 px), the speeds from 840 down by 5.25
    // above 35, each throw flown in steps of s seconds (at most 5 s) as the
    // bomb's update moves it; the first that meets the target, else false.
    bool searchStepByStep(double s, double& velocityX, double& velocityY) const {
        const double targetSpeed = target->getVelocityX();
        const double direction = target->getX() > startX ? 1.0 : -1.0;
        const long maxSteps = std::max(1L, static_cast<long>(std::ceil(5.0 / s)));
        for (velocityY = 0.0; velocityY < 630.0; velocityY += 105.0) {
            for (double speed = 840.0; speed > 35.0; speed -= 5.25) {
                velocityX = direction * speed;
                double x = startX;
                double y = startY;
                double targetX = target->getX();
                double speedY = velocityY;
                for (long step = 0; step < maxSteps && direction * (targetX - x) > 0.0; ++step) {
                    targetX += targetSpeed * s;
                    x += velocityX * s;
                    y += speedY * s;
                    if (x > targetX - target->getHalfWidth() + 30 &&
                        x < targetX + target->getHalfWidth() - 30 && target->getBottom() <= y &&
                        target->getTop() >= y - 10) {
                        return true;
                    }
                    if (y < 0.0) {
                        break;
                    }
                    if (speedY > -840.0) {
                        speedY -= map->gravity() * s;
                    }
                }
            }
            if (direction * (target->getX() - startX) <= 200.0) {
                break;
            }
        }
        return false;
    }

    std::unique_ptr<Player> target;
};

TEST_F(BombTest, ShowsThreeFramesAtATenthOfASecondWithoutSpin) {
    placeTarget(startX + 300, 100);
    auto bomb = throwBomb();
    EXPECT_EQ(startX, bomb->getX());
    EXPECT_EQ(startY, bomb->getY());
    EXPECT_EQ(-41.0, bomb->getZ());
    EXPECT_EQ(40.0, bomb->getWidth());
    EXPECT_EQ(40.0, bomb->getHeight());
    EXPECT_EQ(0.0, bomb->getSpin());
    GphAnimatedTexture* picture = bomb->getRect()->getTexture();
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(3u, picture->getFrameCount());
    EXPECT_EQ(100u, picture->getMillisecondsPerFrame());
}

TEST_F(BombTest, TakesTheFirstThrowThatMeetsTheTarget) {
    // The fastest flat throw falls 107 px in the 12 steps it takes to cover
    // 300 px: it is the first tried, and it meets.
    placeTarget(startX + 300, 100);
    auto right = throwBomb();
    EXPECT_EQ(840.0, right->getVelocityX());
    EXPECT_EQ(0.0, right->getVelocityY());

    placeTarget(startX - 300, 100);
    auto left = throwBomb();
    EXPECT_EQ(-840.0, left->getVelocityX());
    EXPECT_EQ(0.0, left->getVelocityY());
    EXPECT_FALSE(log.contains(noSolution)) << log.text();
}

TEST_F(BombTest, AimReachesTheTargetAtSeveralGravities) {
    // Targets on the thrower's floor, on ledges above it and on ground below
    // it, to either side; the lighter the gravity, the farther a throw goes.
    const struct {
        double gravity;
        double dx;
        double y;
    } cases[] = {
        {600, 250, 100},   {600, 600, 100},   {600, -450, 100}, {600, 400, 260},   {600, -350, 20},
        {600, 900, 40},    {600, -150, 20},   {1200, 600, 100}, {1200, -450, 100}, {1200, 400, 260},
        {1200, 350, 230},  {1200, -250, 260}, {1200, -150, 20}, {1800, 600, 100},  {1800, -450, 100},
        {1800, 400, 260},  {1800, -250, 260}, {1800, -350, 20}, {1800, 120, 100},  {3600, 250, 100},
        {3600, -300, 100}, {3600, -350, 20},  {3600, -150, 20},
    };
    for (const auto& entry : cases) {
        log.clear();
        map->setGravity(entry.gravity);
        placeTarget(startX + entry.dx, entry.y);
        auto bomb = throwBomb();
        const std::string where = "gravity " + std::to_string(entry.gravity) + ", target at " +
                                  std::to_string(entry.dx) + ", " + std::to_string(entry.y);
        EXPECT_FALSE(log.contains(noSolution)) << where;
        EXPECT_TRUE(flightMeetsTarget(*bomb, stepMs / 1000.0)) << where;
        // A speed from the search: toward the target, 840 less a whole
        // number of 5.25 steps; a lob of 0 to 525 in steps of 105.
        const double speed = std::abs(bomb->getVelocityX());
        EXPECT_EQ(entry.dx > 0, bomb->getVelocityX() > 0) << where;
        EXPECT_GT(speed, 35.0) << where;
        EXPECT_EQ(0.0, std::fmod(840.0 - speed, 5.25)) << where;
        EXPECT_GE(bomb->getVelocityY(), 0.0) << where;
        EXPECT_LE(bomb->getVelocityY(), 525.0) << where;
        EXPECT_EQ(0.0, std::fmod(bomb->getVelocityY(), 105.0)) << where;
    }
}

TEST_F(BombTest, AimLeadsARunningTargetWhateverTheFrameLength) {
    // The hero's velocity is his speed in the step just played (px/s); the
    // aim predicts the run at that speed, whatever the frame's length.
    const struct {
        double dx;
        double speed;
    } runs[] = {
        {300, 210}, {400, 210}, {600, -210}, {-300, 210}, {-450, -210}, {250, 420}, {-600, 420},
    };
    for (int ms : {30, 15}) {
        for (const auto& run : runs) {
            const std::string where = "step " + std::to_string(ms) + ", target at " + std::to_string(run.dx) +
                                      " running " + std::to_string(run.speed);
            log.clear();
            placeTarget(startX + run.dx, 100);
            target->setVelocity(0.0, 0.0);
            target->setVelocity(run.speed, 0.0);
            auto bomb = throwBomb(ms);
            EXPECT_FALSE(log.contains(noSolution)) << where;
            EXPECT_TRUE(flightMeetsRunningTarget(*bomb, ms / 1000.0, run.speed)) << where;
        }
    }
    target->setVelocity(0.0, 0.0);
}

TEST_F(BombTest, WithoutASolutionItLogsAndFliesTheFallback) {
    const struct {
        double x;
        double y;
        double velocityX;
        double velocityY;
    } cases[] = {
        // Far and far too high: every lob was tried.
        {startX + 1000, 3000, 840, 630},
        {startX - 1000, 3000, -840, 630},
        // Within 400 px: the slow fallback.
        {startX + 300, 3000, 210, 630},
        {startX - 390, 3000, -210, 630},
        // Within 200 px no lob is tried after the flat throws.
        {startX + 150, 500, 210, 0},
        {startX - 200, 500, -210, 0},
        // Right above the thrower counts as to the left.
        {startX, 500, -210, 0},
    };
    for (const auto& entry : cases) {
        log.clear();
        placeTarget(entry.x, entry.y);
        auto bomb = throwBomb();
        EXPECT_EQ(entry.velocityX, bomb->getVelocityX()) << entry.x << ", " << entry.y;
        EXPECT_EQ(entry.velocityY, bomb->getVelocityY()) << entry.x << ", " << entry.y;
        EXPECT_TRUE(log.contains(noSolution)) << entry.x << ", " << entry.y;
    }
}

TEST_F(BombTest, TheSearchEndsWhateverTheGravityStepOrTarget) {
    // A target that runs away faster than any throw, at a gravity that never
    // brings the bomb down, would keep a simulated throw going for ever; so
    // would a step of no time at all. Each throw is simulated for 5 s at most
    // and a step below 1 ms is simulated as 1 ms.
    const struct {
        double gravity;
        int ms;
        double dx;
        double targetPxPerFrame;
        bool solved;
    } cases[] = {
        {0.0, stepMs, 1000, 1e5, false},   {-1800.0, stepMs, 1000, 1e5, false},
        {1e-12, stepMs, 1000, 1e5, false}, {1800.0, stepMs, 1000, 1e5, false},
        {1800.0, 0, 300, 0.0, true},       {1800.0, -30, 300, 0.0, true},
        {0.0, 1, 1000, 0.0, true},         {1800.0, INT_MAX, 1000, 0.0, false},
    };
    for (const auto& entry : cases) {
        log.clear();
        map->setGravity(entry.gravity);
        placeTarget(startX + entry.dx, 100);
        target->setVelocity(entry.targetPxPerFrame, 0.0);
        auto bomb = throwBomb(entry.ms);
        const std::string where = "gravity " + std::to_string(entry.gravity) + ", step " +
                                  std::to_string(entry.ms) + ", target speed " +
                                  std::to_string(entry.targetPxPerFrame);
        EXPECT_EQ(!entry.solved, log.contains(noSolution)) << where;
        EXPECT_GT(bomb->getVelocityX(), 0.0) << where;
        EXPECT_TRUE(std::isfinite(bomb->getVelocityY())) << where;
        if (entry.solved) {
            EXPECT_TRUE(flightMeetsTarget(*bomb, entry.ms > 0 ? entry.ms / 1000.0 : 0.001)) << where;
        } else {
            EXPECT_EQ(840.0, bomb->getVelocityX()) << where;
            EXPECT_EQ(630.0, bomb->getVelocityY()) << where;
        }
        target->setVelocity(0.0, 0.0);
    }
}

TEST_F(BombTest, WithoutATargetItJustDrops) {
    Bomb bomb(map.get(), nullptr, startX, startY, stepMs);
    EXPECT_EQ(0.0, bomb.getVelocityX());
    EXPECT_EQ(0.0, bomb.getVelocityY());
    EXPECT_FALSE(log.contains(noSolution));
}

TEST_F(BombTest, UpdateFallsUnderGravityOrEndsAtTheTerrain) {
    // Whatever the map's terrain answers for the step, the bomb follows it:
    // stopped by a floor, ceiling or wall it is gone where it stands (no
    // fading); otherwise it moves by the step the query leaves and falls
    // faster by gravity x seconds.
    placeTarget(startX + 300, 100);
    auto bomb = throwBomb();
    bomb->setVelocityY(105.0);
    for (int frame = 0; frame < 40 && !bomb->isGone(); ++frame) {
        const double x = bomb->getX();
        const double y = bomb->getY();
        const double velocityY = bomb->getVelocityY();
        double dx = bomb->getVelocityX() * 0.03;
        double dy = velocityY * 0.03;
        const bool clear = map->collideWithBarriers(x, y, bomb->getLeft(), bomb->getRight(), bomb->getTop(),
                                                    bomb->getBottom(), true, dx, dy);
        bomb->update(stepMs, 0.03);
        if (!clear) {
            EXPECT_TRUE(bomb->isGone());
            EXPECT_TRUE(bomb->isDeflected());
            EXPECT_EQ(0.0f, bomb->getAlpha());
            EXPECT_EQ(x, bomb->getX());
            EXPECT_EQ(y, bomb->getY());
        } else {
            EXPECT_FALSE(bomb->isGone());
            EXPECT_EQ(1.0f, bomb->getAlpha());
            EXPECT_DOUBLE_EQ(x + dx, bomb->getX());
            EXPECT_DOUBLE_EQ(y + dy, bomb->getY());
            EXPECT_DOUBLE_EQ(velocityY > -840 ? velocityY - 1800 * 0.03 : velocityY, bomb->getVelocityY());
            EXPECT_EQ(0.0, bomb->getRect()->getRotationAngle());
        }
    }
}

TEST_F(BombTest, TheAimChoosesTheThrowAFlightStepByStepWouldAtAnyStep) {
    // The aim judges each throw in closed form, looking only at the steps in
    // which the bomb can be within the target's sides; it must choose what
    // flying every throw step by step, as the bomb moves, chooses: the same
    // throw, or no solution, at any step.
    const double gravities[] = {600.0, 1800.0};
    const double dxs[] = {-950, -640, -410, -260, -120, 90, 180, 330, 470, 720, 1010};
    const double ys[] = {20, 100, 230, 420};
    const double speeds[] = {0.0, 210.0, -210.0};
    int solved = 0;
    int unsolved = 0;
    for (int ms : {1, 2, 17, 30}) {
        for (double gravity : gravities) {
            map->setGravity(gravity);
            for (double dx : dxs) {
                for (double y : ys) {
                    for (double speed : speeds) {
                        if (ms == 1 && speed != 0.0) {
                            continue;
                        }
                        placeTarget(startX + dx, y);
                        target->setVelocity(0.0, 0.0);
                        target->setVelocity(speed, 0.0);
                        const std::string where = "step " + std::to_string(ms) + ", gravity " +
                                                  std::to_string(gravity) + ", target at " +
                                                  std::to_string(dx) + ", " + std::to_string(y) +
                                                  " running " + std::to_string(speed);
                        double velocityX = 0.0;
                        double velocityY = 0.0;
                        const bool found = searchStepByStep(ms / 1000.0, velocityX, velocityY);
                        log.clear();
                        auto bomb = throwBomb(ms);
                        EXPECT_EQ(!found, log.contains(noSolution)) << where;
                        if (found) {
                            EXPECT_EQ(velocityX, bomb->getVelocityX()) << where;
                            EXPECT_EQ(velocityY, bomb->getVelocityY()) << where;
                            ++solved;
                        } else {
                            ++unsolved;
                        }
                    }
                }
            }
        }
    }
    // Both roads are taken.
    EXPECT_GT(solved, 100);
    EXPECT_GT(unsolved, 5);
    target->setVelocity(0.0, 0.0);
}
