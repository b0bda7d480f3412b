// The base of every enemy, through a small creature defined here: the state
// and animation machine, the gassed, dazed and asleep states, the hit box and
// the saved block.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "Base/App/Sprite.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "tests/Code/Krel/WorldObjectsFixture.h"

namespace CS = CharacterState;

namespace {

constexpr double kWidth = 60.0;
constexpr double kHeight = 30.0;
// The insets come off each side of the sprite box, so the hit box is 60 - 2 * 10 = 40 wide.
constexpr double kInsetX = 10.0;
constexpr double kInsetY = 5.0;
constexpr int kHitPoints = 2;
constexpr int kRunFrames = 4;
constexpr int kRunMs = 100;
constexpr int kGassedMs = 1000;

// A creature that stands, runs, is gassed and falls asleep a second later.
// It has no pictures for walking, jumping, attacking, flying or being dazed;
// dazed, it does nothing but advance the picture it shows.
class Creature : public Character {
public:
    // The order of the body matters. The animations must exist before findAnimation picks the
    // first picture, and the size must be set before createGraphic, since the picture takes its
    // shape and its centre from the box. A state without an animation passes a null picture, which
    // leaves the creature alive but showing nothing.
    Creature(Map* map, double x, double y, int state, bool facingLeft, int anchor = SpriteAnchorBottomMiddle)
        : Character(map, nullptr, CharacterType::Rat, kInsetX, kInsetY, anchor, true, false, kHitPoints, 50.0,
                    100.0, 200.0, 300.0, false, 2, 2, state, facingLeft, false) {
        setAnchor(anchor);
        loadAnimations();
        // The height comes first, then the width, the same order as in the saved sprite record.
        setSize(kHeight, kWidth, true);
        createGraphic(x, y, DrawDepth::characters, findAnimation(state));
        setPosition(x, y, DrawDepth::characters);
    }

    // The state decides what happens before the picture is advanced, and the advance comes last
    // for each state. A state entered during this call, such as falling asleep, therefore already
    // has its own picture when the time is added.
    void update(int ms, double dt) override {
        if (m_state == CS::GassedLeft || m_state == CS::GassedRight) {
            // setGassed changes only the state, so the gassed picture is brought up here, on the
            // first gassed update. While updates of zero time keep the counter at 0 this runs
            // again, which merely rewinds a picture that has not advanced.
            if (m_gassedMs == 0) {
                showState(m_state, true);
            }
            m_gassedMs += ms;
            if (m_gassedMs >= kGassedMs) {
                // fallAsleep changes m_state, so the showState after it receives the asleep state.
                // Swapping the two would show the gassed picture again.
                fallAsleep();
                showState(m_state, true);
            }
        } else if (m_state == CS::RunLeft || m_state == CS::RunRight) {
            // The direction comes from the facing, not from the side in the state: RunLeft with
            // the facing set right would move to the right.
            move((m_facingLeft ? -m_runSpeed : m_runSpeed) * dt, 0.0, 0.0);
        }
        advanceAnimation(ms);
    }

    using Character::enterState;
    using Character::showState;

private:
    // Runs from the constructor's body, where the virtual call reaches this override. States left
    // out here make findAnimation return null, which the tests on missing animations rely on.
    void loadAnimations() override {
        add(CS::StandLeft, 1, 0);
        add(CS::StandRight, 1, 0);
        add(CS::RunLeft, kRunFrames, kRunMs);
        add(CS::RunRight, kRunFrames, kRunMs);
        add(CS::GassedLeft, 3, 250);
        add(CS::GassedRight, 3, 250);
        add(CS::AsleepLeft, 1, 0);
        add(CS::AsleepRight, 1, 0);
        // A second animation under an id already present is not kept.
        add(CS::RunLeft, 2, 50);
    }

    void add(int state, int frames, int ms) {
        auto animation = std::make_unique<GphAnimatedTexture>();
        for (int i = 0; i < frames; ++i) {
            animation->addFrame(new GphTexture());
        }
        // Zero leaves the animation's own default frame time in place, which suits the pictures of
        // a single frame.
        if (ms != 0) {
            animation->setMillisecondsPerFrame(static_cast<std::uint32_t>(ms));
        }
        // Ownership of the animation passes to the character. If the state already has one, the
        // earlier animation stays in use.
        addAnimation(state, std::move(animation));
    }

