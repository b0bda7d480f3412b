#pragma once
// The creatures are tested on a map read from a small level text by the
// world harness (no window, recorded sounds, Random restarted at a fixed
// state). The map's frame is not run: each test steps its creature's own
// update with a fixed frame, moves the player where it needs it and reads
// back states, positions, pictures, requests and sounds.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Base/Snd/SndRecorder.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Character.h"
#include "tests/support/TestSupport.h"
#include "tools/harness/FrameRhythm.h"
#include "tools/harness/WorldHarness.h"

class Player;

// The rhythms every pace test runs, for the rules kept at the pace of 30 ms
// frames: steady 30, 17, 5, 2 and 1 ms, and two uneven rhythms of 1 to 30 ms.
std::vector<FrameRhythm> paceRhythms();

// Something counted that happened in a frame: the world time at the frame's
// end and the frame's step.
struct PaceEvent {
    long atMs;
    int stepMs;
};

// Each event came in the frame that reached its expected time: expected <=
// at < expected + that frame's step. The lists must be as long.
void expectEventsAt(const std::vector<PaceEvent>& events, const std::vector<long>& expected);

class CreatureWorld : public ::testing::Test {
protected:
    static constexpr int frameMs = 30;
    static constexpr double frameDt = frameMs / 1000.0;
    static constexpr double gravity = 1800.0;

    void SetUp() override;
    void TearDown() override;

    // Reads a level of one map (id 1, width by 1200 px, gravity 1800) holding
    // `elements`; the test fails when the level does not read.
    void load(const std::string& elements, int width = 1600);
    Map& map() const { return *world->map(); }
    Player& player() const { return world->player(); }
    // The map's character at index, as its kind; the test fails when there
    // is none of that kind.
    template <class Kind>
    Kind& character(std::size_t index = 0) const {
        const auto& characters = world->map()->getCharacters();
        EXPECT_LT(index, characters.size());
        Kind* kind = index < characters.size() ? dynamic_cast<Kind*>(characters[index].get()) : nullptr;
        EXPECT_NE(nullptr, kind);
        if (kind == nullptr) {
            throw std::runtime_error("no character of that kind");
        }
        return *kind;
    }
    // count updates of ms (dt = ms / 1000) of one character.
    static void run(Character& creature, int count, int ms = frameMs);
    // Updates of one frame until done() holds, at most maxUpdates; true
    // when it held.
    template <class Done>
    static bool runUntil(Character& creature, Done done, int maxUpdates, int ms = frameMs) {
        for (int i = 0; i < maxUpdates; ++i) {
            if (done()) {
                return true;
            }
            creature.update(ms, ms / 1000.0);
        }
        return done();
    }
    // Frames in the rhythm (world->step, so with setMapFramePerStep one
    // map frame of each step) until untilMs have passed from now; each frame
    // in which count() rose adds one event per unit it rose by, its time
    // counted from now.
    template <class Count>
    std::vector<PaceEvent> framesUntil(FrameRhythm rhythm, long untilMs, Count count) {
        std::vector<PaceEvent> events;
        const long start = world->timeMs();
        long last = count();
        while (world->timeMs() - start < untilMs) {
            const int ms = rhythm.next();
            world->step(ms);
            const long now = count();
            for (; last < now; ++last) {
                events.push_back({world->timeMs() - start, ms});
            }
            last = now;
        }
        return events;
    }
    // The same with a creature's own update in place of the map's frame.
    template <class Count>
    static std::vector<PaceEvent> updatesUntil(Character& creature, FrameRhythm rhythm, long untilMs,
                                               Count count) {
        std::vector<PaceEvent> events;
        long time = 0;
        long last = count();
        while (time < untilMs) {
            const int ms = rhythm.next();
            creature.update(ms, ms / 1000.0);
            time += ms;
            const long now = count();
            for (; last < now; ++last) {
                events.push_back({time, ms});
            }
            last = now;
        }
        return events;
    }
    // Puts the player's feet at (x, y).
    void placePlayer(double x, double y);
    // Centres the window's camera on (x, y); what a creature counts as on
    // screen depends on it.
    void placeCamera(double x, double y);
    int plays(const std::string& name) const { return world->plays(name); }

    LogCapture log;
    std::unique_ptr<WorldHarness> world;
};

// A floor from left to right whose surface is at y (a 40 px slab below it).
std::string floorAt(double left, double right, double surface);
std::string wallAt(double left, double right, double top, double bottom);
// "<CHARACTER> " + fields + " /".
std::string characterRecord(const std::string& fields);
// A saved block minus its opening tag, as the map hands it to read.
std::string contentOf(const std::string& block);
// The block that write gives.
std::string blockOf(Character& creature);
