// The level's clock: the world steps in fixed steps whatever the frames'
// lengths, so the same keys give the same game in steady frames of 30, 17, 5
// and 1 ms and in the uneven rhythms displays give; and moving floors keep
// their geometry, so what stands at a floor's very edge stays on it however
// many trips the floor makes, at any step the map is run at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphCamera.h"
#include "Code/Common/Barrier.h"
#include "Code/Common/Level.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/CharacterMakers.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Platform.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/RunStep.h"
#include "tests/Code/Common/FrameFixture.h"
#include "tools/harness/FrameRhythm.h"

namespace {

constexpr double ground = 100.0;

// A key going down or up at a time of the player's, in ms from the start.
struct KeyAt {
    long ms;
    int key;
    bool press;
};

// What is compared between two plays at one moment of the world's time.
struct Snapshot {
    double heroX;
    double heroY;
    double heroSpeed;
    double liftX;
    double liftY;
    bool operator==(const Snapshot& other) const {
        return heroX == other.heroX && heroY == other.heroY && heroSpeed == other.heroSpeed &&
               liftX == other.liftX && liftY == other.liftY;
    }
};

std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
    return out << "hero " << s.heroX << ", " << s.heroY << " (" << s.heroSpeed << " px/s up), lift " << s.liftX
               << ", " << s.liftY;
}

// One play: the world's state at the end of every frame, by the world's
// time then, and the world's time at which each key reached the level.
struct Play {
    std::map<long, Snapshot> states;
    std::vector<long> keyWorldMs;
};

class WorldClock : public FrameTest {
protected:
    // The level's own clock, as the game runs it.
    WorldClock() { world.setMapFramePerStep(false); }

    // The world's time since the level was loaded.
    long worldMs() const { return world.timeMs() - m_loadedAt - world.level().getPendingMs(); }

    Snapshot snapshot() const {
        Snapshot s{world.player().getX(), world.player().getY(), world.player().getVerticalSpeed(), 0.0, 0.0};
        if (!map().getPlatforms().empty()) {
            s.liftX = map().getPlatforms().front()->getX();
            s.liftY = map().getPlatforms().front()->getY();
        }
        return s;
    }

    // Plays the level in the rhythm's frames until the world's time reaches
    // endMs: before each frame the keys whose time falls before its end, as
    // the game's loop hands them on, then the frame and a draw.
    Play play(const std::string& level, const std::vector<KeyAt>& keys, FrameRhythm rhythm, long endMs) {
        load(level);
        m_loadedAt = world.timeMs();
        world.draw();
        Play result;
        result.states[0] = snapshot();
        std::size_t next = 0;
        while (worldMs() < endMs) {
            const int ms = rhythm.next();
            for (; next < keys.size() && keys[next].ms < world.timeMs() - m_loadedAt + ms; ++next) {
                result.keyWorldMs.push_back(worldMs());
                keys[next].press ? world.press(keys[next].key) : world.release(keys[next].key);
            }
            const long before = worldMs();
            world.step(ms);
            world.draw();
            // A frame too short for a step shows the keys it was handed but
            // not yet their step: only frames that stepped are compared.
            if (worldMs() != before) {
                result.states[worldMs()] = snapshot();
            }
        }
        world.unload();
        return result;
    }

    // The same keys reaching the level at the given world times, in frames
    // of one world step each: the world at every one of its steps.
    Play reference(const std::string& level, const std::vector<KeyAt>& keys, const std::vector<long>& atWorldMs,
                   long endMs) {
        std::vector<KeyAt> stepped = keys;
        for (std::size_t i = 0; i < stepped.size(); ++i) {
            stepped[i].ms = atWorldMs[i];
        }
        return play(level, stepped, FrameRhythm(Level::kWorldStepMs), endMs + Level::kLongestFrameMs);
    }

    long m_loadedAt = 0;
};

std::string groundLevel(double startX, bool slippery) {
    std::ostringstream body;
    body << "<FLOOR> <BARRIER> <EDGES> 0 4000 " << ground << " 0 </EDGES> <OFFSET> " << ground
         << " </OFFSET> <SLIPPERY> " << (slippery ? 1 : 0) << " </SLIPPERY> </BARRIER> </FLOOR>\n";
    return levelText(startX, ground, mapBlock(1, 4000, 1200, body.str()));
}

