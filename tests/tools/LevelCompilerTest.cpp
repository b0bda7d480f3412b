// The level compiler: good sources come out as level files that the game's
// own reader takes (played back on the world harness, barrier by barrier and
// object by object), and every rule a source can break gives its error with
// the line that breaks it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/Barrier.h"
#include "Code/Common/CutScene.h"
#include "Code/Common/Exit.h"
#include "Code/Common/Layer.h"
#include "Code/Common/Level.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/CharacterState.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/Door.h"
#include "Code/Krel/Hammer.h"
#include "Code/Krel/Hazard.h"
#include "Code/Krel/Hint.h"
#include "Code/Krel/Item.h"
#include "Code/Krel/ItemKind.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Platform.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Switch.h"
#include "tools/datagen/pictures/LevelPictures.h"
#include "tools/harness/WorldHarness.h"
#include "tools/levelc/Diagnostics.h"
#include "tools/levelc/LevelCompiler.h"
#include "tools/levelc/MovementSim.h"
#include "tools/levelc/Terrain.h"

namespace {

using levelc::Diagnostic;
using levelc::Diagnostics;
using levelc::LevelCompiler;
using levelc::MovementSim;

// A source with the usual header, one map "quay" of 20 x 15 cells and its
// statements. Lines: header 1 to 3, "map quay" 4, "grid" 5, the rows 6 to 20
// (row 14 first, row 0 on line 20), "end" 21, the statements from line 22.
struct Source {
    std::vector<std::string> header = {"music chapter1.ogg", "objective objective_sample.pcx", "look docks"};
    std::vector<std::string> rows = std::vector<std::string>(13, "....................");
    std::vector<std::string> statements = {"start at=P", "diamond at=G"};
    // Further maps, as whole sections.
    std::string more;

    Source() {
        rows.push_back("..P..............G..");
        rows.push_back("####################");
    }

    std::string text() const {
        std::ostringstream out;
        for (const std::string& line : header) {
            out << line << "\n";
        }
        out << "map quay\ngrid\n";
        for (const std::string& row : rows) {
            out << row << "\n";
        }
        out << "end\n";
        for (const std::string& line : statements) {
            out << line << "\n";
        }
        out << more;
        return out.str();
    }
};

struct Compiled {
    bool good = false;
    std::string level;
    Diagnostics errors;
};

Compiled compile(const std::string& text, const std::string& output = "test.xml") {
    Compiled result;
    result.good = LevelCompiler::compile("test.level", text, output, result.level, result.errors);
    return result;
}

// Reads the compiled level with the game's own reader.
class ReadBack : public ::testing::Test {
protected:
    void load(const std::string& text) {
        const Compiled compiled = compile(text);
        ASSERT_TRUE(compiled.good) << compiled.errors.text();
        m_text = compiled.level;
        m_world.writeLevel("test.xml", compiled.level);
        ASSERT_EQ(0, m_world.load("test.xml")) << compiled.level;
    }
    Map& map(int id) { return *m_world.level().getMaps().at(id); }

    WorldHarness m_world;
    std::string m_text;
};

// The name of the picture file of one frame of an animated picture,
// without its folder.
std::string frameFile(const GphAnimatedTexture& frames, std::uint32_t frame) {
    const GphTexture* texture = frames.getFrames().at(frame);
    const std::string path = texture->getImage() != nullptr ? texture->getImage()->getFileName() : "";
    return path.substr(path.find_last_of('/') + 1);
}

const Barrier* findBarrier(const std::vector<std::unique_ptr<Barrier>>& list, double left, double right,
                           double top, double bottom) {
    for (const auto& barrier : list) {
        if (barrier->left() == left && barrier->right() == right && barrier->top() == top &&
            barrier->bottom() == bottom) {
            return barrier.get();
        }
    }
    return nullptr;
}

// Every floor holds its surface inside its box, at least 26 px above its
// bottom edge, all along.
void expectThickFloors(const Map& map) {
    for (const auto& floor : map.getFloors()) {
        for (double x : {floor->left(), floor->right()}) {
            const double surface = floor->surfaceAt(x);
            EXPECT_GE(surface - floor->bottom(), 26.0)
                << "floor at " << floor->left() << ".." << floor->right();
            EXPECT_LE(surface, floor->top() + 1e-9);
        }
    }
}

TEST_F(ReadBack, TerrainBecomesMergedFloorsWallsCeilingsAndTiles) {
    Source source;
    source.rows = {
        "....................",   // 14
        "....................",   // 13
        "....................",   // 12
        "....................",   // 11
        "....................",   // 10
        "....................",   // 9
        "....................",   // 8
        "....................",   // 7
        "..........####......",   // 6: an overhang
        "....................",   // 5
        "....................",   // 4
        "...====........%%%..",   // 3: a ledge, ice
        "..............####..",   // 2
        "..P...../##\\..####G.",  // 1: a slope up and down, a tall block
        "####################",   // 0
    };
    source.statements = {"start at=P", "diamond at=G"};
    ASSERT_NO_FATAL_FAILURE(load(source.text()));
    const Map& quay = map(1);
    EXPECT_EQ(800, quay.width());
    EXPECT_EQ(600, quay.height());
    EXPECT_EQ(1800.0, quay.gravity());
    expectThickFloors(quay);

    // The walkway on row 0 is one floor up to the slope's foot, its surface
    // at the top; beside the block it reaches 10 px under the block's wall.
    const Barrier* walkway = findBarrier(quay.getFloors(), 0, 320, 40, 4);
    ASSERT_NE(nullptr, walkway);
    EXPECT_EQ(40.0, walkway->surfaceAt(100));
    ASSERT_NE(nullptr, findBarrier(quay.getFloors(), 480, 570, 40, 4));   // between slope and block
    ASSERT_NE(nullptr, findBarrier(quay.getFloors(), 360, 440, 80, 44));  // the top between the slopes
    // The slope rises from (320, 40) to (360, 80) and falls from (440, 80).
    bool up = false;
    bool down = false;
    for (const auto& floor : quay.getFloors()) {
        if (floor->slope() == 1.0) {
            up = true;
            EXPECT_EQ(320.0, floor->left());
            EXPECT_EQ(40.0, floor->surfaceAt(320));
            EXPECT_EQ(80.0, floor->surfaceAt(360));
        }
        if (floor->slope() == -1.0) {
            down = true;
            EXPECT_EQ(440.0, floor->left());
            EXPECT_EQ(80.0, floor->surfaceAt(440));
            EXPECT_EQ(40.0, floor->surfaceAt(480));
        }
    }
    EXPECT_TRUE(up);
    EXPECT_TRUE(down);
    // The ledge and the slippery ice.
    ASSERT_NE(nullptr, findBarrier(quay.getFloors(), 120, 280, 160, 124));
    const Barrier* ice = findBarrier(quay.getFloors(), 600, 720, 160, 124);
    ASSERT_NE(nullptr, ice);
    EXPECT_TRUE(ice->isSlippery());
    // The block's sides are one wall down each side column, its ends 1 px in.
    ASSERT_NE(nullptr, findBarrier(quay.getWalls(), 560, 600, 119, 41));
    ASSERT_NE(nullptr, findBarrier(quay.getWalls(), 680, 720, 159, 41));   // with the ice's side above
    ASSERT_NE(nullptr, findBarrier(quay.getWalls(), 600, 640, 159, 121));  // the ice's left side
    // The overhang has a ceiling along its underside, and walls at its ends.
    ASSERT_NE(nullptr, findBarrier(quay.getCeilings(), 400, 560, 280, 240));
    ASSERT_NE(nullptr, findBarrier(quay.getWalls(), 400, 440, 279, 241));
    // Tiles: ground in the background layer, the slope and the ledge in the
    // edge layer, nothing in the air.
    const Layer* background = quay.getBackgroundTiles();
    const Layer* edges = quay.getEdgeTiles();
    ASSERT_NE(nullptr, background);
    ASSERT_NE(nullptr, edges);
    EXPECT_EQ(15, background->getGridRows());
    EXPECT_EQ(20, background->getGridCols());
    EXPECT_NE(nullptr, background->imageAt(0, 5));
    EXPECT_EQ(nullptr, background->imageAt(5, 5));
    EXPECT_NE(nullptr, edges->imageAt(1, 8));  // "/"
    EXPECT_NE(nullptr, edges->imageAt(3, 4));  // "="
    EXPECT_EQ(nullptr, quay.getForegroundTiles());
    // Backdrop and parallax strips.
    EXPECT_NE(nullptr, quay.getBackdrop());
    EXPECT_FALSE(quay.getDecorLayer(6).empty());
    EXPECT_FALSE(quay.getDecorLayer(4).empty());
    // The player starts with its feet on the walkway.
    EXPECT_EQ(100.0, m_world.level().getPlayerStartX());
    EXPECT_EQ(40.0, m_world.level().getPlayerStartY());
    EXPECT_EQ(1, m_world.level().getInitialMapId());
    EXPECT_EQ("<LEVEL>\n", m_text.substr(0, 8));
}

// Whatever is not ground inside a room shows the room's back wall behind it,
// also where it meets the room's own wall; outside, the backdrop shows. The
// ground of a wall closes a room: a ledge that reaches out of a building
// through it is outside.
TEST_F(ReadBack, BackWallShowsBehindLedgesSpikesAndMarkersInsideARoom) {
    Source source;
    source.rows = {
        "....................",  // 14
        "....................",  // 13
        "....................",  // 12
        "....................",  // 11
        "....................",  // 10
        "....................",  // 9
        "....................",  // 8
        "...........#########",  // 7: a house, its walls at columns 11 and 19
        "...........#:::::::#",  // 6
        "...........#:::::::#",  // 5
        "........===#===:#=##",  // 4: a ledge outside and one inside, both at the wall; one in a niche
        "...........#K::::::#",  // 3: a marker against the wall
        "...........#:::::::#",  // 2
        "..P..G.....#^^:::::#",  // 1: spikes against the wall
        "####################",  // 0
    };
    source.statements = {"start at=P", "diamond at=G", "coin at=K"};
    ASSERT_NO_FATAL_FAILURE(load(source.text()));
    const Layer* background = map(1).getBackgroundTiles();
    ASSERT_NE(nullptr, background);
    const struct {
        const char* what;
        int column;
        int row;
        bool backWall;
    } cells[] = {
        {"the ledge outside, at the wall", 10, 4, false},
        {"the ledge outside, away from the wall", 8, 4, false},
        {"the air outside", 9, 5, false},
        {"the diamond's marker outside", 5, 1, false},
        {"the ledge inside, at the wall", 12, 4, true},
        {"the ledge inside, its far end", 14, 4, true},
        {"the ledge in the niche, ground either side", 17, 4, true},
        {"the marker inside, at the wall", 12, 3, true},
        {"the spikes inside, at the wall", 12, 1, true},
        {"the spikes inside", 13, 1, true},
    };
    for (const auto& cell : cells) {
        EXPECT_EQ(cell.backWall, background->imageAt(cell.row, cell.column) != nullptr) << cell.what;
    }
}

// The far strip follows the view by the larger share (it looks farther off)
// and lies behind the near one: far on decor layer 4, near on layer 6.
// A map that names its room cuts its back walls from that room's set of the
// sheet, and from no other.
TEST(LevelCompilerRooms, AMapsRoomGivesItsBackWallTiles) {
    namespace lp = level_pictures;
    Source source;
    source.rows = std::vector<std::string>(13, "#::::::::::::::::::#");
    source.rows.push_back("#P::::::::::::::::G#");
    source.rows.push_back("####################");
    for (const int set : {0, lp::wallSetOf("docks", "coldstore")}) {
        SCOPED_TRACE(set);
        Source room = source;
        if (set != 0) {
            room.statements.insert(room.statements.begin(), "walls coldstore");
        }
        const Compiled compiled = compile(room.text());
        ASSERT_TRUE(compiled.good) << compiled.errors.text();
        std::istringstream in(compiled.level);
        std::string token;
        int walls = 0;
        while (in >> token) {
            if (token != "<SUBIMAGE>") {
                continue;
            }
            int id = 0;
            std::string sheet;
            int transparent = 0;
            int x = 0;
            int y = 0;
            in >> id >> sheet >> transparent >> x >> y;
            if (sheet != lp::groundSheetOf("docks", set) || y > lp::tileY(lp::backWallTile(0, 0))) {
                continue;  // a ground tile
            }
            bool ofTheSet = false;
            for (int variant = 0; variant < lp::kBackWallVariants; ++variant) {
                const lp::TileCell cell = lp::backWallTile(variant, set);
                ofTheSet = ofTheSet || (x == lp::tileX(cell) && y == lp::tileY(cell));
            }
            EXPECT_TRUE(ofTheSet) << x << ", " << y;
            ++walls;
        }
        EXPECT_GT(walls, 1);
    }
}

TEST_F(ReadBack, TheFarStripLooksFartherOffThanTheNearOne) {
    Source source;
    for (std::string& row : source.rows) {
        row += std::string(40, row.back());
    }
    ASSERT_NO_FATAL_FAILURE(load(source.text()));
    std::istringstream lines(m_text);
    std::string line;
    std::string farId;
    std::string nearId;
    int far = 0;
    int near = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string tag, id, name;
        words >> tag >> id >> name;
        if (tag == "<IMAGE>" && name == "docks_far.pcx") {
            farId = id;
        } else if (tag == "<IMAGE>" && name == "docks_near.pcx") {
            nearId = id;
        }
        const std::string picture = line.substr(line.find_last_of(' ', line.rfind(" </") - 1) + 1);
        if (tag == "<LAYER4_OBJECT>") {
            ++far;
            EXPECT_EQ(farId + " </LAYER4_OBJECT>", picture);
        } else if (tag == "<LAYER6_OBJECT>") {
            ++near;
            EXPECT_EQ(nearId + " </LAYER6_OBJECT>", picture);
        }
    }
    ASSERT_FALSE(farId.empty());
    ASSERT_FALSE(nearId.empty());
    // A map of 60 cells scrolls 1600 px: the far strip covers 800 + 800 px of
    // it (three pictures of 800), the near one 800 + 1200 px (four).
    EXPECT_EQ(3, far);
    EXPECT_EQ(4, near);
    const Map& quay = map(1);
    ASSERT_EQ(3u, quay.getDecorLayer(4).size());
    ASSERT_EQ(4u, quay.getDecorLayer(6).size());
}