    // Gassed time so far, in milliseconds. Zero also means that the gassed picture has yet to be
    // brought up.
    int m_gassedMs = 0;
};

// Writes the character to a string and expects write to report success, which is 0.
std::string blockOf(Character& character) {
    std::ostringstream out;
    EXPECT_EQ(0, character.write(out));
    return out.str();
}

// The block's content after its opening tag, as the map hands it to read.
std::string contentOf(const std::string& block) {
    // The result begins with the space after the tag, so the first value read takes is the hit
    // points. A block that does not open with the tag fails the expectation.
    const std::string tag = "<CHARACTER>";
    EXPECT_EQ(0u, block.find(tag)) << block;
    return block.substr(tag.size());
}

}  // namespace

using CharacterTest = WorldObjects;

// ------------------------------------------------------------ construction

TEST_F(CharacterTest, ConstructionKeepsTheArgumentsAndShowsTheFirstState) {
    Creature creature(map.get(), 100.0, 50.0, CS::RunRight, false);
    EXPECT_EQ(map.get(), creature.getMap());
    EXPECT_EQ(CharacterType::Rat, creature.getType());
    EXPECT_EQ(kHitPoints, creature.getHitPoints());
    EXPECT_EQ(CS::RunRight, creature.getState());
    EXPECT_EQ(CS::RunRight, creature.getHomeState());
    EXPECT_TRUE(creature.isFacingRight());
    EXPECT_EQ(-1, creature.getMapTag());
    EXPECT_EQ(SpriteAnchorBottomMiddle, creature.getAnchor());
    EXPECT_TRUE(creature.harmsOnContact());
    EXPECT_FALSE(creature.isGasImmune());
    EXPECT_DOUBLE_EQ(50.0, creature.getWalkSpeed());
    EXPECT_DOUBLE_EQ(100.0, creature.getRunSpeed());
    EXPECT_DOUBLE_EQ(200.0, creature.getNearRange());
    EXPECT_DOUBLE_EQ(300.0, creature.getSightRange());

    GphRect* body = creature.getRect();
    ASSERT_NE(nullptr, body);
    EXPECT_EQ(static_cast<GphObject*>(body), creature.getGraphic());
    EXPECT_EQ(creature.findAnimation(CS::RunRight), body->getTexture());
    // Sized before the picture was made: the picture is the box's own shape,
    // centred on the box.
    EXPECT_DOUBLE_EQ(kWidth, body->getLength());
    EXPECT_DOUBLE_EQ(kHeight, body->getWidth());
    EXPECT_DOUBLE_EQ(100.0, body->getPosition()->x());
    // The sprite is anchored at its bottom, so y 50 is its lower edge and the picture's centre
    // lies half the height above it, at 65.
    EXPECT_DOUBLE_EQ(50.0 + kHeight / 2.0, body->getPosition()->y());
    EXPECT_FALSE(log.contains("No animation")) << log.text();
}

// loadAnimations adds RunLeft twice, first with 4 frames of 100 ms and at the end with 2 frames of
// 50 ms. Finding 4 and 100 shows that the first one won.
TEST_F(CharacterTest, ASecondAnimationUnderOneStateIsNotKept) {
    Creature creature(map.get(), 0.0, 0.0, CS::StandLeft, true);
    ASSERT_NE(nullptr, creature.findAnimation(CS::RunLeft));
    EXPECT_EQ(static_cast<std::uint32_t>(kRunFrames), creature.findAnimation(CS::RunLeft)->getFrameCount());
    EXPECT_EQ(static_cast<std::uint32_t>(kRunMs),
              creature.findAnimation(CS::RunLeft)->getMillisecondsPerFrame());
}

// ------------------------------------------------------------ state and animation machine

