/*
 * Turns short calls into level text, loads that text through the world harness and records which
 * figures the map draws. The text builders return fragments of a map block, which load() wraps
 * into a one-map level, writes to a file and reads back. SetUp() replaces the character makers
 * first, so the records in that text come out as Figure objects. Their draw calls append to one
 * log shared by the whole process, which is why SetUp() and TearDown() both empty it.
 */
#include "tests/Code/Common/MapFixture.h"

#include <sstream>

#include "Code/Common/CharacterShape.h"
#include "Code/Common/Level.h"
#include "Code/Common/Map.h"
#include "Code/Krel/CharacterType.h"

namespace {

std::unique_ptr<Character> makeFigure(const CharacterRecord& record, Map* map, Player* player) {
    return std::make_unique<Figure>(map, player, record);
}

// The tag comes with its brackets, so tag + 1 drops the "<" and the closing tag can reuse the
// rest: "<WALL>" ends as "</WALL>". A slope of zero or a negative offset leaves its element out.
// Streams print six significant digits, so 1234.567 would be written as 1234.57.
std::string barrierText(const char* tag, double left, double right, double top, double bottom, double slope,
                        double offset) {
    std::ostringstream text;
    text << tag << " <BARRIER> <EDGES> " << left << ' ' << right << ' ' << top << ' ' << bottom
         << " </EDGES>";
    if (slope != 0.0) {
        text << " <SLOPE> " << slope << " </SLOPE>";
    }
    if (offset >= 0.0) {
        text << " <OFFSET> " << offset << " </OFFSET>";
    }
    text << " </BARRIER> " << '<' << '/' << (tag + 1) << '\n';
    return text.str();
}

}  // namespace

Figure::Figure(Map* map, Player* player, const CharacterRecord& record)
    : Character(map, player, record.type, 0.0, 0.0, SpriteAnchorBottomMiddle, false, false, 1, 0.0, 0.0, 0.0,
                0.0, record.type == CharacterType::Bird, 0, 1, record.state, record.faceLeft, false) {
    // Height comes before width here.
    setSize(height, width, false);
    setPosition(record.x, record.y, characterDepth(record.type));
}

void Figure::draw() {
    noteDrawn("draw", label());
    Character::draw();
}

// Unlike draw(), this does not go on to the base class: the extras are noted but not drawn.
void Figure::drawExtras() {
    noteDrawn("extras", label());
}

namespace {

// Noting builds strings and grows the log, so a test that counts allocations has to switch it off
// first.
bool g_drawLogging = true;

}  // namespace

std::vector<std::string>& drawLog() {
    static std::vector<std::string> log;
    return log;
}

void noteDrawn(const char* what, int label) {
    if (g_drawLogging) {
        drawLog().push_back(std::string(what) + ' ' + std::to_string(label));
    }
}

void setDrawLogging(bool on) {
    g_drawLogging = on;
}

void MapWorld::SetUp() {
    world = std::make_unique<WorldHarness>();
    // Timelines here are of the map's frames: each step is one frame.
    world->setMapFramePerStep(true);
    // The makers are global to the process, so they must be in place before a level is read, and
    // TearDown() has to clear the same range again.
    for (int type = 0; type <= CharacterType::ThugStayingPut; ++type) {
        overrideCharacterMaker(type, &makeFigure);
    }
    drawLog().clear();
    // An earlier test may have left logging off.
    setDrawLogging(true);
}

void MapWorld::TearDown() {
    world.reset();
    for (int type = 0; type <= CharacterType::ThugStayingPut; ++type) {
        overrideCharacterMaker(type, nullptr);
    }
    drawLog().clear();
}

