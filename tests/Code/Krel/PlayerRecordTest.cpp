// The hero's record in a saved game: "<PLAYER>", fourteen values, the
// sprite record, "</PLAYER>".

#include <sstream>

#include "Base/App/SpecialKey.h"
#include "tests/Code/Krel/PlayerFixture.h"

namespace {

std::vector<std::string> tokensOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> tokens;
    std::string token;
    while (in >> token) {
        tokens.push_back(token);
    }
    return tokens;
}

std::string join(const std::vector<std::string>& tokens, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        out += tokens[i] + " ";
    }
    return out;
}

class PlayerRecord : public PlayerFixture {
protected:
    // A record with the given values (the sprite at 400, 120, -41).
    static std::string record(const std::string& values) {
        return values + " <SPRITE> 400 120 -41 100 100 1 </SPRITE>\n</PLAYER>\n";
    }

    // Reads a record body into a new hero.
    int readInto(std::unique_ptr<Player>& into, const std::string& body) {
        into = std::make_unique<Player>();
        std::istringstream in(body);
        return into->read(in);
    }
};

}  // namespace

TEST_F(PlayerRecord, writesItsValuesThenTheSprite) {
    Player& p = player();
    p.setPosition(400.0, 120.0, -41.0);
    p.setScore(12345);
    p.setApples(42);
    p.setLives(2);
    p.setGrenades(9);
    p.onKeyDown(SK_LEFT);
    step(17);
    p.setVerticalSpeed(-320.5);
    p.startJump();
    p.setShoes(true);
    std::ostringstream out;
    ASSERT_EQ(p.write(out), 0);
    EXPECT_EQ(out.str(),
              "<PLAYER> 12345 42 2 9 6 1 -320.5 0 0 1 0 1 1 0 <SPRITE> 400 120 -41 100 100 1 </SPRITE>\n"
              "</PLAYER>\n");
}

TEST_F(PlayerRecord, roundTrip) {
    Player& p = player();
    p.setPosition(812.25, -40.0, -41.0);
    p.die();
    p.setPosition(400.0, 120.0, -10.0);
    p.setScore(12345);
    p.setApples(42);
    p.setLives(2);
    p.setGrenades(9);
    p.setShoes(true);
    p.setArmed(true);
    p.startJump();
    p.addVerticalSpeed(-700.0);

    std::ostringstream out;
    ASSERT_EQ(p.write(out), 0);
    std::istringstream in(out.str());
    std::string tag;
    in >> tag;
    ASSERT_EQ(tag, "<PLAYER>");
    Player copy;
    ASSERT_EQ(copy.read(in), 0);
    EXPECT_FALSE(in >> tag);

    EXPECT_EQ(copy.getScore(), 12345);
    EXPECT_EQ(copy.getApples(), 42);
    EXPECT_EQ(copy.getLives(), 2);
    EXPECT_EQ(copy.getGrenades(), 9);
    EXPECT_EQ(copy.getState(), CS::DyingRight);
    EXPECT_EQ(copy.getTexture(), copy.findAnimation(CS::DyingRight));
    EXPECT_FALSE(copy.isFacingLeft());
    EXPECT_DOUBLE_EQ(copy.getVerticalSpeed(), -700.0);
    EXPECT_DOUBLE_EQ(copy.getRespawnX(), 812.25);
    EXPECT_DOUBLE_EQ(copy.getRespawnY(), -40.0);
    EXPECT_TRUE(copy.isAirborne());
    EXPECT_TRUE(copy.isJumping());
    EXPECT_TRUE(copy.hasShoes());
    EXPECT_TRUE(copy.isArmed());
    EXPECT_DOUBLE_EQ(copy.getX(), 400.0);
    EXPECT_DOUBLE_EQ(copy.getY(), 120.0);
    EXPECT_DOUBLE_EQ(copy.getZ(), -10.0);
    EXPECT_DOUBLE_EQ(copy.getTop(), 220.0);

    // Written again, the copy gives the same record.
    std::ostringstream again;
    ASSERT_EQ(copy.write(again), 0);
    EXPECT_EQ(again.str(), out.str());
}