TEST_F(ReadBack, SpikesAndWaterAreHazardsWithFloorsBelow) {
    Source source;
    source.rows.back() = "#####^^####~~~######";
    source.rows[13] = "..P.......A......G..";
    source.rows.push_back("####################");
    source.rows.erase(source.rows.begin());
    source.statements = {"start at=P", "diamond at=G"};
    ASSERT_NO_FATAL_FAILURE(load(source.text()));
    const Map& quay = map(1);
    ASSERT_EQ(2u, quay.getHazards().size());
    const Hazard& spikes = *quay.getHazards()[0];
    EXPECT_EQ(204.0, spikes.getLeft());  // 4 px in from each side
    EXPECT_EQ(276.0, spikes.getRight());
    EXPECT_EQ(40.0, spikes.getBottom());
    EXPECT_EQ(60.0, spikes.getTop());
    const Hazard& water = *quay.getHazards()[1];
    EXPECT_EQ(440.0, water.getLeft());
    EXPECT_EQ(560.0, water.getRight());
    EXPECT_EQ(70.0, water.getTop());  // the surface 10 px below the cell's top
    // The ground goes on under both, 10 px under the walls beside them.
    EXPECT_NE(nullptr, findBarrier(quay.getFloors(), 190, 290, 40, 4));
    EXPECT_NE(nullptr, findBarrier(quay.getFloors(), 430, 570, 40, 4));
    expectThickFloors(quay);
}

TEST_F(ReadBack, ObjectsWithNamesBecomeRecordsWithLinks) {
    Source source;
    source.rows = {
        "....................",  // 14
        "#####.....#.........",  // 13: the ceiling the icicle and drop hang from
        "....................",  // 12
        "....................",  // 11
        "....................",  // 10
        "....................",  // 9
        "....................",  // 8
        "....................",  // 7
        "...............#...#",  // 6: a beam the hammer hangs from, a wall the turret is fixed to
        "....................",  // 5
        "....................",  // 4
        "....................",  // 3
        "....................",  // 2
        "..P.c.c.c.D..K...E..",  // 1
        "####################",  // 0
    };
    source.statements = {
        "start at=P",                              // 22
        "coin at=c",                               // 23
        "gem at=3,3 colour=blue",                  // 24
        "hint at=5,3 picture=hint_jump.pcx",       // 25
        "door front at=D to=shed.back",            // 26
        "crate at=K",                              // 27
        "hammer pounder at=15,1 rise=3",           // 28
        "hazard at=8,8 size=2 spin=90",            // 29
        "platform lift at=12,5 via=16,5",          // 30
        "turret gun at=18,6 face=left timer=500",  // 31
        "rat at=7,1",                              // 32
        "icicle at=2,12",                          // 33
        "drop at=10,12 first=500",                 // 34
        "decor lamp at=1,1",                       // 35
        "decor sign at=19,1 front",                // 36
        "exit main at=E",                          // 37
        "exit secret at=1,1 size=1x2",             // 38
        "snow front back",                         // 39
    };
    source.more = "map shed\ngravity 1600\ngrid\n";
    for (int i = 0; i < 13; ++i) {
        source.more += "::::::::::::::::::::\n";
    }
    source.more += "::B:::::S:::::::::::\n####################\nend\n";
    source.more += "door back at=B to=quay.front locked\n";
    source.more += "switch lever at=S targets=back,quay.lift,quay.pounder,quay.gun\n";
    source.more += "moneybag at=10,1\n";
    ASSERT_NO_FATAL_FAILURE(load(source.text()));
    const Map& quay = map(1);
    const Map& shed = map(2);
    EXPECT_EQ(1600.0, shed.gravity());
    expectThickFloors(quay);
    expectThickFloors(shed);

    // Doors lead to each other's feet.
    ASSERT_EQ(1u, quay.getDoors().size());
    const Door& front = *quay.getDoors()[0];
    EXPECT_EQ(2, front.getDestinationMap());
    EXPECT_EQ(100.0, front.getDestinationX());
    EXPECT_EQ(40.0, front.getDestinationY());
    EXPECT_EQ(420.0, front.getX());
    EXPECT_EQ(10.0, front.getY());  // 30 px below the feet: the picture stands on the floor
    EXPECT_NE(nullptr, front.getRect());
    // Its picture is its own two frames, not the decor's or the hammer's
    // pictures written before it.
    ASSERT_NE(nullptr, front.getTexture());
    ASSERT_EQ(2u, front.getTexture()->getFrameCount());
    EXPECT_EQ("docks_door_locked.pcx", frameFile(*front.getTexture(), 0));
    EXPECT_EQ("docks_door_open.pcx", frameFile(*front.getTexture(), 1));
    const Door& back = *shed.getDoors()[0];
    EXPECT_EQ(1, back.getDestinationMap());
    EXPECT_EQ(420.0, back.getDestinationX());
    EXPECT_TRUE(back.isLocked());

    // The switch in the shed found its door there and three objects of the
    // quay, read before it; it starts on, so all of them show.
    ASSERT_EQ(1u, shed.getSwitches().size());
    const Switch& lever = *shed.getSwitches()[0];
    EXPECT_GT(lever.getId(), 0);
    EXPECT_TRUE(lever.isOn());
    EXPECT_EQ(lever.getId(), back.getId());
    EXPECT_EQ(lever.getId(), quay.getPlatforms()[0]->getId());
    EXPECT_EQ(lever.getId(), quay.getHammers()[0]->getId());
    EXPECT_EQ(lever.getId(), quay.getCharacters()[0]->getId());  // the turret, written before the switches
    // collectById takes the shed's door, then the quay's platform, hammer and turret.
    EXPECT_EQ(4u, lever.getTargets().size());

    // The crate rests 10 px below the floor's surface with a floor and a wall.
    ASSERT_EQ(1u, quay.getObstacles().size());
    const Obstacle& crate = *quay.getObstacles()[0];
    EXPECT_EQ(30.0, crate.getBottom());
    EXPECT_EQ(80.0, crate.getWidth());
    EXPECT_TRUE(crate.isPushable());
    ASSERT_NE(nullptr, crate.getFloorBarrier());
    ASSERT_NE(nullptr, crate.getWallBarrier());
    EXPECT_EQ(110.0, crate.getFloorBarrier()->surfaceAt(crate.getX()));

    // The hammer drops from 3 cells above where it lands, with its hazard
    // on the weight; its picture carries the chain it hangs by, 3 cells of
    // it over the weight, so the chain never parts from the weight.
    ASSERT_EQ(1u, quay.getHammers().size());
    const Hammer& hammer = *quay.getHammers()[0];
    EXPECT_EQ(200.0, hammer.getTopY() - hammer.getBottomY() + 80.0);
    EXPECT_EQ(200.0, hammer.getHeight());  // the weight's 80 px and the chain's 120
    EXPECT_EQ(40.0, hammer.getBottomY() - hammer.getHeight() / 2);  // it lands on the floor at 40
    ASSERT_NE(nullptr, hammer.getHazard());
    EXPECT_EQ(hammer.getY() - 60.0, hammer.getHazard()->getY());  // the weight's middle
    EXPECT_NE(std::string::npos, m_text.find(" docks_hammer.pcx 1 0 0 80 200 </SUBIMAGE>")) << m_text;
    // Hazards: the hammer's and the saw.
    EXPECT_EQ(2u, quay.getHazards().size());

    // The platform runs from its cell to the via cell, its surface at the cells' bottom.
    ASSERT_EQ(1u, quay.getPlatforms().size());
    const Platform& lift = *quay.getPlatforms()[0];
    ASSERT_EQ(2u, lift.getWaypoints().size());
    EXPECT_EQ(500.0, lift.getWaypoints()[0].x());
    EXPECT_EQ(190.0, lift.getWaypoints()[0].y());
    EXPECT_EQ(660.0, lift.getWaypoints()[1].x());
    ASSERT_NE(nullptr, lift.getFloorBarrier());
    EXPECT_EQ(200.0, lift.getFloorBarrier()->surfaceAt(lift.getX()));

    // Exits, with their codes and boxes.
    ASSERT_EQ(2u, quay.getExits().size());
    EXPECT_EQ(1, quay.getExits()[0]->getCode());
    EXPECT_EQ(680.0, quay.getExits()[0]->left());
    EXPECT_EQ(40.0, quay.getExits()[0]->bottom());
    EXPECT_EQ(160.0, quay.getExits()[0]->top());
    EXPECT_EQ(2, quay.getExits()[1]->getCode());

    // Items: three coins from one marker, the gem, the hint with the
    // level's objective as its text.
    std::vector<int> kinds;
    for (const Item* item : quay.getAllItems()) {
        kinds.push_back(item->getKind());
    }
    EXPECT_EQ(
        (std::vector<int>{ItemKind::Coin, ItemKind::Coin, ItemKind::Coin, ItemKind::Gem, ItemKind::Hint}),
        kinds);
    const Hint* hint = dynamic_cast<const Hint*>(quay.getAllItems()[4]);
    ASSERT_NE(nullptr, hint);
    EXPECT_EQ("objective_sample.pcx", hint->getText());
    EXPECT_EQ(1u, shed.getAllItems().size());

    // Figures: the turret, the rat, the icicle and the drop.
    std::vector<int> types;
    for (const auto& character : quay.getCharacters()) {
        types.push_back(character->getType());
    }
    EXPECT_EQ((std::vector<int>{CharacterType::Turret, CharacterType::Rat, CharacterType::Icicle,
                                CharacterType::Drop}),
              types);
    const Character& rat = *quay.getCharacters()[1];
    EXPECT_EQ(300.0, rat.getX());
    EXPECT_EQ(40.0, rat.getY());
    const Character& icicle = *quay.getCharacters()[2];
    EXPECT_EQ(520.0, icicle.getTop());  // touching the ceiling's underside

    // Decor, snow.
    EXPECT_EQ(1u, quay.getBackgroundObjects().size());
    EXPECT_EQ(1u, quay.getForegroundObjects().size());
    EXPECT_NE(nullptr, quay.getForegroundSnow());
    EXPECT_NE(nullptr, quay.getBackgroundSnow());
    EXPECT_EQ(nullptr, quay.getIntermediateSnow());
    // No record names id 0.
    EXPECT_EQ(std::string::npos, m_text.find("<ID> 0 "));
}

TEST_F(ReadBack, ASwitchThatStartsOffHidesItsPlatform) {
    Source source;
    source.rows[13] = "..P........S.....G..";
    source.statements = {"start at=P", "diamond at=G", "platform lift at=5,4 via=9,4",
                         "switch at=S targets=lift off"};
    ASSERT_NO_FATAL_FAILURE(load(source.text()));
    const Map& quay = map(1);
    ASSERT_EQ(1u, quay.getSwitches().size());
    EXPECT_FALSE(quay.getSwitches()[0]->isOn());
    EXPECT_FALSE(quay.getPlatforms()[0]->isVisible());
}