TEST_F(CharacterTest, EnteringAStateShowsItsAnimationAndUpdatesAdvanceIt) {
    Creature creature(map.get(), 100.0, 50.0, CS::StandRight, false);
    GphAnimatedTexture* run = creature.findAnimation(CS::RunRight);
    // Moved off the first frame beforehand, so that a missing rewind would show.
    run->setCurrentFrame(2);

    // Rewound on entry.
    EXPECT_TRUE(creature.enterState(CS::RunRight, true));
    EXPECT_EQ(CS::RunRight, creature.getState());
    EXPECT_EQ(run, creature.getTexture());
    EXPECT_EQ(0u, run->getCurrentFrame());

    // 100 ms is exactly one frame time, and at 100 px/s it is also 10 px of travel, from 100 to
    // 110.
    creature.update(kRunMs, kRunMs / 1000.0);
    EXPECT_EQ(1u, run->getCurrentFrame());
    EXPECT_DOUBLE_EQ(110.0, creature.getX());
    // Part of a frame time carries over to the next update.
    creature.update(60, 0.06);
    EXPECT_EQ(1u, run->getCurrentFrame());
    // The 60 ms left over from the previous update and these 40 ms together fill one frame time of
    // 100 ms. An animation that dropped the remainder would stay on frame 1.
    creature.update(40, 0.04);
    EXPECT_EQ(2u, run->getCurrentFrame());

    // Shown again without rewinding, the animation goes on where it was.
    EXPECT_TRUE(creature.showState(CS::StandRight, false));
    // Standing was shown in between, so the run animation has to keep its own frame while another
    // picture is on screen.
    EXPECT_TRUE(creature.showState(CS::RunRight, false));
    EXPECT_EQ(2u, run->getCurrentFrame());
}

TEST_F(CharacterTest, UpdateAcceptsZeroTime) {
    Creature creature(map.get(), 100.0, 50.0, CS::RunLeft, true);
    GphAnimatedTexture* run = creature.findAnimation(CS::RunLeft);
    creature.update(0, 0.0);
    creature.update(0, 0.0);
    EXPECT_DOUBLE_EQ(100.0, creature.getX());
    EXPECT_DOUBLE_EQ(50.0, creature.getY());
    EXPECT_EQ(0u, run->getCurrentFrame());
    EXPECT_EQ(0u, run->getCurrentTick());

    // Gassed, zero time neither counts towards sleep nor advances the picture.
    creature.setGassed();
    // The counter is still 0 after this, so the creature stays gassed, and its newly shown picture
    // has gathered no time.
    creature.update(0, 0.0);
    EXPECT_EQ(CS::GassedLeft, creature.getState());
    EXPECT_EQ(0u, creature.getTexture()->getCurrentTick());
}

// The home state is the one given at construction. applyStateAnimation takes its kind from there
// and its side from the present facing, and the state held just before has no say. A home of
// WalkLeft with the creature facing right gives WalkRight, even though StandLeft was set.
TEST_F(CharacterTest, ApplyStateAnimationTurnsTheHomeStateToThePresentFacing) {
    const struct {
        int home;
        bool facingLeft;
        int before;
        int expected;
    } cases[] = {
        {CS::StandLeft, true, CS::GassedRight, CS::StandLeft},
        {CS::StandLeft, false, CS::RunLeft, CS::StandRight},
        {CS::StandRight, true, CS::RunRight, CS::StandLeft},
        {CS::WalkLeft, false, CS::StandLeft, CS::WalkRight},
        {CS::WalkRight, true, CS::StandLeft, CS::WalkLeft},
        {CS::RunRight, true, CS::StandRight, CS::RunLeft},
        {CS::RunLeft, false, CS::StandRight, CS::RunRight},
        {CS::JumpLeft, false, CS::StandRight, CS::JumpRight},
        {CS::AttackRight, true, CS::StandRight, CS::AttackLeft},
        {CS::FlyLeft, false, CS::StandRight, CS::FlyRight},
        // Other home states leave the state alone.
        {CS::Rest, true, CS::RunLeft, CS::RunLeft},
        {CS::AsleepLeft, false, CS::StandRight, CS::StandRight},
        {CS::FallLeft, false, CS::GassedRight, CS::GassedRight},
    };
    for (const auto& entry : cases) {
        Creature creature(map.get(), 0.0, 0.0, entry.home, entry.facingLeft);
        creature.showState(entry.before, false);
        // The picture and the state are set separately: showState picks the picture, setState the
        // id.
        creature.setState(entry.before);
        GphAnimatedTexture* expected = creature.findAnimation(entry.expected);
        // Walking, jumping, attacking and flying have no animation here. In those cases the state
        // must still change, while the picture stays the one noted in shownBefore.
        if (expected != nullptr) {
            expected->setCurrentFrame(1);
        }
        GphAnimatedTexture* shownBefore = creature.getTexture();

        creature.applyStateAnimation();
        EXPECT_EQ(entry.expected, creature.getState()) << "home " << entry.home;
        EXPECT_EQ(entry.home, creature.getHomeState());
        if (expected != nullptr) {
            // Shown, not rewound.
            EXPECT_EQ(expected, creature.getTexture()) << "home " << entry.home;
            // An animation of one frame cannot stand on frame 1, so it reports 0. The longer ones
            // keep the frame set above, which proves that they were not rewound.
            EXPECT_EQ(expected->getFrameCount() > 1 ? 1u : 0u, expected->getCurrentFrame());
        } else {
            EXPECT_EQ(shownBefore, creature.getTexture()) << "home " << entry.home;
        }
    }
}

