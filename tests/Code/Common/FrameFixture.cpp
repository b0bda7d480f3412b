/*
 * Turns short calls into a running level for frame tests. The free functions at the end build
 * level text from the inside out: barriers go into floors and obstacles, these into a map block,
 * and map blocks into a level. The fixture writes that text to a file and loads it through the
 * world harness, with Dummy creatures made for the record types a test has named beforehand. The
 * remaining helpers read the loaded map and the window's camera, so they need a successful load
 * first.
 */
#include "tests/Code/Common/FrameFixture.h"

#include <algorithm>
#include <sstream>

#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"

Dummy::Dummy(Map* map, Player* player, const CharacterRecord& record)
    : Character(map, player, record.type, 0.0, 0.0, SpriteAnchorBottomMiddle, false, false, 1, 50.0, 100.0,
                0.0, 0.0, false, 0, 1, record.state, record.faceLeft, false) {
    // The height goes first: 10, then 20.
    setSize(height, width, true);
    setPosition(record.x, record.y, characterDepth(record.type));
}

// Does not call the base class, so a Dummy does nothing of its own in a frame. A frame of 0 ms is
// counted in both numbers: steps of 16, 0 and 16 ms give updates 3 and zeroUpdates 1.
void Dummy::update(int ms, double /*dt*/) {
    ++updates;
    if (ms == 0) {
        ++zeroUpdates;
    }
}

void Dummy::applyStateAnimation() {
    ++stateAnimations;
    Character::applyStateAnimation();
}

namespace {

// Takes the type from the record, so this one function can serve every type number.
std::unique_ptr<Character> makeDummy(const CharacterRecord& record, Map* map, Player* player) {
    return std::make_unique<Dummy>(map, player, record);
}

}  // namespace

// The level goes first, while its makers are still in place. The overrides outlive the fixture
// object, so without the loop later tests would get Dummies too.
void FrameTest::TearDown() {
    world.unload();
    for (int type : dummyTypes) {
        overrideCharacterMaker(type, nullptr);
    }
}

// A failed ASSERT leaves only this function; the test body runs on unless it checks for the
// failure itself.
void FrameTest::load(const std::string& text) {
    world.writeLevel("test.xml", text);
    ASSERT_EQ(0, world.load("test.xml"));
    ASSERT_NE(nullptr, world.map());
}

// Call it before load(), since characters are made while the level is read.
void FrameTest::useDummyFor(int type) {
    overrideCharacterMaker(type, &makeDummy);
    dummyTypes.push_back(type);
}

// The index counts all the map's characters, not just Dummies. A bad index or a character of
// another class throws, so the test fails instead of using a wrong object.
Dummy& FrameTest::dummy(std::size_t index) const {
    return dynamic_cast<Dummy&>(*map().getCharacters().at(index));
}

GphCamera& FrameTest::camera() const {
    return *GphWindow::getInstance()->getCamera();
}

double FrameTest::cameraX() const {
    return camera().getPosition()->x();
}

double FrameTest::cameraY() const {
    return camera().getPosition()->y();
}

// The camera's position is the middle of the view. With the camera at (400, 300) the view spans 0
// to 800 and 0 to 600, so the box's centre may lie from 216 to 584 across and from 116 to 484 up;
// a wish for x = 100 ends at 216.
void FrameTest::expectHintBoxInView(const GphRect& box, double x, double y) const {
    const double viewLeft = cameraX() - 400.0;
    const double viewRight = cameraX() + 400.0;
    const double viewBottom = cameraY() - 300.0;
    const double viewTop = cameraY() + 300.0;
    // The box keeps 16 px from each edge of the view.
    const double margin = 16.0;
    const ShpCoord* at = box.getPosition();
    EXPECT_DOUBLE_EQ(std::clamp(x, viewLeft + 200.0 + margin, viewRight - 200.0 - margin), at->x());
    EXPECT_DOUBLE_EQ(std::clamp(y, viewBottom + 100.0 + margin, viewTop - 100.0 - margin), at->y());
    EXPECT_DOUBLE_EQ(400.0, box.getLength());
    EXPECT_DOUBLE_EQ(200.0, box.getWidth());
    EXPECT_GE(at->x() - 200.0, viewLeft + margin);
    EXPECT_LE(at->x() + 200.0, viewRight - margin);
    EXPECT_GE(at->y() - 100.0, viewBottom + margin);
    EXPECT_LE(at->y() + 100.0, viewTop - margin);
}

