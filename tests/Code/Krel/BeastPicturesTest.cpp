// The pictures the giant, goat, wolf, bird and cart name are the data
// tool's, at the size of each kind's box: the kinds are built in a map of
// their own with the build folder as the resource root, and every frame of
// every animation must have loaded its picture.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphTexture.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Bird.h"
#include "Code/Krel/Cart.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/Giant.h"
#include "Code/Krel/Goat.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Wolf.h"
#include "tools/harness/WorldHarness.h"

namespace CS = CharacterState;

namespace {

// Every frame of every state the kind has an animation for: a picture of the
// kind's stem, width by height pixels. Returns the number of frames seen.
int expectPictures(const Character& kind, const std::string& stem, int width, int height) {
    int frames = 0;
    for (int state = 0; state <= CS::KnockedUpRight; ++state) {
        const GphAnimatedTexture* animation = kind.findAnimation(state);
        if (animation == nullptr) {
            continue;
        }
        for (const auto& [index, texture] : animation->getFrames()) {
            const GphImage* image = texture->getImage();
            EXPECT_NE(nullptr, image) << state << " " << index;
            if (image == nullptr) {
                continue;
            }
            SCOPED_TRACE(image->getFileName());
            EXPECT_NE(std::string::npos, image->getFileName().find(stem));
            EXPECT_EQ(static_cast<unsigned>(width), image->getWidth());
            EXPECT_EQ(static_cast<unsigned>(height), image->getHeight());
            ++frames;
        }
    }
    return frames;
}

}  // namespace

TEST(BeastPictures, EveryFrameTheKindsNameIsAPictureOfTheBoxsSize) {
    // Tests run in the build folder, the resource root the data tool fills.
    WorldHarness world("./");
    Map map(nullptr, &world.player());
    Giant giant(&map, &world.player(), 800, 40, DrawDepth::characters, 0, 1600, CS::StandLeft, true);
    Goat goat(&map, &world.player(), 800, 40, DrawDepth::characters, 0, 1600, CS::StandLeft, true);
    Wolf wolf(&map, &world.player(), 800, 40, DrawDepth::characters, 0, 1600, CS::StandLeft, true);
    Bird bird(&map, &world.player(), 800, 500, DrawDepth::characters, CS::FlyLeft, true);
    Cart cart(&map, &world.player(), 800, 40, DrawDepth::characters, 0, 1600, CS::RunLeft, true);
    EXPECT_EQ(2 + 20 + 16 + 4 + 2, expectPictures(giant, "giant_", 200, 200));
    EXPECT_EQ(2 + 10 + 4 + 2, expectPictures(goat, "goat_", 100, 100));
    EXPECT_EQ(2 + 10 + 14 + 2, expectPictures(wolf, "wolf_", 160, 80));
    EXPECT_EQ(16 + 2 + 2, expectPictures(bird, "bird_", 40, 40));
    EXPECT_EQ(16 + 2, expectPictures(cart, "mining_cart", 80, 80));
    // The Zs and the wolf's own reaction pictures.
    for (const char* name : {"sleep_z.pcx", "reaction30.pcx", "reaction35.pcx", "reaction39.pcx"}) {
        SCOPED_TRACE(name);
        GphAnimatedTexture picture(name, true, false);
        ASSERT_NE(nullptr, picture.getCurrentTexture());
        EXPECT_GT(picture.getCurrentTexture()->getImage()->getWidth(), 0u);
    }
}
