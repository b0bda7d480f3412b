// Drawables in the mode without a window: geometry, visibility against the
// camera, records, copies and particle systems. Draw calls do nothing here.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

#include "Base/App/Sprite.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphBillboard.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphCone.h"
#include "Base/Gph/GphDisk.h"
#include "Base/Gph/GphLight.h"
#include "Base/Gph/GphParticleSystem.h"
#include "Base/Gph/GphPoint.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphSphere.h"
#include "Base/Gph/GphViewportOrthogonal.h"
#include "Base/Gph/GphViewportPerspective.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "tests/support/TestSupport.h"

namespace {

// An 800 by 600 window without a display, its camera at the origin and the
// game's view of one unit per pixel.
class HeadlessDrawTest : public ::testing::Test {
protected:
    // Headless mode is switched on before the window is created, and every test relies on both.
    // The view size 400 is half the width that an orthogonal view shows, so 800 by 600 pixels map
    // to 800 by 600 units.
    void SetUp() override {
        GphWindow::setHeadless(true);
        window = GphWindow::create(800, 600, 24, false, true, 1.0, 10000.0, 45.0, 400.0, "", true);
        ASSERT_NE(nullptr, window);
        // The drawables look up their camera through GphObject, not through the window. Tests that
        // move the window's camera only mean something if both are the same object.
        ASSERT_EQ(window->getCamera(), GphObject::getCamera());
    }
    void TearDown() override {
        // The fixture owns the window. Deleting it must also clear the camera pointer that
        // GphObject shares, or a later test would cull against a deleted camera.
        delete window;
        GphWindow::setHeadless(false);
        EXPECT_EQ(nullptr, GphObject::getCamera());
    }
    GphCamera* camera() { return window->getCamera(); }
    // The result is null if the window has another kind of viewport, and the callers use it
    // unchecked.
    GphViewportOrthogonal* viewport() { return dynamic_cast<GphViewportOrthogonal*>(window->getViewport()); }