// ------------------------------------------------------------ gassed, dazed and asleep

TEST_F(CharacterTest, GassedAndDazedFollowTheFacingAndChangeOnlyTheState) {
    for (const bool left : {true, false}) {
        // Built in RunRight for both facings, so with the facing left the two disagree and the
        // side of the gassed state can be traced to the facing.
        Creature creature(map.get(), 100.0, 50.0, CS::RunRight, left);
        GphAnimatedTexture* shown = creature.getTexture();
        creature.setGassed();
        EXPECT_EQ(left ? CS::GassedLeft : CS::GassedRight, creature.getState());
        // The old picture stays until an update or showState changes it.
        EXPECT_EQ(shown, creature.getTexture());
        creature.setDazed();
        EXPECT_EQ(left ? CS::DazedLeft : CS::DazedRight, creature.getState());
        EXPECT_EQ(shown, creature.getTexture());
        EXPECT_EQ(kHitPoints, creature.getHitPoints());
        EXPECT_DOUBLE_EQ(100.0, creature.getX());
    }
}

TEST_F(CharacterTest, IncapacitatedAndAsleepStates) {
    Creature creature(map.get(), 0.0, 0.0, CS::StandLeft, true);
    // Runs past both ends of the ids used here, so that values of no state are shown to count as
    // neither downed nor asleep.
    for (int state = -1; state <= 70; ++state) {
        creature.setState(state);
        // Saved blocks carry states as plain numbers, so with the ids written out a renumbered
        // constant fails here. The asleep ids 41 and 42 are not among them: a sleeping creature no
        // longer counts as incapacitated.
        const bool downed = state == 39 || state == 40 || state == 32 || state == 33 || state == 55 ||
                            state == 56 || state == 57 || state == 58 || state == 12 || state == 13;
        EXPECT_EQ(downed, creature.isIncapacitated()) << state;
        EXPECT_EQ(state == 41 || state == 42, creature.isAsleep()) << state;
    }
}