std::string barrier(double left, double right, double top, double bottom, double offset) {
    std::ostringstream text;
    text << "<BARRIER> <EDGES> " << left << ' ' << right << ' ' << top << ' ' << bottom << " </EDGES>";
    // An offset of 0 leaves the element out altogether.
    if (offset != 0.0) {
        text << " <OFFSET> " << offset << " </OFFSET>";
    }
    text << " </BARRIER>";
    return text.str();
}

// The offset is the full height of the box: top 50 and bottom 20 give 30, which lifts the surface
// from the bottom to the top.
std::string floorRecord(double left, double right, double top, double bottom) {
    return "<FLOOR> " + barrier(left, right, top, bottom, top - bottom) + " </FLOOR>\n";
}

// Place and size are turned into edges: (400, 100) with 60 by 80 gives 370 to 430 across and 60 to
// 140 up. The floor then takes 114 to 140, and the wall the whole height without an offset.
std::string obstacleRecord(double x, double y, double w, double h, bool pushable) {
    const double left = x - w / 2.0;
    const double right = x + w / 2.0;
    const double top = y + h / 2.0;
    const double bottom = y - h / 2.0;
    std::ostringstream text;
    text << "<OBSTACLE> <ANIMATION> 1 </ANIMATION> <LOCATION> " << x << ' ' << y << ' ' << w << ' ' << h
         << " </LOCATION> <PROPERTIES> " << (pushable ? 1 : 0)
         << " 0 0 0 </PROPERTIES> <FALL_SOUND> fall_block.ogg </FALL_SOUND> <CRASH_SOUND> crash_block.ogg "
            "</CRASH_SOUND> <FLOOR> "
         << barrier(left, right, top, top - 26.0, 26.0) << " </FLOOR> <WALL> "
         << barrier(left, right, top, bottom) << " </WALL> </OBSTACLE>\n";
    return text.str();
}

// The optional -1 is the id and must stand before the last number, the map tag.
std::string characterRecord(int type, double x, double y, int state, bool withId) {
    std::ostringstream text;
    text << "<CHARACTER> " << type << ' ' << x << ' ' << y << ' ' << state << " 0 0 5000 "
         << (withId ? "-1 " : "") << "-1 </CHARACTER>\n";
    return text.str();
}

// The image comes before the body because obstacles refer to it by its number 1.
std::string mapBlock(int id, int width, int height, const std::string& body, double gravity) {
    std::ostringstream text;
    text << "<MAP>\n<MAP_ID> " << id << " </MAP_ID> <MAP_WIDTH> " << width << " </MAP_WIDTH> <MAP_HEIGHT> "
         << height << " </MAP_HEIGHT> <GRAVITY> " << gravity << " </GRAVITY>\n"
         << "<IMAGE> 1 block.pcx 1 </IMAGE>\n"
         << body << "</MAP>\n";
    return text.str();
}

// The camera starts on the player. The initial map is fixed at 1, so one of the blocks in maps
// needs that id.
std::string levelText(double playerX, double playerY, const std::string& maps, const std::string& extra) {
    std::ostringstream text;
    text << "<LEVEL>\n<PLAYER_X> " << playerX << " </PLAYER_X> <PLAYER_Y> " << playerY
         << " </PLAYER_Y>\n<CAMERA_X> " << playerX << " </CAMERA_X> <CAMERA_Y> " << playerY
         << " </CAMERA_Y>\n<INITIAL_MAP> 1 </INITIAL_MAP>\n"
         << extra << maps << "</LEVEL>\n";
    return text.str();
}