    GphWindow* window = nullptr;
};

// Reads a record back after its opening tag.
template <class Object>
int readBack(Object& object, const std::string& text, const char* openingTag) {
    // An object's read() expects its own opening tag to be consumed already, so the first word is
    // taken off here. The check is an EXPECT because a fatal gtest assertion can't be used in a
    // function that returns a value.
    std::istringstream in(text);
    std::string tag;
    in >> tag;
    EXPECT_EQ(openingTag, tag);
    return object.read(in);
}

// Returns the whole text that write() puts out, so comparing two results compares everything a
// class records, including values without a check of their own.
template <class Object>
std::string recordOf(Object& object) {
    std::ostringstream out;
    EXPECT_EQ(0, object.write(out));
    return out.str();
}

// The centre of a rectangle and whether it should count as visible.
struct CullCase {
    double x, y;
    bool visible;
};

// A rectangle is visible while its centre is no further from the camera than half the view plus
// half its own size: 400 + 50 = 450 across and 300 + 25 = 325 up or down. Merely touching the edge
// still counts, so 450 passes and 450.001 fails.
TEST_F(HeadlessDrawTest, RectangleIsCulledAgainstTheCameraView) {
    // 100 by 50; the view spans x -400..400 and y -300..300.
    const CullCase cases[] = {
        {0, 0, true},   {450, 0, true},     {450.001, 0, false}, {-450, 0, true},     {-450.001, 0, false},
        {0, 325, true}, {0, 325.01, false}, {0, -325, true},     {0, -325.01, false}, {449.9, 324.9, true},
    };
    for (const CullCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const ShpCoord at(c.x, c.y, -10);
        GphRect rect(100, 50, &at, nullptr, false);
        EXPECT_EQ(800, rect.getViewExtentX());
        EXPECT_EQ(600, rect.getViewExtentY());
        EXPECT_EQ(c.visible, rect.isVisible());
        // Rendering reports success for a culled rectangle too; being out of view is not an error.
        EXPECT_EQ(0, rect.render());
    }
    // The test follows the camera's exact position.
    camera()->setPosition(ShpCoord(1000.5, 200, 0));
    GphRect rect(100, 50, nullptr, nullptr, false);
    // The limit is 1000.5 + 450 = 1450.5, so the rectangle just touches the view. With a camera
    // cut to whole units the limit would be 1450 and the first check would fail. All these values,
    // and the step of 0.25, are exact in binary, so rounding plays no part.
    rect.setPosition(ShpCoord(1450.5, 200, 0));
    EXPECT_TRUE(rect.isVisible());
    rect.move(0.25, 0, 0);
    EXPECT_FALSE(rect.isVisible());
}

TEST_F(HeadlessDrawTest, SpriteIsOnScreenThroughItsRectangle) {
    GphRect rect;
    Sprite sprite;
    sprite.setGraphic(&rect);
    sprite.setAnchor(SpriteAnchorBottomLeft);
    // The height comes first here. From the bottom left corner at y -340 a height of 40 reaches
    // -300, the lower edge of the view, while the left side touches the right edge at 400. Half a
    // unit further right or down is enough to lose contact.
    sprite.setSize(40, 20, false);
    sprite.setPosition(400, -340, -5);  // box 400..420 x -340..-300
    EXPECT_TRUE(sprite.isOnScreen());
    sprite.move(0.5, 0, 0);
    EXPECT_FALSE(sprite.isOnScreen());
    sprite.resetPosition();
    sprite.move(0, -0.5, 0);
    EXPECT_FALSE(sprite.isOnScreen());
    sprite.draw();  // nothing to draw on, nothing happens
}

TEST_F(HeadlessDrawTest, ViewExtentIsTakenOnceFromTheViewport) {
    viewport()->setSize(512.0);
    // Built without a position, so the extent is not taken until the setPosition below. A size of
    // 512 then gives 2 x 512 = 1024 across and 1024 x 600 / 800 = 768 up.
    GphRect early(10, 10, nullptr, nullptr, false);
    early.setPosition(ShpCoord(0, 0, 0));
    EXPECT_EQ(1024, early.getViewExtentX());
    EXPECT_EQ(768, early.getViewExtentY());
    viewport()->setSize(400.0);
    // Setting a position again at the same depth keeps the stored extent. A change of the
    // viewport's size therefore doesn't reach objects that are already placed; only the new
    // rectangle below sees 800 by 600.
    early.setPosition(ShpCoord(1, 1, 0));
    EXPECT_EQ(1024, early.getViewExtentX());
    GphRect late(10, 10, nullptr, nullptr, false);
    late.setPosition(ShpCoord(0, 0, 0));
    EXPECT_EQ(800, late.getViewExtentX());
    EXPECT_EQ(600, late.getViewExtentY());
}

TEST_F(HeadlessDrawTest, PerspectiveViewExtentGrowsWithDistance) {
    GphCamera camera;
    // GphViewport and GphObject each hold a shared camera pointer of their own, so both have to be
    // switched to the local camera for this test.
    GphViewport::setCamera(&camera);
    GphViewportPerspective view(0, 0, 800, 600, 1.0, 10000.0, 45.0);
    camera.setViewport(&view);
    GphObject::setCamera(&camera);
    GphRect rect(10, 10, nullptr, nullptr, false);
    rect.setPosition(ShpCoord(0, 0, 0));
    // At distance 0 the view has no size, and only the added 1 is left.
    EXPECT_EQ(1, rect.getViewExtentX());
    EXPECT_EQ(1, rect.getViewExtentY());
    // 1.5 times the view at 100 units (2 x 100 x tan 22.5 degrees), whole, plus 1.
    rect.setPosition(ShpCoord(0, 0, -100));
    // The view is 82.84 units high at this distance and 110.46 wide. Times 1.5 that is 124.26 and
    // 165.69, cut to 124 and 165, then plus 1.
    EXPECT_EQ(166, rect.getViewExtentX());
    EXPECT_EQ(125, rect.getViewExtentY());
    // Both pointers go back to the window's camera before the local camera and viewport are
    // destroyed; otherwise they would dangle when the fixture tears down.
    GphObject::setCamera(window->getCamera());
    GphViewport::setCamera(window->getCamera());
}

TEST_F(HeadlessDrawTest, AlphaIsClampedButARecordKeepsItsValue) {
    GphRect rect;
    rect.setAlpha(1.5f);
    EXPECT_EQ(1.0f, rect.getAlpha());
    rect.setAlpha(-0.2f);
    EXPECT_EQ(0.0f, rect.getAlpha());
    GphRect read;
    // Reading stores the number as it stands and bypasses the clamp in setAlpha, so code that uses
    // getAlpha can't count on a range of 0 to 1 after a load.
    ASSERT_EQ(0,
              readBack(read, "<RECT> <BASE_GRAPHIC> <ALPHA> 1.5 </ALPHA> </BASE_GRAPHIC> </RECT>", "<RECT>"));
    EXPECT_EQ(1.5f, read.getAlpha());
}

TEST_F(HeadlessDrawTest, RectangleRecordRoundTrip) {
    const ShpCoord at(12.5, -30, -207);
    GphRect rect(64, 32, &at, nullptr, false);
    rect.setOrientation(90, 0, 0, 1);
    rect.setRotationAngle(45);
    rect.setRotationAxis(0, 1, 0);
    rect.setAlpha(0.25f);
    rect.setColor(1, 0, 0);  // not part of the record
    const std::string text = recordOf(rect);
    // Finding the text at position 0 pins the start of the record: the order of the tags, one item
    // per line, and the rectangle's own values ahead of the shared BASE_GRAPHIC block.
    EXPECT_EQ(0u, text.find("<RECT>\n<LENGTH>\n64\n</LENGTH>\n<WIDTH>\n32\n</WIDTH>\n<BASE_GRAPHIC>\n"));
    EXPECT_NE(std::string::npos, text.find("</BASE_GRAPHIC>\n</RECT>\n"));

    GphRect copy;
    ASSERT_EQ(0, readBack(copy, text, "<RECT>"));
    EXPECT_EQ(64, copy.getLength());
    EXPECT_EQ(16, copy.getHalfWidth());
    EXPECT_TRUE(copy.getPosition()->equals(at));
    double angle, x, y, z;
    copy.getOrientation(angle, x, y, z);
    EXPECT_EQ(90, angle);
    EXPECT_EQ(1, z);
    EXPECT_EQ(45, copy.getRotationAngle());
    EXPECT_EQ(0.25f, copy.getAlpha());
    EXPECT_FALSE(copy.isColorSet());
    // Writing the copy again must give the same text. This also covers values that are not checked
    // one by one above, such as the rotation axis.
    EXPECT_EQ(text, recordOf(copy));
}

TEST_F(HeadlessDrawTest, PictureInARecordIsKeptByTheObject) {
    GphRect rect;
    // The reader creates the texture itself, and nobody else holds a pointer to it, so the
    // rectangle has to become its owner.
    ASSERT_EQ(0, readBack(rect,
                          "<RECT> <BASE_GRAPHIC> <ANIMATED_TEXTURE> <MILLISECONDS_PER_FRAME> 80 "
                          "</MILLISECONDS_PER_FRAME> </ANIMATED_TEXTURE> </BASE_GRAPHIC> </RECT>",
                          "<RECT>"));
    ASSERT_NE(nullptr, rect.getTexture());  // deleted with the rectangle
    EXPECT_EQ(80u, rect.getTexture()->getMillisecondsPerFrame());
}

TEST_F(HeadlessDrawTest, BrokenRecordsFail) {
    // The capture has to exist before the records are read, since the message checked at the end
    // is logged during the first of them.
    LogCapture log;
    const char* broken[] = {
        "<RECT> <LENGTH> 10 </LENGTH> <COLOR> 1 </RECT>",           // unknown tag
        "<RECT> <LENGTH> ten </LENGTH> </RECT>",                    // value does not parse
        "<RECT> <LENGTH> 10 </LENGTH> <BASE_GRAPHIC> <ALPHA> 0.5",  // stream ends
        "<RECT> <BASE_GRAPHIC> <COORD> <X> 1 </X> </BASE_GRAPHIC> </RECT>",
    };
    // The fourth text closes BASE_GRAPHIC while COORD is still open, so a closing tag must match
    // the block being read.
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        // A fresh rectangle for each text keeps a partly read one from influencing the next case.
        GphRect rect;
        EXPECT_EQ(-1, readBack(rect, text, "<RECT>"));
    }
    EXPECT_TRUE(log.contains("Unknown tag: <COLOR>"));
}