// Each door shows its own lock: a locked door written before an open one
// stays drawn locked (frame 0) beside it, and the lever, pulled by the
// player, opens it on screen and locks it again; the open door keeps its
// open frame throughout. A saved game read back shows each door's saved
// lock at once, before the map has run a frame.
TEST_F(ReadBack, EachDoorShowsItsOwnLockAsItsLeverIsPulled) {
    Source source;
    source.rows[13] = "..P..S....V....W..G.";
    source.statements = {"start at=P", "diamond at=G", "door vault locked at=V to=side",
                         "door side at=W to=vault", "switch lever at=S targets=vault"};
    ASSERT_NO_FATAL_FAILURE(load(source.text()));
    const Map& quay = map(1);
    ASSERT_EQ(2u, quay.getDoors().size());
    const Door& vault = *quay.getDoors()[0];
    const Door& side = *quay.getDoors()[1];
    ASSERT_TRUE(vault.isLocked());
    ASSERT_FALSE(side.isLocked());
    ASSERT_NE(nullptr, vault.getTexture());
    ASSERT_NE(nullptr, side.getTexture());
    EXPECT_NE(vault.getTexture(), side.getTexture());
    const Switch& lever = *quay.getSwitches().at(0);

    // Played as the game plays a level: each frame stepped, then drawn (a
    // map takes keys once it has been drawn).
    Player& hero = m_world.player();
    const auto play = [&](int count) {
        for (int i = 0; i < count; ++i) {
            m_world.step();
            m_world.draw();
        }
    };
    const auto frames = [&] {
        return std::make_pair(vault.getTexture()->getCurrentFrame(), side.getTexture()->getCurrentFrame());
    };
    const auto pull = [&] {
        m_world.press(SpecialKey::SK_UP);
        play(2);
        m_world.release(SpecialKey::SK_UP);
        play(2);
    };
    // The level saved now and read back onto the level file, as a saved
    // game is (the camera where it stands): the doors' locks and frames
    // there.
    const auto restored = [&] {
        std::ostringstream saved;
        EXPECT_EQ(0, m_world.level().saveState(saved));
        const ShpCoord* camera = GphWindow::getInstance()->getCamera()->getPosition();
        saved << camera->x() << ' ' << camera->y() << ' ';
        Player player;
        Level level(&m_world, &player);
        std::istringstream in(saved.str());
        EXPECT_EQ(0, level.restoreState(in));
        std::vector<std::pair<bool, std::uint32_t>> doors;
        for (const auto& door : level.getMaps().at(1)->getDoors()) {
            doors.emplace_back(door->isLocked(),
                               door->getTexture() != nullptr ? door->getTexture()->getCurrentFrame() : 9u);
        }
        return doors;
    };
    using Shown = std::vector<std::pair<bool, std::uint32_t>>;
    m_world.draw();
    play(2);
    EXPECT_EQ(std::make_pair(0u, 1u), frames());

    // Walk to the lever and pull it: the vault opens, on screen too.
    m_world.press(SpecialKey::SK_RIGHT);
    for (int i = 0; i < 100 && hero.getX() < lever.getX() - 4; ++i) {
        play(1);
    }
    m_world.release(SpecialKey::SK_RIGHT);
    play(10);
    ASSERT_NEAR(lever.getX(), hero.getX(), 10.0);
    pull();
    ASSERT_FALSE(lever.isOn());
    ASSERT_FALSE(vault.isLocked());
    EXPECT_EQ(std::make_pair(1u, 1u), frames());
    EXPECT_EQ((Shown{{false, 1u}, {false, 1u}}), restored());

    // Pulled back, the vault locks and shows it; the side door stays open.
    pull();
    ASSERT_TRUE(lever.isOn());
    ASSERT_TRUE(vault.isLocked());
    EXPECT_EQ(std::make_pair(0u, 1u), frames());
    EXPECT_EQ((Shown{{true, 0u}, {false, 1u}}), restored());
}

// Machines patrol from the start unless a level says otherwise: a cart, dozer,
// robot or buzzooka written without a state rolls towards its facing.
TEST_F(ReadBack, MachinesStartMovingTowardsTheirFacing) {
    Source source;
    source.statements = {"start at=P",
                         "diamond at=G",
                         "cart at=4,1",
                         "dozer at=8,1 face=left",
                         "robot at=11,1",
                         "buzzooka at=14,1 face=left",
                         "cart still at=6,1 state=stand"};
    ASSERT_NO_FATAL_FAILURE(load(source.text()));
    const Map& quay = map(1);
    std::vector<int> states;
    for (const auto& character : quay.getCharacters()) {
        states.push_back(character->getState());
    }
    namespace CS = CharacterState;
    EXPECT_EQ((std::vector<int>{CS::RunRight, CS::RunLeft, CS::RunRight, CS::RunLeft, CS::StandRight}),
              states);
}

// A copter that carries nothing links nothing: its link id is 0, not the id
// of every figure without a name, which it would hide as its load.
TEST_F(ReadBack, ACopterWithoutALoadLinksNothing) {
    Source source;
    source.statements = {"start at=P", "diamond at=G", "robot at=11,1", "copter at=6,8"};
    ASSERT_NO_FATAL_FAILURE(load(source.text()));
    std::istringstream lines(m_text);
    std::string line;
    int copters = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string tag;
        int type = 0;
        double x = 0, y = 0, state = 0, left = 0, link = -9;
        words >> tag >> type >> x >> y >> state >> left >> link;
        if (tag == "<CHARACTER>" && type == 21) {
            ++copters;
            EXPECT_EQ(0.0, link) << line;
        }
    }
    EXPECT_EQ(1, copters);
}

// ---- Reachability ------------------------------------------------------------------

// The ground of the bottom row with a pit of water of the given width, the
// start on its left and the diamond on its right.
Source gapOf(int cells) {
    Source source;
    std::string ground(20, '#');
    std::fill(ground.begin() + 6, ground.begin() + 6 + cells, '~');
    source.rows.back() = ground;
    source.rows[13] = "..P..............G..";
    return source;
}

TEST(Reach, GapsUpToTheJumpsLengthAreCrossed) {
    // A jump at gravity 1800 spans 163.8 px at the shortest frame (170 at
    // 30 ms): three cells with room to spare. Four would need a take-off
    // within 4 px of the edge, closer than the 8 px the check leaves a
    // player's run-up, so it is refused at every frame rate.
    EXPECT_TRUE(compile(gapOf(3).text()).good);
    EXPECT_FALSE(compile(gapOf(4).text()).good);
    const Compiled wide = compile(gapOf(5).text());
    EXPECT_FALSE(wide.good);
    // A lower gravity carries the player further.
    Source low = gapOf(5);
    low.statements.insert(low.statements.begin(), "gravity 1300");
    EXPECT_TRUE(compile(low.text()).good) << compile(low.text()).errors.text();
}

TEST(Reach, LedgesUpToTheJumpsHeightAreClimbed) {
    auto ledge = [](int height) {
        Source source;
        source.rows[13] = "..P.................";
        for (int i = 0; i < height; ++i) {
            source.rows[13 - i].replace(14, 6, "######");
        }
        source.rows[13 - height].replace(16, 1, "G");
        return source;
    };
    EXPECT_TRUE(compile(ledge(1).text()).good);
    EXPECT_TRUE(compile(ledge(3).text()).good);  // 120 px: the jump reaches about 136
    EXPECT_FALSE(compile(ledge(4).text()).good);
    // A crate pushed to the wall is a step.
    Source withCrate = ledge(4);
    withCrate.statements.push_back("crate at=6,1");
    EXPECT_TRUE(compile(withCrate.text()).good) << compile(withCrate.text()).errors.text();
}

TEST(Reach, SwitchesOpenDoorsAndStartPlatformsAcrossMaps) {
    // The diamond lies beyond a wide pit; the ferry across it is started by a
    // switch in the shed, reached through a door.
    Source source = gapOf(8);
    source.rows[13] = "..P.D............G..";
    source.statements = {"start at=P", "diamond at=G", "door front at=D to=shed.back",
                         "platform ferry at=7,1 via=12,1 width=3"};
    source.more = "map shed\ngrid\n" + std::string() +
                  "....................\n....................\n....................\n....................\n"
                  "....................\n....................\n....................\n....................\n"
                  "....................\n....................\n....................\n....................\n"
                  "....................\n..B...........S.....\n####################\nend\n"
                  "door back at=B to=quay.front\n"
                  "switch at=S targets=quay.ferry off\n";
    const Compiled good = compile(source.text());
    EXPECT_TRUE(good.good) << good.errors.text();
    // Without a way to the switch the ferry never leaves, and the diamond is
    // out of reach.
    Source noWay = source;
    noWay.more.replace(noWay.more.find("door back at=B to=quay.front\n"), 29, "");
    noWay.statements[2] = "";
    EXPECT_FALSE(compile(noWay.text()).good);
}

