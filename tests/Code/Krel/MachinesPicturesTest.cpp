// The pictures the machines and the helicopter name are the ones the data
// tool paints: each is made on a map whose textures folder is the build's,
// and every frame of every state, the helicopter's blades and windshield and
// a puff of its wreck's smoke must have loaded their pictures, of the right
// file and size, in the right order.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Base/App/Random.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Copter.h"
#include "tests/Code/Krel/EnemyFixture.h"

namespace CS = CharacterState;

namespace {

struct StatePictures {
    std::size_t figure;
    int state;
    std::vector<std::string> files;
    unsigned width;
    unsigned height;
};

std::vector<std::string> framesOf(const std::string& stem, std::initializer_list<int> numbers) {
    std::vector<std::string> files;
    for (int number : numbers) {
        files.push_back(stem + std::to_string(number) + ".pcx");
    }
    return files;
}

std::vector<StatePictures> expectedPictures() {
    const auto drive = {1, 2, 3, 4, 4, 3, 2, 1};
    const auto dozer = {1, 2, 3, 4, 4, 3, 2, 1, 5, 6, 7, 8, 8, 7, 6, 5};
    const auto eight = {1, 2, 3, 4, 5, 6, 7, 8};
    return {
        {0, CS::RunRight, framesOf("robot_move_right", drive), 100, 100},
        {0, CS::RunLeft, framesOf("robot_move_left", drive), 100, 100},
        {0, CS::AsleepRight, {"robot_off_right.pcx"}, 100, 100},
        {0, CS::AsleepLeft, {"robot_off_left.pcx"}, 100, 100},
        {1, CS::RunRight, framesOf("worker_robot_move_right", dozer), 100, 100},
        {1, CS::RunLeft, framesOf("worker_robot_move_left", dozer), 100, 100},
        {1, CS::AsleepRight, {"worker_robot_move_right5.pcx"}, 100, 100},
        {1, CS::AsleepLeft, {"worker_robot_move_left5.pcx"}, 100, 100},
        {2, CS::RunRight, framesOf("buzzooka_right0", eight), 120, 120},
        {2, CS::RunLeft, framesOf("buzzooka_left0", eight), 120, 120},
        {2, CS::AsleepRight, {"buzzooka_offright.pcx"}, 120, 120},
        {2, CS::AsleepLeft, {"buzzooka_offleft.pcx"}, 120, 120},
        {3, CS::StandRight, framesOf("copter_flyright", {1, 2, 3, 4}), 400, 200},
        {3, CS::GassedRight, framesOf("copter_flyright", {1, 2, 3, 4}), 400, 200},
        {3, CS::AsleepRight, framesOf("copter_flyright", {5, 6, 7, 8}), 400, 200},
        {4, CS::StandRight, framesOf("copter2_flyright", {1, 2, 3, 4}), 400, 200},
        {4, CS::GassedRight, framesOf("copter2_flyright", {1, 2, 3, 4}), 400, 200},
        {4, CS::AsleepRight, framesOf("copter2_flyright", {5, 6, 7, 8}), 400, 200},
    };
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every frame of the animation loaded its picture: the files in order, at
// the size.
void expectFrames(const GphAnimatedTexture& animation, const std::vector<std::string>& files, unsigned width,
                  unsigned height) {
    ASSERT_EQ(files.size(), animation.getFrameCount());
    std::size_t i = 0;
    for (const auto& frame : animation.getFrames()) {
        const GphImage* image = frame.second->getImage();
        ASSERT_NE(nullptr, image);
        EXPECT_TRUE(endsWith(image->getFileName(), "/" + files[i])) << image->getFileName();
        EXPECT_EQ(width, image->getWidth()) << files[i];
        EXPECT_EQ(height, image->getHeight()) << files[i];
        ++i;
    }
}

}  // namespace

using MachinesPictures = EnemyWorld;

TEST_F(MachinesPictures, EveryPictureTheMachinesAndTheCopterNameIsPaintedAtItsSize) {
    // The tests run in the build folder, whose textures the data tool made.
    const std::filesystem::path textures = std::filesystem::absolute("Textures");
    ASSERT_TRUE(std::filesystem::exists(textures / "copter_blades1.pcx")) << textures;
    const std::string root = world->root();
    std::filesystem::remove(root + "Textures");
    std::filesystem::create_directory_symlink(textures, root + "Textures");

    load(floorAt(0, 3000, 40) + characterRecord("5 400 40 7 0 100 900 0 -1") +
             characterRecord("6 400 40 7 0 100 900 0 -1") + characterRecord("12 400 40 7 0 100 900 0 -1") +
             characterRecord("21 1400 39 42 0 0 1 -1") + characterRecord("21 1400 300 2 0 0 0 -1"),
         3000);
    const auto& figures = map().getCharacters();
    ASSERT_EQ(5u, figures.size());
    for (const StatePictures& expected : expectedPictures()) {
        SCOPED_TRACE(std::to_string(expected.figure) + " " + std::to_string(expected.state));
        const GphAnimatedTexture* animation = figures[expected.figure]->findAnimation(expected.state);
        ASSERT_NE(nullptr, animation);
        expectFrames(*animation, expected.files, expected.width, expected.height);
    }

    // The overlays, the same for both picture sets, and a puff of smoke.
    Copter& wreck = character<Copter>(3);
    for (const Copter* copter : {&wreck, &character<Copter>(4)}) {
        expectFrames(*copter->getBlades().getTexture(), framesOf("copter_blades", {1, 2, 3, 4}), 400, 100);
        expectFrames(*copter->getWindshield().getTexture(),
                     {"copter_windshield.pcx", "copter_windshield2.pcx"}, 400, 200);
    }
    Random::script({0, 0, 0, 0});
    run(wreck, 2, 30);
    ASSERT_EQ(1u, wreck.getSmokeCount());
    Random::clearScript();
    expectFrames(*wreck.getSmokePuff(0).getTexture(), {"smoke2.pcx"}, 32, 32);
    EXPECT_FALSE(log.contains("Failed"));
}