TEST_F(HeadlessDrawTest, NormalsAndFillColour) {
    // Building a rectangle with a size gives it the normal (0, 0, 1), while a default one keeps a
    // zero normal.
    GphRect rect(10, 20, nullptr, nullptr, false);
    EXPECT_EQ(0.0f, rect.getNormal()[0]);
    EXPECT_EQ(1.0f, rect.getNormal()[2]);
    GphRect flat;
    EXPECT_EQ(0.0f, flat.getNormal()[2]);
    rect.setColor(0.5f, 1.0f, 0.999f);
    // Fill colours are scaled by 255 and cut, not rounded: 0.5 gives 127.5 and so 127, and 0.999
    // gives 254.7 and so 254.
    EXPECT_EQ(127, rect.getFillColor()[0]);
    EXPECT_EQ(255, rect.getFillColor()[1]);
    EXPECT_EQ(254, rect.getFillColor()[2]);
    // setColor reaches all the corners checked here, and a corner's own setter then changes just
    // that corner.
    rect.setTopLeftColor(0, 0, 1);
    EXPECT_EQ(1.0f, rect.getTopLeftColor()[2]);
    EXPECT_EQ(0.999f, rect.getBottomLeftColor()[2]);
}

TEST_F(HeadlessDrawTest, CloneMakesTheRightClassAndSharesTheTexture) {
    auto* texture = new GphAnimatedTexture();
    // The last argument makes this rectangle the owner of the texture, so it is freed once, when
    // the rectangle goes out of scope.
    GphRect owner(10, 10, nullptr, texture, true);
    GphBillboard billboard(1, 2, 3, 4, -9, nullptr, false);
    GphCone cone(1, 2, 3, 4, 5, nullptr, nullptr, false);
    GphDisk disk(2, 1, 4, 1, 0, 90, nullptr, nullptr, false);
    GphLight light;
    GphPoint point;
    GphSphere sphere(3, 8, 8, nullptr, nullptr, false);
    // The sources are handled through the base class, so clone() has to find the right class from
    // the object itself.
    GphObject* sources[] = {&owner, &billboard, &cone, &disk, &light, &point, &sphere};
    for (GphObject* source : sources) {
        GphObject* copy = source->clone();
        ASSERT_NE(nullptr, copy);
        EXPECT_EQ(typeid(*source), typeid(*copy));
        EXPECT_EQ(source->getType(), copy->getType());
        EXPECT_EQ(source->getTexture(), copy->getTexture());
        delete copy;  // leaves a shared texture alive
    }
    // Using the texture after all the copies are gone would touch freed memory if one of them had
    // taken ownership.
    EXPECT_EQ(0u, texture->getFrameCount());
    // The temporary unique_ptr lives until the whole statement ends, so the length is read before
    // the copy is deleted. The 3 is the billboard's third argument, after its two offsets.
    EXPECT_EQ(3,
              dynamic_cast<GphBillboard*>(std::unique_ptr<GphObject>(billboard.clone()).get())->getLength());

    LogCapture log;
    // These type numbers can't be cloned, and each attempt logs one line, which makes the three
    // counted below.
    for (int type : {4, 9, -1}) {
        GphRect odd(type);
        EXPECT_EQ(nullptr, odd.clone());
    }
    EXPECT_EQ(3u, log.lines().size());
    EXPECT_TRUE(log.contains("ERROR! Unsupported object type!"));
    // This refusal and the next add only one line between them, from 3 to 4, so a null clone isn't
    // necessarily logged.
    GphRect none(8);
    EXPECT_EQ(nullptr, none.clone());
    GphRect notABillboard(GphTypeBillboard);  // a type without its class is refused
    EXPECT_EQ(nullptr, notABillboard.clone());
    EXPECT_EQ(4u, log.lines().size());
}

