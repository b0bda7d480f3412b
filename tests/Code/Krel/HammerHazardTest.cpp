/*
 * Drives hammers and hazards through their text records and timed updates, and checks where they
 * are, how fast they move and what they play. Each record is parsed by readLevel from just after
 * its opening tag, then update is called frame by frame and the getters are read back. A hammer
 * moves its hazard along with it, so the cycle checks watch both. The fixture's map, camera, sound
 * recorder and log are shared by the helpers and tests, so a test that counts sounds or searches
 * the log clears it first or compares counts. Saving is checked by writing an object and reading
 * the text into a fresh one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Base/Gph/GphRect.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Hammer.h"
#include "Code/Krel/Hazard.h"
#include "tests/Code/Krel/WorldObjectsFixture.h"

namespace {

// One frame in seconds. It must agree with the 30 ms passed beside it, since update takes the step
// in both units.
constexpr double frame = 0.03;

// Has no opening tag because readLevel starts after it. The same text serves alone for a hazard
// and nested in the hammer's record, where y 270 puts the hazard 30 below the hammer's 300.
const std::string hazardRecord =
    "<ANIMATION> 6 </ANIMATION> <LOCATION> 200 270 40 20 </LOCATION> <ROTATION> 90 </ROTATION> </HAZARD>";
// Top y 300, bottom y 100.
const std::string hammerRecord =
    "<ANIMATION> 5 </ANIMATION> <LOCATION> 200 300 40 60 300 100 </LOCATION> <HAZARD> " + hazardRecord +
    " <ID> 3 </ID> </HAMMER>";

// The token after `tag` in the picture's own record ("" when it has none).
std::string pictureValue(GphRect& picture, const std::string& tag) {
    std::ostringstream out;
    picture.write(out);
    const std::vector<std::string> tokens = tokensOf(out.str());
    const auto found = std::find(tokens.begin(), tokens.end(), tag);
    // The second test guards against a tag that is the last token, where reading the next one
    // would run past the end.
    return found != tokens.end() && found + 1 != tokens.end() ? *(found + 1) : "";
}

}  // namespace

// Images 5 and 6 are the ones the records name. The broken records ask for animation 4, which has
// to stay unregistered for them to fail.
class HammerTest : public WorldObjects {
protected:
    void SetUp() override {
        WorldObjects::SetUp();
        addImage(5, 1);
        addImage(6, 1);
        // The camera looks at the hammer's place because a crash out of view makes no sound.
        placeCamera(200, 200);
    }

    // A failed read is reported with EXPECT, since ASSERT cannot be used in a function that
    // returns a value. The hammer is returned even then.
    std::unique_ptr<Hammer> make(const std::string& record = hammerRecord) {
        auto hammer = std::make_unique<Hammer>(map.get());
        std::istringstream in(record);
        EXPECT_EQ(0, hammer->readLevel(in)) << record << "\n" << log.text();
        return hammer;
    }

    // Runs frames and checks the cycle's landmarks: both impacts exactly on
    // the bottom, every climb ends exactly on the top, one crash per drop,
    // the hazard moving with the hammer. Returns the number of climbs ended.
    int runCycles(Hammer& hammer, int frames) {
        // Needs a hammer that has a hazard, a top of 300 and a bottom of 100, as in hammerRecord;
        // the hazard is dereferenced unchecked and the landmarks are fixed numbers.
        int climbs = 0;
        int drops = 0;
        const int playsBefore = plays("crash.ogg");
        const double hazardOffset = hammer.getHazard()->getY() - hammer.getY();
        for (int i = 0; i < frames; ++i) {
            // Both flags are read before the update, so a change between before and after marks
            // the very frame of an impact or of the end of a climb.
            const bool bounced = hammer.isBounced();
            const bool rising = hammer.isRising();
            hammer.update(30, frame);
            EXPECT_GE(hammer.getY(), 100.0);
            // A hop starting at 210 under a gravity of 1800 rises 210 * 210 / 3600 = 12.25, so the
            // ceiling is 312.25.
            EXPECT_LE(hammer.getY(), 300.0 + 210.0 * 210.0 / 3600.0);
            // The limit is 840 plus what one frame of gravity adds, 1800 * 0.03 = 54, so 894
            // downwards. A free fall of 200 px reaches about 849.
            EXPECT_GE(hammer.getVerticalSpeed(), -840.0 - 1800.0 * frame);
            EXPECT_NEAR(hazardOffset, hammer.getHazard()->getY() - hammer.getY(), 1e-9);
            // First impact: the hammer is set exactly on the bottom, however far the step would
            // have carried it, and leaves upwards at 210. The flag has to clear again in each
            // cycle for later drops to be counted.
            if (!bounced && hammer.isBounced()) {
                ++drops;
                EXPECT_EQ(100.0, hammer.getY());
                EXPECT_EQ(210.0, hammer.getVerticalSpeed());
            }
            // Second impact: the hop has come down and the climb starts from exactly the bottom.
            if (!rising && hammer.isRising()) {
                EXPECT_EQ(100.0, hammer.getY());
            }
            if (rising && !hammer.isRising()) {
                ++climbs;
                EXPECT_EQ(300.0, hammer.getY());
                EXPECT_EQ(0.0, hammer.getVerticalSpeed());
            }
        }
        // Compares with the count taken at the start, so crashes from before this call do not
        // matter.
        EXPECT_EQ(drops, plays("crash.ogg") - playsBefore);
        return climbs;
    }
};

using HazardTest = HammerTest;

TEST_F(HammerTest, DropsBouncesOnceAndClimbsBackWithOneCrashPerDrop) {
    auto hammer = make();
    EXPECT_TRUE(hammer->isVisible());
    EXPECT_EQ(3, hammer->getId());
    EXPECT_EQ(300.0, hammer->getTopY());
    EXPECT_EQ(100.0, hammer->getBottomY());
    EXPECT_EQ(-202.0, hammer->getZ());
    EXPECT_EQ(40.0, hammer->getRect()->getLength());
    EXPECT_EQ(60.0, hammer->getRect()->getWidth());
    // The count of three below is absolute, so earlier calls must not be in it.
    recorder.clearCalls();
    // A drop of about 0.5 s, a hop of 0.25 s, a climb of 1.9 s.
    EXPECT_EQ(3, runCycles(*hammer, 3 * 90));
    EXPECT_EQ(3, plays("crash.ogg"));
}

TEST_F(HammerTest, CrashesSilentlyOutOfViewOrWithoutItsSound) {
    {
        auto hammer = make();
        placeCamera(3000, 200);
        recorder.clearCalls();
        // 40 frames are 1.2 s, past the drop and the hop (about 0.7 s together) and into the
        // climb. That isRising holds afterwards shows that the impacts took place, only without
        // sound.
        for (int i = 0; i < 40; ++i) {
            hammer->update(30, frame);
        }
        EXPECT_EQ(0, plays("crash.ogg"));
        EXPECT_TRUE(hammer->isRising());
    }
    // The sample is shared: it fails to load once no hammer holds it.
    recorder.failLoad("crash.ogg");
    // Back in view, so that only the missing sample can explain the silence.
    placeCamera(200, 200);
    auto silent = make();
    for (int i = 0; i < 40; ++i) {
        silent->update(30, frame);
    }
    EXPECT_TRUE(silent->isRising());
    EXPECT_EQ(0, plays("crash.ogg"));
}

TEST_F(HammerTest, SwitchedOffItFinishesTheCycleAndRestsAtTheTop) {
    auto hammer = make();
    // 0.15 s, so the hammer is switched off in the middle of its drop.
    for (int i = 0; i < 5; ++i) {
        hammer->update(30, frame);
    }
    ASSERT_LT(hammer->getY(), 300.0);
    hammer->setVisible(false);
    // 90 frames are 2.7 s, enough for the rest of the cycle. The one climb ended is the one under
    // way; the loop after it checks that no new drop begins.
    EXPECT_EQ(1, runCycles(*hammer, 90));
    for (int i = 0; i < 100; ++i) {
        hammer->update(30, frame);
        ASSERT_EQ(300.0, hammer->getY());
    }
    hammer->setVisible(true);
    hammer->update(30, frame);
    EXPECT_LT(hammer->getY(), 300.0);
}

// A picture 40 wide and 200 high is a weight of 40 on 160 px of chain, as
// the level compiler writes a hammer that climbs 160 px: at the bottom of
// the drop (centre 100) the chain's top is its anchor, y 200. Wherever the
// weight is, in steady and in uneven frames, the chain shows up to the
// anchor and never above it, and the weight is never cut.
TEST_F(HammerTest, ItsChainShowsFromTheWeightUpToTheAnchorAndNoHigher) {
    const std::string record =
        "<ANIMATION> 5 </ANIMATION> <LOCATION> 200 260 40 200 260 100 </LOCATION> </HAMMER>";
    // The uneven steps make impacts and the end of the climb fall at odd points within a frame.
    for (const std::vector<int>& steps : {std::vector<int>{30}, std::vector<int>{3, 29, 11, 17, 1, 24}}) {
        auto hammer = make(record);
        GphRect& picture = *hammer->getRect();
        bool atTop = false;
        bool atBottom = false;
        for (int i = 0; i < 400; ++i) {
            const int ms = steps[static_cast<std::size_t>(i) % steps.size()];
            hammer->update(ms, ms / 1000.0);
            // The cut is read after drawing, so update and draw must both come before the checks.
            hammer->draw();
            // The weight is the lowest 40 px of the picture, whose lower edge is 100 below its
            // centre.
            const double weightTop = hammer->getY() - 100.0 + 40.0;
            const double shownTop = hammer->getY() + 100.0 - picture.getTopCut();
            // At y 260 the uncut top would be 360, so 160 is cut and the picture ends at 200,
            // right on the weight. At y 100 the uncut top is 200 and nothing is cut.
            ASSERT_NEAR(std::max(200.0, weightTop), shownTop, 1e-9) << "frame " << i;
            ASSERT_GE(picture.getTopCut(), 0.0);
            ASSERT_LE(picture.getTopCut(), 160.0);
            // Records that both ends were reached, so the run covers the full range of cuts from 0
            // to 160.
            atTop = atTop || hammer->getY() == 260.0;
            atBottom = atBottom || hammer->getY() == 100.0;
        }
        EXPECT_TRUE(atTop && atBottom);
        EXPECT_EQ(200.0, picture.getWidth());  // the box and picture keep their size
    }
    // A square picture is all weight: nothing of it is cut.
    auto square = make("<ANIMATION> 5 </ANIMATION> <LOCATION> 200 300 40 40 300 100 </LOCATION> </HAMMER>");
    for (int i = 0; i < 100; ++i) {
        square->update(30, frame);
        square->draw();
        ASSERT_EQ(0.0, square->getRect()->getTopCut());
    }
}

TEST_F(HammerTest, AHammerWithoutAHazardWorksAndSaves) {
    const std::string record = "<LOCATION> 0 300 40 60 300 100 </LOCATION> </HAMMER>";
    auto hammer = make(record);
    EXPECT_EQ(nullptr, hammer->getHazard());
    EXPECT_EQ(nullptr, hammer->takeHazard());
    // 0.9 s takes it past both impacts, so the saved state is that of a climb and not the resting
    // one.
    for (int i = 0; i < 30; ++i) {
        hammer->update(30, frame);
    }
    std::ostringstream out;
    ASSERT_EQ(0, hammer->write(out));
    auto restored = make(record);
    // Like readLevel, read starts after the opening tag, so the tag is taken off the written text.
    std::istringstream in(out.str().substr(std::string("<HAMMER> ").size()));
    ASSERT_EQ(0, restored->read(in));
    EXPECT_EQ(hammer->getVerticalSpeed(), restored->getVerticalSpeed());
    EXPECT_EQ(hammer->isBounced(), restored->isBounced());
    EXPECT_NEAR(hammer->getY(), restored->getY(), 1e-3);
}

TEST_F(HammerTest, HazardStaysTheHammersUntilTheMapTakesIt) {
    // A repeated hazard replaces the first.
    auto hammer = make("<LOCATION> 0 300 40 60 300 100 </LOCATION> <HAZARD> " + hazardRecord +
                       " <HAZARD> <LOCATION> 1 2 3 4 </LOCATION> </HAZARD> </HAMMER>");
    // The first hazard stands at x 200 and the second at x 1, so the 1 shows which was kept.
    Hazard* hazard = hammer->getHazard();
    ASSERT_NE(nullptr, hazard);
    EXPECT_EQ(1.0, hazard->getX());
    // Ownership passes to the caller but the hammer keeps its pointer and goes on moving the
    // hazard. The pointer is therefore good only as long as the taken hazard lives.
    std::unique_ptr<Hazard> taken = hammer->takeHazard();
    EXPECT_EQ(hazard, taken.get());
    EXPECT_EQ(hazard, hammer->getHazard());
    hammer->update(30, frame);
    EXPECT_LT(hazard->getY(), 2.0);
}

TEST_F(HammerTest, BrokenRecordsFailWithALogLine) {
    const struct {
        std::string record;
        const char* logged;
    } cases[] = {
        {"<HAZARD> <SPIN> 3 </SPIN> </HAZARD> </HAMMER>", "Failed to read hazard"},
        {"<ANIMATION> 4 </ANIMATION> </HAMMER>", "Failed to retrieve animation"},
        {"<LOCATION> 0 300 40 60 top 100 </LOCATION> </HAMMER>", "Bad value: top"},
        {"<WEIGHT> 3 </WEIGHT> </HAMMER>", "Unknown tag: <WEIGHT>"},
    };
    for (const auto& entry : cases) {
        // Cleared for each record, so a message from the one before cannot satisfy the check.
        log.clear();
        Hammer hammer(map.get());
        std::istringstream in(entry.record);
        EXPECT_EQ(-1, hammer.readLevel(in)) << entry.record;
        EXPECT_TRUE(log.contains(entry.logged)) << entry.record << "\n" << log.text();
    }
    // A new hammer is built on each call, so nothing read from one shortened record carries over
    // to the next.
    expectEveryCutFails(log, hammerRecord, [&](std::istream& in) {
        Hammer hammer(map.get());
        return hammer.readLevel(in);
    });
}

TEST_F(HammerTest, SavedRecordRestoresTheCycleAndTheHazard) {
    auto saved = make();
    // 20 frames are 0.6 s: the drop ends at about 0.47 s and the hop at about 0.7 s.
    for (int i = 0; i < 20; ++i) {  // into the hop
        saved->update(30, frame);
    }
    ASSERT_TRUE(saved->isBounced());
    std::ostringstream out;
    ASSERT_EQ(0, saved->write(out));
    const std::string body = out.str().substr(std::string("<HAMMER> ").size());

    auto restored = make();
    // The extra word shows that read stops right after its own closing tag and leaves the
    // following text in the stream.
    std::istringstream in(body + " NEXT");
    ASSERT_EQ(0, restored->read(in));
    std::string next;
    in >> next;
    EXPECT_EQ("NEXT", next);
    // The values pass through text, so they are compared with a tolerance.
    EXPECT_NEAR(saved->getVerticalSpeed(), restored->getVerticalSpeed(), 1e-3);
    EXPECT_TRUE(restored->isBounced());
    EXPECT_FALSE(restored->isRising());
    EXPECT_NEAR(saved->getY(), restored->getY(), 1e-3);
    EXPECT_NEAR(saved->getHazard()->getY(), restored->getHazard()->getY(), 1e-3);
    EXPECT_EQ(300.0, restored->getTopY());

    // Each hammer is first made from its level record, because the save is read into an existing
    // hammer.
    expectEveryCutFails(log, body, [&](std::istream& s) {
        auto fresh = make();
        return fresh->read(s);
    });
}

// HazardTest is another name for HammerTest, so the same images and camera are set up here.
TEST_F(HazardTest, ReadsItsRecordAndTurnsItsPictureNotItsBox) {
    Hazard hazard(map.get());
    std::istringstream in(hazardRecord + " NEXT");
    ASSERT_EQ(0, hazard.readLevel(in));
    std::string next;
    in >> next;
    EXPECT_EQ("NEXT", next);
    EXPECT_EQ(-201.0, hazard.getZ());
    EXPECT_EQ(40.0, hazard.getRect()->getLength());
    EXPECT_EQ(20.0, hazard.getRect()->getWidth());
    EXPECT_EQ(90.0f, hazard.getRotationSpeed());

    // 50 steps of 0.02 s make one second, which at 90 degrees a second is a quarter turn.
    for (int i = 0; i < 50; ++i) {
        hazard.update(20, 0.02);
    }
    EXPECT_NEAR(90.0, hazard.getRect()->getRotationAngle(), 1e-6);
    // It turns about the view axis, so the turn shows in the picture's plane.
    EXPECT_EQ("0", pictureValue(*hazard.getRect(), "<AXIS_X>"));
    EXPECT_EQ("0", pictureValue(*hazard.getRect(), "<AXIS_Y>"));
    EXPECT_EQ("1", pictureValue(*hazard.getRect(), "<AXIS_Z>"));
    // A quarter turn would swap the sides if the box turned too; it stays 40 by 20, with its left
    // edge at 200 - 20 = 180.
    EXPECT_EQ(40.0, hazard.getWidth());
    EXPECT_EQ(20.0, hazard.getHeight());
    EXPECT_EQ(180.0, hazard.getLeft());

    // With no animation there is no picture to turn, and update has to cope with that even when a
    // rotation is set.
    Hazard bare(map.get());
    std::istringstream plain("<ROTATION> 45 </ROTATION> <LOCATION> 0 0 10 10 </LOCATION> </HAZARD>");
    ASSERT_EQ(0, bare.readLevel(plain));
    bare.update(1000, 1.0);
    EXPECT_EQ(nullptr, bare.getGraphic());
}

TEST_F(HazardTest, BrokenRecordsFailWithALogLine) {
    const struct {
        const char* record;
        const char* logged;
    } cases[] = {
        {"<ANIMATION> 4 </ANIMATION> </HAZARD>", "Failed to retrieve animation"},
        {"<ROTATION> fast </ROTATION> </HAZARD>", "Bad value: fast"},
        {"<SPIN> 3 </SPIN> </HAZARD>", "Unknown tag: <SPIN>"},
    };
    for (const auto& entry : cases) {
        log.clear();
        Hazard hazard(map.get());
        std::istringstream in(entry.record);
        EXPECT_EQ(-1, hazard.readLevel(in)) << entry.record;
        EXPECT_TRUE(log.contains(entry.logged)) << entry.record << "\n" << log.text();
    }
    expectEveryCutFails(log, hazardRecord, [&](std::istream& in) {
        Hazard hazard(map.get());
        return hazard.readLevel(in);
    });
}
