/*
 * Builds a small level text, has the world harness read it, and lets tests step creatures on the
 * map that results. SetUp has to come first, since load and placePlayer go through the harness it
 * makes. The text helpers supply elements for load, while blockOf and contentOf turn a creature
 * into its saved text and then into what read expects.
 */
#include "tests/Code/Krel/CreatureFixture.h"

#include <sstream>

#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Krel/Player.h"

void CreatureWorld::SetUp() {
    world = std::make_unique<WorldHarness>();
    // Timelines here are of the map's frames: each step is one frame.
    world->setMapFramePerStep(true);
}

void CreatureWorld::TearDown() {
    world.reset();
}

void CreatureWorld::load(const std::string& elements, int width) {
    std::ostringstream text;
    text << "<LEVEL>\n<INITIAL_MAP> 1 </INITIAL_MAP>\n<MAP>\n<MAP_ID> 1 </MAP_ID> <MAP_WIDTH> " << width
         << " </MAP_WIDTH> <MAP_HEIGHT> 1200 </MAP_HEIGHT> <GRAVITY> " << gravity << " </GRAVITY>\n"
         << elements << "\n</MAP>\n</LEVEL>\n";
    world->writeLevel("creatures.xml", text.str());
    ASSERT_EQ(0, world->load("creatures.xml")) << log.text();
    // Sounds recorded while the level was read are dropped, so a test starts with no calls.
    world->sounds().clearCalls();
}

void CreatureWorld::run(Character& creature, int count, int ms) {
    for (int i = 0; i < count; ++i) {
        creature.update(ms, ms / 1000.0);
    }
}

void CreatureWorld::placePlayer(double x, double y) {
    world->placePlayer(x, y);
}

void CreatureWorld::placeCamera(double x, double y) {
    GphWindow::getInstance()->getCamera()->setPosition(ShpCoord(x, y, 0.0));
}

std::string floorAt(double left, double right, double surface) {
    std::ostringstream text;
    // The four edges are left, right, top and bottom: floorAt(0, 1600, 40) writes 0 1600 40 0.
    text << "<FLOOR> <BARRIER> <EDGES> " << left << ' ' << right << ' ' << surface << ' ' << surface - 40
         << " </EDGES> <OFFSET> 40 </OFFSET> </BARRIER> </FLOOR>\n";
    return text.str();
}

std::string wallAt(double left, double right, double top, double bottom) {
    std::ostringstream text;
    text << "<WALL> <BARRIER> <EDGES> " << left << ' ' << right << ' ' << top << ' ' << bottom
         << " </EDGES> </BARRIER> </WALL>\n";
    return text.str();
}

std::string characterRecord(const std::string& fields) {
    return "<CHARACTER> " + fields + " /\n";
}

std::string contentOf(const std::string& block) {
    std::istringstream in(block);
    std::string tag;
    in >> tag;
    // Extraction stopped at the blank after the tag, so that blank stays. The cut is right only
    // for a block that starts with its tag.
    return block.substr(tag.size());
}

std::string blockOf(Character& creature) {
    std::ostringstream out;
    // EXPECT, not ASSERT: a fatal assertion cannot be used in a function that returns a value.
    EXPECT_EQ(0, creature.write(out));
    return out.str();
}

std::vector<FrameRhythm> paceRhythms() {
    return {FrameRhythm(30), FrameRhythm(17),       FrameRhythm(5),          FrameRhythm(2),
            FrameRhythm(1),  FrameRhythm(1, 30, 7), FrameRhythm(1, 30, 2024)};
}

void expectEventsAt(const std::vector<PaceEvent>& events, const std::vector<long>& expected) {
    ASSERT_EQ(expected.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        // For an event expected at 100 ms and seen in a 30 ms frame, 100 to 129 pass.
        EXPECT_GE(events[i].atMs, expected[i]) << "event " << i;
        EXPECT_LT(events[i].atMs, expected[i] + events[i].stepMs) << "event " << i;
    }
}
