/*
 * Tests the picture, placement and countdown of a Reaction. Each reaction is built with an owner,
 * a time in ms, a position and a flag for the player's jump. The picture depends on a random draw,
 * so the first test scripts the draw before building the reaction and clears the script
 * afterwards. The countdown test drives both update and countDown, which share the remaining time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Base/App/Random.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Reaction.h"
#include "tests/Code/Krel/WorldObjectsFixture.h"

namespace {

// A character of a given type and nothing more.
class Figure : public Character {
public:
    explicit Figure(int type)
        : Character(nullptr, nullptr, type, 0, 0, 8, false, false, 1, 0, 0, 0, 0, false, 0, 0, 1, false,
                    false) {}

protected:
    // Loads nothing, so a Figure carries a type but no pictures of its own; here it serves only as
    // the owner of a reaction.
    void loadAnimations() override {}
};

// The file the reaction shows, without its folder.
std::string pictureOf(const Reaction& reaction) {
    const GphAnimatedTexture* texture = reaction.getTexture();
    // Each link is checked before the next is followed, so a missing picture shows up as a failed
    // comparison with "" and not as a crash.
    if (texture == nullptr || texture->getCurrentTexture() == nullptr ||
        texture->getCurrentTexture()->getImage() == nullptr) {
        return "";
    }
    const std::string& file = texture->getCurrentTexture()->getImage()->getFileName();
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is returned.
    return file.substr(file.rfind('/') + 1);
}

}  // namespace

using ReactionTest = WorldObjects;

TEST_F(ReactionTest, PictureIsChosenByKindOfEnemyAndThePlayersJump) {
    // In these rows the last digit of the draw picks one of ten pictures, with 0 as the tenth: for
    // the wolf 10 gives 39 and 32763 counts as 3 and gives 32, jump or not. The thug has a
    // separate set of four in the air, and no owner gives the thug's ground set.
    Figure wolf(CharacterType::Wolf);
    Figure thug(CharacterType::Thug);
    const struct {
        Character* owner;
        bool airborne;
        int draw;
        const char* picture;
    } cases[] = {
        {&wolf, false, 1, "reaction30.pcx"},  {&wolf, false, 9, "reaction38.pcx"},
        {&wolf, false, 10, "reaction39.pcx"}, {&wolf, true, 32763, "reaction32.pcx"},
        {&thug, true, 1, "reaction06.pcx"},   {&thug, true, 2, "reaction07.pcx"},
        {&thug, true, 3, "reaction11.pcx"},   {&thug, true, 4, "reaction12.pcx"},
        {&thug, false, 1, "reaction01.pcx"},  {&thug, false, 9, "reaction09.pcx"},
        {&thug, false, 20, "reaction10.pcx"}, {nullptr, false, 5, "reaction05.pcx"},
    };
    for (const auto& entry : cases) {
        Random::script({entry.draw});
        Reaction reaction(entry.owner, 850, 0, 0, entry.airborne);
        EXPECT_EQ(entry.picture, pictureOf(reaction))
            << "draw " << entry.draw << " airborne " << entry.airborne;
        EXPECT_EQ(entry.owner, reaction.getOwner());
        Random::clearScript();
    }
}

TEST_F(ReactionTest, ShowsAnEightyByFortyPictureAtTheReactionLayer) {
    Figure gunner(CharacterType::Gunner);
    Reaction reaction(&gunner, 850, 300, 220, false);
    EXPECT_EQ(300.0, reaction.getX());
    EXPECT_EQ(220.0, reaction.getY());
    EXPECT_EQ(-12.0, reaction.getZ());
    EXPECT_EQ(40.0, reaction.getHeight());
    EXPECT_EQ(80.0, reaction.getWidth());
    const auto* picture = dynamic_cast<const GphRect*>(reaction.getGraphic());
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(GphTypeRect, picture->getType());
    // The rectangle's length is the horizontal side and its width the vertical one, so 80 and 40
    // match the reaction's width and height.
    EXPECT_EQ(80.0, picture->getLength());
    EXPECT_EQ(40.0, picture->getWidth());
    EXPECT_EQ(300.0, picture->getPosition()->x());
    EXPECT_EQ(220.0, picture->getPosition()->y());
    EXPECT_EQ(-12.0, picture->getPosition()->z());
}

TEST_F(ReactionTest, CountsDownToExactlyZero) {
    Figure thug(CharacterType::Thug);
    // Made when the watch timer reached 150 ms: 850 ms left.
    Reaction reaction(&thug, 850, 0, 0, false);
    // 28 steps of 30 ms take 840 of the 850 ms.
    for (int frame = 1; frame <= 28; ++frame) {
        reaction.update(30);
        EXPECT_EQ(850 - 30 * frame, reaction.getRemainingMs());
        EXPECT_FALSE(reaction.isExpired());
    }
    // 10 ms left; a larger step leaves exactly 0.
    reaction.update(30);
    EXPECT_EQ(0, reaction.getRemainingMs());
    EXPECT_TRUE(reaction.isExpired());
    // Counting on after the end must not go below 0.
    reaction.countDown(30);
    EXPECT_EQ(0, reaction.getRemainingMs());

    Reaction instant(&thug, 0, 0, 0, false);
    EXPECT_TRUE(instant.isExpired());
    instant.update(30);
    EXPECT_EQ(0, instant.getRemainingMs());

    // A negative time would never count down to 0: it is expired at once.
    Reaction negative(&thug, -40, 0, 0, false);
    EXPECT_TRUE(negative.isExpired());

    // A step equal to the time left, 60 of 60, already counts as expired.
    Reaction exact(&thug, 60, 0, 0, false);
    exact.countDown(60);
    EXPECT_TRUE(exact.isExpired());
}
