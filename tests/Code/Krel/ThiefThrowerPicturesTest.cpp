// The pictures the thieves and the throwers name are the ones the data tool
// paints: each kind is made on a map whose textures folder is the build's,
// and every frame of every state must have loaded its picture, of the right
// file and size, in the right order.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/KnifeThrower.h"
#include "Code/Krel/SleepZs.h"
#include "Code/Krel/Thief3.h"
#include "tests/Code/Krel/CreatureFixture.h"

namespace CS = CharacterState;

namespace {

// One expected animation. The figure is an index into the map's characters, in the order their
// records are loaded. The files stand one per frame with repeats kept, so the length of the list
// is also the expected frame count, and one width and height hold for all of them.
struct StatePictures {
    std::size_t figure;
    int state;
    std::vector<std::string> files;
    unsigned width;
    unsigned height;
};

// stem + each number + ".pcx", in the order given.
std::vector<std::string> frames(const std::string& stem, std::initializer_list<const char*> numbers) {
    std::vector<std::string> files;
    for (const char* number : numbers) {
        // An empty number gives the bare stem: "knifethrower_gassedleft" with "" becomes
        // "knifethrower_gassedleft.pcx", with "2" it becomes "knifethrower_gassedleft2.pcx".
        files.push_back(stem + number + ".pcx");
    }
    return files;
}

// The figure numbers in these rows follow the records loaded by the test below: 0 is the Thief3, 1
// the Bombshelle, 2 the KnifeThrower, 3 the Thief1 and 4 the Thief2. Reordering those records
// means renumbering the rows.
std::vector<StatePictures> expectedPictures() {
    // Each of these lists is a std::initializer_list of string literals that lives until the
    // function returns; frames() copies the text into strings, so the returned rows do not depend
    // on it.
    const auto run = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"};
    const auto cough = {"1", "2", "1", "2", "1", "2", "2", "2"};
    // A number that comes twice is the same file shown for another frame. The throw has 12 frames
    // from 6 files, and the four 6s at its end hold the last picture for four frames.
    const auto bombThrow = {"3", "2", "1", "1", "2", "3", "4", "5", "6", "6", "6", "6"};
    const auto bombCough = {"1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "2", "2"};
    const auto knifeThrow = {"3", "2", "1", "1", "2", "3", "4", "4", "4", "4"};
    const auto knifeCough = {"", "2", "", "2", "", "2", "2", "2"};
    return {
        // The thieves share their costume; Thief3 has all of it.
        {0, CS::StandLeft, {"thief_faceleft.pcx"}, 100, 100},
        {0, CS::StandRight, {"thief_faceright.pcx"}, 100, 100},
        {0, CS::RunLeft, frames("thief_runleft", run), 100, 100},
        {0, CS::RunRight, frames("thief_runright", run), 100, 100},
        {0, CS::AttackLeft, {"thief_shootleft.pcx"}, 100, 100},
        {0, CS::AttackRight, {"thief_shootright.pcx"}, 100, 100},
        {0, CS::GassedLeft, frames("thief_gassedleft", cough), 100, 100},
        {0, CS::GassedRight, frames("thief_gassedright", cough), 100, 100},
        {0, CS::AsleepLeft, {"thief_sleepleft.pcx"}, 100, 100},
        {0, CS::AsleepRight, {"thief_sleepright.pcx"}, 100, 100},
        // The bomb thrower's pictures are twice as tall as her box.
        {1, CS::StandLeft, {"bombshelle_faceleft.pcx"}, 120, 240},
        {1, CS::StandRight, {"bombshelle_faceright.pcx"}, 120, 240},
        {1, CS::AttackLeft, frames("bombshelle_throwleft", bombThrow), 120, 240},
        {1, CS::AttackRight, frames("bombshelle_throwright", bombThrow), 120, 240},
        {1, CS::GassedLeft, frames("bombshelle_gassedleft", bombCough), 120, 240},
        {1, CS::GassedRight, frames("bombshelle_gassedright", bombCough), 120, 240},
        {1, CS::AsleepLeft, {"bombshelle_sleepleft.pcx"}, 120, 240},
        {1, CS::AsleepRight, {"bombshelle_sleepright.pcx"}, 120, 240},
        {2, CS::StandLeft, {"knifethrower_faceleft.pcx"}, 120, 120},
        {2, CS::StandRight, {"knifethrower_faceright.pcx"}, 120, 120},
        {2, CS::AttackLeft, frames("knifethrower_throwleft", knifeThrow), 120, 120},
        {2, CS::AttackRight, frames("knifethrower_throwright", knifeThrow), 120, 120},
        {2, CS::GassedLeft, frames("knifethrower_gassedleft", knifeCough), 120, 120},
        {2, CS::GassedRight, frames("knifethrower_gassedright", knifeCough), 120, 120},
        {2, CS::AsleepLeft, {"knifethrower_sleepleft.pcx"}, 120, 120},
        {2, CS::AsleepRight, {"knifethrower_sleepright.pcx"}, 120, 120},
        // Thief1 and Thief2 wear the same costume.
        {3, CS::RunRight, frames("thief_runright", run), 100, 100},
        {4, CS::AttackLeft, {"thief_shootleft.pcx"}, 100, 100},
    };
}

// The length is compared first because the subtraction is unsigned: with a text shorter than the
// ending it would wrap round to a huge position and compare() would throw.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

using ThiefThrowerPictures = CreatureWorld;

// Puts the built textures in place of the test world's own folder, loads one figure of each kind,
// and checks every row of the table against the images the animations really hold. The link has to
// be in place before load(), which builds the figures.
TEST_F(ThiefThrowerPictures, EveryPictureTheKindsNameIsPaintedAtItsSize) {
    // The tests run in the build folder, whose textures the data tool made.
    const std::filesystem::path textures = std::filesystem::absolute("Textures");
    // The relative name is resolved against the working directory, so a run started elsewhere
    // stops here, before anything in the test world's folder is replaced.
    ASSERT_TRUE(std::filesystem::exists(textures / "thief_faceleft.pcx")) << textures;
    const std::string root = world->root();
    // A link cannot be made under a name that is taken, so the old entry goes first. This remove()
    // does not empty folders: it throws if the directory still holds something. The root is joined
    // without a slash, so it must already end in one.
    std::filesystem::remove(root + "Textures");
    std::filesystem::create_directory_symlink(textures, root + "Textures");

    load(floorAt(0, 1600, 40) + characterRecord("23 400 40 1 1 0 1600 -1 -1") +
         characterRecord("16 700 40 1 1 1 500 -1") + characterRecord("4 1000 40 2 0 1 -1") +
         characterRecord("18 1200 40 1 1 0 1600 -1 -1") + characterRecord("22 1400 40 1 1 0 1600 -1 -1"));
    const auto& figures = map().getCharacters();
    ASSERT_EQ(5u, figures.size());
    for (const StatePictures& expected : expectedPictures()) {
        SCOPED_TRACE(std::to_string(expected.figure) + " " + std::to_string(expected.state));
        const GphAnimatedTexture* animation = figures[expected.figure]->findAnimation(expected.state);
        ASSERT_NE(nullptr, animation);
        // This has to be an ASSERT, since the loop below indexes the expected files by frame and
        // would run past their end if the animation had more frames.
        ASSERT_EQ(expected.files.size(), animation->getFrameCount());
        std::size_t i = 0;
        for (const auto& frame : animation->getFrames()) {
            // The frame's texture can exist without an image behind it, so a picture that did not
            // load shows up as null here, and the test stops before using it.
            const GphImage* image = frame.second->getImage();
            ASSERT_NE(nullptr, image);
            // The slash makes the whole file name count: without it a longer name that merely ends
            // in "thief_faceleft.pcx" would match as well.
            EXPECT_TRUE(endsWith(image->getFileName(), "/" + expected.files[i])) << image->getFileName();
            EXPECT_EQ(expected.width, image->getWidth()) << expected.files[i];
            EXPECT_EQ(expected.height, image->getHeight()) << expected.files[i];
            ++i;
        }
    }

    // The sleep Zs of the armed thief and of the knife thrower.
    Thief3& thief = character<Thief3>(0);
    // The two are put to sleep in different ways: the thief by having no hit points left, the
    // thrower by being gassed directly. The 120 updates leave time for the coughing and for a
    // first Z to appear.
    thief.setHitPoints(0);
    KnifeThrower& thrower = character<KnifeThrower>(2);
    thrower.setGassed();
    for (int i = 0; i < 120; ++i) {
        thief.update(frameMs, frameDt);
        thrower.update(frameMs, frameDt);
    }
    for (const SleepZs* zs : {&thief.getSleepZs(), &thrower.core().getSleepZs()}) {
        // at(0) needs a Z to be there, so an empty list ends the test here.
        ASSERT_FALSE(zs->empty());
        const GphImage* z = zs->at(0).getTexture()->getCurrentTexture()->getImage();
        ASSERT_NE(nullptr, z);
        EXPECT_TRUE(endsWith(z->getFileName(), "/sleep_z.pcx"));
        EXPECT_EQ(30u, z->getWidth());
        EXPECT_EQ(30u, z->getHeight());
    }
    // Reaches pictures that the table leaves out, such as Thief1's run to the left, as long as the
    // failed load is logged with this word.
    EXPECT_FALSE(log.contains("Failed"));
}