// The compiler's movement model, on the barriers the game read, lands where
// the game's own player step lands, frame for frame (the model's 2 ms frames).
TEST_F(ReadBack, TheMovementModelLandsWhereTheGamesPlayerLands) {
    Source source;
    source.rows[9] = "..................##";
    source.rows[10] = "..................##";
    source.rows[11] = ".......===........##";
    source.rows[12] = "............###...##";
    source.rows[13] = "..P.........###...##";
    source.rows[14] = "#####~~~############";
    source.statements = {"start at=P", "diamond at=13,3"};
    ASSERT_NO_FATAL_FAILURE(load(source.text()));
    const Map& quay = map(1);
    MovementSim sim(quay.width(), quay.gravity());
    for (const auto& wall : quay.getWalls()) {
        sim.addWall({{wall->left(), wall->right(), wall->top(), wall->bottom()},
                     wall->slope(),
                     wall->offset(),
                     false});
    }
    for (const auto& floor : quay.getFloors()) {
        sim.addFloor({{floor->left(), floor->right(), floor->top(), floor->bottom()},
                      floor->slope(),
                      floor->offset(),
                      floor->isSlippery()});
    }
    for (const auto& ceiling : quay.getCeilings()) {
        sim.addCeiling({{ceiling->left(), ceiling->right(), ceiling->top(), ceiling->bottom()}, 0, 0, false});
    }
    for (const auto& hazard : quay.getHazards()) {
        sim.addHazard({hazard->getLeft(), hazard->getRight(), hazard->getTop(), hazard->getBottom()});
    }
    sim.finish();

    struct Case {
        const char* what;
        double x;
        double y;
        MovementSim::Keys keys;
    };
    const Case cases[] = {
        {"a running jump over the water", 185, 40, {true, 1, 0, -1}},
        {"a jump that lets go of right on the way", 100, 40, {true, 1, 0, 300}},
        {"a jump straight up onto the ledge above", 320, 40, {true, 0, 0, -1}},
        {"a jump against the block, over it and onto it", 440, 40, {true, 1, 0, 250}},
        {"a jump that starts moving late, into the tall wall", 660, 40, {true, 1, 300, -1}},
        {"a walk against the tall wall", 700, 40, {false, 1, 0, -1}},
        {"a walk off the block", 580, 120, {false, 1, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double y = c.y;
        const MovementSim::Outcome modelled = sim.play(c.x, y, c.keys, nullptr, 4000);
        ASSERT_TRUE(modelled.landed);
        ASSERT_FALSE(modelled.died);

        Player& hero = m_world.player();
        hero.resetMotion();
        m_world.placePlayer(c.x, y);
        m_world.draw();
        if (c.keys.jump) {
            m_world.press(SK_CTRL);
        }
        bool airborne = c.keys.jump;
        bool landed = false;
        double lastX = c.x;
        const int ms = MovementSim::kFrameMs;
        for (int time = 0; time < 4000 && !landed; time += ms) {
            if (c.keys.direction != 0 && time == c.keys.moveFromMs) {
                m_world.press(SK_RIGHT);
            }
            if (c.keys.direction != 0 && time == c.keys.moveUntilMs) {
                m_world.release(SK_RIGHT);
            }
            m_world.step(ms);
            const bool inAir = hero.isJumping() || hero.isAirborne();
            // Done as the model is: on landing, or standing against a wall.
            landed = (airborne && !inAir) || (!inAir && !c.keys.jump && hero.getX() == lastX);
            airborne = airborne || inAir;
            lastX = hero.getX();
        }
        m_world.release(SK_RIGHT);
        m_world.release(SK_CTRL);
        m_world.step(ms);
        EXPECT_TRUE(landed);
        EXPECT_NEAR(modelled.x, lastX, 1e-6);
        EXPECT_NEAR(modelled.y, hero.getY(), 1e-6);
    }
}

// ---- Errors ------------------------------------------------------------------------

struct BadSource {
    const char* rule;
    Source source;
    int line;
    const char* message;
    const char* output = "test.xml";
};

Source with(std::vector<std::string> statements) {
    Source source;
    source.statements.insert(source.statements.end(), statements.begin(), statements.end());
    return source;
}

Source withRow(int index, const std::string& row, std::vector<std::string> statements = {}) {
    Source source = with(statements);
    source.rows[static_cast<std::size_t>(index)] = row;
    return source;
}

Source withHeader(std::vector<std::string> header) {
    Source source;
    source.header = header;
    return source;
}

Source withStatements(std::vector<std::string> statements) {
    Source source;
    source.statements = statements;
    return source;
}

Source withMore(std::vector<std::string> statements, const std::string& more) {
    Source source = with(statements);
    source.more = more;
    return source;
}

// One more map (by default "attic"), its marker A on the floor, with the
// given statements after its grid: 19 lines of its own before them.
std::string attic(const std::string& statements, const std::string& name = "attic") {
    std::string text = "map " + name + "\ngrid\n";
    for (int i = 0; i < 13; ++i) {
        text += "....................\n";
    }
    return text + "..A.................\n####################\nend\n" + statements;
}

Source inLook(const std::string& look, std::vector<std::string> statements) {
    Source source = with(statements);
    source.header = {"music chapter1.ogg", "objective objective_sample.pcx", "look " + look};
    return source;
}

// The player starts on ground at row `row` (its surface 40 px higher).
Source headRoomOf(int row) {
    Source source;
    source.rows[13] = "....................";
    source.rows[static_cast<std::size_t>(14 - row + 1)] = "####################";
    source.rows[static_cast<std::size_t>(14 - row)] = "..P..............G..";
    return source;
}

std::vector<BadSource> badSources() {
    std::vector<BadSource> cases = {
        {"an unknown statement", with({"teleporter at=P"}), 24, "unknown statement 'teleporter'"},
        {"an unknown key", with({"coin at=P colour=red"}), 24, "a pick-up takes no key 'colour'"},
        {"a key without a value", with({"coin at="}), 24, "needs a key and a value"},
        {"an unknown word", with({"coin at=P shiny"}), 24, "unknown word 'shiny'"},
        {"a door without a name", with({"door at=3,1 to=x"}), 24, "a door needs a name"},
        {"a name taken twice", with({"hammer h at=5,1", "hammer h at=9,1"}), 25, "the name 'h' is taken"},
        {"an unknown marker", with({"coin at=Q"}), 24, "there is no marker 'Q'"},
        {"a marker in two cells for one door", withRow(13, "..P...D...D......G..", {"door d at=D to=d"}), 24,
         "the marker 'D' stands in 2 cells"},
        {"a cell outside the grid", with({"coin at=25,3"}), 24, "the cell 25,3 lies outside the grid"},
        {"a grid row of another length", withRow(5, "..................."), 11,
         "every row needs the same length"},
        {"an unknown terrain character", withRow(3, "........?..........."), 9,
         "unknown terrain character '?'"},
        {"a grid smaller than the view", Source(), 5, "is 19 x 15 cells; a map needs at least 20 x 15"},
        {"gravity out of range", with({"gravity 500"}), 24, "gravity 500 is outside 1000 to 3000"},
        {"unknown music", withHeader({"music jazz.ogg", "objective objective_sample.pcx", "look docks"}), 1,
         "unknown music 'jazz.ogg'"},
        {"no music", withHeader({"objective objective_sample.pcx", "look docks"}), 1,
         "the level names no music"},
        {"an unknown objective picture", withHeader({"music chapter1.ogg", "objective x.pcx", "look docks"}),
         2, "unknown objective picture 'x.pcx'"},
        {"an unknown look", withHeader({"music chapter1.ogg", "objective objective_sample.pcx", "look moon"}),
         3, "unknown look 'moon'"},
        {"an object before the first map",
         withHeader({"music chapter1.ogg", "objective objective_sample.pcx", "look docks", "coin at=P"}), 4,
         "'coin' belongs in a map section"},
        {"an unknown decor piece", with({"decor palm at=P"}), 24, "the look 'docks' has no decor 'palm'"},
        {"a room another look has", with({"walls dungeon"}), 24,
         "'walls' takes the name of a room of the look 'docks' (coldstore, office, shed, warehouse, tunnel)"},
        {"an unknown hint picture", with({"hint at=P picture=nope.pcx"}), 24,
         "unknown hint picture 'nope.pcx'"},
        {"a gem without its colour", with({"gem at=P"}), 24, "a gem needs its colour"},
        {"a gem drawn with the diamond's picture", with({"gem at=5,1 colour=white"}), 24,
         "the gem colour=white is drawn with the diamond's picture"},
        {"an unknown state", with({"rat at=5,1 state=dance"}), 24, "unknown state 'dance'"},
        {"an unknown facing", with({"rat at=5,1 face=up"}), 24, "face=up is neither left nor right"},
        {"walk limits the figure is not within", with({"rat at=5,1 walk=8..12"}), 24,
         "the rat stands outside its walk=8..12"},
        {"a door to a missing map", with({"door a at=5,1 to=attic.b"}), 24,
         "names map 'attic', which the level does not have"},
        {"a door to a missing door", with({"door a at=5,1 to=b"}), 24, "map 'quay' has nothing called 'b'"},
        {"a door to something that is not a door", with({"door a at=5,1 to=h", "hammer h at=9,1"}), 24,
         "the door's target 'h' is not a door"},
        {"a door in the air", with({"door a at=5,5 to=a"}), 24, "the door 'a' is not on a surface"},
        {"a locked door no switch opens", with({"door a at=5,1 to=a locked"}), 24,
         "the door 'a' is locked and no switch opens it"},
        {"a switch with an unknown target", with({"switch at=4,1 targets=lift"}), 24,
         "map 'quay' has nothing called 'lift'"},
        {"a switch aimed at a figure without an id", with({"rat r at=5,1", "switch at=4,1 targets=r"}), 25,
         "a switch cannot move 'r'"},
        {"a switch aimed at a later map",
         withMore({"switch at=4,1 targets=attic.h"}, attic("hammer h at=5,1\n")), 24,
         "which comes after this one"},
        {"a switch aimed at two earlier maps",
         withMore({"hammer h1 at=5,1"},
                  attic("hammer h2 at=5,1\n") + attic("switch at=3,1 targets=quay.h1,attic.h2\n", "cellar")),
         62, "the switch's targets lie in more than one earlier map"},
        {"switches sharing a target but not all",
         with({"hammer h1 at=5,1", "hammer h2 at=9,1", "switch at=3,1 targets=h1",
               "switch at=4,1 targets=h1,h2"}),
         27, "'h1' is wired to another switch with other targets"},
        {"switches with one target set starting differently",
         with({"hammer h at=5,1", "switch at=3,1 targets=h", "switch at=4,1 targets=h off"}), 26,
         "they must agree"},
        {"a switch that starts off over a locked door",
         with({"door a at=5,1 to=a locked", "switch at=3,1 targets=a off"}), 25, "this switch starts off"},
        {"a switch in the air", with({"hammer h at=5,1", "switch at=3,5 targets=h"}), 25,
         "the switch is not on a surface"},
        {"a platform going nowhere", with({"platform p at=5,4"}), 24, "a platform needs somewhere to go"},
        {"a crate in the air", with({"crate at=5,5"}), 24, "the crate does not rest on a floor"},
        {"a hammer rising out of the map", with({"hammer at=5,1 rise=20"}), 24,
         "the hammer rises above the top"},
        {"an icicle under no ceiling", with({"icicle at=5,5"}), 24,
         "the icicle does not hang from a ceiling"},
        {"a rat in the air", with({"rat at=5,5"}), 24, "the rat does not stand on a floor"},
        {"a copter facing left", with({"copter at=5,8 face=left"}), 24, "a copter faces right"},
        {"a bird with no walls to keep it in", with({"bird at=5,8"}), 24,
         "the bird needs walls on both sides"},
        {"no player start", withStatements({"diamond at=G"}), 1, "the level has no player start"},
        {"two player starts", withStatements({"start at=P", "start at=3,1", "diamond at=G"}), 23,
         "the level has a second player start"},
        {"a start too near the side", withRow(13, "P................G.."), 22,
         "at least 50 px from the map's sides"},
        {"a start in the air", withStatements({"start at=3,5", "diamond at=G"}), 22,
         "the player's start is not on a surface"},
        {"no way to finish", withStatements({"start at=P"}), 1, "the level has no way to finish it"},
        {"a level that needs a secret exit", Source(), 1, "level1-5.xml needs a secret exit", "level1-5.xml"},
        {"a pit without a bottom", withRow(14, "########..##########"), 20,
         "a pit without a bottom in map 'quay' at columns 8 to 9"},
        {"a jump that takes the head out of the map", headRoomOf(12), 9,
         "a full jump from the floor of row 11, columns 1 to 18 takes the hero's head 127 px above the top "
         "of map 'quay'"},
        {"a cut-scene picture out of the view", with({"dialogue at=15,13 picture=hint_jump.pcx"}), 24,
         "reaches 40 px out of the view the map starts with from the player's start"},
        {"a cut-scene picture without its picture", with({"dialogue at=5,5"}), 24,
         "a cut-scene picture needs its picture"},
        {"decor standing on nothing", with({"decor lamp at=5,5"}), 24, "the decor 'lamp' stands on nothing"},
        {"decor hanging from nothing", with({"decor chain at=5,5"}), 24,
         "the decor 'chain' hangs from nothing"},
        {"a wall piece in the open", inLook("castle", {"decor torch at=5,3"}), 24,
         "the decor 'torch' hangs on a wall, but there is open sky behind it"},
        {"a hammer hanging from nothing", with({"hammer at=5,1"}), 24, "the hammer hangs from nothing"},
        {"a hammer climbing through ground", with({"hammer at=9,1"}), 24,
         "the hammer's weight or chain crosses ground at column 9, row 5"},
        {"a turret fixed to nothing", with({"turret at=5,8"}), 24, "the turret is fixed to nothing"},
        {"a turret fixed to the map's side", with({"turret at=0,8"}), 24,
         "the turret is fixed to nothing at column 0, row 8"},
        {"a turret bolted to a lamp", with({"turret at=5,5", "decor lamp at=5,1"}), 24,
         "the turret is fixed to nothing at column 5, row 5 (the decor 'lamp' (line 25) there is not made to "
         "hold it)"},
        {"a hammer hung in a lamp", with({"hammer at=9,1", "decor lamp at=9,5", "backdrop inside"}), 24,
         "the hammer hangs from nothing at the top of its climb (column 9, row 7) (the decor 'lamp' (line "
         "25) "
         "there is not made to hold it)"},
        {"a barrel standing on a lamp", with({"decor lamp at=5,1", "decor barrel at=5,5"}), 25,
         "the decor 'barrel' stands on nothing at column 5, row 4 (the decor 'lamp' (line 24) there is not "
         "made to hold it)"},
        {"a hint about what the map lacks", with({"hint at=4,1 picture=hint1-2_door.pcx about=ghost"}), 24,
         "map 'quay' has nothing called 'ghost'"},
        {"a hint about nothing and something",
         with({"crate box at=9,1", "hint at=4,1 picture=hint1-2_door.pcx about=nothing+box"}), 25,
         "about=nothing stands alone"},
        {"a gap too wide", gapOf(5), 23,
         "the diamond cannot be reached from the player's start: the player gets no nearer than the floor of "
         "row 0, "
         "columns 1 to 5 (line 20); the next floor, the floor of row 0, columns 11 to 18 (line 20), is 200 "
         "px across "
         "and 0 px up"},
        {"an unknown backdrop", with({"backdrop cave"}), 24,
         "'backdrop' takes sky (out in the open) or inside"},
        {"a ledge too high", Source(), 23,
         "is 0 px across and 160 px up from there, and a jump at gravity 1800 "
         "reaches about 136 px up and 163 px across"},
        {"a map no door leads to", withStatements({"start at=P", "exit main at=G"}), 42,
         "the player never gets into map 'attic'"},
    };
    // The ledge: a block four cells high with the diamond on it.
    Source& ledge = cases[cases.size() - 2].source;
    for (int i = 0; i < 4; ++i) {
        ledge.rows[static_cast<std::size_t>(13 - i)] =
            i == 0 ? "..P...........######" : "..............######";
    }
    ledge.rows[9] = "................G...";
    // The hammer hangs from a beam at the top of its climb (row 7), and a
    // block of ground stands in the way of its weight and chain (row 5).
    // The lamp a hammer hangs in stands on a ledge across its climb (row 4).
    for (BadSource& bad : cases) {
        if (bad.rule == std::string("a hammer climbing through ground")) {
            bad.source.rows[14 - 7] = ".........#..........";
            bad.source.rows[14 - 5] = ".........#..........";
        }
        if (bad.rule == std::string("a hammer hung in a lamp")) {
            bad.source.rows[14 - 4] = "........====........";
        }
    }
    // The attic holds a diamond no door leads to (its statement is on line 42).
    cases.back().source.more = attic("diamond at=A\n");
    // A grid of 19 columns.
    Source& small = cases[11].source;
    for (std::string& row : small.rows) {
        row.pop_back();
    }
    return cases;
}

TEST(LevelCompilerErrors, EachRuleGivesItsMessageAtItsLine) {
    for (const BadSource& bad : badSources()) {
        SCOPED_TRACE(bad.rule);
        const Compiled compiled = compile(bad.source.text(), bad.output);
        EXPECT_FALSE(compiled.good);
        ASSERT_FALSE(compiled.errors.empty()) << bad.source.text();
        bool found = false;
        for (const Diagnostic& error : compiled.errors.errors()) {
            found = found || (error.line == bad.line && error.message.find(bad.message) != std::string::npos);
        }
        EXPECT_TRUE(found) << "wanted line " << bad.line << ": " << bad.message << "\ngot:\n"
                           << compiled.errors.text();
        EXPECT_TRUE(compiled.level.empty());
    }
}

TEST(LevelCompilerErrors, TheBaseOfTheTableCompiles) {
    // So that each bad source fails for its own rule only.
    const Compiled compiled = compile(Source().text());
    EXPECT_TRUE(compiled.good) << compiled.errors.text();
    EXPECT_EQ("test.level:24: error: unknown statement 'teleporter'",
              compile(with({"teleporter at=P"}).text()).errors.errors().at(0).text());
}

// ---- What the player sees ------------------------------------------------------------

// The back wall's windows (every sixth column from 2, every fourth row from
// 2) need wall below them, not a floor at their sill, and are left out
// behind a door.
TEST(TerrainTiles, BackWallWindowsStayOffFloorsAndOutFromBehindDoors) {
    std::vector<std::string> rows(13, "::::::::::::::::::::");
    rows.push_back("####################");  // row 1: the floor under row 2
    rows.push_back("####################");
    std::vector<int> lines(rows.size(), 1);
    levelc::TerrainGrid grid;
    ASSERT_TRUE(grid.read(rows, lines, [](int, const std::string&) {}));
    grid.keepPlain(8, 6);  // a door's cell
    const levelc::TerrainGrid::Layer layer = grid.backgroundLayer();
    auto window = [&](int column, int row) {
        const int id =
            layer.tiles[static_cast<std::size_t>((grid.rows() - 1 - row) * grid.columns() + column)];
        const level_pictures::TileCell window = level_pictures::backWallTile(2);
        return id > 0 && layer.cells[static_cast<std::size_t>(id - 1)].column == window.column &&
               layer.cells[static_cast<std::size_t>(id - 1)].row == window.row;
    };
    EXPECT_TRUE(window(2, 6));
    EXPECT_TRUE(window(14, 10));
    EXPECT_FALSE(window(2, 2));  // on the floor
    EXPECT_FALSE(window(8, 6));  // behind the door
}

// A door's cells keep plain wall: the compiler marks them as it reads the door.
TEST(TerrainTiles, ADoorHasNoWindowBehindIt) {
    // Back wall in columns 6 to 11, rows 5 to 9, over a floor at row 4: its
    // one window would be at column 8, row 6.
    auto source = [](bool door) {
        Source s = door ? with({"door a at=8,5 to=a"}) : with({});
        for (std::size_t i = 5; i < 10; ++i) {
            s.rows[i] = "......::::::........";
        }
        s.rows[10] = "####################";
        return s;
    };
    // The window tile, the back wall's third, where the sheet's table puts it.
    const level_pictures::TileCell cell = level_pictures::backWallTile(2);
    const std::string window = " " + std::to_string(level_pictures::tileX(cell)) + " " +
                               std::to_string(level_pictures::tileY(cell)) + " 40 40 </SUBIMAGE>";
    const Compiled plain = compile(source(false).text());
    ASSERT_TRUE(plain.good) << plain.errors.text();
    EXPECT_NE(std::string::npos, plain.level.find(window));
    const Compiled withDoor = compile(source(true).text());
    ASSERT_TRUE(withDoor.good) << withDoor.errors.text();
    EXPECT_EQ(std::string::npos, withDoor.level.find(window));
}

// The tall feature (a banner, a pipe down to the floor) is left out of a
// column a door's picture reaches into, all the way up, and stays where the
// door stands clear of it.
TEST(TerrainTiles, ADoorHasNoTallFeatureBehindIt) {
    // Back wall in columns 4 to 13, rows 5 to 9, over a floor at row 4: the
    // feature runs down column 7.
    auto source = [](const char* door) {
        Source s = with({door});
        for (std::size_t i = 5; i < 10; ++i) {
            s.rows[i] = "....::::::::::......";
        }
        s.rows[10] = "####################";
        return s;
    };
    const level_pictures::TileCell cell = level_pictures::backWallTile(levelc::TerrainGrid::kBackWallFeature);
    const std::string feature = " " + std::to_string(level_pictures::tileX(cell)) + " " +
                                std::to_string(level_pictures::tileY(cell)) + " 40 40 </SUBIMAGE>";
    struct Case {
        const char* door;
        bool featureShows;
    };
    const Case cases[] = {
        {"door a at=11,5 to=a", true},  // its picture spans columns 10.5 to 12.5
        {"door a at=8,5 to=a", false},  // its frame over the feature's right half
        {"door a at=6,5 to=a", false},  // over its left half
        {"door a at=7,5 to=a", false},  // right in front of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.door);
        const Compiled compiled = compile(source(c.door).text());
        ASSERT_TRUE(compiled.good) << compiled.errors.text();
        EXPECT_EQ(c.featureShows, compiled.level.find(feature) != std::string::npos);
    }
}

// A beam over column 9 at row 7, where a hammer at 9,1 climbs to.
Source beamOver(Source source) {
    source.rows[7] = ".........#..........";
    return source;
}

// Warnings leave the level good (levelc --strict fails on them); each names
// its line. Sources that place things apart give none.
struct WarningCase {
    const char* rule;
    Source source;
    int line;  // 0: no warning
    const char* message;
};

// Each source compiles good, with a warning at its line that holds its
// message, or with no warning at all.
template <std::size_t N>
void expectWarnings(const WarningCase (&cases)[N]) {
    for (const WarningCase& c : cases) {
        SCOPED_TRACE(c.rule);
        const Compiled compiled = compile(c.source.text());
        ASSERT_TRUE(compiled.good) << compiled.errors.text();
        if (c.line == 0) {
            EXPECT_TRUE(compiled.errors.warnings().empty()) << compiled.errors.text();
            continue;
        }
        bool found = false;
        for (const Diagnostic& warning : compiled.errors.warnings()) {
            found = found || (warning.line == c.line && warning.message.find(c.message) != std::string::npos);
        }
        EXPECT_TRUE(found) << "wanted line " << c.line << ": " << c.message << "\ngot:\n"
                           << compiled.errors.text();
    }
}

TEST(LevelCompilerWarnings, OverlapsAndHiddenThingsAreNamedAtTheirLine) {
    Source tapestry = inLook("castle", {"decor torch at=7,3", "decor torch at=9,3"});
    for (std::size_t i = 6; i < 13; ++i) {
        tapestry.rows[i] = "::::::::::::::::::::";
    }
    Source lowRoof = with({"door a at=5,1 to=a"});
    lowRoof.rows[10] = "#########...........";  // row 4: three cells above the door's feet
    const WarningCase cases[] = {
        {"decor over a door", with({"door a at=5,1 to=a", "decor crates at=6,1"}), 25,
         "the decor 'crates' overlaps the door 'a' (line 24)"},
        {"decor beside a door", with({"door a at=5,1 to=a", "decor crates at=8,1"}), 0, ""},
        {"decor over decor", with({"decor lamp at=5,1", "decor barrel at=5,1"}), 25,
         "the decor 'barrel' overlaps the decor 'lamp' (line 24)"},
        {"decor over a switch",
         beamOver(with({"hammer h at=9,1", "switch at=5,1 targets=h", "decor crates at=5,1"})), 26,
         "overlaps the switch at line 25"},
        {"a sign standing in the exit", with({"exit main at=15,1", "decor exit at=15,1"}), 25,
         "the decor 'exit' stands in the way of the exit at line 24"},
        {"a sign beside the exit", with({"exit main at=18,1", "decor exit at=16,1"}), 0, ""},
        {"a torch over the tapestry", tapestry, 22 + 2,
         "the decor 'torch' is drawn over the back wall's pipe, banner or tapestry in column 7"},
        {"a door under a low roof", lowRoof, 24, "the door 'a' is drawn over the ground at column 4, row 4"},
        {"a coin on a rat's walk", with({"rat at=8,1 walk=5..12", "coin at=10,1"}), 25,
         "the pick-up lies where the rat (line 24) goes"},
        {"a coin over a rat's walk", with({"rat at=8,1 walk=5..12", "coin at=10,2"}), 0, ""},
        {"a coin before a thug, who shows round it", with({"thug at=8,1 walk=5..12", "coin at=10,1"}), 0, ""},
        {"a coin on a crate's face", with({"crate at=10,1", "coin at=10,1"}), 25,
         "the pick-up lies on the face of the crate at line 24"},
        {"a lamp in a hammer's way", beamOver(with({"hammer h at=9,1", "decor lamp at=10,1"})), 24,
         "the hammer's weight crosses the decor 'lamp' (line 25) as it climbs"},
        {"a lamp beside a hammer's way",
         beamOver(with({"hammer h at=9,1", "decor lamp at=12,1", "backdrop inside"})), 0, ""},
        {"a frame that holds the hammer", with({"hammer at=9,1 rise=5", "decor piledriver at=9,1"}), 0, ""},
    };
    expectWarnings(cases);
}

// A map three views wide: the player's start at column 2, the diamond at 57.
Source wide(std::vector<std::string> statements) {
    Source source = with(statements);
    for (std::string& row : source.rows) {
        row = row + std::string(40, row.back() == '#' ? '#' : '.');
    }
    source.rows[13] = "..P......................................................G..";
    return source;
}

// A hint names what it speaks of (about=) and shows it in the view round the
// player who takes it, or its words say where to look: "PRESS UP AT A DOOR"
// says nothing of where, "THE EAVES AHEAD" says right, "ON THE LEFT" left.
TEST(LevelCompilerWarnings, HintsShowWhatTheyNameOrSayWhereToLook) {
    const WarningCase cases[] = {
        {"a hint that names nothing", with({"hint at=4,1 picture=hint1-2_door.pcx"}), 24,
         "the hint does not say what it speaks of"},
        {"a lesson on the keys", with({"hint at=4,1 picture=hint1-1_move.pcx about=nothing"}), 0, ""},
        {"a crate in view", wide({"crate box at=12,1", "hint at=4,1 picture=hint1-2_door.pcx about=box"}), 0,
         ""},
        {"a crate out of view, the words silent",
         wide({"crate box at=30,1", "hint at=4,1 picture=hint1-2_door.pcx about=box"}), 25,
         "the hint 'hint1-2_door.pcx' speaks of 'box' at column 30, row 2, out of the view where it shows (x "
         "40 "
         "to 760"},
        {"a crate out of view, the words ahead",
         wide({"crate box at=30,1", "hint at=4,1 picture=hint1-3_icicles.pcx about=box"}), 0, ""},
        {"a cell out of view, the words looking up",
         wide({"hint at=4,1 picture=hint1-1_treasure.pcx about=30,1"}), 24,
         "speaks of the cell 30,1 at column 30, row 1"},
        {"a cell behind, the words on the left", wide({"hint at=40,1 picture=hint3-4_hound.pcx about=5,1"}),
         0, ""},
        {"a cell behind, the words ahead", wide({"hint at=40,1 picture=hint1-3_icicles.pcx about=5,1"}), 24,
         "to the left: LEFT, BEHIND, BACK"},
        {"one of two things out of view",
         wide({"crate box at=8,1", "hint at=4,1 picture=hint1-2_door.pcx about=box+G"}), 25,
         "speaks of the cell G at column 57, row 1"},
    };
    expectWarnings(cases);
}

// A map three views wide and more than two views tall (60 x 36 cells, the
// player's start at 2,1): its statements begin at line 45.
Source roomy(std::vector<std::string> statements, const std::string& more = "") {
    Source source = with(statements);
    source.rows.assign(34, std::string(60, '.'));
    source.rows.push_back("..P" + std::string(54, '.') + "G..");
    source.rows.push_back(std::string(60, '#'));
    source.more = more;
    return source;
}

// Each thing a hint names is looked for on its own: every side of the view
// it lies beyond needs a word for that side, whatever the words say of the
// other things. The words: "RUNS PAST" (right), "ON THE LEFT", "LOOK UP",
// "RUN UNDER IT" (below), "UP ON THE RIGHT" (right and above), and "PRESS UP
// AT A DOOR" and "HOLD LEFT OR RIGHT AS YOU JUMP", which name keys and say
// nowhere. From 4,1 the view ends at column 18 and row
// 13; from 4,30 it starts at row 22.
TEST(LevelCompilerWarnings, EachThingAHintNamesOutOfViewNeedsItsOwnSidesWord) {
    const std::string room = attic("crate box at=A\n");
    const WarningCase cases[] = {
        {"a thing in view needs no word", roomy({"hint at=4,1 picture=hint1-2_door.pcx about=12,3"}), 0, ""},
        {"a lesson on the keys", roomy({"hint at=4,1 picture=hint1-2_door.pcx about=nothing"}), 0, ""},
        // One side at a time, with its word and with another side's.
        {"right, said", roomy({"hint at=4,1 picture=hint1-2_rat.pcx about=40,1"}), 0, ""},
        {"right, the words silent", roomy({"hint at=4,1 picture=hint1-2_door.pcx about=40,1"}), 45,
         "speaks of the cell 40,1 at column 40, row 1, out of the view where it shows (x 40 to 760, y 40 to "
         "560), and its words do not say where to look (to the right: AHEAD"},
        {"right, the words looking left", roomy({"hint at=4,1 picture=hint3-4_hound.pcx about=40,1"}), 45,
         "(to the right: AHEAD"},
        {"left, said", roomy({"hint at=50,1 picture=hint3-4_hound.pcx about=5,1"}), 0, ""},
        {"left, the words ahead", roomy({"hint at=50,1 picture=hint1-2_rat.pcx about=5,1"}), 45,
         "speaks of the cell 5,1 at column 5, row 1, out of the view where it shows (x 1640 to 2360"},
        {"up, said", roomy({"hint at=4,1 picture=hint1-1_treasure.pcx about=4,30"}), 0, ""},
        {"up, the words ahead", roomy({"hint at=4,1 picture=hint1-2_rat.pcx about=4,30"}), 45,
         "(above: UP, ABOVE, TOP, HIGH, OVERHEAD, ROOF)"},
        {"up, the words the key's", roomy({"hint at=4,1 picture=hint1-2_door.pcx about=4,30"}), 45,
         "(above: UP"},
        {"right, the words the keys'", roomy({"hint at=4,1 picture=hint_jump.pcx about=40,1"}), 45,
         "(to the right: AHEAD"},
        {"left, the words the keys'", roomy({"hint at=50,1 picture=hint_jump.pcx about=5,1"}), 45,
         "(to the left: LEFT"},
        {"down, said", roomy({"hint at=4,30 picture=hint1-3_hammer.pcx about=4,1"}), 0, ""},
        {"down, the words up", roomy({"hint at=4,30 picture=hint1-1_treasure.pcx about=4,1"}), 45,
         "speaks of the cell 4,1 at column 4, row 1, out of the view where it shows (x 40 to 760, y 880 to "
         "1400), and its words do not say where to look (below: BELOW"},
        // Two things on two sides: the word for one does not find the other.
        {"right and up, only ahead said", roomy({"hint at=4,1 picture=hint1-2_rat.pcx about=40,1+4,30"}), 45,
         "speaks of the cell 4,30 at column 4, row 30"},
        {"right and up, only up said", roomy({"hint at=4,1 picture=hint1-1_treasure.pcx about=40,1+4,30"}),
         45, "speaks of the cell 40,1 at column 40, row 1"},
        {"right and up, both said", roomy({"hint at=4,1 picture=hint1-2_lever.pcx about=40,1+4,30"}), 0, ""},
        {"one in view, one behind unsaid", roomy({"hint at=50,1 picture=hint1-2_rat.pcx about=45,1+5,1"}), 45,
         "the cell 5,1 at column 5"},
        // One thing beyond two sides at once needs both words.
        {"ahead and up, only ahead said", roomy({"hint at=4,1 picture=hint1-2_rat.pcx about=40,30"}), 45,
         "speaks of the cell 40,30 at column 40, row 30, out of the view where it shows (x 40 to 760, "
         "y 40 to 560), and its words do not say where to look (above: UP"},
        {"ahead and up, only up said", roomy({"hint at=4,1 picture=hint1-1_treasure.pcx about=40,30"}), 45,
         "do not say where to look (to the right: AHEAD"},
        {"ahead and up, both said", roomy({"hint at=4,1 picture=hint1-2_lever.pcx about=40,30"}), 0, ""},
        {"behind and down, both said", roomy({"hint at=50,30 picture=hint5-3_copter.pcx about=5,1"}), 0, ""},
        // A thing in another map lies on no side of this view: any word
        // that sends the player on will do.
        {"another map, said", roomy({"hint at=4,1 picture=hint1-2_rat.pcx about=attic.box"}, room), 0, ""},
        {"another map, the words silent",
         roomy({"hint at=4,1 picture=hint1-2_door.pcx about=attic.box"}, room), 45,
         "speaks of 'box' at another map"},
    };
    expectWarnings(cases);
}

// An exit shows a way out at it (a decor piece that is a door, a shaft, a
// lift or a boat, or the way on past the map's edge); an EXIT sign near an
// exit points at it.
TEST(LevelCompilerWarnings, ExitsShowAWayOutAndSignsPointAtThem) {
    Source walled = with({"exit main at=18,1"});
    for (std::size_t i = 10; i < 14; ++i) {
        walled.rows[i].back() = '#';
    }
    // The same exit over the water by the map's side.
    Source water = with({"exit main at=18,1"});
    water.rows[13] = "..P.........G.......";
    water.rows[14] = "################~~~~";
    // An exit up into the sky: its box from the walkway up to row 12.
    const std::string sky = "exit main at=10,1 size=1x12";
    // A sign before a rock three cells high, the exit beyond it.
    Source rock = with({"exit main at=18,1", "decor exit at=12,1"});
    for (std::size_t i = 11; i < 14; ++i) {
        rock.rows[i][15] = '#';
    }
    const WarningCase cases[] = {
        {"an exit before nothing", with({"exit main at=10,1"}), 24,
         "the exit at column 10, row 1 shows no way out"},
        {"an exit at a boat", with({"exit main at=10,1", "decor boat at=10,1"}), 0, ""},
        {"an exit at a tunnel's mouth", with({"exit main at=10,1", "decor seagate at=10,1"}), 0, ""},
        {"an exit at the mouth of a level", inLook("mines", {"exit main at=10,1", "decor adit at=10,1"}), 0,
         ""},
        {"an exit where the way goes on off the map", with({"exit main at=18,1"}), 0, ""},
        {"an exit before the map's wall", walled, 24, "shows no way out"},
        {"an exit into open water", water, 24, "the exit at column 18, row 1 shows no way out"},
        {"an exit up into open sky", with({sky}), 24, "the exit at column 10, row 1 shows no way out"},
        {"an exit up a ladder", inLook("mines", {sky, "decor ladder at=10,1"}), 0, ""},
        {"a sign pointing at its exit", with({"exit main at=18,1", "decor exit at=15,1"}), 0, ""},
        {"a sign pointing away from its exit",
         inLook("mines", {"exit main at=18,1", "decor exitleft at=15,1"}), 25,
         "the EXIT sign at column 15, row 1 points left at no exit within 240 px"},
        {"a sign pointing left at its exit", inLook("mines", {"exit main at=1,1", "decor exitleft at=4,1"}),
         0, ""},
        {"a sign far from the exit", with({"exit main at=18,1", "decor exit at=5,1"}), 25,
         "points right at no exit within 240 px"},
        {"a sign along a way that ends in rock", rock, 25,
         "the EXIT sign at column 12, row 1 points right along a way that ends in ground before the exit"},
    };
    expectWarnings(cases);
}

// The back wall behind a hammer's climb is plain: its tall feature and its
// windows are left out of the columns the weight passes, and only there.
TEST(TerrainTiles, TheWallBehindAHammersClimbIsPlain) {
    std::vector<std::string> rows(13, "::::::::::::::::::::");
    rows.push_back("####################");
    rows.push_back("####################");
    std::vector<int> lines(rows.size(), 1);
    levelc::TerrainGrid grid;
    ASSERT_TRUE(grid.read(rows, lines, [](int, const std::string&) {}));
    ASSERT_TRUE(levelc::TerrainGrid::featureColumn(7));
    EXPECT_EQ(levelc::TerrainGrid::kBackWallFeature, grid.backWallVariant(7, 5));
    EXPECT_EQ(levelc::TerrainGrid::kBackWallWindow, grid.backWallVariant(8, 6));
    grid.keepPlainColumn(7);
    grid.keepPlainColumn(8);
    for (int row = 2; row < 15; ++row) {
        EXPECT_NE(levelc::TerrainGrid::kBackWallFeature, grid.backWallVariant(7, row)) << row;
        EXPECT_NE(levelc::TerrainGrid::kBackWallWindow, grid.backWallVariant(8, row)) << row;
    }
    EXPECT_EQ(levelc::TerrainGrid::kBackWallFeature, grid.backWallVariant(18, 5));
    EXPECT_EQ(levelc::TerrainGrid::kBackWallWindow, grid.backWallVariant(14, 6));
}

// A castle room: back wall from row 2 up (windows at columns 2, 8 and 14 of
// rows 6 and 10, the tapestry down columns 7 and 18) over a floor at row 0.
Source roomIn(const std::string& look, std::vector<std::string> statements) {
    Source source = inLook(look, statements);
    for (std::size_t i = 0; i < 13; ++i) {
        source.rows[i] = "::::::::::::::::::::";
    }
    source.rows[13] = "::P::::::::::::::G::";
    return source;
}

Source castleRoom(std::vector<std::string> statements) {
    return roomIn("castle", statements);
}

// A lab room with the diamond out of the way of a lift's frame by the far wall.
Source liftRoom(std::vector<std::string> statements) {
    Source source = roomIn("lab", statements);
    source.rows[13] = "::P::::::::G::::::::";
    return source;
}

// What is drawn on what: a pick-up over decor, a door, a switch, an exit, the
// back wall's pictures, a ledge's plank or another pick-up; decor over the
// back wall's pictures.
TEST(LevelCompilerWarnings, NothingIsDrawnOverScenery) {
    Source onPlank = with({"coin at=10,4"});
    onPlank.rows[10] = "........=====.......";  // a ledge along row 4
    Source overPlank = onPlank;
    overPlank.statements.back() = "coin at=10,5";
    // In a cave, where a ledge may hang in the air.
    onPlank.statements.push_back("backdrop inside");
    overPlank.statements.push_back("backdrop inside");
    // A log shed, its wall (feature column 7) four cells high under a plank
    // roof on posts, the eaves piece standing on the floor: painted only
    // from the wall's top up under the plank, clear over the wall itself.
    Source shed = inLook("forest", {"decor eaves at=7,1", "decor post at=2,1", "decor post at=2,2",
                                    "decor post at=2,3", "decor post at=2,4", "decor post at=12,1",
                                    "decor post at=12,2", "decor post at=12,3", "decor post at=12,4"});
    shed.rows[9] = "..===========.......";
    for (std::size_t i = 10; i < 13; ++i) {
        shed.rows[i] = "...:::::::::........";
    }
    shed.rows[13] = "..P:::::::::.....G..";
    // The same wall a cell higher, up behind the piece's painted top.
    Source tallShed = inLook("forest", {"decor eaves at=7,1"});
    tallShed.rows = shed.rows;
    tallShed.rows[9] = "...:::::::::........";
    const WarningCase cases[] = {
        {"a coin over a lamp", with({"decor lamp at=5,1", "coin at=5,2"}), 25,
         " is drawn over the decor 'lamp' (line 24)"},
        {"a coin beside the lamp", with({"decor lamp at=5,1", "coin at=7,2"}), 0, ""},
        {"a coin on the exit sign", with({"decor exit at=5,1", "coin at=5,2"}), 25,
         " is drawn over the decor 'exit' (line 24)"},
        {"a coin in the opening of a timber set, where nothing is painted",
         inLook("mines", {"decor prop at=8,1", "coin at=8,2"}), 0, ""},
        {"a coin on the post of the timber set", inLook("mines", {"decor prop at=8,1", "coin at=6,2"}), 25,
         " is drawn over the decor 'prop' (line 24)"},
        {"a coin over a door", with({"door a at=5,1 to=a", "coin at=5,3"}), 25,
         " is drawn over the door 'a' (line 24)"},
        {"a coin over a switch",
         beamOver(with({"hammer h at=9,1", "switch at=5,1 targets=h", "coin at=5,1"})), 26,
         " is drawn over the switch at line 25"},
        {"a coin in the exit", with({"exit main at=15,1", "coin at=15,2"}), 25,
         " is drawn over the exit at line 24"},
        {"a coin over the tapestry", castleRoom({"coin at=7,3"}), 24,
         " is drawn over the back wall's pipe, banner or tapestry in column 7"},
        {"a coin beside the tapestry", castleRoom({"coin at=9,3"}), 0, ""},
        {"a coin on a ledge's plank", onPlank, 24,
         " is drawn over the plank of the ledge at column 10"},
        {"a coin over a ledge", overPlank, 0, ""},
        {"a grenade over a coin", with({"coin at=5,2", "grenade at=5,2"}), 25,
         " is drawn over the pick-up at line 24"},
        {"a grenade beside a coin", with({"coin at=5,2", "grenade at=6,2"}), 0, ""},
        {"an extra life over the corner of a coin", with({"coin at=4,2", "extralife at=5,3"}), 25,
         " is drawn over the pick-up at line 24"},
        {"an extra life clear of the coins", with({"coin at=4,2", "extralife at=6,3"}), 0, ""},
        {"a shed's eaves clear over the wall's post", shed, 0, ""},
        {"a shed's eaves painted over the wall's post", tallShed, 24,
         "the decor 'eaves' is drawn over the back wall's pipe, banner or tapestry in column 7"},
        {"armour over the tapestry", castleRoom({"decor armour at=18,1"}), 24,
         "the decor 'armour' is drawn over the back wall's pipe, banner or tapestry in column 18"},
        {"a portrait over a window", castleRoom({"decor portrait at=9,6"}), 24,
         "the decor 'portrait' is drawn over the back wall's window at column 8, row 6"},
        {"a portrait between the windows", castleRoom({"decor portrait at=11,6"}), 0, ""},
        {"a lift's rails either side of the pipe, clear between", liftRoom({"decor liftframe at=18,1"}), 0, ""},
        {"a lift's rail over the pipe", liftRoom({"decor liftframe at=19,1"}), 24,
         "the decor 'liftframe' is drawn over the back wall's pipe, banner or tapestry in column 18"},
        {"armour across a banner on the wall", castleRoom({"decor banner at=10,2", "decor armour at=10,1"}), 25,
         "the decor 'armour' overlaps the decor 'banner' (line 24)"},
        {"a window over the coloured glass", castleRoom({"decor glass at=11,6", "decor window at=11,7"}), 25,
         "the decor 'window' overlaps the decor 'glass' (line 24)"},
        {"a banner beside the armour", castleRoom({"decor banner at=12,2", "decor armour at=10,1"}), 0, ""},
    };
    expectWarnings(cases);
}

// Under the open sky ground is held from below; below ground, under a roof
// or in a room the backdrop has no sky; a cut-scene keeps its margin.
TEST(LevelCompilerWarnings, TheSkyShowsOnlyWhereItIsAndGroundStandsUnderIt) {
    // Ground down from the top edge in columns 6 to 8, to row 12 (line 8).
    Source hanging;
    for (std::size_t i = 0; i < 3; ++i) {
        hanging.rows[i] = "......###...........";
    }
    Source cave = hanging;
    cave.statements.push_back("backdrop inside");
    // The same ground as the roof of a building, its back wall down to the floor.
    Source roof = hanging;
    for (std::size_t i = 0; i < 3; ++i) {
        roof.rows[i] = "......---...........";
    }
    for (std::size_t i = 3; i < 13; ++i) {
        roof.rows[i] = "......:::...........";
    }
    roof.rows[13] = "..P...:::........G..";
    // A column from the top edge down to the ground at the right edge.
    Source column;
    for (std::size_t i = 0; i < 13; ++i) {
        column.rows[i] = "...................#";
    }
    column.rows[13] = "..P..............G.#";
    Source floating;
    floating.rows[8] = "........###.........";  // row 6, line 14
    Source closed;
    closed.rows[0] = "####################";
    Source closedCave = closed;
    closedCave.statements.push_back("backdrop inside");
    Source room = castleRoom({"walls kitchen"});
    Source roomInside = castleRoom({"walls kitchen", "backdrop inside"});
    Source said = castleRoom({"walls kitchen", "backdrop sky"});
    const WarningCase cases[] = {
        {"ground hanging from the top edge", hanging, 8,
         "the ground at columns 6 to 8, rows 12 to 14 of map 'quay' is held by nothing under the open sky"},
        {"the same hanging in a cave", cave, 0, ""},
        {"the roof of a building", roof, 0, ""},
        {"a cliff from the top edge to the ground", column, 0, ""},
        {"ground held by nothing", floating, 14,
         "the ground at columns 8 to 10, row 6 of map 'quay' is held by nothing"},
        {"a map closed above under the sky", closed, 4,
         "map 'quay' is closed above by ground all along its top row (below ground, or under its own "
         "ceiling), "
         "but its backdrop is the open sky: give it 'backdrop inside'"},
        {"a map closed above with the backdrop inside", closedCave, 0, ""},
        {"a room under the sky", room, 4,
         "map 'quay' has the walls of a room, but its backdrop is the open sky"},
        {"a room with the backdrop inside", roomInside, 0, ""},
        {"a room under the sky it asks for", said, 25, "but its backdrop is the open sky"},
        {"a cut-scene box near the view's edge", with({"dialogue at=5,4 picture=hint_jump.pcx offset=-12,0"}),
         24, "comes within 8 px of the edge of the view the map starts with from the player's start"},
        {"a cut-scene box its margin inside", with({"dialogue at=5,4 picture=hint_jump.pcx"}), 0, ""},
    };
    expectWarnings(cases);
}

// A source with the given rows from the top of the grid (row 14 first, on
// line 6: row R is on line 20 - R) over the usual walkway: rows of air keep
// the usual source's (the start and the diamond on row 1).
Source drawn(std::vector<std::string> top, std::vector<std::string> statements = {}) {
    Source source = with(statements);
    for (std::size_t i = 0; i < top.size() && i + 1 < source.rows.size(); ++i) {
        if (top[i] != std::string(top[i].size(), '.')) {
            source.rows[i] = top[i];
        }
    }
    return source;
}

// Under the open sky ground stands on ground down to the grid's bottom row,
// on piles or on a building's wall, reaching out two cells at most or
// spanning from one such cell to another; a building's wall stands itself,
// on the ground or on piles, or spans between two ends that stand; ground
// or a slope on a building's wall is drawn as its roof. A cave keeps its
// freedom.
TEST(LevelCompilerWarnings, GroundAndWallsStandAndRoofsAreRoofs) {
    const std::string air = "....................";
    // A cliff at columns 0 to 2 up to row 6 and a jetty out from it along
    // row 6, three cells past the cliff (line 14).
    const std::vector<std::string> jetty = {air, air, air, air, air, air, air, air,
                                            "######..............", "###.................",
                                            "###.................", "###.................",
                                            "###.................", "###..P...........G.."};
    std::vector<std::string> shortJetty = jetty;
    shortJetty[8] = "#####...............";
    // A slab along row 6, columns 8 to 13, on pillars at its ends that stop
    // at row 4, a cell short of it; pillars up to it; one up to it and one
    // short; and a slab a cell longer, five cells between its pillars. The
    // diamond lies before them.
    std::vector<std::string> pillars(15, air);
    pillars[8] = "........######......";
    for (std::size_t i = 10; i < 14; ++i) {
        pillars[i] = "........#....#......";
    }
    pillars[13] = "..P.G...#....#......";
    std::vector<std::string> standing = pillars;
    standing[9] = "........#....#......";
    std::vector<std::string> oneShort = standing;
    oneShort[9] = "........#...........";
    std::vector<std::string> wide(15, air);
    wide[8] = "........#######.....";
    for (std::size_t i = 9; i < 14; ++i) {
        wide[i] = "........#.....#.....";
    }
    wide[13] = "..P.G...#.....#.....";
    // A stone span along row 6 from a cliff to a cliff, five cells between
    // them, the walkway under it.
    std::vector<std::string> span(15, air);
    span[8] = "####################";
    for (std::size_t i = 9; i < 14; ++i) {
        span[i] = "#####.....##########";
    }
    span[13] = "#####.P.G.##########";
    // A building, its back wall from row 5 to row 8 under its roof, hanging
    // in the sky (line 15).
    std::vector<std::string> hangingHouse(15, air);
    hangingHouse[5] = "....-------.........";
    for (std::size_t i = 6; i < 10; ++i) {
        hangingHouse[i] = "....:::::::.........";
    }
    // The same building standing on the walkway on its two end walls, a
    // gateway through it under its wall; the same with its right end wall
    // gone, the wall over the way hanging from the left one (line 15).
    std::vector<std::string> gateway = hangingHouse;
    for (std::size_t i = 10; i < 14; ++i) {
        gateway[i] = "....:.....:.........";
    }
    gateway[13] = "..P.:.....:......G..";
    std::vector<std::string> halfGateway = gateway;
    for (std::size_t i = 10; i < 14; ++i) {
        halfGateway[i].replace(10, 1, ".");
    }
    // A slab along row 5, columns 8 to 13 (line 15), over the walkway.
    std::vector<std::string> slab(15, air);
    slab[9] = "........######......";
    // Under both ends of the building or the slab: piles (made to hold) or
    // street lamps (not), each up to the foot of row 5.
    const auto under = [](const std::string& piece, std::vector<int> columns, std::vector<int> rows) {
        std::vector<std::string> statements;
        for (int column : columns) {
            for (int row : rows) {
                statements.push_back("decor " + piece + " at=" + std::to_string(column) + "," +
                                     std::to_string(row));
            }
        }
        return statements;
    };
    // An overhang leaning out a cell a row, three rows up: three cells out.
    std::vector<std::string> leaning = {air, air, air, air, air, air, air, air, air,
                                        "#####...............", "####................",
                                        "###.................", "##..................",
                                        "##...P...........G.."};
    // A building: back wall on the walkway up to row 5, ground over it.
    std::vector<std::string> house(15, air);
    house[9] = "....#######.........";
    for (std::size_t i = 10; i < 14; ++i) {
        house[i] = ".....:::::..........";
    }
    house[13] = "..P..:::::.......G..";
    std::vector<std::string> roofed = house;
    roofed[9] = "....-------.........";
    // The roof with slopes on the wall at columns 5 and 9.
    std::vector<std::string> sloped = house;
    sloped[9] = "....-/---\\-.........";
    // A shelf of ground from the map's side: the side is no ground.
    std::vector<std::string> groundFromSide(15, air);
    groundFromSide[8] = "##..................";
    const WarningCase cases[] = {
        {"a jetty three cells out", drawn(jetty), 14,
         "the ground at column 5, row 6 of map 'quay' reaches out more than 2 cells past the ground or wall "
         "that holds it"},
        {"a jetty two cells out", drawn(shortJetty), 0, ""},
        {"a slab on short pillars", drawn(pillars), 14,
         "the ground at columns 8 to 13, row 6 of map 'quay' is held by nothing under the open sky"},
        {"a slab on pillars up to it", drawn(standing), 0, ""},
        {"a slab on one pillar, the other short", drawn(oneShort), 14,
         "the ground at columns 11 to 13, row 6 of map 'quay' reaches out more than 2 cells"},
        {"a slab resting on its two pillars, five cells apart", drawn(wide), 0, ""},
        {"a stone span resting on two cliffs", drawn(span), 0, ""},
        {"a building hanging in the open sky", drawn(hangingHouse), 15,
         "the back wall at columns 4 to 10, rows 5 to 8 of map 'quay' hangs in the open sky"},
        {"a building with a gateway through it", drawn(gateway), 0, ""},
        {"a building's wall over a way, one end wall gone", drawn(halfGateway), 15,
         "the back wall at columns 5 to 10, rows 5 to 8 of map 'quay' hangs in the open sky"},
        {"a building on piles under both its ends", drawn(hangingHouse, under("pile", {4, 10}, {1, 2, 3, 4})), 0,
         ""},
        {"a building on street lamps", drawn(hangingHouse, under("lamp", {4, 10}, {1})), 15,
         "the back wall at columns 4 to 10, rows 5 to 8 of map 'quay' hangs in the open sky"},
        {"a slab on piles under both its ends", drawn(slab, under("pile", {8, 13}, {1, 2, 3, 4})), 0, ""},
        {"a slab on street lamps", drawn(slab, under("lamp", {8, 13}, {1})), 15,
         "the ground at columns 8 to 13, row 5 of map 'quay' is held by nothing under the open sky"},
        {"an overhang leaning out", drawn(leaning), 15,
         "the ground at column 4, row 5 of map 'quay' reaches out more than 2 cells"},
        {"the jetty in a cave", drawn(jetty, {"backdrop inside"}), 0, ""},
        {"the slab on short pillars in a cave", drawn(pillars, {"backdrop inside"}), 0, ""},
        {"a roof drawn as the look's ground", drawn(house), 15,
         "the ground at columns 5 to 9, row 5 of map 'quay' lies on a building's back wall: it is the "
         "building's roof"},
        {"a roof drawn as a roof", drawn(roofed), 0, ""},
        {"a slope on a building's wall", drawn(sloped), 15,
         "the slope at column 9, row 5 of map 'quay' lies on a building's back wall: it is the building's "
         "roof"},
        {"ground from the map's side", drawn(groundFromSide), 14,
         "the ground at columns 0 to 1, row 6 of map 'quay' is held by nothing under the open sky"},
    };
    expectWarnings(cases);
}

// Under the open sky a plank rests on a crate, a piece made to hold that
// reaches up to it or a wall, cell by cell, or on ground or a crate beside
// an end (not on ground a cell under it, 30 px below the plank); held at one
// end it reaches out two cells at most past what holds it, as ground does
// (as far as shows), held at both it spans any length. A cave keeps its
// freedom.
TEST(LevelCompilerWarnings, LedgesRestOnWhatIsMadeToHoldAndReachOutAShelfsLength) {
    const std::string air = "....................";
    // A plank along row 6, columns 8 to 11 (line 14), in the air; a shelf
    // of two cells from a pillar's top, one of three, the same plank from
    // it, and a plank from pillar to pillar.
    std::vector<std::string> plank(15, air);
    plank[8] = "........====........";
    std::vector<std::string> shelf = plank;
    shelf[8] = ".......#==..........";
    for (std::size_t i = 9; i < 14; ++i) {
        shelf[i] = ".......#............";
    }
    shelf[13] = "..P.G..#............";
    std::vector<std::string> longShelf = shelf;
    longShelf[8] = ".......#===.........";
    std::vector<std::string> fromPillar = shelf;
    fromPillar[8] = ".......#====........";
    std::vector<std::string> pillarToPillar = fromPillar;
    pillarToPillar[8] = ".......#==========#.";
    for (std::size_t i = 9; i < 14; ++i) {
        pillarToPillar[i] = pillarToPillar[i].substr(0, 18) + "#.";
    }
    // The map's side is no ground.
    std::vector<std::string> fromSide(15, air);
    fromSide[8] = "===.................";
    std::vector<std::string> walled = plank;
    for (std::size_t i = 7; i < 14; ++i) {
        walled[i] = ".......::::::.......";
    }
    walled[8] = ".......:====:.......";
    walled[13] = "..P....::::::....G..";
    // A plank on row 2 over a crate on the walkway, and one on row 1 over
    // the ground (line 19).
    std::vector<std::string> low(15, air);
    low[12] = ".......===..........";
    std::vector<std::string> overGround(15, air);
    overGround[13] = "..P.G..===..........";
    std::vector<std::string> aboveCrate(15, air);
    aboveCrate[11] = ".......===..........";
    // A plank on row 4, as high as a street lamp is tall.
    std::vector<std::string> onLamp(15, air);
    onLamp[10] = ".......===..........";
    // A plank from a pier over the water (row 1, line 19), its end going on
    // behind a boat: only the cell that shows reaches out.
    Source gangway = with({"decor boat at=12,1"});
    gangway.rows[13] = "..P.G..#====........";
    gangway.rows[14] = "########~~~~~~~~~~~~";
    Source overWater = gangway;
    overWater.statements.pop_back();
    // A plank over the water that the boat hides whole.
    Source behindBoat = gangway;
    behindBoat.rows[13] = "..P.G.....===.......";
    const WarningCase cases[] = {
        {"a plank in the open sky", drawn(plank), 14,
         "the ledge at columns 8 to 11, row 6 of map 'quay' floats in the open sky"},
        {"a shelf from a pillar", drawn(shelf), 0, ""},
        {"a shelf of three cells from a pillar", drawn(longShelf), 14,
         "the ledge at columns 8 to 10, row 6 of map 'quay' reaches out 3 cells past what holds it, to its "
         "right end at column 10; a plank held at one end reaches out 2 cells at most"},
        {"a plank reaching out four cells from a pillar", drawn(fromPillar), 14,
         "the ledge at columns 8 to 11, row 6 of map 'quay' reaches out 4 cells past what holds it, to its "
         "right end at column 11; a plank held at one end reaches out 2 cells at most"},
        {"a plank from pillar to pillar", drawn(pillarToPillar), 0, ""},
        {"a plank from the map's side", drawn(fromSide), 14,
         "the ledge at columns 0 to 2, row 6 of map 'quay' floats in the open sky"},
        {"a plank before a wall", drawn(walled), 0, ""},
        {"a plank on piles",
         drawn(plank, {"decor pile at=9,1", "decor pile at=9,2", "decor pile at=9,3", "decor pile at=9,4",
                       "decor pile at=9,5", "decor pile at=9,6"}),
         0, ""},
        {"a plank on piles at its end",
         drawn(plank, {"decor pile at=8,1", "decor pile at=8,2", "decor pile at=8,3", "decor pile at=8,4",
                       "decor pile at=8,5", "decor pile at=8,6"}),
         14, "reaches out 3 cells past what holds it, to its right end at column 11"},
        {"a plank on a street lamp", drawn(onLamp, {"decor lamp at=8,1"}), 16,
         "the ledge at columns 7 to 9, row 4 of map 'quay' floats in the open sky (the decor 'lamp' "
         "(line 24) there is not made to hold it)"},
        {"a plank 30 px above its piles' top, where the cell under the plank ends",
         drawn(plank, {"decor pile at=9,1", "decor pile at=9,2", "decor pile at=9,3", "decor pile at=9,4",
                       "decor pile at=9,5"}),
         14,
         "the ledge at columns 8 to 11, row 6 of map 'quay' floats in the open sky (the decor 'pile' "
         "(line 28) under it ends 30 px below the plank)"},
        {"a plank on piles a cell short of it",
         drawn(plank, {"decor pile at=8,1", "decor pile at=8,2", "decor pile at=8,3", "decor pile at=8,4"}),
         14, "the ledge at columns 8 to 11, row 6 of map 'quay' floats in the open sky"},
        {"a plank reaching out over the water", overWater, 19,
         "the ledge at columns 8 to 11, row 1 of map 'quay' reaches out 4 cells past what holds it"},
        {"a gangway going on behind a boat", gangway, 0, ""},
        {"a plank the boat hides whole", behindBoat, 0, ""},
        {"a plank on a crate", drawn(low, {"crate at=7,1"}), 0, ""},
        {"a plank a cell over the ground", drawn(overGround), 19,
         "the ledge at columns 7 to 9, row 1 of map 'quay' floats in the open sky (the ground under it ends "
         "30 px below the plank)"},
        {"a plank 40 px above the crate's top, where the cell under the plank ends",
         drawn(aboveCrate, {"crate at=8,1"}), 17,
         "the ledge at columns 7 to 9, row 3 of map 'quay' floats in the open sky"},
        {"a plank beside the crate's place", drawn(low, {"crate at=4,1"}), 18, "floats in the open sky"},
        {"a plank in a cave", drawn(plank, {"backdrop inside"}), 0, ""},
    };
    expectWarnings(cases);
}

// A building's roof ('-') is ground drawn with the look's roof tiles.
TEST(TerrainTiles, ARoofIsDrawnWithRoofTiles) {
    std::vector<std::string> rows(11, "....................");
    rows.push_back("....------##........");  // row 3: a roof, then the look's ground
    rows.push_back("....::::::##........");
    rows.push_back("....::::::##........");
    rows.push_back("####################");
    std::vector<int> lines(rows.size(), 1);
    levelc::TerrainGrid grid;
    ASSERT_TRUE(grid.read(rows, lines, [](int, const std::string&) {}));
    const levelc::TerrainGrid::Layer layer = grid.backgroundLayer();
    auto tile = [&](int column, int row) {
        const int id =
            layer.tiles[static_cast<std::size_t>((grid.rows() - 1 - row) * grid.columns() + column)];
        return id > 0 ? layer.cells[static_cast<std::size_t>(id - 1)] : level_pictures::TileCell{};
    };
    auto same = [](const level_pictures::TileCell& a, const level_pictures::TileCell& b) {
        return a.edgeSheet == b.edgeSheet && a.column == b.column && a.row == b.row;
    };
    using level_pictures::kOpenAbove;
    using level_pictures::kOpenBelow;
    using level_pictures::kOpenLeft;
    EXPECT_TRUE(same(level_pictures::roofTile(kOpenAbove | kOpenLeft | kOpenBelow), tile(4, 3)));
    EXPECT_TRUE(same(level_pictures::roofTile(kOpenAbove | kOpenBelow), tile(6, 3)));
    // The roof keeps the ground's barriers: it is walked on like ground.
    EXPECT_TRUE(grid.isRoof(6, 3));
    EXPECT_FALSE(grid.isRoof(10, 3));
    EXPECT_TRUE(same(level_pictures::groundTile(kOpenAbove, false), tile(10, 3)));
    bool floorOnRoof = false;
    for (const levelc::Barrier& floor : grid.floors()) {
        floorOnRoof = floorOnRoof || (floor.box.left == 160 && floor.box.top == 160);
    }
    EXPECT_TRUE(floorOnRoof);
}

// Below ground the backdrop is the look's inside, without the parallax
// strips of the horizon; a room's ground comes from the room's own sheet.
TEST(LevelCompilerRooms, InsideAMapShowsNoSkyAndARoomItsOwnFloors) {
    Source source = castleRoom({"walls kitchen", "backdrop inside"});
    const Compiled compiled = compile(source.text());
    ASSERT_TRUE(compiled.good) << compiled.errors.text();
    EXPECT_NE(std::string::npos, compiled.level.find("castle_inside.pcx"));
    EXPECT_EQ(std::string::npos, compiled.level.find("castle_sky.pcx"));
    EXPECT_EQ(std::string::npos, compiled.level.find("_OBJECT> "));  // no strips
    EXPECT_NE(std::string::npos, compiled.level.find("<SUBIMAGE> 1 castle_ground_kitchen.pcx"));
    EXPECT_EQ(std::string::npos, compiled.level.find("castle_ground.pcx"));
    // Out in the open: the sky and both strips, the look's own ground.
    const Compiled open = compile(inLook("castle", {}).text());
    ASSERT_TRUE(open.good) << open.errors.text();
    EXPECT_NE(std::string::npos, open.level.find("castle_sky.pcx"));
    EXPECT_NE(std::string::npos, open.level.find("<LAYER4_OBJECT>"));
    EXPECT_NE(std::string::npos, open.level.find("<LAYER6_OBJECT>"));
    EXPECT_NE(std::string::npos, open.level.find("castle_ground.pcx"));
}

// What holds things up: ground, a ledge, a chain of pieces from a ceiling,
// a mast of pieces from a floor, a wall behind; each of these compiles.
TEST(LevelCompilerSupport, PiecesStandHangAndLieAsTheirKindSays) {
    // The hammer climbs to the bottom of row 7.
    // The beams stand in a cave, where ground may hang from nothing.
    Source hung = with({"hammer at=9,1", "decor lamp at=5,1", "backdrop inside"});
    hung.rows[7] = ".........#..........";  // row 7: a beam right above it
    Source chained = with({"hammer at=9,1", "decor chain at=9,7", "decor chain at=9,8", "backdrop inside"});
    chained.rows[5] = ".........=..........";  // row 9: a ledge the chain hangs from
    Source masted = inLook("lab", {"turret at=12,5", "decor mast at=12,1", "decor mast at=12,2",
                                   "decor mast at=12,3", "decor mast at=12,4"});
    Source walled = inLook("castle", {"decor torch at=5,3", "decor banner at=10,1"});
    for (std::size_t i = 9; i < 14; ++i) {
        walled.rows[i] = "::::::::::::::::::::";
    }
    walled.rows[13] = "::P::::::::::::::G::";
    Source framed = with({"hammer at=9,1 rise=5", "decor piledriver at=9,1"});
    for (const Source* source : {&hung, &chained, &masted, &walled, &framed}) {
        const Compiled compiled = compile(source->text());
        EXPECT_TRUE(compiled.good) << source->text() << compiled.errors.text();
        EXPECT_TRUE(compiled.errors.warnings().empty()) << compiled.errors.text();
    }
    // One link short of the beam, the chain hangs from nothing.
    Source loose = with({"hammer at=9,1", "decor chain at=9,7"});
    loose.rows[5] = ".........#..........";
    const Compiled compiled = compile(loose.text());
    EXPECT_FALSE(compiled.good);
    EXPECT_NE(std::string::npos, compiled.errors.text().find("the decor 'chain' hangs from nothing"))
        << compiled.errors.text();
}

// A map's cut-scene: its pictures in order, each at the middle of its cell,
// inside the view the map starts with.
TEST_F(ReadBack, ACutScenesPicturesComeInOrderAtTheirCells) {
    Source source =
        with({"dialogue at=9,5 picture=hint_jump.pcx", "dialogue at=10,6 picture=hint1-1_move.pcx"});
    ASSERT_NO_FATAL_FAILURE(load(source.text()));
    ASSERT_NE(nullptr, map(1).getCutScene());
    EXPECT_EQ(2u, map(1).getCutScene()->pictureCount());
    EXPECT_NE(std::string::npos,
              m_text.find(
                  "<CUTSCENE>\n<DIALOGUE> hint_jump.pcx 380 220 </DIALOGUE>\n<DIALOGUE> hint1-1_move.pcx 420 "
                  "260 </DIALOGUE>\n</CUTSCENE>"))
        << m_text;
}

}  // namespace
