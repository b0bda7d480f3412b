/*
 * Pins down how a sprite ties an anchored box to the graphic it points to, and how it is stored as
 * a one-line text record. Position, size and anchor together give the box edges, and each change
 * must move the graphic to the box centre. The record tests write a sprite and read it back from a
 * stream whose opening tag the caller has already taken. The last tests cover copying, where the
 * graphic is cloned but the sprite does not own the clone.
 */
#include "Base/App/Sprite.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Base/Gph/GphRect.h"
#include "Base/Shp/ShpCoord.h"
#include "tests/support/TestSupport.h"

namespace {

// One anchor number with the box and centre it must give. The y axis points up, so top is the
// larger value: for anchor 2 the position is the bottom right corner, which puts left at 100 - 20
// = 80, top at 200 + 40 = 240 and the centre at (90, 220).
struct AnchorCase {
    int anchor;
    double left, right, top, bottom;
    double centreX, centreY;
};

// Position (100, 200), height 40, width 20.
const AnchorCase kAnchorCases[] = {
    {0, 100, 120, 200, 160, 110, 180},  // top left
    {1, 100, 120, 240, 200, 110, 220},  // bottom left
    {2, 80, 100, 240, 200, 90, 220},    // bottom right
    {3, 80, 100, 200, 160, 90, 180},    // top right
    {4, 90, 110, 220, 180, 100, 200},   // centre
    {5, 100, 120, 220, 180, 110, 200},  // left middle
    {6, 80, 100, 220, 180, 90, 200},    // right middle
    {7, 90, 110, 200, 160, 100, 180},   // top middle
    {8, 90, 110, 240, 200, 100, 220},   // bottom middle
};

// The sprite holds only a pointer to the rectangle. Members are destroyed in reverse order, so
// with rect declared first the sprite goes before the graphic it points to.
class SpriteTest : public ::testing::Test {
protected:
    SpriteTest() { sprite.setGraphic(&rect); }
    GphRect rect;
    Sprite sprite;
};

TEST_F(SpriteTest, AnchorsGiveBoxEdgesAndCentreTheGraphic) {
    for (const AnchorCase& c : kAnchorCases) {
        SCOPED_TRACE(c.anchor);
        sprite.setAnchor(c.anchor);
        // The height comes first and the width second, the other way round from the usual order.
        sprite.setSize(40, 20, false);
        sprite.setPosition(100, 200, -5);
        EXPECT_EQ(c.left, sprite.getLeft());
        EXPECT_EQ(c.right, sprite.getRight());
        EXPECT_EQ(c.top, sprite.getTop());
        EXPECT_EQ(c.bottom, sprite.getBottom());
        EXPECT_EQ(c.centreX, rect.getPosition()->x());
        EXPECT_EQ(c.centreY, rect.getPosition()->y());
        EXPECT_EQ(-5, rect.getPosition()->z());
    }
}

// An anchor outside the table still gives edges, 100 ± 10 and 200 ± 20 as for the centre, but the
// graphic stays where the last known anchor put it, at (1, 2, 3).
TEST_F(SpriteTest, UnknownAnchorUsesCentreEdgesAndLeavesTheGraphic) {
    sprite.setSize(40, 20, false);
    sprite.setPosition(1, 2, 3);
    sprite.setAnchor(9);
    sprite.setPosition(100, 200, -5);
    EXPECT_EQ(90, sprite.getLeft());
    EXPECT_EQ(110, sprite.getRight());
    EXPECT_EQ(220, sprite.getTop());
    EXPECT_EQ(180, sprite.getBottom());
    EXPECT_TRUE(rect.getPosition()->equals(ShpCoord(1, 2, 3)));
}

// Each setter must move the graphic by itself, without a later call. With half sizes 10 across and
// 20 up, the bottom left anchor adds them to the position, (100, 200) giving (110, 220), and the
// top right anchor subtracts them, (0, 0) giving (-10, -20).
TEST_F(SpriteTest, EveryChangeOfPlaceOrShapeKeepsTheGraphicCentred) {
    sprite.setAnchor(SpriteAnchorBottomLeft);
    sprite.setPosition(100, 200, 0);
    sprite.setSize(40, 20, false);
    EXPECT_TRUE(rect.getPosition()->equals(ShpCoord(110, 220, 0)));
    sprite.setX(0);
    EXPECT_TRUE(rect.getPosition()->equals(ShpCoord(10, 220, 0)));
    sprite.setY(0);
    sprite.setZ(-7);
    EXPECT_TRUE(rect.getPosition()->equals(ShpCoord(10, 20, -7)));
    sprite.setAnchor(SpriteAnchorTopRight);
    EXPECT_TRUE(rect.getPosition()->equals(ShpCoord(-10, -20, -7)));
    sprite.setPosition(ShpCoord(50, 60, -1));
    EXPECT_TRUE(rect.getPosition()->equals(ShpCoord(40, 40, -1)));
    sprite.move(5, -5, 0);
    EXPECT_TRUE(rect.getPosition()->equals(ShpCoord(45, 35, -1)));
}

// The rectangle's length takes the sprite's width and its width takes the sprite's height, so the
// names cross over. With the last argument true the rectangle comes out 30 by 30 instead of 30 by
// 10.
TEST_F(SpriteTest, SetSizeGivesTheRectangleItsSize) {
    sprite.setSize(10, 30, true);
    EXPECT_EQ(30, rect.getLength());
    EXPECT_EQ(30, rect.getWidth());
    EXPECT_EQ(15, rect.getHalfWidth());
    sprite.setSize(10, 30, false);
    EXPECT_EQ(30, rect.getLength());
    EXPECT_EQ(10, rect.getWidth());
    EXPECT_EQ(10, sprite.getHeight());
    EXPECT_EQ(30, sprite.getWidth());
    EXPECT_EQ(5, sprite.getHalfHeight());
    EXPECT_EQ(15, sprite.getHalfWidth());
}

TEST_F(SpriteTest, MoveKeepsTheHomePositionAndResetReturnsThere) {
    sprite.setPosition(1, 2, 3);
    sprite.move(5, 0, 0);
    EXPECT_EQ(6, sprite.getX());
    double x, y, z;
    sprite.getHomePosition(x, y, z);
    EXPECT_EQ(1, x);
    EXPECT_EQ(2, y);
    EXPECT_EQ(3, z);
    sprite.resetPosition();
    sprite.getPosition(x, y, z);
    EXPECT_EQ(1, x);
    EXPECT_EQ(2, y);
    EXPECT_EQ(3, z);
    EXPECT_TRUE(rect.getPosition()->equals(ShpCoord(1, 2, 3)));
    sprite.setX(9);  // single coordinates set the home as well
    // The move leads to (10, 3, 4), but the home stays at (9, 2, 3), so the reset brings back 9
    // and 2.
    sprite.move(1, 1, 1);
    sprite.resetPosition();
    EXPECT_EQ(9, sprite.getX());
    EXPECT_EQ(2, sprite.getY());
}

TEST_F(SpriteTest, AlphaGoesThroughTheGraphic) {
    sprite.setAlpha(1.5f);
    EXPECT_EQ(1.0f, rect.getAlpha());
    sprite.setAlpha(0.25f);
    EXPECT_EQ(0.25f, sprite.getAlpha());
    Sprite bare;
    bare.setAlpha(0.5f);
    // Alpha is kept in the graphic, not in the sprite: without one the 0.5 is dropped and the
    // answer is fully opaque.
    EXPECT_EQ(1.0f, bare.getAlpha());
    EXPECT_FALSE(bare.isOnScreen());
    EXPECT_EQ(nullptr, bare.getGraphicPosition());
    EXPECT_EQ(nullptr, bare.getTexture());
    // These have no result to compare; they must simply cope with a null graphic.
    bare.draw();
    bare.setSize(4, 4, true);
    bare.move(1, 1, 1);
}

TEST(SpriteRecord, WritesOneLine) {
    Sprite sprite;
    sprite.setPosition(1.5, -2, -3);
    sprite.setSize(64, 32, false);
    std::ostringstream out;
    EXPECT_EQ(0, sprite.write(out));
    // The fields are x, y, z, height, width and a 1 or 0 for visible. Anchor and home position are
    // not in the record.
    EXPECT_EQ("<SPRITE> 1.5 -2 -3 64 32 1 </SPRITE>\n", out.str());
    sprite.setVisible(false);
    std::ostringstream hidden;
    sprite.write(hidden);
    EXPECT_EQ("<SPRITE> 1.5 -2 -3 64 32 0 </SPRITE>\n", hidden.str());
}

TEST(SpriteRecord, ReadsBackWhatItWrote) {
    GphRect rect;
    Sprite original;
    original.setAnchor(SpriteAnchorBottomMiddle);
    original.setPosition(12.25, -40, -207);
    original.setSize(100, 50, false);
    original.setVisible(false);
    std::stringstream stream;
    ASSERT_EQ(0, original.write(stream));
    // A word after the record shows whether read takes too much from the stream.
    stream << "next";

    Sprite copy;
    // The anchor is not stored, so the reader has to set it itself to get the same box edges back.
    copy.setAnchor(SpriteAnchorBottomMiddle);
    copy.setGraphic(&rect);
    std::string tag;
    // read starts after the opening tag; the caller must take that word off first.
    stream >> tag;
    ASSERT_EQ("<SPRITE>", tag);
    ASSERT_EQ(0, copy.read(stream));
    EXPECT_EQ(12.25, copy.getX());
    EXPECT_EQ(-40, copy.getY());
    EXPECT_EQ(-207, copy.getZ());
    EXPECT_EQ(100, copy.getHeight());
    EXPECT_EQ(50, copy.getWidth());
    EXPECT_EQ(50, copy.getHalfHeight());  // the halves follow the read size
    EXPECT_EQ(25, copy.getHalfWidth());
    EXPECT_FALSE(copy.isVisible());
    EXPECT_EQ(original.getLeft(), copy.getLeft());
    EXPECT_EQ(original.getTop(), copy.getTop());
    double x, y, z;
    copy.getHomePosition(x, y, z);
    EXPECT_EQ(12.25, x);
    // The graphic is placed on the box but keeps its own size.
    EXPECT_TRUE(rect.getPosition()->equals(ShpCoord(12.25, 10, -207)));
    // The graphic's centre is y = -40 + 100 / 2 = 10, yet its length is still 0: reading does not
    // pass the size on as setSize does.
    EXPECT_EQ(0, rect.getLength());
    stream >> tag;
    EXPECT_EQ("next", tag);  // exactly the record was consumed
}

TEST(SpriteRecord, VisibleOnlyWhenTheFlagIsOne) {
    for (const char* flag : {"0", "1", "2", "-1"}) {
        Sprite sprite;
        std::istringstream in(std::string("1 2 3 4 5 ") + flag + " </SPRITE>");
        ASSERT_EQ(0, sprite.read(in));
        EXPECT_EQ(std::string(flag) == "1", sprite.isVisible()) << flag;
    }
}

TEST(SpriteRecord, TruncatedOrBrokenRecordFails) {
    const std::string full = "1 2 3 4 5 1 </SPRITE>";
    const std::size_t valuesEnd = full.find(" </");
    LogCapture log;
    // Every cut that loses a value or the closing tag fails; while a value
    // is missing the sprite is left as it was.
    for (std::size_t cut = 0; cut <= valuesEnd + 1; ++cut) {
        SCOPED_TRACE(full.substr(0, cut));
        Sprite sprite;
        sprite.setPosition(7, 8, 9);
        std::istringstream in(full.substr(0, cut));
        EXPECT_EQ(-1, sprite.read(in));
        // At cuts 11 and 12 all six values are there and only the closing tag is missing. The call
        // still fails, but the sprite may have changed by then, so its state is checked for
        // shorter cuts only.
        if (cut < valuesEnd) {
            EXPECT_EQ(7, sprite.getX());
            EXPECT_EQ(0, sprite.getHeight());
        }
    }
    // The second text breaks at the flag, after five good numbers, and x must still be 0: nothing
    // is stored until all the values have been read.
    for (const char* text : {"1 2 x 4 5 1 </SPRITE>", "1 2 3 4 5 yes </SPRITE>", "1 2 nan 4 5 1 </SPRITE>"}) {
        SCOPED_TRACE(text);
        Sprite sprite;
        std::istringstream in(text);
        EXPECT_EQ(-1, sprite.read(in));
        EXPECT_EQ(0, sprite.getX());
        EXPECT_TRUE(sprite.isVisible());
    }
    EXPECT_TRUE(log.contains("Unexpected end of data"));
    // The closing tag is taken as it comes.
    Sprite sprite;
    std::istringstream odd("1 2 3 4 5 1 </SPR");
    EXPECT_EQ(0, sprite.read(odd));
}

// Counts the calls that reach the three-number setPosition. The using line keeps the base's other
// overloads visible, which the override would otherwise hide.
class MovingSprite : public Sprite {
public:
    using Sprite::setPosition;
    void setPosition(double x, double y, double z) override {
        ++calls;
        Sprite::setPosition(x, y, z);
    }
    int calls = 0;
};

TEST(SpriteRecord, ReadPlacesTheSpriteThroughTheVirtualSetPosition) {
    MovingSprite sprite;
    std::istringstream in("1 2 3 4 5 1 </SPRITE>");
    ASSERT_EQ(0, sprite.read(in));
    EXPECT_EQ(1, sprite.calls);
    sprite.resetPosition();
    // resetPosition goes through the same virtual call, so a derived class sees both ways of being
    // placed.
    EXPECT_EQ(2, sprite.calls);
}

TEST(SpriteRecord, WriteToAFailedStreamFails) {
    Sprite sprite;
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    EXPECT_EQ(-1, sprite.write(out));
}

TEST(SpriteCopy, CopiesEverythingAndClonesTheGraphic) {
    GphRect rect;
    Sprite original;
    original.setGraphic(&rect);
    original.setId(42);
    original.setAnchor(SpriteAnchorTopLeft);
    original.setSize(10, 20, false);
    original.setPosition(1, 2, 3);
    original.move(1, 0, 0);
    original.setVisible(false);

    Sprite copy(original);
    EXPECT_EQ(42, copy.getId());
    EXPECT_EQ(SpriteAnchorTopLeft, copy.getAnchor());
    EXPECT_EQ(2, copy.getX());
    EXPECT_EQ(5, copy.getHalfHeight());
    EXPECT_FALSE(copy.isVisible());
    double x, y, z;
    copy.getHomePosition(x, y, z);
    EXPECT_EQ(1, x);
    ASSERT_NE(nullptr, copy.getGraphic());
    EXPECT_NE(&rect, copy.getGraphic());
    // The cast shows that the clone keeps its real type and is not cut down to the base graphic.
    auto* cloned = dynamic_cast<GphRect*>(copy.getGraphic());
    ASSERT_NE(nullptr, cloned);
    EXPECT_EQ(20, cloned->getLength());
    EXPECT_TRUE(cloned->getPosition()->equals(*rect.getPosition()));
    delete cloned;  // the copy does not own its graphic

    Sprite bare;
    // The copy still holds the address of the deleted clone here, so assignment must replace that
    // pointer without using it.
    copy = bare;
    EXPECT_EQ(nullptr, copy.getGraphic());
    EXPECT_EQ(0, copy.getId());
    copy = copy;
    EXPECT_EQ(0, copy.getId());
}

}  // namespace