TEST_F(CharacterTest, FallAsleepPicksItsSideFromTheDownedStateNotTheFacing) {
    // The facing is set against the expected side for the downed states. States outside the
    // left-hand downed ones end on the right, and that includes StandLeft and even AsleepLeft.
    const struct {
        int from;
        bool facingLeft;
        int expected;
    } cases[] = {
        {CS::GassedLeft, false, CS::AsleepLeft},     {CS::DazedLeft, false, CS::AsleepLeft},
        {CS::WallSlamLeft, false, CS::AsleepLeft},   {CS::KnockedUpLeft, false, CS::AsleepLeft},
        {CS::FallLeft, false, CS::AsleepLeft},       {CS::GassedRight, true, CS::AsleepRight},
        {CS::DazedRight, true, CS::AsleepRight},     {CS::WallSlamRight, true, CS::AsleepRight},
        {CS::KnockedUpRight, true, CS::AsleepRight}, {CS::FallRight, true, CS::AsleepRight},
        {CS::StandLeft, true, CS::AsleepRight},      {CS::RunLeft, true, CS::AsleepRight},
        {CS::AsleepLeft, true, CS::AsleepRight},     {CS::Rest, true, CS::AsleepRight},
    };
    for (const auto& entry : cases) {
        Creature creature(map.get(), 100.0, 50.0, CS::StandLeft, entry.facingLeft);
        // setState changes the id alone, so the creature is still at its constructed place and
        // depth when it falls asleep.
        creature.setState(entry.from);
        creature.fallAsleep();
        EXPECT_EQ(entry.expected, creature.getState()) << "from " << entry.from;
        EXPECT_TRUE(creature.isAsleep());
        EXPECT_FALSE(creature.isIncapacitated());
        EXPECT_EQ(0, creature.getHitPoints());
        EXPECT_DOUBLE_EQ(100.0, creature.getX());
        // Falling asleep lowers the sprite by one pixel, from 50 to 49, and moves it to the depth
        // for sleepers.
        EXPECT_DOUBLE_EQ(49.0, creature.getY());
        EXPECT_DOUBLE_EQ(DrawDepth::asleep, creature.getZ());
        // The facing is left untouched, so after this it may disagree with the side named by the
        // asleep state.
        EXPECT_EQ(entry.facingLeft, creature.isFacingLeft());
        // The picture follows the sprite down and back.
        EXPECT_DOUBLE_EQ(49.0 + kHeight / 2.0, creature.getRect()->getPosition()->y());
        EXPECT_DOUBLE_EQ(DrawDepth::asleep, creature.getRect()->getPosition()->z());
    }
}

TEST_F(CharacterTest, AGassedCreatureFallsAsleepAfterItsTime) {
    Creature creature(map.get(), 100.0, 50.0, CS::RunLeft, true);
    creature.setGassed();
    // One millisecond short of the limit: the gassed picture is up, the creature is still gassed,
    // and although it was running before it has not moved.
    creature.update(kGassedMs - 1, (kGassedMs - 1) / 1000.0);
    EXPECT_EQ(CS::GassedLeft, creature.getState());
    EXPECT_EQ(creature.findAnimation(CS::GassedLeft), creature.getTexture());
    EXPECT_DOUBLE_EQ(100.0, creature.getX());

    // The total reaches exactly 1000, which is enough since the limit itself counts. The side is
    // the left one because the creature was in GassedLeft.
    creature.update(1, 0.001);
    EXPECT_EQ(CS::AsleepLeft, creature.getState());
    EXPECT_EQ(creature.findAnimation(CS::AsleepLeft), creature.getTexture());
    EXPECT_EQ(0, creature.getHitPoints());
    EXPECT_DOUBLE_EQ(49.0, creature.getY());
}

// ------------------------------------------------------------ hit box

TEST_F(CharacterTest, HitBoxLiesInsideTheSpriteBox) {
    // Across, the box runs from 100 - 30 + 10 = 80 to 100 + 30 - 10 = 120. Upwards the whole
    // height counts from the anchor, so the top is 50 + 30 - 5 = 75.
    Creature bottom(map.get(), 100.0, 50.0, CS::StandLeft, true);
    EXPECT_DOUBLE_EQ(80.0, bottom.hitLeft());
    EXPECT_DOUBLE_EQ(120.0, bottom.hitRight());
    EXPECT_DOUBLE_EQ(50.0 + kHeight - kInsetY, bottom.hitTop());

    // Anchored at its centre, only half the height lies above y, which puts the top at 50 + 15 - 5
    // = 60. The horizontal edges are the same for both anchors.
    Creature centre(map.get(), 100.0, 50.0, CS::StandLeft, true, SpriteAnchorCenter);
    EXPECT_DOUBLE_EQ(80.0, centre.hitLeft());
    EXPECT_DOUBLE_EQ(120.0, centre.hitRight());
    EXPECT_DOUBLE_EQ(50.0 + kHeight / 2.0 - kInsetY, centre.hitTop());
    EXPECT_DOUBLE_EQ(50.0, centre.getRect()->getPosition()->y());

    // The box moves with the sprite.
    bottom.move(-30.0, 10.0, 0.0);
    EXPECT_DOUBLE_EQ(50.0, bottom.hitLeft());
    EXPECT_DOUBLE_EQ(90.0, bottom.hitRight());
    EXPECT_DOUBLE_EQ(60.0 + kHeight - kInsetY, bottom.hitTop());
}