// States: a throw comes back as a stand; a state without a picture of the
// hero's, or an idle state whose picture is not saved, comes back standing.
TEST_F(PlayerRecord, statesAreLookedUp) {
    struct Case {
        const char* values;
        int state;
        int picture;
    };
    const Case cases[] = {
        {"0 0 3 5 48 0 0 0 0 0 0 0 0 0", CS::StandRight, CS::StandRight},
        {"0 0 3 5 47 1 0 0 0 0 0 0 0 1", CS::StandLeft, CS::ArmedStandLeft},
        {"0 0 3 5 48 0 0 0 0 0 0 0 0 1", CS::StandRight, CS::ArmedStandRight},
        {"0 0 3 5 14 1 0 0 0 0 0 0 0 1", CS::AttackLeft, CS::AttackLeft},
        // A throw in a jump: the jump (or a stand once landed), facing as
        // saved; its grenade is not thrown again.
        {"0 0 3 5 64 0 0 0 0 0 0 1 0 0", CS::JumpRight, CS::JumpRight},
        {"0 0 3 5 64 1 0 0 0 0 0 1 0 1", CS::JumpLeft, CS::ArmedJumpLeft},
        {"0 0 3 5 63 1 0 0 0 0 0 0 0 0", CS::StandLeft, CS::StandLeft},
        {"0 0 3 5 5 0 0 0 0 0 0 0 0 0", CS::MoveBack, CS::MoveBack},
        {"0 0 3 5 28 1 0 0 0 0 0 0 0 0", CS::StandLeft, CS::StandLeft},
        {"0 0 3 5 29 0 0 0 0 0 0 0 0 0", CS::StandRight, CS::StandRight},
        {"0 0 3 5 3 0 0 0 0 0 0 0 0 0", CS::StandRight, CS::StandRight},
        {"0 0 3 5 18 1 0 0 0 0 0 0 0 1", CS::StandLeft, CS::ArmedStandLeft},
        {"0 0 3 5 -1 0 0 0 0 0 0 0 0 0", CS::StandRight, CS::StandRight},
        {"0 0 3 5 2147483647 1 0 0 0 0 0 0 0 0", CS::StandLeft, CS::StandLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values);
        std::unique_ptr<Player> loaded;
        ASSERT_EQ(readInto(loaded, record(c.values)), 0);
        EXPECT_EQ(loaded->getState(), c.state);
        EXPECT_EQ(loaded->getTexture(), loaded->findAnimation(c.picture));
        // The machine goes on from there without trouble.
        loaded->update(17, 0.017);
    }
    EXPECT_TRUE(m_log->contains("Unknown player state in saved game: 2147483647"));
}

// A game saved during a throw in a jump throws no grenade when it goes on.
TEST_F(PlayerRecord, aSavedJumpThrowDropsNoGrenade) {
    std::unique_ptr<Player> loaded;
    ASSERT_EQ(readInto(loaded, record("0 0 3 5 64 0 300 0 0 1 0 1 0 0")), 0);
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(loaded->takeProjectileRequest());
        loaded->update(30, 0.03);
    }
    EXPECT_EQ(loaded->getGrenades(), 5);
    EXPECT_EQ(loaded->getState(), CS::JumpRight);
    EXPECT_TRUE(played().empty());
}

TEST_F(PlayerRecord, valuesAreBounded) {
    std::unique_ptr<Player> loaded;
    ASSERT_EQ(readInto(loaded, record("-5 -1 -2 -7 2 0 99999 0 0 0 0 0 0 0")), 0);
    EXPECT_EQ(loaded->getScore(), 0);
    EXPECT_EQ(loaded->getApples(), 0);
    EXPECT_EQ(loaded->getLives(), 0);
    EXPECT_EQ(loaded->getGrenades(), 0);
    EXPECT_DOUBLE_EQ(loaded->getVerticalSpeed(), 1260.0);
    ASSERT_EQ(readInto(loaded, record("1 2 3 4 2 0 -99999 0 0 0 0 0 0 0")), 0);
    EXPECT_DOUBLE_EQ(loaded->getVerticalSpeed(), -840.0);
    // The hero's box keeps its size whatever the sprite record says.
    ASSERT_EQ(readInto(loaded, "1 2 3 4 2 0 0 0 0 0 0 0 0 0 <SPRITE> 5 6 -41 1e9 -3 1 </SPRITE> </PLAYER>"),
              0);
    EXPECT_DOUBLE_EQ(loaded->getHeight(), 100.0);
    EXPECT_DOUBLE_EQ(loaded->getWidth(), 100.0);
    EXPECT_DOUBLE_EQ(loaded->getTop(), 106.0);
}

// A record cut after any token, or with any value that does not parse,
// fails and leaves the hero's counters as they were.
TEST_F(PlayerRecord, cutOrDamagedRecordsFail) {
    const std::string whole = record("700 12 4 6 7 0 0 10 20 0 0 0 0 0");
    const std::vector<std::string> tokens = tokensOf(whole);
    ASSERT_EQ(tokens.size(), 23u);
    std::unique_ptr<Player> loaded;
    ASSERT_EQ(readInto(loaded, join(tokens, 0, tokens.size())), 0);
    EXPECT_EQ(loaded->getScore(), 700);

    for (std::size_t cut = 0; cut < tokens.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(readInto(loaded, join(tokens, 0, cut)), -1);
        EXPECT_EQ(loaded->getScore(), 0);
        EXPECT_EQ(loaded->getLives(), 3);
        EXPECT_EQ(loaded->getState(), CS::StandRight);
    }
    // Every value and tag but the sprite's closing tag is checked.
    for (std::size_t bad = 0; bad < tokens.size(); ++bad) {
        if (tokens[bad] == "</SPRITE>") {
            continue;
        }
        SCOPED_TRACE(bad);
        std::vector<std::string> damaged = tokens;
        damaged[bad] = "x";
        EXPECT_EQ(readInto(loaded, join(damaged, 0, damaged.size())), -1);
        EXPECT_EQ(loaded->getScore(), 0);
    }
    // Flags are 0 or 1.
    EXPECT_EQ(readInto(loaded, record("700 12 4 6 7 2 0 10 20 0 0 0 0 0")), -1);
    EXPECT_EQ(readInto(loaded, record("700 12 4 6 7 0 nan 10 20 0 0 0 0 0")), -1);
    EXPECT_TRUE(m_log->contains("Failed to read player record"));
}

TEST_F(PlayerRecord, writingToAFailedStreamFails) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    EXPECT_EQ(player().write(out), -1);
}
