#pragma once
// A hero in the mode without a window and without sound: the sound recorder
// sees every sound the player makes. step() plays one frame as the map
// update does: it takes the projectile request first, then runs the
// player's own update.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Base/App/Random.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Snd/SndRecorder.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Player.h"
#include "tests/Base/Gph/GphTestPictures.h"
#include "tests/support/TestSupport.h"

namespace CS = CharacterState;

class PlayerFixture : public HeadlessGraphicsTest {
protected:
    void SetUp() override {
        HeadlessGraphicsTest::SetUp();
        Random::clearScript();
        Random::restart(12345);
        m_log = std::make_unique<LogCapture>();
        m_recorder = std::make_unique<SndRecorder>();
        configureRecorder(*m_recorder);
        m_player = std::make_unique<Player>();
        m_recorder->clearCalls();
    }

    void TearDown() override {
        m_player.reset();
        m_recorder.reset();
        m_log.reset();
        Random::clearScript();
        HeadlessGraphicsTest::TearDown();
    }

    // Before the player is made (to make sample loads fail).
    virtual void configureRecorder(SndRecorder& /*recorder*/) {}

    // One frame as the map runs it; true when a grenade was requested (and
    // taken) at its start.
    bool step(int ms) {
        const bool requested = m_player->takeProjectileRequest();
        if (requested) {
            ++m_requests;
        }
        m_player->update(ms, ms / 1000.0);
        return requested;
    }

    void steps(int ms, int count) {
        for (int i = 0; i < count; ++i) {
            step(ms);
        }
    }

    // The sound files played since the last clear, by file name.
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (const SndCall& call : m_recorder->calls("play")) {
            names.push_back(call.file.substr(call.file.rfind('/') + 1));
        }
        return names;
    }

    // The animation the hero's body shows.
    GphAnimatedTexture* shown() const { return m_player->getTexture(); }
    GphAnimatedTexture* animation(int id) const { return m_player->findAnimation(id); }
    bool shows(int id) const { return shown() != nullptr && shown() == animation(id); }

    Player& player() { return *m_player; }

    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<SndRecorder> m_recorder;
    std::unique_ptr<Player> m_player;
    int m_requests = 0;
};
