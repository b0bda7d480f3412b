#pragma once
// The characters' part of the map's frame on the world harness. Actor is a
// test-only kind that stands still where its record puts it and answers
// every hook of the Character base as the tests set it up: one-shot
// requests, a gun point, an alarm picture, a thug's knock-up and wall slam,
// a hint giver's pictures and flags. It keeps its record's type, so the map
// treats it by that type's rules.

#include <memory>
#include <string>

#include "Code/Krel/Character.h"
#include "Code/Krel/CharacterMakers.h"
#include "tests/Code/Common/FrameFixture.h"

class GphAnimatedTexture;
class Projectile;

class Actor : public Character {
public:
    static constexpr double width = 40.0;
    static constexpr double height = 80.0;

    // 40 by 80, feet at the record's position, harmless, walk speed 210.
    Actor(Map* map, Player* player, const CharacterRecord& record);

    // Counts the call; moves only when it drives (at its walk speed in the
    // running states 6 and 7).
    void update(int ms, double dt) override;
    // A reaction of reactionMs above the head, once, while reactionMs >= 0.
    std::unique_ptr<Reaction> createReaction() override;

    bool takeThrowRequest() override { return take(throwRequest); }
    bool takeFireFlag() override { return take(fireFlag); }
    bool takeFireRequest() override { return take(fireRequest); }
    bool takeShotRequest() override { return take(shotRequest); }
    bool takeExplosionRequest() override { return take(explosionRequest); }
    bool takeDropFlag() override { return take(dropFlag); }
    double gunX() const override { return gunPointX; }
    double gunY() const override { return gunPointY; }
    // As a thug does it: 58 to the right, else 57; 56 facing right, else 55.
    void knockUp(bool toRight) override;
    void slamIntoWall() override;
    const std::string& getText1() const override { return text1; }
    const std::string& getText2() const override { return text2; }
    const std::string& getText3() const override { return text3; }
    bool isHintGiven() const override { return hintGiven; }
    void setHintGiven(bool given) override { hintGiven = given; }
    bool isLaunched() const override { return launched; }
    void setLaunched(bool value) override { launched = value; }

    void setInsetY(double inset) { m_insetY = inset; }

    // Raise any of these before a frame; the taker clears it and counts.
    bool throwRequest = false;
    bool fireFlag = false;
    bool fireRequest = false;
    bool shotRequest = false;
    bool explosionRequest = false;
    bool dropFlag = false;
    int takes = 0;
    double gunPointX = 0.0;
    double gunPointY = 0.0;
    int reactionMs = -1;
    int updates = 0;
    bool drives = false;
    int knockUps = 0;
    bool knockedToRight = false;
    int slams = 0;
    std::string text1 = "above.pcx";
    std::string text2 = "below.pcx";
    std::string text3;
    bool hintGiven = false;
    bool launched = false;

protected:
    void loadAnimations() override {}

private:
    bool take(bool& flag) {
        ++takes;
        const bool raised = flag;
        flag = false;
        return raised;
    }
};

class ActorsTest : public FrameTest {
protected:
    // Actor becomes the maker of the type until the test ends.
    void useActorFor(int type);
    // Every type that has a row in the map's rules, and a plain one (0).
    void useActorForAll();
    Actor& actor(std::size_t index) const;
    // Puts a shot into the map's list; returns it.
    Projectile& addShot(std::unique_ptr<Projectile> shot);
    void setArmor(int ms);
    // The character pass alone (the player's box taken first), so that new
    // shots are seen where they were made.
    void runCharacterPass(int ms = 30);
};

// A record of the type's token shape (numbers 0, words "word", ids -1) with
// its feet at (x, y).
std::string actorRecord(int type, double x, double y, int state = 2, bool faceLeft = false);
// A wall from left to right, top to bottom.
std::string wallBlock(double left, double right, double top, double bottom);
// The picture file a texture shows, without its folder; "" without one.
std::string pictureOf(const GphAnimatedTexture* texture);
