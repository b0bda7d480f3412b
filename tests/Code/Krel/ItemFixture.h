#pragma once
// Pick-ups are tested with a real "items.png" (256 by 256) and a hint
// picture "note.pcx" (16 by 8) in the resource folder, so that making an
// item logs nothing and a log line always comes from the code under test.

#include <FreeImage.h>

#include <cstdint>

#include "Code/Common/Map.h"
#include "tests/Code/Krel/WorldObjectsFixture.h"

class Items : public WorldObjects {
protected:
    void SetUp() override {
        WorldObjects::SetUp();
        ASSERT_TRUE(writePicture(texturePath("items.png"), FIF_PNG, 256, 256, 32, [](int x, int yTop) {
            return Rgba{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(yTop), 90, 255};
        }));
        ASSERT_TRUE(writePcx(texturePath("note.pcx"), 16, 8, [](int, int) {
            return Rgba{240, 240, 200, 255};
        }));
        log.clear();
    }
};
