// The machines' rules kept at the pace of the 30 ms frames the levels were
// timed at, at steady steps of 30, 17, 5, 2 and 1 ms and under uneven ones:
// the helicopter's engagement, bursts, rotor sound, wreck explosions and
// smoke, and the buzzooka's shots.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Code/Krel/Buzzooka.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Copter.h"
#include "Code/Krel/Player.h"
#include "tests/Code/Krel/CreatureFixture.h"

namespace CS = CharacterState;

namespace {

// A copter at (400, 300) in `state`, facing right, linking nothing.
std::string copterAt(int state) {
    std::ostringstream fields;
    fields << "21 400 300 " << state << " 0 0 1 -1";
    return characterRecord(fields.str());
}

}  // namespace

class MachinePace : public CreatureWorld {
protected:
    Copter& loadCopter(int state) {
        load(floorAt(0, 3000, 40) + copterAt(state), 3000);
        return character<Copter>();
    }
};

TEST_F(MachinePace, TheCopterEngages540MsAfterItSeesThePlayerAndFiresEvery150Ms) {
    for (FrameRhythm rhythm : paceRhythms()) {
        SCOPED_TRACE(rhythm.describe());
        Copter& copter = loadCopter(CS::StandRight);
        // On its right and below its top: it shoots once engaged.
        placePlayer(700, 300);
        long engaged = -1;
        std::vector<PaceEvent> shots;
        long time = 0;
        while (time < 1200) {
            const int ms = rhythm.next();
            copter.update(ms, ms / 1000.0);
            time += ms;
            if (engaged < 0 && copter.getState() == CS::AttackRight) {
                engaged = time;
                expectEventsAt({{time, ms}}, {540});
            }
            if (copter.takeFireRequest()) {
                shots.push_back({time, ms});
            }
        }
        ASSERT_GE(engaged, 0);
        // Level with the player it keeps firing: 30 ms into its first
        // shooting, then every 150 ms.
        ASSERT_GE(shots.size(), 4u);
        shots.resize(4);
        expectEventsAt(shots, {engaged + 30, engaged + 180, engaged + 330, engaged + 480});
        world->unload();
    }
}

TEST_F(MachinePace, TheRotorSoundsEvery210MsAndTheWreckExplodesAndSmokesAtItsTimes) {
    for (FrameRhythm rhythm : paceRhythms()) {
        SCOPED_TRACE(rhythm.describe());
        Copter& copter = loadCopter(CS::AsleepRight);
        std::vector<PaceEvent> rotor;
        std::vector<PaceEvent> explosions;
        std::vector<PaceEvent> puffs;
        long time = 0;
        int played = 0;
        std::size_t smoke = 0;
        while (time < 2000) {
            const int ms = rhythm.next();
            copter.update(ms, ms / 1000.0);
            time += ms;
            for (; played < plays("copter.ogg"); ++played) {
                rotor.push_back({time, ms});
            }
            if (copter.takeExplosionRequest()) {
                explosions.push_back({time, ms});
            }
            // Puffs live over 4 s: none is gone yet.
            for (; smoke < copter.getSmokeCount(); ++smoke) {
                puffs.push_back({time, ms});
            }
        }
        rotor.resize(std::min<std::size_t>(rotor.size(), 9));
        expectEventsAt(rotor, {210, 420, 630, 840, 1050, 1260, 1470, 1680, 1890});
        // The first a frame after the crash, then 510, 510, 330, 210, 330.
        expectEventsAt(explosions, {30, 540, 1050, 1380, 1590, 1920});
        ASSERT_EQ(33u, puffs.size());
        for (std::size_t i = 0; i < puffs.size(); ++i) {
            EXPECT_GE(puffs[i].atMs, 60L * static_cast<long>(i + 1)) << i;
            EXPECT_LT(puffs[i].atMs, 60L * static_cast<long>(i + 1) + puffs[i].stepMs) << i;
        }
        world->unload();
    }
}

TEST_F(MachinePace, TheBuzzookaIsArmed540MsInAndThen3060MsAfterEachShot) {
    for (FrameRhythm rhythm : paceRhythms()) {
        SCOPED_TRACE(rhythm.describe());
        load(floorAt(0, 1600, 40) + characterRecord("12 800 40 7 0 0 1600 5 -1"));
        auto& buzzooka = character<Buzzooka>();
        std::vector<PaceEvent> shots;
        long time = 0;
        while (time < 7000) {
            // The player keeps 100 px ahead of its front, also after it turns.
            const bool left = buzzooka.getState() == CS::RunLeft;
            player().setPosition(left ? buzzooka.getLeft() - 100 : buzzooka.getRight() + 100, 40,
                                 player().getZ());
            const int ms = rhythm.next();
            buzzooka.update(ms, ms / 1000.0);
            time += ms;
            if (buzzooka.takeFireRequest()) {
                shots.push_back({time, ms});
            }
        }
        ASSERT_EQ(3u, shots.size());
        expectEventsAt({shots[0]}, {540});
        expectEventsAt({shots[1]}, {shots[0].atMs + 3060});
        expectEventsAt({shots[2]}, {shots[1].atMs + 3060});
        world->unload();
    }
}