TEST_F(CharacterTest, HitPointsStopAtTheEndsOfInt) {
    // A saved record may carry any number; a hit or a gain never wraps.
    Creature creature(map.get(), 100.0, 50.0, CS::StandLeft, true);
    // 2 - 3 gives -1: a hit may take the points below zero, and they are not held at 0.
    creature.addHitPoints(-3);
    EXPECT_EQ(kHitPoints - 3, creature.getHitPoints());
    creature.setHitPoints(INT_MIN);
    creature.addHitPoints(-1);
    EXPECT_EQ(INT_MIN, creature.getHitPoints());
    // INT_MIN + INT_MAX is -1, which fits in an int, so a sum that stays in range must come out
    // exact even from the extreme value.
    creature.addHitPoints(INT_MAX);
    EXPECT_EQ(-1, creature.getHitPoints());
    creature.setHitPoints(INT_MAX);
    creature.addHitPoints(1);
    EXPECT_EQ(INT_MAX, creature.getHitPoints());
}

// ------------------------------------------------------------ saved block

TEST_F(CharacterTest, WritesItsBlockWithTheSpriteRecordInside) {
    Creature creature(map.get(), 100.0, 50.5, CS::RunLeft, true);
    creature.setIdleTurn(3);
    creature.setWanderMode(0);
    // The order is hit points, idle turn, wander mode, state and the facing-left flag. The sprite
    // record inside then holds x, y, depth, height, width and visibility. Saved games depend on
    // this order and on the exact spacing.
    EXPECT_EQ(
        "<CHARACTER> 2 3 0 6 1 <SPRITE> 100 50.5 -41 30 60 1 </SPRITE>\n"
        "</CHARACTER>\n",
        blockOf(creature));
}

TEST_F(CharacterTest, ABlockReadBackRestoresTheSavedFields) {
    Creature saved(map.get(), 100.0, 50.0, CS::RunLeft, true);
    saved.addHitPoints(-3);
    saved.setIdleTurn(0);
    saved.setWanderMode(0);
    saved.setGassed();
    saved.faceRight();
    // setGassed chose GassedLeft from the facing of that moment, and faceRight is called after it,
    // so the state is set by hand to match the new facing.
    saved.setState(CS::GassedRight);
    saved.move(12.5, -4.0, 0.0);
    saved.setVisible(false);
    const std::string block = blockOf(saved);

    // Starts out with other hit points, another state, position and facing, and visible, so a
    // field that read skipped would show up below.
    Creature restored(map.get(), 300.0, 10.0, CS::StandLeft, true);
    GphAnimatedTexture* gassed = restored.findAnimation(CS::GassedRight);
    // Set ahead of read to show that the picture is brought up without being rewound.
    gassed->setCurrentFrame(2);
    std::istringstream in(contentOf(block));
    ASSERT_EQ(0, restored.read(in)) << log.text();
    EXPECT_EQ(-1, restored.getHitPoints());
    EXPECT_EQ(0, restored.getIdleTurn());
    EXPECT_EQ(0, restored.getWanderMode());
    EXPECT_EQ(CS::GassedRight, restored.getState());
    EXPECT_FALSE(restored.isFacingLeft());
    EXPECT_DOUBLE_EQ(112.5, restored.getX());
    EXPECT_DOUBLE_EQ(46.0, restored.getY());
    EXPECT_FALSE(restored.isVisible());
    // The read state's animation is shown as it was, and the home state is
    // the constructed one.
    EXPECT_EQ(gassed, restored.getTexture());
    EXPECT_EQ(2u, gassed->getCurrentFrame());
    EXPECT_EQ(CS::StandLeft, restored.getHomeState());
    // The saved position is also the home position.
    restored.move(5.0, 5.0, 0.0);
    // Returns to the place from the block, 112.5, and not to the 300 given at construction, so
    // read has to move the home position along with the present one.
    restored.resetPosition();
    EXPECT_DOUBLE_EQ(112.5, restored.getX());
    // Nothing of the next record was taken.
    std::string rest;
    // The closing tag must have been consumed too, or it would be found here as the next word.
    EXPECT_FALSE(in >> rest);

    // Writing the restored character gives the same text, which also covers saved fields not
    // checked one by one above.
    EXPECT_EQ(block, blockOf(restored));
}

