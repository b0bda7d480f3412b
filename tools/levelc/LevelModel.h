#pragma once
// A level as the compiler understands it: every map with its terrain,
// barriers and objects in map pixels (y up), names resolved to ids, ready
// for the checks and for the writer. Each object keeps the source line that
// made it, for the errors.

#include <string>
#include <vector>

#include "tools/datagen/pictures/LevelPictures.h"
#include "tools/levelc/Geometry.h"
#include "tools/levelc/Terrain.h"

namespace levelc {

struct Point {
    double x = 0;
    double y = 0;
};

struct DoorObject {
    int line = 0;
    std::string name;
    Point feet;  // where the player stands in front of it
    bool locked = false;
    // The door the player comes out at, resolved.
    int targetMap = 0;  // index into LevelModel::maps
    int targetDoor = 0;
    int id = 0;  // the switch group's id, 0 when no switch is wired to it
};

struct SwitchObject {
    int line = 0;
    std::string name;
    Point centre;
    bool on = true;
    bool hidden = false;
    int id = 0;  // the id of its targets
    // The targets, as (map index, object name).
    std::vector<std::pair<int, std::string>> targets;
};

struct PlatformObject {
    int line = 0;
    std::string name;
    double width = 120;
    // The surface's middle at each waypoint; the first is where it starts.
    std::vector<Point> waypoints;
    bool looping = false;
    bool oneWay = false;
    bool bridge = false;
    int id = 0;
};

struct CrateObject {
    int line = 0;
    std::string name;
    Point feet;  // the middle of the surface it rests on
    double size = 80;
    bool pushable = true;
};

struct HammerObject {
    int line = 0;
    std::string name;
    Point feet;  // where it lands
    double size = 80;
    double rise = 160;  // how far its bottom climbs above where it lands
    int id = 0;
};

struct HazardObject {
    int line = 0;
    std::string name;
    Point centre;
    double size = 40;
    double spin = 0;
};

struct ExitObject {
    int line = 0;
    int code = 1;
    Box box;
};

// What a hint speaks of (about=): an object by name, a marker or a cell.
struct HintSubject {
    std::string what;        // as the source names it
    std::string name;        // an object's name, resolved after the map is read; empty for a cell
    Point point;             // the middle of the thing
    bool elsewhere = false;  // in another map
};

struct ItemObject {
    int line = 0;
    int kind = 0;
    Point centre;
    int colour = 0;       // gems
    std::string picture;  // hints
    std::string text;     // hints: the objective picture on pick-up
    // Hints: what it speaks of; about=nothing (a lesson on the keys) leaves
    // it empty with hasAbout set.
    bool hasAbout = false;
    std::vector<HintSubject> about;
};

struct CharacterObject {
    int line = 0;
    std::string name;
    std::string kindName;
    int type = 0;
    Point position;  // the record's x and y (feet or centre, by kind)
    Box box;
    int state = 0;
    bool faceLeft = false;
    std::vector<double> numbers;
    std::vector<std::string> words;
    bool hasId = false;  // writes one id (its own, or a switch link; -1 when 0)
    int id = 0;
    bool hasIdList = false;
    std::vector<int> ids;
    // The id links to a switch, so the record follows the switches.
    bool followsSwitches = false;
};

struct DecorObject {
    int line = 0;
    std::string piece;
    std::string picture;
    Box box;
    bool front = false;
    level_pictures::DecorSupport support = level_pictures::kStands;
    // Made to hold what rests on it or hangs from it (a post, a frame).
    bool holds = false;
};

// One picture of the map's cut-scene, shown when the map first runs.
struct DialogueObject {
    int line = 0;
    std::string picture;
    Point centre;  // the middle of its 400 x 200 box
};

struct MapModel {
    int line = 0;
    std::string name;
    int id = 0;
    std::string look;
    int wallSet = 0;  // the back walls of the look's room it names (0: the look's own)
    // The backdrop: the look's sky, or (below ground or inside a building)
    // its inside, without sky, street or parallax strips.
    bool inside = false;
    int backdropLine = 0;  // the statement that chose it, 0 when left out
    double gravity = 1800;
    bool snowFront = false;
    bool snowMiddle = false;
    bool snowBack = false;
    TerrainGrid grid;
    std::vector<Barrier> floors;
    std::vector<Barrier> walls;
    std::vector<Barrier> ceilings;
    std::vector<GridHazard> gridHazards;

    std::vector<DoorObject> doors;
    std::vector<SwitchObject> switches;
    std::vector<PlatformObject> platforms;
    std::vector<CrateObject> crates;
    std::vector<HammerObject> hammers;
    std::vector<HazardObject> hazards;
    std::vector<ExitObject> exits;
    std::vector<ItemObject> items;
    std::vector<CharacterObject> characters;
    std::vector<DecorObject> decor;
    std::vector<DialogueObject> dialogues;  // the cut-scene, in order
};

struct LevelModel {
    std::string file;    // the source file, for errors
    std::string output;  // the level file name, such as "level1-1.xml"
    std::string music;
    std::string objective;
    std::string look;
    int startMap = -1;  // index into maps
    Point start;
    int startLine = 0;
    std::vector<MapModel> maps;
};

}  // namespace levelc