TEST_F(HeadlessDrawTest, MoveRecomputesTheViewExtentOnlyWhenComingNearer) {
    GphRect rect(10, 10, nullptr, nullptr, false);
    // A positive z step brings the object nearer. It has no extent yet, so this move takes one
    // from the viewport: 2 x 400 = 800.
    rect.move(1, 1, 1);
    EXPECT_EQ(800, rect.getViewExtentX());  // taken at the first chance
    viewport()->setSize(512.0);
    GphRect other(10, 10, nullptr, nullptr, false);
    // Moving away doesn't take an extent, so it stays at 0. The step back towards the camera
    // fetches it, now 2 x 512 = 1024.
    other.move(0, 0, -1);
    EXPECT_EQ(0, other.getViewExtentX());
    other.move(0, 0, 1);
    EXPECT_EQ(1024, other.getViewExtentX());
}

TEST_F(HeadlessDrawTest, BillboardStaysAtItsPlaceOnScreen) {
    // The first two numbers are offsets from the camera and -9 is the depth. Rendering turns them
    // into a position: 1000 - 300 = 700 and 200 + 250 = 450.
    GphBillboard box(-300, 250, 160, 80, -9, nullptr, false);
    camera()->setPosition(ShpCoord(1000, 200, 0));
    EXPECT_TRUE(box.isVisible());  // far outside the view, but shown
    EXPECT_EQ(0, box.render());
    EXPECT_TRUE(box.getPosition()->equals(ShpCoord(700, 450, -9)));
    box.hide();
    camera()->setPosition(ShpCoord(0, 0, 0));
    EXPECT_FALSE(box.isVisible());
    // Rendering a hidden billboard succeeds but leaves its position alone; otherwise it would now
    // be at (-300, 250).
    EXPECT_EQ(0, box.render());
    EXPECT_TRUE(box.getPosition()->equals(ShpCoord(700, 450, -9)));
}