Map& MapWorld::load(const std::string& body, int width) {
    std::ostringstream text;
    text << "<LEVEL>\n<INITIAL_MAP> 1 </INITIAL_MAP>\n<MAP>\n<MAP_ID> 1 </MAP_ID> <MAP_WIDTH> " << width
         << " </MAP_WIDTH> <MAP_HEIGHT> 1000 </MAP_HEIGHT> <GRAVITY> 1800 </GRAVITY>\n"
         << body << "\n</MAP>\n</LEVEL>\n";
    world->writeLevel("map.xml", text.str());
    EXPECT_EQ(0, world->load("map.xml"));
    map = world->map();
    EXPECT_NE(nullptr, map);
    // EXPECT_NE lets the function run on, and ASSERT_NE cannot be used in a function that returns
    // a value, so the throw keeps a null map from being dereferenced.
    if (map == nullptr) {
        throw std::runtime_error("the test map did not load");
    }
    return *map;
}

// Throws when the index is out of range or the character is not a Figure.
Figure& MapWorld::figure(std::size_t index) const {
    return dynamic_cast<Figure&>(*map->getCharacters().at(index));
}

Figure& MapWorld::labelled(int label) const {
    for (const auto& character : map->getCharacters()) {
        auto* figure = dynamic_cast<Figure*>(character.get());
        if (figure != nullptr && figure->label() == label) {
            return *figure;
        }
    }
    throw std::runtime_error("no figure with label " + std::to_string(label));
}

std::string floorText(double left, double right, double top, double bottom, double slope, double offset) {
    // Without an offset the floor gets its full height: top 40 and bottom 0 give 40.
    return barrierText("<FLOOR>", left, right, top, bottom, slope, offset < 0.0 ? top - bottom : offset);
}

std::string wallText(double left, double right, double top, double bottom) {
    return barrierText("<WALL>", left, right, top, bottom, 0.0, -1.0);
}

std::string ceilingText(double left, double right, double top, double bottom) {
    return barrierText("<CEILING>", left, right, top, bottom, 0.0, -1.0);
}

std::string obstacleText(double x, double y, double width, double height, bool pushable, double wallLeft,
                         double wallRight, double wallTop, double wallBottom) {
    std::ostringstream text;
    text << "<OBSTACLE> <LOCATION> " << x << ' ' << y << ' ' << width << ' ' << height
         << " </LOCATION> <PROPERTIES> " << (pushable ? 1 : 0) << " 0 0 0 </PROPERTIES> "
         << barrierText("<WALL>", wallLeft, wallRight, wallTop, wallBottom, 0.0, -1.0)
         << barrierText("<FLOOR>", wallLeft, wallRight, wallTop + 10.0, wallTop - 16.0, 0.0, 26.0)
         << "</OBSTACLE>\n";
    return text.str();
}

std::string platformText(double x, double y, bool bridge, double floorLeft, double floorRight,
                         double floorTop, double floorBottom) {
    std::ostringstream text;
    text << "<PLATFORM> <LOCATION> " << x << ' ' << y << " 100 20 </LOCATION> <BRIDGE> " << (bridge ? 1 : 0)
         << " </BRIDGE> "
         << barrierText("<FLOOR>", floorLeft, floorRight, floorTop, floorBottom, 0.0, floorTop - floorBottom)
         << "</PLATFORM>\n";
    return text.str();
}

std::string characterText(int type, double x, double y, int label, bool faceLeft, int state) {
    const CharacterShape* shape = characterShape(type);
    std::ostringstream text;
    text << "<CHARACTER> " << type << ' ' << x << ' ' << y << ' ' << state << ' ' << (faceLeft ? 1 : 0);
    // Filler for the fields this type's record has beyond the common ones. Their order must match
    // the reader's, or the label would be taken for another field.
    for (int i = 0; shape != nullptr && i < shape->numbers; ++i) {
        text << " 0";
    }
    for (int i = 0; shape != nullptr && i < shape->words; ++i) {
        text << " word";
    }
    if (shape != nullptr && shape->id) {
        text << " -1";
    }
    if (shape != nullptr && shape->idList) {
        text << " 0";
    }
    text << ' ' << label << " </CHARACTER>\n";
    return text.str();
}
