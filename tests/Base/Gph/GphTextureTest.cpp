/*
 * Checks textures and animated textures in the mode without a window, on pictures the fixture
 * writes to a temporary folder. Textures made from the same file share one cached image and one
 * texture name, both counted, and the tests follow those counts through construction, copying,
 * record reading and deletion. Further tests check how pixel regions become texture coordinates,
 * how damaged pictures and records are met, and how an animation carries time from one call of
 * advance to the next. The animation fixture builds on the texture fixture, so both use the same
 * sheet picture.
 */
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <sstream>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphTexture.h"
#include "tests/Base/Gph/GphTestPictures.h"

namespace {

// OpenGL enum values written as numbers, since no OpenGL header is included here. Records hold
// them in decimal: the 9728 in a record further down is 0x2600, kNearest.
const unsigned kLinear = 0x2601;
const unsigned kNearest = 0x2600;
const unsigned kRepeat = 0x2901;
const unsigned kClamp = 0x2900;
const unsigned kDecal = 0x2101;
const unsigned kModulate = 0x2100;
const unsigned kBlend = 0x0BE2;

class GphTextureTest : public HeadlessGraphicsTest {
protected:
    void SetUp() override {
        // The base has to run first: it makes the Textures folder these pictures go into and sets
        // the root under which the textures find them by bare name.
        HeadlessGraphicsTest::SetUp();
        // 160 x 100: the bottom 20 rows red, the rest blue; one white pixel at
        // the bottom-left corner.
        ASSERT_TRUE(writePicture(texturePath("sheet.bmp"), FIF_BMP, 160, 100, 24, [](int x, int yTop) {
            // This test must come before the colour bands, as the corner also lies in the red
            // rows. A single marked corner shows a picture that was turned over or mirrored.
            if (x == 0 && yTop == 99) {
                return Rgba{255, 255, 255, 255};
            }
            return yTop >= 80 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
        }));
        // A second file gives a second image, needed to show that names are shared per image and
        // not by all textures.
        ASSERT_TRUE(writePicture(texturePath("other.bmp"), FIF_BMP, 4, 4, 24, [](int, int) {
            return Rgba{9, 9, 9, 255};
        }));
    }
};

TEST_F(GphTextureTest, TexturesOfOneImageShareOneNameByCount) {
    // Allocated with new so that the test can choose the moment each texture goes away and look at
    // the counts in between.
    auto* first = new GphTexture("sheet.bmp", false, false);
    auto* second = new GphTexture("sheet.bmp", false, 0, 0, 10, 10, false);
    auto* other = new GphTexture("other.bmp", false, false);
    GphImage* image = first->getImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(second->getImage(), image);
    // The whole texture and the region count as two users of one image. The name has its own
    // count, which has to move in step with this one.
    EXPECT_EQ(image->getReferenceCount(), 2u);
    const unsigned name = first->getGLId();
    EXPECT_NE(name, 0u);
    EXPECT_EQ(second->getGLId(), name);
    EXPECT_NE(other->getGLId(), name);
    EXPECT_EQ(GphTexture::getIdForImage(image), name);
    EXPECT_EQ(GphTexture::getIdReferenceCount(name), 2);
    // Textures are counted here, not names: three textures live on two names.
    EXPECT_EQ(GphTexture::getLiveTextureCount(), 3u);

    delete first;
    EXPECT_EQ(GphTexture::getIdReferenceCount(name), 1);
    EXPECT_EQ(image->getReferenceCount(), 1u);
    // The last user takes everything along: the name's count falls to 0, the image no longer maps
    // to a name, and the cache, looked up by full path, has lost the picture.
    delete second;
    EXPECT_EQ(GphTexture::getIdReferenceCount(name), 0);
    EXPECT_EQ(GphTexture::getIdForImage(image), 0u);
    EXPECT_EQ(GphImage::findCached(texturePath("sheet.bmp")), nullptr);
    delete other;
    EXPECT_EQ(GphTexture::getLiveTextureCount(), 0u);
    EXPECT_EQ(GphImage::getCacheSize(), 0u);
}

TEST_F(GphTextureTest, WholeTextureAndDefaults) {
    GphTexture texture("sheet.bmp", false, false);
    EXPECT_EQ(texture.getWidth(), 160);
    EXPECT_EQ(texture.getHeight(), 100);
    EXPECT_EQ(texture.getMinFilter(), kLinear);
    EXPECT_EQ(texture.getMagFilter(), kLinear);
    EXPECT_EQ(texture.getWrapS(), kRepeat);
    EXPECT_EQ(texture.getWrapT(), kRepeat);
    EXPECT_EQ(texture.getMode(), kDecal);
    EXPECT_FLOAT_EQ(texture.getTexLeft(), 0.0f);
    EXPECT_FLOAT_EQ(texture.getTexRight(), 1.0f);
    EXPECT_FLOAT_EQ(texture.getTexTop(), 1.0f);
    EXPECT_FLOAT_EQ(texture.getTexBottom(), 0.0f);
    // Without OpenGL the pixels a texture would upload stay in the image.
    ASSERT_NE(texture.getImage()->peekPixels(), nullptr);

    // Two separate flags lead to modulate: the last argument here, and transparency in the texture
    // after it. With both false the mode is decal, as above.
    GphTexture modulated("sheet.bmp", false, true);
    EXPECT_EQ(modulated.getMode(), kModulate);
    GphTexture transparent("other.bmp", true, false);
    EXPECT_EQ(transparent.getMode(), kModulate);
}

TEST_F(GphTextureTest, RegionCoordinatesCountFromTheBottomRow) {
    // The bottom 20 rows of the picture are red: the region at y = 0 is red
    // and its coordinates start at t = 0, the buffer's first row.
    GphTexture bottom("sheet.bmp", false, 0, 0, 10, 20, false);
    EXPECT_FLOAT_EQ(bottom.getTexLeft(), 0.0f);
    // The right edge is (0 + 10) / 160 = 0.0625, and the top edge below is (0 + 20) / 100 = 0.2.
    EXPECT_FLOAT_EQ(bottom.getTexRight(), 0.0625f);
    EXPECT_FLOAT_EQ(bottom.getTexBottom(), 0.0f);
    EXPECT_FLOAT_EQ(bottom.getTexTop(), 0.2f);
    const unsigned char* pixels = bottom.getImage()->peekPixels();
    ASSERT_NE(pixels, nullptr);
    // The white corner was drawn at the bottom left, so finding it at the start of the buffer
    // proves that the buffer begins with the bottom row.
    EXPECT_EQ(bufferPixel(pixels, 160, 3, 0, 0), (Rgba{255, 255, 255, 255}));
    // Turns the coordinates back into rows: 0.0 * 100 = 0 and 0.2 * 100 - 1 = 19. Row 19 is the
    // last red one and row 20 is already blue, so a shift by a single row would fail. Column 5
    // stays clear of the white corner.
    const int firstRow = static_cast<int>(bottom.getTexBottom() * 100);
    const int lastRow = static_cast<int>(bottom.getTexTop() * 100) - 1;
    EXPECT_EQ(bufferPixel(pixels, 160, 3, 5, firstRow), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(bufferPixel(pixels, 160, 3, 5, lastRow), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(bufferPixel(pixels, 160, 3, 5, lastRow + 1), (Rgba{0, 0, 255, 255}));

    GphTexture top("sheet.bmp", false, 0, 80, 10, 20, false);
    EXPECT_FLOAT_EQ(top.getTexLeft(), 0.0f);
    EXPECT_FLOAT_EQ(top.getTexRight(), 0.0625f);
    EXPECT_FLOAT_EQ(top.getTexTop(), 1.0f);
    EXPECT_FLOAT_EQ(top.getTexBottom(), 0.8f);
    // The size is that of the region, not of the 160 x 100 picture behind it.
    EXPECT_EQ(top.getWidth(), 10);
    EXPECT_EQ(top.getHeight(), 20);

    // Arguments are x, y, width, height: left 40 / 160, right (40 + 40) / 160, bottom 10 / 100,
    // top (10 + 50) / 100.
    top.setRegion(40, 10, 40, 50);
    EXPECT_FLOAT_EQ(top.getTexLeft(), 0.25f);
    EXPECT_FLOAT_EQ(top.getTexRight(), 0.5f);
    EXPECT_FLOAT_EQ(top.getTexBottom(), 0.1f);
    EXPECT_FLOAT_EQ(top.getTexTop(), 0.6f);
}

TEST_F(GphTextureTest, TextureOfABrokenPictureIsSafe) {
    // The first two bytes are a BMP signature, but no usable header follows, so the load fails on
    // the contents and not on a missing file.
    writeFile(texturePath("broken.bmp"), "BM but nothing else");
    GphTexture region("broken.bmp", true, 3, 4, 10, 10, false);
    ASSERT_NE(region.getImage(), nullptr);
    EXPECT_TRUE(region.getImage()->isEmpty());
    // No division by the empty image's size: the default coordinates stay.
    EXPECT_FLOAT_EQ(region.getTexLeft(), 0.0f);
    EXPECT_FLOAT_EQ(region.getTexRight(), 1.0f);
    EXPECT_FLOAT_EQ(region.getTexTop(), 1.0f);
    EXPECT_FLOAT_EQ(region.getTexBottom(), 0.0f);
    // There is nothing to compare here: the point is that binding a texture with an empty image
    // returns.
    region.bind();

    // Neither of these two files exists. The .tga name is expected to give no image object at all,
    // and so no name either.
    GphTexture missing("nothing-here.png", false, false);
    EXPECT_EQ(missing.getWidth(), 0);
    GphTexture unsupported("picture.tga", false, false);
    EXPECT_EQ(unsupported.getImage(), nullptr);
    EXPECT_EQ(unsupported.getGLId(), 0u);
}

TEST_F(GphTextureTest, CopySharesImageAndName) {
    GphTexture source("sheet.bmp", false, 0, 80, 10, 20, true);
    source.setMinFilter(kNearest);
    const float colour[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    source.setBlendColor(colour);
    GphTexture copy(source);
    EXPECT_EQ(copy.getImage(), source.getImage());
    EXPECT_EQ(copy.getGLId(), source.getGLId());
    // The copy has to count itself on the name and on the image. Otherwise deleting one of the two
    // would take both away from the other.
    EXPECT_EQ(GphTexture::getIdReferenceCount(source.getGLId()), 2);
    EXPECT_EQ(source.getImage()->getReferenceCount(), 2u);
    EXPECT_EQ(copy.getMinFilter(), kNearest);
    EXPECT_EQ(copy.getMode(), kModulate);
    EXPECT_FLOAT_EQ(copy.getTexBottom(), 0.8f);
    ASSERT_NE(copy.getBlendColor(), nullptr);
    // Equal values at different addresses: the copy holds its own colour array, so it does not
    // depend on the source staying alive.
    EXPECT_NE(copy.getBlendColor(), source.getBlendColor());
    EXPECT_FLOAT_EQ(copy.getBlendColor()[3], 0.4f);
}

TEST_F(GphTextureTest, RecordRoundTrip) {
    GphTexture source("sheet.bmp", true, 0, 80, 10, 20, false);
    source.setMinFilter(kNearest);
    source.setMagFilter(kNearest);
    source.setWrapS(kClamp);
    source.setWrapT(kClamp);
    // Set after construction because transparency alone gives modulate; a reader that merely
    // derived the mode from transparency would then fail the check below.
    source.setMode(kBlend);
    const float colour[4] = {0.5f, 0.25f, 1.0f, 0.75f};
    source.setBlendColor(colour);
    std::stringstream record;
    ASSERT_EQ(source.write(record), 0);
    std::string tag;
    // read expects the stream just behind the opening tag, so the caller takes that tag off first.
    // The broken records below start without it for the same reason.
    record >> tag;
    ASSERT_EQ(tag, "<TEXTURE>");
    GphTexture copy;
    ASSERT_EQ(copy.read(record), 0);
    EXPECT_EQ(copy.getMinFilter(), kNearest);
    EXPECT_EQ(copy.getMagFilter(), kNearest);
    EXPECT_EQ(copy.getWrapS(), kClamp);
    EXPECT_EQ(copy.getWrapT(), kClamp);
    EXPECT_EQ(copy.getMode(), kBlend);
    ASSERT_NE(copy.getBlendColor(), nullptr);
    EXPECT_FLOAT_EQ(copy.getBlendColor()[2], 1.0f);
    // Reading goes back to the cached image instead of loading a second one, and so arrives at the
    // same name.
    EXPECT_EQ(copy.getImage(), source.getImage());
    EXPECT_EQ(copy.getGLId(), source.getGLId());
    // The record covers the whole image.
    EXPECT_EQ(copy.getWidth(), 160);
    EXPECT_FLOAT_EQ(copy.getTexBottom(), 0.0f);
    EXPECT_FLOAT_EQ(copy.getTexTop(), 1.0f);

    LogCapture log;
    // The mode is well formed, so reading gets as far as the unknown tag. The failed texture ends
    // up without a name.
    std::istringstream bad("<MODE> 1 </MODE> <SIZE> 3 </TEXTURE>");
    GphTexture broken;
    EXPECT_EQ(broken.read(bad), -1);
    EXPECT_TRUE(log.contains("Unknown tag: <SIZE>"));
    EXPECT_EQ(broken.getGLId(), 0u);
    // The stream ends inside the file name: read has to report failure and not go on looking for a
    // closing tag.
    std::istringstream cut("<MIN_FILTER> 9728 </MIN_FILTER> <IMAGE> <FILENAME>");
    GphTexture truncated;
    EXPECT_EQ(truncated.read(cut), -1);
}

// ------------------------------------------------------- animated textures

class GphAnimatedTextureTest : public GphTextureTest {
protected:
    // Three region frames of the sheet.
    void addFrames(GphAnimatedTexture& animation, int count) {
        for (int i = 0; i < count; ++i) {
            // Frames lie side by side, at x = 0, 10, 20, so their left coordinates tell them
            // apart.
            animation.addFrame("sheet.bmp", false, i * 10, 0, 10, 20, false);
        }
    }
};

TEST_F(GphAnimatedTextureTest, AdvanceStepsOneFrameAndCarriesTheRest) {
    GphAnimatedTexture animation;
    addFrames(animation, 3);
    animation.setMillisecondsPerFrame(100);
    // Time handed to advance, then the frame and the left-over tick expected after the call.
    struct Step {
        unsigned ms, frame, tick;
    };
    // The rows build on each other, so their order matters. At 100 ms per frame the fourth call
    // reaches 120, giving frame 1 with 20 left. Then 20 + 250 = 270 moves on by one frame and
    // leaves 170, which the next call of 0 ms uses up to wrap to frame 0 with 70. In the last row
    // 70 + 30 is exactly 100, which is enough to step.
    const Step steps[] = {
        {30, 0, 30},   {30, 0, 60}, {30, 0, 90}, {30, 1, 20},  // four calls of 30 ms
        {250, 2, 170},                                         // one frame per call
        {0, 0, 70},                                            // wraps after the last frame
        {0, 0, 70},    {30, 1, 0},
    };
    for (const Step& step : steps) {
        animation.advance(step.ms);
        EXPECT_EQ(animation.getCurrentFrame(), step.frame) << step.ms;
        EXPECT_EQ(animation.getCurrentTick(), step.tick) << step.ms;
    }
    // With a frame time of 0 even a call of 0 ms steps, from frame 1 to 2, and still by one frame.
    animation.setMillisecondsPerFrame(0);
    animation.advance(0);
    EXPECT_EQ(animation.getCurrentFrame(), 2u);
    EXPECT_EQ(animation.getCurrentTexture(), animation.getFrames().at(2));
}

TEST_F(GphAnimatedTextureTest, SetCurrentFramePastTheEndSelectsTheLast) {
    GphAnimatedTexture animation;
    // With no frames there is no last one to select, so the number stays 0.
    animation.setCurrentFrame(5);
    EXPECT_EQ(animation.getCurrentFrame(), 0u);
    addFrames(animation, 3);
    animation.setMillisecondsPerFrame(100);
    // Leaves a tick of 50 behind, without which the check that setCurrentFrame clears the tick
    // would prove nothing. The same is done again before the next selection.
    animation.advance(50);
    animation.setCurrentFrame(1);
    EXPECT_EQ(animation.getCurrentFrame(), 1u);
    EXPECT_EQ(animation.getCurrentTick(), 0u);
    animation.advance(50);
    // Three frames are numbered 0 to 2, so 3 is the first number past the end and comes back as 2.
    animation.setCurrentFrame(3);
    EXPECT_EQ(animation.getCurrentFrame(), 2u);
    EXPECT_EQ(animation.getCurrentTick(), 0u);
    EXPECT_NE(animation.getCurrentTexture(), nullptr);
    EXPECT_EQ(animation.getWidth(), 10);
    EXPECT_EQ(animation.getHeight(), 20);
}

TEST_F(GphAnimatedTextureTest, SingleAndMissingFrames) {
    GphAnimatedTexture still("sheet.bmp", false, false);
    GphTexture* only = still.getCurrentTexture();
    ASSERT_NE(only, nullptr);
    still.advance(5);  // wraps back to 0
    EXPECT_EQ(still.getCurrentTexture(), only);
    EXPECT_EQ(still.getWidth(), 160);

    GphAnimatedTexture empty;
    LogCapture log;
    EXPECT_EQ(empty.getCurrentTexture(), nullptr);
    EXPECT_EQ(empty.getWidth(), 0);
    EXPECT_TRUE(log.contains("ERROR!  Failed to find current frame!"));
    empty.bind();
    // This message has one space after the exclamation mark and the one above has two, so the
    // earlier message cannot satisfy this check.
    EXPECT_TRUE(log.contains("ERROR! Failed to find current frame!"));

    // Removing and adding never overwrites a frame.
    GphAnimatedTexture animation;
    addFrames(animation, 3);
    GphTexture* middle = animation.getFrames().at(1);
    GphTexture* last = animation.getFrames().at(2);
    animation.removeFrame(middle);
    EXPECT_FALSE(animation.hasFrame(middle));
    EXPECT_EQ(animation.getFrameCount(), 2u);
    // Two frames are left but number 2 is still taken by the last one. Numbering the new frame by
    // the count would replace it, which the check on at(2) would show.
    animation.addFrame("other.bmp", false, 0, 0, 2, 2, false);
    EXPECT_EQ(animation.getFrameCount(), 3u);
    EXPECT_EQ(animation.getFrames().at(2), last);
    animation.removeFrame(animation.getFrames().at(0));
    animation.removeFrame(last);
    ASSERT_EQ(animation.getFrameCount(), 1u);
    // One frame left: it is the picture whatever the current frame says.
    animation.setCurrentFrame(0);
    // Only the region of other.bmp is 2 pixels wide, so the width tells which frame is left.
    EXPECT_EQ(animation.getCurrentTexture()->getWidth(), 2);
}

TEST_F(GphAnimatedTextureTest, CopyAndRecordRoundTrip) {
    GphAnimatedTexture animation;
    addFrames(animation, 2);
    animation.addFrame(new GphTexture("other.bmp", true, false));
    animation.setMillisecondsPerFrame(120);
    // Comes after the frames were added, since a number past the end is cut back, and before
    // advance, since it clears the tick. The 40 ms stay below 120, so frame 1 remains with a tick
    // of 40.
    animation.setCurrentFrame(1);
    animation.advance(40);

    GphAnimatedTexture copy(animation);
    EXPECT_EQ(copy.getFrameCount(), 3u);
    EXPECT_EQ(copy.getCurrentFrame(), 1u);
    EXPECT_EQ(copy.getCurrentTick(), 40u);
    EXPECT_EQ(copy.getFrames().at(2)->getGLId(), animation.getFrames().at(2)->getGLId());
    // A copy keeps the region of its frame, here starting at x = 10, while a record would bring
    // back the whole image.
    EXPECT_FLOAT_EQ(copy.getFrames().at(1)->getTexLeft(), 10.0f / 160.0f);

    std::stringstream record;
    ASSERT_EQ(animation.write(record), 0);
    std::string tag;
    record >> tag;
    ASSERT_EQ(tag, "<ANIMATED_TEXTURE>");
    GphAnimatedTexture read;
    ASSERT_EQ(read.read(record), 0);
    EXPECT_EQ(read.getFrameCount(), 3u);
    EXPECT_EQ(read.getCurrentFrame(), 1u);
    EXPECT_EQ(read.getMillisecondsPerFrame(), 120u);
    EXPECT_EQ(read.getCurrentTick(), 40u);
    EXPECT_EQ(read.getFrames().at(2)->getImage(), animation.getFrames().at(2)->getImage());
    // This frame was made transparent, so its mode is modulate, and the record has to carry that
    // through.
    EXPECT_EQ(read.getFrames().at(2)->getMode(), kModulate);
    record >> tag;
    EXPECT_TRUE(record.fail());  // the whole record was consumed

    LogCapture log;
    std::istringstream bad("<CURRENT_FRAME> 2 </CURRENT_FRAME> <SPEED> 1 </ANIMATED_TEXTURE>");
    GphAnimatedTexture broken;
    EXPECT_EQ(broken.read(bad), -1);
    EXPECT_TRUE(log.contains("Unknown tag: <SPEED>"));
    // Here the stream ends before the closing tag of the value. The same object is read into again
    // after its first failure and has to report this one too.
    std::istringstream cut("<CURRENT_TICK> 4");
    EXPECT_EQ(broken.read(cut), -1);
}

}  // namespace