TEST_F(HeadlessDrawTest, BillboardRecordKeepsTheOffsets) {
    GphBillboard box(-300, 250, 160, 80, -9, nullptr, false);
    box.hide();
    const std::string text = recordOf(box);
    EXPECT_EQ(0u, text.find("<BILLBOARD>\n<SHOWN>\n0\n</SHOWN>\n<DISTANCE_FROM_CAMERA>\n-9\n"));
    // The copy starts with other offsets on purpose. Reading replaces the shown flag, distance and
    // size but leaves 5 and 6 in place, so whoever loads a billboard has to supply its offsets.
    GphBillboard copy(5, 6, 0, 0, 0, nullptr, false);
    ASSERT_EQ(0, readBack(copy, text, "<BILLBOARD>"));
    EXPECT_FALSE(copy.isShown());
    EXPECT_EQ(-9, copy.getDistance());
    EXPECT_EQ(160, copy.getLength());
    EXPECT_EQ(5, copy.getOffsetX());
    EXPECT_EQ(6, copy.getOffsetY());
}

TEST_F(HeadlessDrawTest, ShapeRecordsRoundTrip) {
    const ShpCoord at(5, 6, -7);
    GphCone cone(1.5, 2.5, 3, 12, 4, &at, nullptr, false);
    GphDisk disk(4, 1, 6, 2, 30, 270, &at, nullptr, false);
    GphSphere sphere(9, 16, 8, &at, nullptr, false);
    const float red[3] = {1, 0, 0.5f};
    GphPoint point(&at, red, nullptr, false);
    GphCone cone2;
    GphDisk disk2;
    GphSphere sphere2;
    GphPoint point2;
    ASSERT_EQ(0, readBack(cone2, recordOf(cone), "<CONE>"));
    ASSERT_EQ(0, readBack(disk2, recordOf(disk), "<DISK>"));
    ASSERT_EQ(0, readBack(sphere2, recordOf(sphere), "<SPHERE>"));
    ASSERT_EQ(0, readBack(point2, recordOf(point), "<POINT>"));
    // Each copy began with default values, so equal texts show that everything written is also
    // read back.
    EXPECT_EQ(recordOf(cone), recordOf(cone2));
    EXPECT_EQ(recordOf(disk), recordOf(disk2));
    EXPECT_EQ(recordOf(sphere), recordOf(sphere2));
    EXPECT_EQ(recordOf(point), recordOf(point2));
    EXPECT_EQ(0.5f, point2.getColor()[2]);
    EXPECT_TRUE(sphere2.getPosition()->equals(at));
    int slices, stacks;
    cone2.getSlicesAndStacks(slices, stacks);
    EXPECT_EQ(12, slices);
    EXPECT_EQ(270, disk2.getSweepAngle());

    LogCapture log;
    GphSphere broken;
    // Values are applied while reading, with no rollback: the radius is already 5 when the unknown
    // tag makes the read fail. An object whose read returned -1 may be half filled.
    EXPECT_EQ(-1, readBack(broken, "<SPHERE> <RADIUS> 5 </RADIUS> <RING> 1 </SPHERE>", "<SPHERE>"));
    EXPECT_EQ(5, broken.getRadius());
    EXPECT_TRUE(log.contains("Unknown tag: <RING>"));
    GphPoint cut;
    EXPECT_EQ(-1, readBack(cut, "<POINT> <COLOR> 1 0", "<POINT>"));
    // A subdivision count from a file is bounded before anything draws it.
    GphDisk huge(4, 1, 6, 2, 0, 90, nullptr, nullptr, false);
    // The number still fits a 32-bit int, so it parses and only the range check can refuse it. The
    // disk keeps its 6 slices.
    EXPECT_EQ(-1, readBack(huge, "<DISK> <SLICES> 2000000000 </SLICES> </DISK>", "<DISK>"));
    EXPECT_EQ(6, huge.getSlices());
    GphSphere negative;
    EXPECT_EQ(-1, readBack(negative, "<SPHERE> <STACKS> -3 </STACKS> </SPHERE>", "<SPHERE>"));
    EXPECT_TRUE(log.contains("Subdivisions out of range: 2000000000"));
}

