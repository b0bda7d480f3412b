// The pictures the guards and the figures of the story name are the ones the
// data tool paints: each kind is made on a map whose textures folder is the
// build's, and every frame of every state must have loaded its picture, of
// the right file and size, in the right order.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Thug.h"
#include "tests/Code/Krel/EnemyFixture.h"

namespace CS = CharacterState;

namespace {

// What one animation must show: figure is the position in the map's list of characters, and files
// are in frame order. A name given twice stands for two frames, not a repeat to be merged.
struct StatePictures {
    std::size_t figure;
    int state;
    std::vector<std::string> files;
    unsigned width;
    unsigned height;
};

// Numbers start at 1 and have no leading zeros: a count of 10 ends in "10.pcx", not "010.pcx".
std::vector<std::string> numbered(const std::string& stem, int count) {
    std::vector<std::string> files;
    for (int i = 1; i <= count; ++i) {
        files.push_back(stem + std::to_string(i) + ".pcx");
    }
    return files;
}

// The figure numbers follow the order of the records loaded in the test below, so adding or moving
// a record there means renumbering here. Sizes are width, then height: the knight's sneaking
// frames are 200 wide and 100 high, the chair 100 wide and 200 high. Names are matched letter by
// letter, including the two spellings "tommygun" and "tommygunn".
std::vector<StatePictures> expectedPictures() {
    const std::string gl = "thug1_gassedleft.pcx";
    const std::string gr = "thug1_gassedright.pcx";
    const std::string tl = "tommygun_gassedleft.pcx";
    const std::string tr = "tommygun_gassedright.pcx";
    return {
        {0, CS::StandRight, {"thug1_faceright.pcx"}, 120, 120},
        {0, CS::StandLeft, {"thug1_faceleft.pcx"}, 120, 120},
        {0, CS::RunRight, numbered("thug1_runright", 10), 120, 120},
        {0, CS::RunLeft, numbered("thug1_runleft", 10), 120, 120},
        {0, CS::WalkRight, numbered("thug1_walkright", 10), 120, 120},
        {0, CS::WalkLeft, numbered("thug1_walkleft", 10), 120, 120},
        {0, CS::GassedRight, {gr, gr}, 120, 120},
        {0, CS::GassedLeft, {gl, gl}, 120, 120},
        {0, CS::DazedRight, {gr, gr}, 120, 120},
        {0, CS::DazedLeft, {gl, gl}, 120, 120},
        {0, CS::AsleepRight, {"thug1_sleepright.pcx"}, 120, 120},
        {0, CS::AsleepLeft, {"thug1_sleepleft.pcx"}, 120, 120},
        {0, CS::WallSlamRight, {"thug_wallslam_right.pcx", "thug_wallslam_right.pcx"}, 120, 120},
        {0, CS::WallSlamLeft, {"thug_wallslam_left.pcx", "thug_wallslam_left.pcx"}, 120, 120},
        {0,
         CS::FallRight,
         {"thug1_fall1_right1.pcx", "thug1_fall1_right.pcx", "thug1_fall1_right.pcx"},
         120,
         120},
        {0,
         CS::FallLeft,
         {"thug1_fall1_left1.pcx", "thug1_fall1_left.pcx", "thug1_fall1_left.pcx"},
         120,
         120},
        {1, CS::StandRight, {"tommygun_faceright.pcx"}, 120, 120},
        {1, CS::StandLeft, {"tommygun_faceleft.pcx"}, 120, 120},
        {1, CS::RunRight, numbered("tommygunn_runright", 10), 120, 120},
        {1, CS::RunLeft, numbered("tommygunn_runleft", 10), 120, 120},
        {1, CS::GassedRight, {tr, tr}, 120, 120},
        {1, CS::GassedLeft, {tl, tl}, 120, 120},
        {1, CS::DazedRight, {tr, tr}, 120, 120},
        {1, CS::DazedLeft, {tl, tl}, 120, 120},
        {1, CS::AsleepRight, {"tommygunn_sleepright.pcx"}, 120, 120},
        {1, CS::AsleepLeft, {"tommygunn_sleepleft.pcx"}, 120, 120},
        {2, CS::Rest, {"knight.pcx"}, 120, 120},
        {2, CS::WalkLeft, numbered("knight_sneakleft", 6), 200, 100},
        {2, CS::WalkRight, numbered("knight_sneakright", 6), 200, 100},
        {3, CS::StandRight, {"agentk_faceright.pcx"}, 60, 120},
        {3, CS::StandLeft, {"agentk_faceleft.pcx"}, 60, 120},
        {4, CS::StandRight, {"scientist_faceright.pcx"}, 140, 140},
        {4, CS::StandLeft, {"scientist_faceleft.pcx"}, 140, 140},
        {4, CS::RunRight, {"scientist_faceright.pcx"}, 140, 140},
        {4, CS::RunLeft, {"scientist_faceleft.pcx"}, 140, 140},
        {5, CS::StandRight, {"scientist_chair.pcx"}, 100, 200},
        {5, CS::StandLeft, {"scientist_chair.pcx"}, 100, 200},
        {5, CS::FlyLeft, {"scientist_chair2.pcx", "scientist_chair3.pcx"}, 100, 200},
    };
}

bool endsWith(const std::string& text, const std::string& end) {
    // The length is compared first because the sizes are unsigned: for a text shorter than the
    // ending the subtraction would wrap to a huge offset, and compare throws on one past the end.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

using EnemyPictures = EnemyWorld;

TEST_F(EnemyPictures, EveryPictureTheKindsNameIsPaintedAtItsSize) {
    // The tests run in the build folder, whose textures the data tool made.
    const std::filesystem::path textures = std::filesystem::absolute("Textures");
    // Checked before anything is loaded, so a run from another folder stops here and prints the
    // path it tried.
    ASSERT_TRUE(std::filesystem::exists(textures / "knight.pcx")) << textures;
    const std::string root = world->root();
    // Frees the name for the link, which cannot be made over an existing entry. remove takes away
    // a file or an empty folder and throws on one with content. The root is joined without a
    // separator, so it has to end in one.
    std::filesystem::remove(root + "Textures");
    std::filesystem::create_directory_symlink(textures, root + "Textures");

    // The link must be in place by now, since the figures look for their pictures under the map's
    // root. Six records give figures 0 to 5, with the thug first because its sleep Z is checked at
    // the end.
    load(floorAt(0, 1600, 40) + characterRecord("1 400 40 41 1 100 900 -1") +
         characterRecord("14 400 40 2 0 100 900 -1") + characterRecord("17 400 40 0 0 100 900 -1") +
         characterRecord("3 400 40 2 0 a b c -1") + characterRecord("19 400 40 2 0 100 900 -1") +
         characterRecord("20 400 40 2 0 a b c 0 -1"));
    const auto& figures = map().getCharacters();
    ASSERT_EQ(6u, figures.size());
    for (const StatePictures& expected : expectedPictures()) {
        // Adds the figure and state to any failure below, which would otherwise not say which row
        // of the table it came from.
        SCOPED_TRACE(std::to_string(expected.figure) + " " + std::to_string(expected.state));
        const GphAnimatedTexture* animation = figures[expected.figure]->findAnimation(expected.state);
        ASSERT_NE(nullptr, animation);
        // Stops the test on a different count, because the loop below indexes the expected files
        // once per frame.
        ASSERT_EQ(expected.files.size(), animation->getFrameCount());
        std::size_t i = 0;
        for (const auto& frame : animation->getFrames()) {
            const GphImage* image = frame.second->getImage();
            ASSERT_NE(nullptr, image);
            // The leading slash makes the whole file name count: without it "bigknight.pcx" would
            // pass for "knight.pcx".
            EXPECT_TRUE(endsWith(image->getFileName(), "/" + expected.files[i])) << image->getFileName();
            EXPECT_EQ(expected.width, image->getWidth()) << expected.files[i];
            EXPECT_EQ(expected.height, image->getHeight()) << expected.files[i];
            ++i;
        }
    }

    // The sleep Z of the asleep thug.
    Thug& thug = character<Thug>(0);
    // A Z appears only after the thug has been updated for a while. The check that follows keeps
    // at(0) from being reached with none there.
    run(thug, 34);
    ASSERT_FALSE(thug.getSleepZs().empty());
    const GphImage* z = thug.getSleepZs().at(0).getTexture()->getCurrentTexture()->getImage();
    ASSERT_NE(nullptr, z);
    EXPECT_TRUE(endsWith(z->getFileName(), "/sleep_z.pcx"));
    EXPECT_EQ(30u, z->getWidth());
    EXPECT_EQ(30u, z->getHeight());
    // Looks at the log as a whole, so it also covers pictures that the table does not list.
    EXPECT_FALSE(log.contains("Failed"));
}