// A lift going to and fro across 600 px at 105 px/s, the hero standing on it.
std::string liftLevel() {
    const std::string lift =
        "<PLATFORM> <LOCATION> 500 300 200 20 </LOCATION> <WAYPOINTS> 2 500 300 1100 300 </WAYPOINTS> <FLOOR> " +
        barrier(400, 600, 315, 284, 26) + " </FLOOR> </PLATFORM>\n";
    return levelText(500, 310, mapBlock(1, 1600, 1200, lift));
}

const std::vector<FrameRhythm>& rhythms() {
    static const std::vector<FrameRhythm> all = {
        FrameRhythm(30),        FrameRhythm(17),        FrameRhythm(5),         FrameRhythm(1),
        FrameRhythm(16, 17, 1), FrameRhythm(6, 8, 2),   FrameRhythm(1, 5, 3),   FrameRhythm(2, 30, 4),
        FrameRhythm(2, 30, 5),  FrameRhythm(1, 30, 6),
    };
    return all;
}

}  // namespace

// Each play in steady and uneven frames against the world stepped one step a
// frame with the keys reaching it at the same world times: at the end of
// every frame the hero and the lift are where that world has them at that
// moment, to the last bit. The figures a level writer counts on follow: the
// jump's height and length, the slide's length, the lift's place after a
// minute, the same in every rhythm.
TEST_F(WorldClock, EveryRhythmPlaysTheWorldOfItsKeysAndTimes) {
    struct Case {
        const char* name;
        std::string level;
        std::vector<KeyAt> keys;
        long endMs;
    };
    const Case cases[] = {
        {"a full jump from a run", groundLevel(200, false),
         {{0, SK_RIGHT, true}, {300, SK_CTRL, true}, {900, SK_CTRL, false}},
         1600},
        {"a short jump from a run", groundLevel(200, false),
         {{0, SK_RIGHT, true}, {300, SK_CTRL, true}, {450, SK_CTRL, false}},
         1300},
        {"a slide on ice", groundLevel(200, true), {{0, SK_RIGHT, true}, {1200, SK_RIGHT, false}}, 7000},
        {"a minute on a lift", liftLevel(), {}, 60000},
    };
    for (const Case& c : cases) {
        for (const FrameRhythm& rhythm : rhythms()) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << rhythm.describe());
            const Play played = play(c.level, c.keys, rhythm, c.endMs);
            const Play stepped = reference(c.level, c.keys, played.keyWorldMs, c.endMs);
            int compared = 0;
            for (const auto& [at, state] : played.states) {
                const auto there = stepped.states.find(at);
                ASSERT_NE(stepped.states.end(), there) << at << " ms";
                ASSERT_EQ(there->second, state) << at << " ms";
                ++compared;
            }
            EXPECT_GT(compared, 0);
        }
    }
}

TEST_F(WorldClock, TheFiguresALevelCountsOnAreTheWorldStepsOwn) {
    // Measured one world step at a time, so these are the figures of every
    // rhythm (the test above): a full jump from a run (jump held 600 ms) and
    // a short one (150 ms), feet above the ground at the top and the run from
    // take-off to landing; the slide from a walk on ice.
    auto jump = [&](long holdMs, double& apex, double& length) {
        const Play p = play(groundLevel(200, false),
                            {{0, SK_RIGHT, true}, {300, SK_CTRL, true}, {300 + holdMs, SK_CTRL, false}},
                            FrameRhythm(Level::kWorldStepMs), 1600);
        apex = 0.0;
        double takeOff = -1.0;
        double last = 0.0;
        double landing = -1.0;
        for (const auto& [at, s] : p.states) {
            if (takeOff < 0.0 && s.heroY > ground) {
                takeOff = last;
            }
            if (takeOff >= 0.0 && landing < 0.0 && s.heroY == ground) {
                landing = s.heroX;
            }
            apex = std::max(apex, s.heroY - ground);
            last = s.heroX;
        }
        length = landing - takeOff;
    };
    double apex = 0.0;
    double length = 0.0;
    jump(600, apex, length);
    EXPECT_NEAR(136.81, apex, 0.01);
    EXPECT_NEAR(163.80, length, 0.01);
    jump(150, apex, length);
    EXPECT_NEAR(85.02, apex, 0.01);
    EXPECT_NEAR(96.60, length, 0.01);

    // The slide keeps the walk's 210 px/s and loses 40 px/s each second:
    // 2624 steps of 2 ms, 551.04 px.
    const Play slide =
        play(groundLevel(200, true), {{0, SK_RIGHT, true}, {1200, SK_RIGHT, false}}, FrameRhythm(2), 7000);
    const double releasedAt = slide.states.at(1200).heroX;
    EXPECT_NEAR(551.04, slide.states.rbegin()->second.heroX - releasedAt, 1e-6);
    EXPECT_EQ(slide.states.at(1200 + 2 * 2624).heroX, slide.states.rbegin()->second.heroX);
    EXPECT_LT(slide.states.at(1200 + 2 * 2623).heroX, slide.states.rbegin()->second.heroX);

    // The lift: 600 px each way at 105 px/s, a round trip in 80/7 s; after a
    // minute it is 2/7 s into its trip... 60 - 5 x 80/7 = 20/7 s out: 300 px
    // right of where it started.
    const Play lift = play(liftLevel(), {}, FrameRhythm(2), 60000);
    EXPECT_NEAR(800.0, lift.states.at(60000).liftX, 1e-6);
    EXPECT_NEAR(800.0, lift.states.at(60000).heroX, 1e-6);
}