TEST_F(HeadlessDrawTest, ShapesAreSquaresAgainstTheView) {
    const ShpCoord edge(410, 0, -5);
    // A sphere is culled as a square with its radius as half the side: 410 - 10 = 400 just touches
    // the view, and 400.5 doesn't.
    GphSphere sphere(10, 8, 8, &edge, nullptr, false);
    EXPECT_TRUE(sphere.isVisible());
    sphere.move(0.5, 0, 0);
    EXPECT_FALSE(sphere.isVisible());
    // A point has no extent, so its own position decides: 410 is outside, while the exact corner
    // (400, -300) still counts as inside. Without a colour argument its first component is 1.
    GphPoint point(&edge, nullptr, nullptr, false);
    EXPECT_FALSE(point.isVisible());
    point.setPosition(ShpCoord(400, -300, 0));
    EXPECT_TRUE(point.isVisible());
    EXPECT_EQ(1.0f, point.getColor()[0]);
}

TEST_F(HeadlessDrawTest, DiskNormal) {
    // The first two arguments are the outer and inner radius. A ring's normal points to negative
    // z, the opposite of a rectangle's, and is compared with a tolerance because it is calculated.
    GphDisk ring(4, 1, 8, 1, 0, 360, nullptr, nullptr, false);
    ring.calcNormals();
    EXPECT_NEAR(-1.0f, ring.getNormal()[2], 1e-6);
    // With an inner radius of 0 the normal's z stays 0, so a full disk has no unit normal to rely
    // on here.
    GphDisk full(4, 0, 8, 1, 0, 360, nullptr, nullptr, false);
    full.calcNormals();
    EXPECT_EQ(0.0f, full.getNormal()[2]);
}

