/*
 * Turns a finished LevelModel into one string of tagged records. writeLevel writes the level's own
 * settings, calls writeMap for each map in order and ends with the player's start. writeMap first
 * hands out image ids, remembers them in two tables and a first door number, and looks them up
 * again when it writes the objects. The blocks that define ids must therefore stay ahead of those
 * that use them, and both walks over the doors must count alike. Indices in the model are followed
 * without a check, so they have to be valid on arrival.
 */
#include "tools/levelc/LevelWriter.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "tools/datagen/pictures/LevelPictures.h"

namespace levelc {

using level_pictures::kTile;
using level_pictures::lookPicture;

namespace {

// Whole numbers as such, others with up to three decimals.
std::string num(double value) {
    // Noise from earlier arithmetic must not turn a whole number into a decimal: 2.9999999999 lies
    // within 1e-9 of 3 and prints as 3.
    if (std::fabs(value - std::round(value)) < 1e-9) {
        return std::to_string(static_cast<long long>(std::llround(value)));
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string s = text;
    // The decimal point stops this loop, so zeros of the whole part survive: 0.25 goes from 0.250
    // to 0.25, while 10.0001 goes from 10.000 to "10." and loses its point below.
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return s;
}

// Parallax strips: their decor layer, its factor, picture role, and the
// height of their bottom edge when the view is at the map's bottom left. A
// layer follows the camera by its factor, so the larger factor looks farther
// off: the far strip goes on layer 4 (half the view's speed), the near one on
// layer 6, which is also drawn in front of it.
struct Strip {
    int layer;
    double factor;
    const char* role;
    // The record takes a centre, so half the height is added when writing: 80 + 150 = 230 for the
    // far strip and 40 + 100 = 140 for the near one.
    double bottom;
    double height;
};
constexpr Strip kStrips[] = {{4, 0.5, "far", 80, 300}, {6, 0.25, "near", 40, 200}};
constexpr double kViewWidth = 800;
constexpr double kViewHeight = 600;
constexpr double kPlatformHeight = 20;
// Depth of the floor barrier under the surface of a platform or crate, 10 more than a platform's
// picture is high.
constexpr double kObjectFloorThickness = 30;
constexpr double kCrateFootDepth = 10;
constexpr double kDoorWidth = 80;
constexpr double kDoorHeight = 120;
constexpr double kDoorBelowFeet = 30;  // the door's centre lies this far below the feet
// Taken off every side of the weight, so a hammer of size 80 gets a hazard of 72 by 72 around the
// same centre.
constexpr double kHammerHazardInset = 4;

// Holds only a reference to the stream, which must outlive the writer. Its records carry no line
// break, so the caller decides whether one stands alone or sits inside a platform or crate.
class Writer {
public:
    explicit Writer(std::ostringstream& out) : m_out(out) {}

    // The tag is passed with its angle brackets, because closing builds the end tag from it. The
    // edges go out as left, right, top, bottom, the same order as the fields of the box.
    void barrier(const char* tag, const Barrier& b) {
        m_out << tag << " <BARRIER> <EDGES> " << num(b.box.left) << " " << num(b.box.right) << " "
              << num(b.box.top) << " " << num(b.box.bottom) << " </EDGES>";
        // Slope and offset travel as a pair: if either is set both are written, and a plain
        // barrier has neither.
        if (b.slope != 0.0 || b.offset != 0.0) {
            m_out << " <SLOPE> " << num(b.slope) << " </SLOPE> <OFFSET> " << num(b.offset) << " </OFFSET>";
        }
        if (b.slippery) {
            m_out << " <SLIPPERY> 1 </SLIPPERY>";
        }
        m_out << " </BARRIER> " << closing(tag);
    }

    // Skipping the first character drops the opening bracket, so "<FLOOR>" becomes "</FLOOR>". The
    // tag must therefore begin with that bracket and hold no attributes.
    static std::string closing(const char* tag) { return std::string("</") + (tag + 1); }

private:
    std::ostringstream& m_out;
};

// Writes the cells as numbered cuts from one sheet, then the grid that refers to them by number.
// The caller leaves out empty layers and decides whether the sheet is drawn with transparency: no
// for the background, yes for the edges.
void writeLayer(std::ostringstream& out, const char* tag, const TerrainGrid& grid,
                const TerrainGrid::Layer& layer, const std::string& sheet, bool transparent) {
    out << tag << " <TILE_LAYER>\n<ROWS> " << grid.rows() << " </ROWS> <COLS> " << grid.columns()
        << " </COLS>\n";
    for (std::size_t i = 0; i < layer.cells.size(); ++i) {
        const level_pictures::TileCell& cell = layer.cells[i];
        // Cells are numbered from 1, not 0, so the first cell of the layer is sub-image 1.
        out << "<SUBIMAGE> " << i + 1 << " " << sheet << " " << (transparent ? 1 : 0) << " "
            << level_pictures::tileX(cell) << " " << level_pictures::tileY(cell) << " " << kTile << " "
            << kTile << " </SUBIMAGE>\n";
    }
    out << "<TILES>\n";
    for (int row = 0; row < grid.rows(); ++row) {
        for (int column = 0; column < grid.columns(); ++column) {
            // The tiles are one flat list, row after row: with 20 columns, row 2 and column 3 is
            // entry 43. It must hold rows times columns entries, and its numbers are written just
            // as they stand.
            out << (column > 0 ? " " : "")
                << layer.tiles[static_cast<std::size_t>(row * grid.columns() + column)];
        }
        out << "\n";
    }
    out << "</TILES> </TILE_LAYER> " << Writer::closing(tag) << "\n";
}

// The fields have no tags of their own, so their order is all that tells them apart: the fixed
// ones, then numbers, words, the id and the id list. A change in the order or count shifts the
// meaning of what follows.
void writeCharacter(std::ostringstream& out, const CharacterObject& c) {
    out << "<CHARACTER> " << c.type << " " << num(c.position.x) << " " << num(c.position.y) << " " << c.state
        << " " << (c.faceLeft ? 1 : 0);
    for (double n : c.numbers) {
        out << " " << num(n);
    }
    for (const std::string& w : c.words) {
        out << " " << w;
    }
    // A character that takes an id but has none still fills the place, with -1 for 0; leaving it
    // out would move the list that follows into its position.
    if (c.hasId) {
        out << " " << (c.id != 0 ? c.id : -1);
    }
    // The count goes before the ids, so an empty list is written as a single 0 and not dropped.
    if (c.hasIdList) {
        out << " " << c.ids.size();
        for (int id : c.ids) {
            out << " " << id;
        }
    }
    out << " -1 </CHARACTER>\n";
}

// How much of the hammer picture, from its bottom, shows the weight and the
// chain up to the top of its climb, drawn at the hammer's size.
int hammerPictureHeight(const HammerObject& hammer) {
    // The picture is scaled so that kHammerWeight of its pixels cover the hammer's size; the same
    // scale is applied to size plus rise. With size 80 and rise 160 the cut is three times
    // kHammerWeight high, unless the sheet ends sooner. The size must not be 0.
    const double height = (hammer.size + hammer.rise) * level_pictures::kHammerWeight / hammer.size;
    return std::min(level_pictures::kHammerSheetHeight, static_cast<int>(std::lround(height)));
}

// Needs the whole level as well as the map, because a door is written with the id of its target
// map and the feet of its target door, which may belong to another map.
void writeMap(std::ostringstream& out, const LevelModel& level, const MapModel& map) {
    Writer writer(out);
    const double width = map.grid.width();
    const double height = map.grid.height();
    out << "<MAP>\n<MAP_ID> " << map.id << " </MAP_ID>\n<MAP_WIDTH> " << num(width)
        << " </MAP_WIDTH>\n<MAP_HEIGHT> " << num(height) << " </MAP_HEIGHT>\n<GRAVITY> " << num(map.gravity)
        << " </GRAVITY>\n";
    if (map.snowFront) {
        out << "<SNOW> 1 </SNOW>\n";
    }
    if (map.snowMiddle) {
        out << "<INTERMEDIATE_SNOW> 1 </INTERMEDIATE_SNOW>\n";
    }
    if (map.snowBack) {
        out << "<BACKGROUND_SNOW> 1 </BACKGROUND_SNOW>\n";
    }

    // Images, before everything that names them.
    using namespace map_image;
    const std::string& look = map.look;
    // An indoor map uses the same image id for its backdrop but another picture, so the backdrop
    // record below needs no case of its own.
    out << "<IMAGE> " << kSky << " " << lookPicture(look, map.inside ? "inside" : "sky") << " 0 </IMAGE>\n";
    // The strip loop further down stops on the same condition; the two must agree, or strips would
    // name images that were not defined.
    if (!map.inside) {
        out << "<IMAGE> " << kFar << " " << lookPicture(look, "far") << " 1 </IMAGE>\n";
        out << "<IMAGE> " << kNear << " " << lookPicture(look, "near") << " 1 </IMAGE>\n";
    }
    if (!map.platforms.empty()) {
        out << "<IMAGE> " << kPlatform << " " << lookPicture(look, "platform") << " 1 </IMAGE>\n";
    }
    if (!map.crates.empty()) {
        out << "<IMAGE> " << kCrate << " " << lookPicture(look, "crate") << " 1 </IMAGE>\n";
    }

    if (!map.hazards.empty()) {
        out << "<IMAGE> " << kHazard << " " << lookPicture(look, "hazard") << " 1 </IMAGE>\n";
    }
    // One id per distinct picture: decor with the pictures a, b, a gets 9, 10 and 9 again, and a
    // is defined once. The table is read again when the decor is placed.
    std::map<std::string, int> decorIds;
    for (const DecorObject& decor : map.decor) {
        if (decorIds.count(decor.picture) == 0) {
            const int id = kFirstDecor + static_cast<int>(decorIds.size());
            decorIds[decor.picture] = id;
            out << "<IMAGE> " << id << " " << decor.picture << " 1 </IMAGE>\n";
        }
    }
    // A hammer shows its weight and the chain above it as far as it climbs:
    // the bottom of the look's hammer picture, one cut for each size and
    // climb, so that the chain never parts from the weight.
    std::map<std::pair<double, double>, int> hammerIds;
    for (const HammerObject& hammer : map.hammers) {
        const auto key = std::make_pair(hammer.size, hammer.rise);
        if (hammerIds.count(key) == 0) {
            // Hammer ids go on where decor ids stop, so decorIds must be complete by now. With two
            // decor pictures the first hammer cut is 11.
            const int id = kFirstDecor + static_cast<int>(decorIds.size() + hammerIds.size());
            hammerIds[key] = id;
            out << "<SUBIMAGE> " << id << " " << lookPicture(look, "hammer") << " 1 0 0 " << level_pictures::kHammerWeight << " "
                << hammerPictureHeight(hammer) << " </SUBIMAGE>\n";
        }
    }
    // Each door its own two frames (0 locked, 1 open): a door sets its
    // image's frame from its own lock, and doors naming one image would all
    // show the lock of the last of them.
    const int firstDoorImage = kFirstDecor + static_cast<int>(decorIds.size() + hammerIds.size());
    for (std::size_t i = 0; i < map.doors.size(); ++i) {
        out << "<ANIMATION> " << firstDoorImage + static_cast<int>(i) << " 1000 2 "
            << lookPicture(look, "door_locked") << " " << lookPicture(look, "door_open") << " </ANIMATION>\n";
    }

    // Tile layers.
    const TerrainGrid::Layer background = map.grid.backgroundLayer(map.wallSet);
    // A layer without content is left out altogether rather than written as a grid of nothing.
    if (!background.empty()) {
        writeLayer(out, "<BACKGROUND_TILES>", map.grid, background,
                   level_pictures::groundSheetOf(look, map.wallSet), false);
    }
    const TerrainGrid::Layer edges = map.grid.edgeLayer();
    if (!edges.empty()) {
        writeLayer(out, "<EDGE_TILES>", map.grid, edges, lookPicture(look, "edges"), true);
    }

    // Backdrop and parallax strips, placed for the view at the bottom left
    // (starting elsewhere, the map shifts them with the view). Below ground
    // or indoors there is no horizon: no strips.
    out << "<BACKDROP> " << num(kViewWidth / 2) << " " << num(kViewHeight / 2) << " " << num(kViewWidth)
        << " " << num(kViewHeight) << " " << kSky << " </BACKDROP>\n";
    for (const Strip& strip : kStrips) {
        // The condition does not depend on the strip, so an indoor map leaves at the first one.
        if (map.inside) {
            break;
        }
        // The strip has to cover the view plus the part of the camera's travel it does not follow.
        // For a map 2400 wide the far strip needs 800 + 0.5 * 1600 = 1600, which is two pieces
        // plus a spare; the near one needs 2000, which is three plus a spare. A map narrower than
        // the view counts as no travel and gets two pieces.
        const double span = kViewWidth + (1.0 - strip.factor) * std::max(0.0, width - kViewWidth);
        const int count = static_cast<int>(std::ceil(span / kViewWidth)) + 1;
        const int image = std::string(strip.role) == "far" ? kFar : kNear;
        for (int i = 0; i < count; ++i) {
            // Pieces are placed by their centres, 400, 1200, 2000 and so on, so they join without
            // a gap.
            out << "<LAYER" << strip.layer << "_OBJECT> " << num(kViewWidth / 2 + i * kViewWidth) << " "
                << num(strip.bottom + strip.height / 2) << " " << num(kViewWidth) << " " << num(strip.height)
                << " " << image << " </LAYER" << strip.layer << "_OBJECT>\n";
        }
    }
    for (const DecorObject& decor : map.decor) {
        const char* tag = decor.front ? "FOREGROUND_OBJECT" : "BACKGROUND_OBJECT";
        out << "<" << tag << "> " << num(decor.box.centreX()) << " " << num(decor.box.centreY()) << " "
            << num(decor.box.width()) << " " << num(decor.box.height()) << " " << decorIds[decor.picture]
            << " </" << tag << ">\n";
    }
    if (!map.dialogues.empty()) {
        out << "<CUTSCENE>\n";
        for (const DialogueObject& dialogue : map.dialogues) {
            // The reader takes whole pixels.
            out << "<DIALOGUE> " << dialogue.picture << " " << std::lround(dialogue.centre.x) << " "
                << std::lround(dialogue.centre.y) << " </DIALOGUE>\n";
        }
        out << "</CUTSCENE>\n";
    }

    // Barriers of the terrain.
    for (const Barrier& floor : map.floors) {
        writer.barrier("<FLOOR>", floor);
        out << "\n";
    }
    for (const Barrier& wall : map.walls) {
        writer.barrier("<WALL>", wall);
        out << "\n";
    }
    for (const Barrier& ceiling : map.ceilings) {
        writer.barrier("<CEILING>", ceiling);
        out << "\n";
    }
    // Hazards from the grid name no image, unlike the placed ones in the next loop, which show the
    // look's hazard picture.
    for (const GridHazard& hazard : map.gridHazards) {
        out << "<HAZARD> <LOCATION> " << num(hazard.box.centreX()) << " " << num(hazard.box.centreY()) << " "
            << num(hazard.box.width()) << " " << num(hazard.box.height()) << " </LOCATION> </HAZARD>\n";
    }
    for (const HazardObject& hazard : map.hazards) {
        out << "<HAZARD> <ANIMATION> " << kHazard << " </ANIMATION> <LOCATION> " << num(hazard.centre.x)
            << " " << num(hazard.centre.y) << " " << num(hazard.size) << " " << num(hazard.size)
            << " </LOCATION>";
        if (hazard.spin != 0.0) {
            out << " <ROTATION> " << num(hazard.spin) << " </ROTATION>";
        }
        out << " </HAZARD>\n";
    }
    for (const ExitObject& exit : map.exits) {
        out << "<EXIT> " << exit.code << " " << num(exit.box.left) << " " << num(exit.box.right) << " "
            << num(exit.box.top) << " " << num(exit.box.bottom) << " </EXIT>\n";
    }

    // Objects that switches and carriers may name.
    for (const PlatformObject& platform : map.platforms) {
        // The first waypoint is also the starting place, so a platform needs at least one.
        // Waypoints give the height of the walking surface; the picture's centre lies half its
        // height, 10, below.
        const Point& start = platform.waypoints.front();
        const double half = platform.width / 2;
        out << "<PLATFORM> <ANIMATION> " << kPlatform << " </ANIMATION> <LOCATION> " << num(start.x) << " "
            << num(start.y - kPlatformHeight / 2) << " " << num(platform.width) << " " << num(kPlatformHeight)
            << " </LOCATION>";
        if (platform.bridge) {
            out << " <BRIDGE> 1 </BRIDGE>";
        }
        if (platform.looping) {
            out << " <LOOPING> 1 </LOOPING>";
        }
        if (platform.oneWay) {
            out << " <ONE_WAY> 1 </ONE_WAY>";
        }
        Barrier floor;
        // The top of the floor is the waypoint's height, not the picture's centre, so figures
        // stand on the upper edge of the picture.
        floor.box = {start.x - half, start.x + half, start.y, start.y - kObjectFloorThickness};
        floor.offset = kObjectFloorThickness;
        out << "\n  ";
        writer.barrier("<FLOOR>", floor);
        out << "\n  <WAYPOINTS> " << platform.waypoints.size();
        for (const Point& p : platform.waypoints) {
            // The waypoints are lowered by the same 10 as the location above; otherwise the first
            // one would not match the place where the platform starts.
            out << " " << num(p.x) << " " << num(p.y - kPlatformHeight / 2);
        }
        out << " </WAYPOINTS>";
        // Id 0 means that nothing refers to the object, and the element is left out; doors and
        // hammers do the same.
        if (platform.id != 0) {
            out << " <ID> " << platform.id << " </ID>";
        }
        out << " </PLATFORM>\n";
    }
    for (std::size_t i = 0; i < map.doors.size(); ++i) {
        const DoorObject& door = map.doors[i];
        // targetMap and targetDoor are positions in the model's lists, while the record needs the
        // map's id and the feet of the door there.
        const MapModel& targetMap = level.maps[static_cast<std::size_t>(door.targetMap)];
        const DoorObject& target = targetMap.doors[static_cast<std::size_t>(door.targetDoor)];
        // With feet at height 200 the centre is 170, so the door reaches from 110 to 230.
        out << "<DOOR> " << num(door.feet.x) << " " << num(door.feet.y - kDoorBelowFeet) << " "
            << num(kDoorWidth) << " " << num(kDoorHeight) << " " << targetMap.id << " " << num(target.feet.x)
            << " " << num(target.feet.y) << " <ANIMATION> " << firstDoorImage + static_cast<int>(i)
            << " </ANIMATION>";
        if (door.locked) {
            out << " <LOCKED> 1 </LOCKED>";
        }
        if (door.id != 0) {
            out << " <ID> " << door.id << " </ID>";
        }
        out << " </DOOR>\n";
    }
    for (const HammerObject& hammer : map.hammers) {
        // The weight's middle at the bottom and the top of the climb; the
        // picture reaches the climb's height above the weight (its chain),
        // so its middle and its ends lie that much higher.
        const double bottomY = hammer.feet.y + hammer.size / 2;
        // For feet at 100, size 80 and rise 160, the weight's middle moves between 140 and 300.
        // The picture is 240 high, so its middle moves between 220 and 380; at 380 it spans 260 to
        // 500 and its lowest 80 are the weight.
        const double topY = bottomY + hammer.rise;
        const double inner = hammer.size - 2 * kHammerHazardInset;
        const double chain = hammer.rise;
        // The key is built from the same two unchanged values as in the image pass, so the exact
        // comparison of doubles finds the entry.
        const int picture = hammerIds[std::make_pair(hammer.size, hammer.rise)];
        // The location gives the picture's place at the top of the climb, then the heights of its
        // middle at the top and at the bottom. The hazard is placed for the top as well, around
        // the weight alone and not the chain.
        out << "<HAMMER> <ANIMATION> " << picture << " </ANIMATION> <LOCATION> " << num(hammer.feet.x) << " "
            << num(topY + chain / 2) << " " << num(hammer.size) << " " << num(hammer.size + chain) << " "
            << num(topY + chain / 2) << " " << num(bottomY + chain / 2) << " </LOCATION> <HAZARD> <LOCATION> "
            << num(hammer.feet.x) << " " << num(topY) << " " << num(inner) << " " << num(inner)
            << " </LOCATION> </HAZARD>";
        if (hammer.id != 0) {
            out << " <ID> " << hammer.id << " </ID>";
        }
        out << " </HAMMER>\n";
    }
    for (const CharacterObject& character : map.characters) {
        // Characters that name switches wait for the second pass after the switches; the two
        // conditions are opposites, so each character is written exactly once.
        if (!character.followsSwitches) {
            writeCharacter(out, character);
        }
    }
    for (const CrateObject& crate : map.crates) {
        const double half = crate.size / 2;
        // The crate's base lies 10 below its feet point: with feet at 100 and size 60 it reaches
        // from 90 to 150, with its centre at 120.
        const double bottom = crate.feet.y - kCrateFootDepth;
        const double top = bottom + crate.size;
        out << "<OBSTACLE> <ANIMATION> " << kCrate << " </ANIMATION> <LOCATION> " << num(crate.feet.x) << " "
            << num(bottom + half) << " " << num(crate.size) << " " << num(crate.size)
            << " </LOCATION> <PROPERTIES> " << (crate.pushable ? 1 : 0) << " 0 0 0 </PROPERTIES>";
        if (crate.pushable) {
            out << " <PUSH_SOUND> push.ogg </PUSH_SOUND>";
        }
        out << " <CRASH_SOUND> crash2.ogg </CRASH_SOUND>\n  ";
        Barrier floor;
        // A crate is two barriers: a floor on its top, 30 deep, to stand on, and a wall over its
        // full height to stop against.
        floor.box = {crate.feet.x - half, crate.feet.x + half, top, top - kObjectFloorThickness};
        floor.offset = kObjectFloorThickness;
        writer.barrier("<FLOOR>", floor);
        out << "\n  ";
        Barrier wall;
        wall.box = {crate.feet.x - half, crate.feet.x + half, top, bottom};
        writer.barrier("<WALL>", wall);
        out << " </OBSTACLE>\n";
    }

    // Switches, after all they move; then what names a switch.
    for (const SwitchObject& lever : map.switches) {
        const char* tag = lever.hidden ? "SWITCH2" : "SWITCH";
        out << "<" << tag << "> " << num(lever.centre.x) << " " << num(lever.centre.y) << " 40 40 "
            << lever.id << " " << (lever.on ? 1 : 0) << " </" << tag << ">\n";
    }
    for (const CharacterObject& character : map.characters) {
        if (character.followsSwitches) {
            writeCharacter(out, character);
        }
    }
    for (const ItemObject& item : map.items) {
        out << "<ITEM> " << item.kind << " " << num(item.centre.x) << " " << num(item.centre.y);
        // Only these two kinds carry extra fields. The text of kind 6 goes last and is written as
        // it is, without quotes or escapes.
        if (item.kind == 4) {
            out << " " << item.colour;
        } else if (item.kind == 6) {
            out << " " << item.picture << " " << item.text;
        }
        out << " </ITEM>\n";
    }
    out << "</MAP>\n";
}

}  // namespace

// Expects startMap to be a valid position in level.maps, so a level without maps must not get
// here. The maps are written between the camera settings and the player's start.
std::string writeLevel(const LevelModel& level) {
    std::ostringstream out;
    out << "<LEVEL>\n";
    const MapModel& startMap = level.maps[static_cast<std::size_t>(level.startMap)];
    // Stays black if the level's look matches no entry of kLooks.
    float erase[3] = {0.0f, 0.0f, 0.0f};
    for (const level_pictures::LookSpec& look : level_pictures::kLooks) {
        if (level.look == look.name) {
            erase[0] = look.erase[0];
            erase[1] = look.erase[1];
            erase[2] = look.erase[2];
        }
    }
    // The camera aims at the middle of the player, half a body above the feet, while PLAYER_Y at
    // the end gives the feet themselves.
    out << "<CAMERA_X> " << num(level.start.x) << " </CAMERA_X>\n<CAMERA_Y> "
        << num(level.start.y + kPlayerHeight / 2) << " </CAMERA_Y>\n<OBJECTIVE> " << level.objective
        << " </OBJECTIVE>\n<ERASE_COLOR> " << num(erase[0]) << " " << num(erase[1]) << " " << num(erase[2])
        << " 1 </ERASE_COLOR>\n<MUSIC> " << level.music << " 1 </MUSIC>\n";
    for (const MapModel& map : level.maps) {
        writeMap(out, level, map);
    }
    // The starting map is named by its id, as the doors name their targets, not by its position in
    // the list.
    out << "<PLAYER_X> " << num(level.start.x) << " </PLAYER_X>\n<PLAYER_Y> " << num(level.start.y)
        << " </PLAYER_Y>\n<INITIAL_MAP> " << startMap.id << " </INITIAL_MAP>\n</LEVEL>\n";
    return out.str();
}

}  // namespace levelc