TEST_F(CharacterTest, EveryTruncatedBlockFails) {
    Creature saved(map.get(), 100.0, 50.0, CS::AsleepRight, false);
    // Each cut is read into a new creature, so nothing taken from one attempt can help or hinder
    // the next.
    expectEveryCutFails(log, contentOf(blockOf(saved)), [this](std::istream& in) {
        Creature fresh(map.get(), 0.0, 0.0, CS::StandLeft, true);
        return fresh.read(in);
    });
}

TEST_F(CharacterTest, BadValuesFailTheBlockAndLeaveTheCharacterAsItWas) {
    // The first four records break one field each: the hit points, the state, the facing flag,
    // which must be 0 or 1, and the sprite's y. The others are well formed and carry a state that
    // this creature refuses.
    const char* records[] = {
        "x 2 2 1 1 <SPRITE> 1 2 -41 30 60 1 </SPRITE> </CHARACTER>",
        "1 2 2 1.5 1 <SPRITE> 1 2 -41 30 60 1 </SPRITE> </CHARACTER>",
        "1 2 2 1 2 <SPRITE> 1 2 -41 30 60 1 </SPRITE> </CHARACTER>",
        "1 2 2 1 1 <SPRITE> 1 y -41 30 60 1 </SPRITE> </CHARACTER>",
        // States the creatures never take: the hero's, and ids of no state.
        "1 2 2 5 1 <SPRITE> 1 2 -41 30 60 1 </SPRITE> </CHARACTER>",
        "1 2 2 26 1 <SPRITE> 1 2 -41 30 60 1 </SPRITE> </CHARACTER>",
        "1 2 2 65 1 <SPRITE> 1 2 -41 30 60 1 </SPRITE> </CHARACTER>",
        "1 2 2 -1 1 <SPRITE> 1 2 -41 30 60 1 </SPRITE> </CHARACTER>",
        "1 2 2 100000 1 <SPRITE> 1 2 -41 30 60 1 </SPRITE> </CHARACTER>",
    };
    for (const char* record : records) {
        // Cleared for each record, so that a message from an earlier one cannot stand in for the
        // one expected below.
        log.clear();
        Creature creature(map.get(), 100.0, 50.0, CS::RunRight, false);
        GphAnimatedTexture* shown = creature.getTexture();
        std::istringstream in(record);
        EXPECT_EQ(-1, creature.read(in)) << record;
        EXPECT_FALSE(log.lines().empty()) << record;
        // Most of these records hold good hit points of 1 against the creature's 2, and the
        // sprite's y comes after the state and the facing. To pass, read has to check the whole
        // block before it stores any of it.
        EXPECT_EQ(kHitPoints, creature.getHitPoints()) << record;
        EXPECT_EQ(CS::RunRight, creature.getState()) << record;
        EXPECT_FALSE(creature.isFacingLeft()) << record;
        EXPECT_EQ(shown, creature.getTexture()) << record;
    }
}

TEST_F(CharacterTest, EveryCreatureStateReads) {
    for (int state = -2; state <= 70; ++state) {
        // Having an animation is not required: 32 is in the list although this creature has no
        // dazed picture. Ids in the gaps, such as 5 and 26, are refused.
        const bool creatureState = state == 0 || (state >= 1 && state <= 4) || state == 6 || state == 7 ||
                                   (state >= 10 && state <= 15) || state == 22 || state == 23 ||
                                   state == 32 || state == 33 || (state >= 39 && state <= 42) ||
                                   (state >= 55 && state <= 58);
        Creature creature(map.get(), 100.0, 50.0, CS::StandLeft, true);
        std::istringstream in("1 2 2 " + std::to_string(state) +
                              " 1 <SPRITE> 1 2 -41 30 60 1 </SPRITE> </CHARACTER>");
        EXPECT_EQ(creatureState ? 0 : -1, creature.read(in)) << state;
        // A refused block leaves the constructed state in place.
        EXPECT_EQ(creatureState ? state : CS::StandLeft, creature.getState()) << state;
    }
}