namespace {

// A figure that only rides the floor under it, as a charging beast or a
// thrower standing still does.
class Rider : public Character {
public:
    Rider(Map* map, Player* player, const CharacterRecord& record)
        : Character(map, player, record.type, 0.0, 0.0, SpriteAnchorBottomMiddle, false, false, 1, 50.0, 100.0,
                    0.0, 0.0, false, 0, 1, record.state, record.faceLeft, false) {
        setSize(100.0, 50.0, true);
        setPosition(record.x, record.y, -41.0);
    }
    void update(int /*ms*/, double /*dt*/) override { RunStep::rideFloor(*this); }

protected:
    void loadAnimations() override {}
};

std::unique_ptr<Character> makeRider(const CharacterRecord& record, Map* map, Player* player) {
    return std::make_unique<Rider>(map, player, record);
}

// A lift like those the level compiler makes (its surface its box's top, so
// that rounding drift between its edges would show) going 300 px across
// (unless it only rises) and 263 px up, and back, at 105 px/s.
std::string edgeLiftLevel(double heroX, const std::string& rider, bool across) {
    const std::string lift = "<PLATFORM> <LOCATION> 600 300 200 20 </LOCATION> <WAYPOINTS> 2 600 300 " +
                             std::string(across ? "900" : "600") + " 563 </WAYPOINTS> <FLOOR> " +
                             barrier(500, 700, 310, 290, 20) + " </FLOOR> </PLATFORM>\n";
    // The hero waits far off on the ground when he is not the one riding.
    const std::string floor = floorRecord(1300, 1600, ground, 0);
    return levelText(heroX, heroX < 1000 ? 310 : ground, mapBlock(1, 1600, 1200, lift + floor + rider));
}

}  // namespace