TEST_F(HeadlessDrawTest, LightRecordHoldsOnlyWhatTheLightHas) {
    const float ambient[4] = {0.2f, 0.3f, 0.4f, 1.0f};
    // Only the ambient colour is given. The null arguments must be left out of the record, not
    // written as zeros.
    GphLight global(nullptr, 0x4000, nullptr, ambient, nullptr, nullptr, nullptr, -1, 0);
    EXPECT_FALSE(global.isPositional());
    const std::string text = recordOf(global);
    EXPECT_NE(std::string::npos, text.find("<AMBIENT_COLOR>\n0.2\n0.3\n0.4\n1\n</AMBIENT_COLOR>\n"));
    EXPECT_EQ(std::string::npos, text.find("<POSITION>"));
    EXPECT_EQ(std::string::npos, text.find("<DIFFUSE_COLOR>"));
    EXPECT_EQ(std::string::npos, text.find("<SPOT_DIRECTION>"));

    GphLight read;
    // Switched off first, so that being active afterwards is the work of the read.
    read.deactivate();
    ASSERT_EQ(0, readBack(read, text, "<LIGHT>"));
    EXPECT_TRUE(read.isActive());
    EXPECT_EQ(0x4000u, read.getLightId());
    ASSERT_NE(nullptr, read.getAmbient());
    EXPECT_EQ(0.3f, read.getAmbient()[1]);
    EXPECT_EQ(nullptr, read.getLightPosition());
    EXPECT_EQ(nullptr, read.getDiffuse());
    EXPECT_EQ(-1.0f, read.getSpotExponent());

    GphLight copy(global);
    EXPECT_FALSE(copy.isPositional());
    // The copy has its own array with the same values, so changing or destroying one light doesn't
    // affect the other's colours.
    EXPECT_NE(global.getAmbient(), copy.getAmbient());
    EXPECT_EQ(0.4f, copy.getAmbient()[2]);
    EXPECT_EQ(0, copy.render());

    LogCapture log;
    GphLight broken;
    EXPECT_EQ(-1, readBack(broken, "<LIGHT> <DIFFUSE_COLOR> 1 1 </LIGHT>", "<LIGHT>"));
    // A colour that breaks off after two numbers leaves the light without one, not with a partly
    // filled array.
    EXPECT_EQ(nullptr, broken.getDiffuse());
}

// A particle that counts the live ones and dies when it has faded out.
class CountedParticle : public GphPoint {
public:
    explicit CountedParticle(int& live) : m_live(live) { ++m_live; }
    // Copies have to be counted as well: the destructor runs for them too, and without this the
    // count would drop below the true number.
    CountedParticle(const CountedParticle& other) : GphPoint(other), m_live(other.m_live) { ++m_live; }
    ~CountedParticle() override { --m_live; }

private:
    // A reference, so the counter has to outlive every particle that uses it.
    int& m_live;
};

// Fades every particle by one tenth per second and deletes the faded ones.
class FadingSystem : public GphParticleSystem {
public:
    int update(double seconds) override {
        ++updates;
        // The index moves on only when a particle stays. Removing one shifts the next into its
        // slot, and an increment there would skip it.
        for (std::size_t i = 0; i < m_particles.size();) {
            GphObject* particle = m_particles[i];
            particle->setAlpha(particle->getAlpha() - static_cast<float>(seconds / 10.0));
            particle->move(0, seconds * 100.0, 0);
            if (particle->getAlpha() <= 0.0f) {
                // Removing only takes the pointer off the list, so the particle still has to be
                // deleted, and in this order the list never holds a dead pointer.
                removeParticle(particle);
                delete particle;
            } else {
                ++i;
            }
        }
        return 0;
    }
    int updates = 0;
};