TEST_F(CharacterTest, AGameSavedInTheStateTheLevelGaveLoadsAgain) {
    // A level record may start a character in a state no creature takes on
    // its own; the block written in it reads back into the same character.
    for (const int state : {int(CS::MoveBack), int(CS::BeepRight), 65}) {
        SCOPED_TRACE(state);
        Creature saved(map.get(), 100.0, 50.0, state, false);
        const std::string block = blockOf(saved);
        // Built in the same state as the saved one. That match is what makes read accept an id it
        // refuses for other characters.
        Creature restored(map.get(), 0.0, 0.0, state, false);
        std::istringstream in(contentOf(block));
        ASSERT_EQ(0, restored.read(in)) << log.text();
        EXPECT_EQ(state, restored.getState());
        EXPECT_DOUBLE_EQ(100.0, restored.getX());
        // Another character still refuses it.
        Creature other(map.get(), 0.0, 0.0, CS::StandLeft, true);
        // The first stream has been read to its end, so the second attempt needs one of its own.
        std::istringstream again(contentOf(block));
        EXPECT_EQ(-1, other.read(again));
        EXPECT_EQ(CS::StandLeft, other.getState());
    }
}

// ------------------------------------------------------------ a state without an animation

TEST_F(CharacterTest, ASavedStateWithoutAnAnimationKeepsThePictureShown) {
    Creature creature(map.get(), 100.0, 50.0, CS::RunLeft, true);
    GphAnimatedTexture* run = creature.getTexture();
    // 32 is a valid creature state with no picture here, so the block loads with 0 and the gap is
    // merely logged.
    std::istringstream in("1 2 2 32 1 <SPRITE> 100 50 -41 30 60 1 </SPRITE> </CHARACTER>");
    ASSERT_EQ(0, creature.read(in));
    EXPECT_EQ(CS::DazedLeft, creature.getState());
    EXPECT_EQ(run, creature.getTexture());
    EXPECT_TRUE(log.contains("No animation for character state: 32")) << log.text();

    // Dazed, it goes on advancing the picture it shows, and draws it.
    creature.update(kRunMs, kRunMs / 1000.0);
    // The dazed state has no branch of its own in update, so the time goes straight to the run
    // picture, and 100 ms moves it on by one frame.
    EXPECT_EQ(1u, run->getCurrentFrame());
    creature.draw();
    // Entering the map again brings it back to its home state.
    creature.applyStateAnimation();
    EXPECT_EQ(CS::RunLeft, creature.getState());
    EXPECT_EQ(run, creature.getTexture());
}

TEST_F(CharacterTest, AFirstStateWithoutAnAnimationShowsNothingUntilOneIsShown) {
    Creature creature(map.get(), 100.0, 50.0, CS::DazedRight, false);
    EXPECT_EQ(nullptr, creature.getTexture());
    EXPECT_TRUE(log.contains("No animation for character state: 33")) << log.text();

    log.clear();
    // With no picture to advance or draw, the updates and the draw call must do nothing and leave
    // the state alone.
    creature.update(500, 0.5);
    creature.update(0, 0.0);
    creature.draw();
    EXPECT_EQ(nullptr, creature.getTexture());
    EXPECT_EQ(CS::DazedRight, creature.getState());

    // Showing a missing state leaves the texture alone and says so.
    EXPECT_FALSE(creature.enterState(CS::WalkRight, true));
    EXPECT_EQ(CS::WalkRight, creature.getState());
    EXPECT_EQ(nullptr, creature.getTexture());
    EXPECT_TRUE(log.contains("No animation for character state: 4")) << log.text();

    // The graphic was created without a picture and accepts one later, after which updating and
    // drawing work as usual.
    EXPECT_TRUE(creature.enterState(CS::StandRight, true));
    EXPECT_EQ(creature.findAnimation(CS::StandRight), creature.getTexture());
    creature.update(10, 0.01);
    creature.draw();
}