// Whatever stands exactly at a moving floor's end is held by it at every
// frame: the hero (the ground rule), a figure (the map's support query) and a
// crate (its resting support; a crate is carried up and down, not across),
// after many trips, whatever step the map is run at.
TEST_F(WorldClock, WhatStandsAtAMovingFloorsEdgeRidesItTripAfterTrip) {
    world.setMapFramePerStep(true);
    overrideCharacterMaker(2, &makeRider);
    dummyTypes.push_back(2);
    const struct {
        const char* name;
        double heroX;
        std::string rider;
        bool across;
    } cases[] = {
        {"the hero at the left end", 500, "", true},
        {"the hero at the right end", 700, "", true},
        {"a figure at the left end", 1400, characterRecord(2, 500, 310), true},
        {"a figure at the right end", 1400, characterRecord(2, 700, 310), true},
        // A crate rests 10 px into the floor it stands on.
        {"a crate at the left end", 1400, obstacleRecord(500, 310 + 30 - 10, 60, 60), false},
        {"a crate at the right end", 1400, obstacleRecord(700, 310 + 30 - 10, 60, 60), false},
    };
    for (int ms : {1, 2, 17, 30}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << ms << " ms");
            load(edgeLiftLevel(c.heroX, c.rider, c.across));
            world.draw();
            const Barrier* lift = map().getPlatforms().front()->getFloorBarrier();
            ASSERT_NE(nullptr, lift);
            // Where it stands, and how far from the lift's left end.
            auto feetAndX = [&](double& feet, double& x) {
                if (c.rider.empty()) {
                    feet = world.player().getBottom();
                    x = world.player().getX();
                } else if (!map().getCharacters().empty()) {
                    feet = map().getCharacters().front()->getBottom();
                    x = map().getCharacters().front()->getX();
                } else {
                    const Obstacle& crate = *map().getObstacles().front();
                    feet = crate.getBottom() + 10.0;
                    x = crate.getX();
                }
            };
            double feet = 0.0;
            double x = 0.0;
            feetAndX(feet, x);
            const double along = x - lift->left();
            // Ten trips out and back: 563 px each way at 105 px/s.
            const int frames = static_cast<int>(20 * 563.0 / 105.0 * 1000.0 / ms);
            for (int frame = 0; frame < frames; ++frame) {
                world.step(ms);
                feetAndX(feet, x);
                ASSERT_NEAR(along, x - lift->left(), 1e-6) << "frame " << frame;
                // On the surface, or a sinking lift's step above it.
                ASSERT_GE(feet, lift->surfaceAt(x) - 1e-6) << "frame " << frame;
                ASSERT_LE(feet, lift->surfaceAt(x) + 105.0 * ms / 1000.0 + 1e-6) << "frame " << frame;
                ASSERT_EQ(lift->top(), lift->surfaceAt(x)) << "frame " << frame;
            }
            EXPECT_EQ(0, world.deaths());
            world.unload();
        }
    }
}

// Two rules first written per frame of 30 ms and now kept per unit of time,
// played through the keys: with map frames of 30, 17, 5, 1 ms (the level's
// step set to the frame) and, in the uneven rhythms, on the level's own
// clock. The camera's follow gains 175 px/s each second whatever the step
// (counted per call it would lock onto a run within a few frames at small
// steps and trail the hero by a few px instead of about 125), and a throw's
// charge grows with the time fire is held as it did in 30 ms frames.
TEST_F(WorldClock, FollowAndChargeKeepThePaceOf30msFramesInEveryRhythm) {
    for (const FrameRhythm& base : rhythms()) {
        SCOPED_TRACE(base.describe());
        world.setMapFramePerStep(base.isSteady());
        // The run: from rest, camera and hero together; the camera takes up
        // 210 px/s at 175 px/s each second: 1.2 s, about 125 px behind.
        FrameRhythm rhythm = base;
        load(groundLevel(1000, false));
        world.draw();
        const double startGap = world.player().getX() - cameraX();
        world.press(SK_RIGHT);
        long ms = 0;
        long lockedAt = -1;
        while (ms < 3000) {
            const int frame = rhythm.next();
            world.step(frame);
            ms += frame;
            const double perSecond = camera().getSpeedX() * 1000.0 / world.level().getWorldStep();
            if (lockedAt < 0 && perSecond >= 210.0 - 1e-6) {
                lockedAt = ms;
            }
        }
        EXPECT_NEAR(1200.0, lockedAt, 31.0);
        EXPECT_NEAR(125.0, world.player().getX() - cameraX() - startGap, 4.0);
        world.release(SK_RIGHT);
        world.unload();

        // The charge: fire held about 0.3 s standing.
        load(groundLevel(1000, false));
        world.draw();
        world.pressChar(' ');
        long held = 0;
        while (held < 300) {
            const int frame = rhythm.next();
            world.step(frame);
            held += frame;
        }
        // The world's time the charge was held.
        held -= world.level().getPendingMs();
        const double across = std::min(210.0 + 840.0 * std::max(held - 30L, 0L) / 1000.0, 638.4);
        const double up = std::min(1050.0 * held / 1000.0, 630.0);
        EXPECT_NEAR(across, world.player().getThrowVelocityX(), 1e-9) << held << " ms held";
        EXPECT_NEAR(up, world.player().getThrowVelocityY(), 1e-9) << held << " ms held";
        world.releaseChar(' ');
        world.unload();
    }
    world.setMapFramePerStep(false);
}