TEST_F(HeadlessDrawTest, ParticleSystemOwnsAdvancesAndDeletesItsParticles) {
    // Declared outside the block so that the count can still be checked after the systems have
    // destroyed their particles.
    int live = 0;
    {
        FadingSystem system;
        EXPECT_FALSE(system.isVisible());
        EXPECT_EQ(0, system.render());
        auto* young = new CountedParticle(live);
        auto* old = new CountedParticle(live);
        // Half a second takes 0.5 / 10 = 0.05 off the alpha, exactly what this particle has, so
        // one advance removes it. The other one survives and rises by 0.5 x 100 = 50.
        old->setAlpha(0.05f);
        young->setPosition(ShpCoord(0, 0, 0));
        system.addParticle(young);
        system.addParticle(old);
        EXPECT_EQ(2, live);
        EXPECT_EQ(0, system.advance(0.5));
        EXPECT_EQ(1, system.updates);
        EXPECT_EQ(1, live);  // the faded one is gone
        ASSERT_EQ(1u, system.getParticleCount());
        EXPECT_EQ(50, young->getPosition()->y());
        EXPECT_TRUE(system.isVisible());
        // 50 + 400 = 450 lies above the view's upper edge at 300. With its only particle out of
        // view the system is not visible either.
        system.moveAll(0, 400, 0);
        EXPECT_FALSE(system.isVisible());

        auto* kept = new CountedParticle(live);
        system.addParticle(kept);
        system.removeParticle(kept);
        EXPECT_FALSE(system.hasParticle(kept));
        EXPECT_EQ(2, live);  // handed back, not deleted
        delete kept;

        FadingSystem copy;
        copy.addParticle(new CountedParticle(live));
        // The count goes from 2 to 3 for the new particle and back to 2 as the replaced one is
        // deleted.
        copy.setParticles({new CountedParticle(live)});
        EXPECT_EQ(2, live);  // the old particle of `copy` was deleted
        // A separate list with the same pointers. Deleting all old particles before storing the
        // new list would leave these dangling, so setParticles has to spare those that appear in
        // both.
        GphParticleSystem::ParticleList same = copy.getParticles();
        copy.setParticles(same);  // handing back its own particles keeps them
        EXPECT_EQ(2, live);
        ASSERT_EQ(1u, copy.getParticleCount());
    }
    EXPECT_EQ(0, live);
}

TEST_F(HeadlessDrawTest, ParticleSystemCopiesAndRecordsPoints) {
    FadingSystem system;
    const float colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        const ShpCoord at(i, 2 * i, 0);
        system.addParticle(new GphPoint(&at, colours[i], nullptr, false));
    }
    const std::string text = recordOf(system);
    FadingSystem read;
    ASSERT_EQ(0, readBack(read, text, "<PARTICLE_SYSTEM>"));
    ASSERT_EQ(3u, read.getParticleCount());
    EXPECT_EQ(text, recordOf(read));
    EXPECT_EQ(2, read.getParticles()[1]->getPosition()->y());

    // Passes the base class's copy constructor a system of another derived class, so only the base
    // part is copied.
    struct CopySystem : GphParticleSystem {
        explicit CopySystem(const GphParticleSystem& other) : GphParticleSystem(other) {}
        int update(double) override { return 0; }
    } copy(system);
    ASSERT_EQ(3u, copy.getParticleCount());
    // The particles are copied, not shared. Each system deletes its own, so shared pointers would
    // be deleted twice.
    EXPECT_NE(system.getParticles()[0], copy.getParticles()[0]);
    EXPECT_EQ(1.0f, static_cast<GphPoint*>(copy.getParticles()[2])->getColor()[2]);

    FadingSystem empty;
    EXPECT_EQ("<PARTICLE_SYSTEM>\n</PARTICLE_SYSTEM>\n", recordOf(empty));

    LogCapture log;
    FadingSystem rects;
    // Writing accepts a rectangle as a particle but reading refuses its tag, so a system that is
    // to be loaded again must not hold rectangles.
    rects.addParticle(new GphRect(1, 1, nullptr, nullptr, false));
    FadingSystem back;
    EXPECT_EQ(-1, readBack(back, recordOf(rects), "<PARTICLE_SYSTEM>"));
    EXPECT_TRUE(log.contains("Unknown tag: <RECT>"));
}

}  // namespace
