/*
 * Turns the text of one level source into the text of a level file, or into a list of errors that
 * each carry a source line. The statements are first read into a LevelModel, map by map, while
 * references by name (door targets, switch targets, loads, hint subjects) are stored as text,
 * because they may point to something further down. A linking pass then turns these names into
 * indices and shared ids, and the checks for goals, pits, placement, reach and scenery run on the
 * linked model. Readers report an error and go on, so one run lists many faults; the pass stops at
 * fixed points once errors were added. The level text is written only when every stage has passed.
 */
#include "tools/levelc/LevelCompiler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "Code/Common/PictureCells.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/ItemKind.h"
#include "tools/datagen/pictures/LevelPictures.h"
#include "tools/datagen/pictures/PictureList.h"
#include "tools/levelc/LevelKinds.h"
#include "tools/levelc/LevelModel.h"
#include "tools/levelc/LevelSource.h"
#include "tools/levelc/LevelWriter.h"
#include "tools/levelc/Reachability.h"
#include "tools/levelc/SceneryChecks.h"

namespace levelc {

namespace {

// The side of a grid cell in pixels; every conversion from columns and rows to map pixels goes
// through it. The sizes noted below (20 columns are 800 px) make it 40 px, which the worked
// numbers in this code use.
constexpr double kCell = level_pictures::kTile;
constexpr int kMinColumns = 20;  // 800 px
constexpr int kMinRows = 15;     // 600 px
constexpr int kMaxSide = 1000;   // what a tile layer holds
constexpr double kMinGravity = 1000;
constexpr double kMaxGravity = 3000;
constexpr double kDefaultGravity = 1800;
// The lowest x of the player's start: the map's edge stops the player there.
constexpr double kMinStartX = 50;

// Levels that must hold an exit with code 2. checkGoals compares these with the output name as a
// whole string, so a name passed in with a folder before it would not match and the check would be
// skipped.
const char* const kSecretExitLevels[] = {"level1-5.xml", "level2-3.xml", "level2-5.xml", "level5-3.xml"};

// Accepts the text only when strtod consumes all of it: "12" passes, "12px" stops at the p and
// fails. Infinities, NaN and values of 1e7 or more in size are refused as well. The value may have
// been overwritten even when false is returned, so callers must not go on with it.
bool parseNumber(const std::string& text, double& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value) && std::fabs(value) < 1e7;
}

// Goes through parseNumber, so "1e3" is taken as 1000, while "2.5" fails the floor test. The limit
// of 1e6 keeps the cast within int. Unlike parseNumber, it leaves the value alone on failure.
bool parseInt(const std::string& text, int& value) {
    double number = 0;
    if (!parseNumber(text, number) || number != std::floor(number) || std::fabs(number) > 1e6) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

// "a<sep>b" into two numbers.
bool parsePair(const std::string& text, const std::string& separator, double& a, double& b) {
    // Splits at the first separator only. In "3,4,5" the second half is "4,5", which parseNumber
    // refuses, so extra parts make the pair fail. The first number may already be set when the
    // second one fails.
    const std::size_t at = text.find(separator);
    return at != std::string::npos && parseNumber(text.substr(0, at), a) &&
           parseNumber(text.substr(at + separator.size()), b);
}

// Keeps empty parts: "a,,b" gives three parts, "a," gives two and an empty text gives one empty
// part. The result therefore has at least one element, and callers that need real names must test
// for empty ones themselves.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return parts;
}

using Words = std::vector<std::string>;

// Used for the hints in error messages, where an empty list has to read as "none" rather than
// leave empty brackets.
std::string joined(const Words& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : ", ") + word;
    }
    return text.empty() ? "none" : text;
}

// Accepts a name from either of two tables: the pictures made from words, then the fixed pictures.
bool isObjectivePicture(const std::string& name) {
    for (const auto& words : level_pictures::kObjectivePictures) {
        if (name == words.name) {
            return true;
        }
    }
    // The fixed list holds pictures of other sizes as well, so the name alone is not enough: the
    // size has to be that of an objective picture too.
    for (const auto& fixed : pictures::kPictureList) {
        if (name == fixed.name && fixed.width == level_pictures::kObjectiveWidth &&
            fixed.height == level_pictures::kObjectiveHeight) {
            return true;
        }
    }
    return false;
}

// Works like isObjectivePicture, with the hint table and the hint size. Cut-scene pictures are
// tested with it as well as hints.
bool isHintPicture(const std::string& name) {
    for (const auto& words : level_pictures::kHintPictures) {
        if (name == words.name) {
            return true;
        }
    }
    for (const auto& fixed : pictures::kPictureList) {
        if (name == fixed.name && fixed.width == level_pictures::kHintWidth &&
            fixed.height == level_pictures::kHintHeight) {
            return true;
        }
    }
    return false;
}

bool isLook(const std::string& name) {
    for (const auto& look : level_pictures::kLooks) {
        if (name == look.name) {
            return true;
        }
    }
    return false;
}

// A piece belongs to a look, so both must match. The pointer leads into the constant table and
// stays valid; null means that this look has no such piece.
const level_pictures::DecorSpec* findDecor(const std::string& look, const std::string& piece) {
    for (const auto& decor : level_pictures::kDecor) {
        if (look == decor.look && piece == decor.piece) {
            return &decor;
        }
    }
    return nullptr;
}

// The text stands inside brackets in the error for 'walls', hence a phrase in place of an empty
// list.
std::string wallSetNames(const std::string& look) {
    std::string names;
    for (const auto& walls : level_pictures::kWallSets) {
        if (look == walls.look) {
            names += (names.empty() ? "" : ", ") + std::string(walls.name);
        }
    }
    return names.empty() ? "it has none" : names;
}

std::string decorPieces(const std::string& look) {
    std::string text;
    for (const auto& decor : level_pictures::kDecor) {
        if (look == decor.look) {
            text += (text.empty() ? "" : ", ") + std::string(decor.piece);
        }
    }
    return text;
}

// The words and keys a kind of statement takes.
struct Form {
    // Carries its article ("a door"), since readForm starts or ends its messages with it.
    std::string what;
    Words keys;
    Words flags;
    // With NoName, any word that is not a flag is an error; with the other two, the first such
    // word becomes the name.
    enum Naming { NoName, OptionalName, RequiredName } naming;
    // Keys that may be given more than once.
    Words repeatable = {};
};

// Linear search is enough here: the lists hold a handful of keys or flags.
bool contains(const Words& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// linkSwitches adds the numeric value of the kind to 100000 times the map index to build its group
// keys, so the values must stay well below 100000.
enum class ObjectKind { Door, Switch, Platform, Crate, Hammer, Hazard, Character };

// Points to an object by its position in its map's vector for that kind. The vectors may grow, but
// removing or reordering their elements after reading would make these indices name the wrong
// object.
struct NamedObject {
    ObjectKind kind;
    int index;
    int line;
    std::string name;
};

// Holds the state of one compilation. The name tables, the queued links and the id counter are not
// cleared by run(), so each source needs an object of its own, as LevelCompiler::compile makes it.
class Compiler {
public:
    Compiler(const std::string& file, const std::string& outputName, Diagnostics& diagnostics)
        : m_diagnostics(diagnostics) {
        m_level.file = file;
        m_level.output = outputName;
    }

    bool run(const std::string& text, std::string& levelText);

private:
    void error(int line, const std::string& message) { m_diagnostics.error(m_level.file, line, message); }
    // Compares with the count taken at the start of run(), because the diagnostics may already
    // hold errors from before. Warnings are not counted by size() and so do not stop a
    // compilation.
    bool failed() const { return m_diagnostics.size() > m_errorsBefore; }

    void readHeader(const std::vector<SourceStatement>& header);
    void readMap(const SourceMap& source, int index);
    void readStatement(int mapIndex, const SourceStatement& s);
    // The name must come in empty: the first free word is taken as the name only while it is.
    bool readForm(const SourceStatement& s, const Form& form, std::string& name,
                  std::set<std::string>& flags);
    // The cells named by at=, bottom row first; many allows a marker that
    // stands in several cells.
    bool cellsOf(const SourceStatement& s, const MapModel& map, bool many, std::vector<Point>& feet);
    // For statements that make exactly one object: a marker that stands in several cells is an
    // error here.
    bool oneCell(const SourceStatement& s, const MapModel& map, Point& feet);
    bool cellValue(const SourceStatement& s, const MapModel& map, const std::string& text,
                   const std::string& key, bool many, std::vector<Point>& feet);
    bool numberKey(const SourceStatement& s, const char* key, double low, double high, double& value);
    // Must be called before the object is appended, as the index given is the current size of its
    // vector.
    void addName(int mapIndex, const std::string& name, ObjectKind kind, int index, int line);

    void readDoor(int m, const SourceStatement& s);
    void readSwitch(int m, const SourceStatement& s);
    void readPlatform(int m, const SourceStatement& s);
    void readCrate(int m, const SourceStatement& s);
    void readHammer(int m, const SourceStatement& s);
    void readHazard(int m, const SourceStatement& s);
    void readExit(int m, const SourceStatement& s);
    void readDecor(int m, const SourceStatement& s);
    void readDialogue(int m, const SourceStatement& s);
    void readStart(int m, const SourceStatement& s);
    void readItem(int m, const SourceStatement& s, const ItemKindSpec& kind);
    void readCharacter(int m, const SourceStatement& s, const CharacterKindSpec& kind);

    // Name "map.name" or "name" (in map m) to the object; null with an error.
    const NamedObject* resolve(int m, const std::string& reference, int line, int& targetMap,
                               const char* role);
    void linkDoors();
    void linkSwitches();
    void linkCharacters();
    void linkHints();
    bool hintSubject(int m, const std::string& token, int line, HintSubject& subject);
    Point middleOf(int m, const NamedObject& object) const;
    void checkPlacement(Reachability& reach);
    void checkPits();
    void checkGoals();
    // Gives a writable id, so hasId must be asked first; see the shared fallback in its body.
    int& idOf(int map, const NamedObject& object);
    bool hasId(int map, const NamedObject& object) const;

    Diagnostics& m_diagnostics;
    std::size_t m_errorsBefore = 0;
    LevelModel m_level;
    // One table of names per map, in the order of m_level.maps. The same name may therefore occur
    // in two maps, and "map.name" tells them apart.
    std::vector<std::map<std::string, NamedObject>> m_names;
    // Ids start at 1 because 0 stands for "no id yet" in linkSwitches and linkCharacters. Both
    // draw from this one counter, so a group of switches and a carried load do not get the same
    // number by accident.
    int m_nextId = 1;

    // A hint's about=, for every item the statement made from the first.
    struct HintLink {
        int map;
        int firstItem;
        std::string about;
        int line;
    };
    // Holds the about= texts until every map has been read, as they may name objects of later
    // maps.
    std::vector<HintLink> m_hintLinks;

    // The target stays as text until linkDoors: two doors that lead to each other could not both
    // be resolved while reading, since one of them is read first.
    struct DoorLink {
        int map;
        int door;
        std::string to;
    };
    // What a figure refers to by name: the switch of a thief, or the loads of a scientist or
    // copter. A figure that names neither gets no entry.
    struct CharacterLink {
        int map;
        int character;
        std::string switchName;
        std::vector<std::string> carries;
        int line;
    };
    std::vector<DoorLink> m_doorLinks;
    std::vector<CharacterLink> m_characterLinks;
};

// ---- Reading -------------------------------------------------------------------

bool Compiler::run(const std::string& text, std::string& levelText) {
    // Must come before parsing, so that errors found by the parser count as failures of this run
    // too.
    m_errorsBefore = m_diagnostics.size();
    const LevelSource source = LevelSource::parse(m_level.file, text, m_diagnostics);
    readHeader(source.header);
    std::set<std::string> mapNames;
    for (const SourceMap& map : source.maps) {
        // Unique map names are what lets resolve find one map for "map.name". A map without a name
        // is left out of this test.
        if (!map.name.empty() && !mapNames.insert(map.name).second) {
            error(map.line, "there is already a map called '" + map.name + "'");
        }
    }
    if (source.maps.empty()) {
        error(1, "the level has no map: add a section 'map NAME' with a grid");
    }
    // Both vectors get their final size before the first map is read. readMap and the statement
    // readers index into them and keep references to the maps, which a later resize could
    // invalidate.
    m_names.resize(source.maps.size());
    m_level.maps.resize(source.maps.size());
    for (std::size_t i = 0; i < source.maps.size(); ++i) {
        readMap(source.maps[i], static_cast<int>(i));
    }
    // An object whose statement failed is missing from the model. Linking now would report each
    // reference to it as a second, misleading error, so the run ends here when reading has failed.
    if (failed()) {
        return false;
    }
    // A missing start does not end the run at once; its error comes out together with those of the
    // links, goals and pits.
    if (m_level.startMap < 0) {
        error(1, "the level has no player start: put 'start at=CELL' in the map the player begins in");
    }
    // The order matters. linkSwitches gives out the ids, and linkCharacters then copies the id of
    // a thief's switch and reuses ids already given to its loads. The other way round, a load
    // would arrive with an id of its own and be refused as wired to another switch.
    linkDoors();
    linkSwitches();
    linkCharacters();
    linkHints();
    checkGoals();
    checkPits();
    if (failed()) {
        return false;
    }
    // Built after linking, so the model it is given already holds the door targets and the ids.
    // The same object serves the placement, reach and scenery checks.
    Reachability reach(m_level);
    checkPlacement(reach);
    if (failed()) {
        return false;
    }
    // The reach and scenery checks get only a level whose objects passed checkPlacement. Each of
    // them reports through the shared diagnostics, and failed() reads the outcome from there.
    reach.check(m_diagnostics);
    if (failed()) {
        return false;
    }
    checkScenery(m_level, reach, m_diagnostics);
    if (failed()) {
        return false;
    }
    // The caller's string is first touched here, so a failed compilation leaves it as it was.
    levelText = writeLevel(m_level);
    return true;
}

void Compiler::readHeader(const std::vector<SourceStatement>& header) {
    // Kind of statement to the line where it first stood, for the message about a repeat and for
    // the check for missing ones at the end.
    std::map<std::string, int> seen;
    for (const SourceStatement& s : header) {
        if (seen.count(s.kind) != 0) {
            error(s.line,
                  "'" + s.kind + "' is given twice (first at line " + std::to_string(seen[s.kind]) + ")");
            // The first statement counts; the repeated one is not looked at further.
            continue;
        }
        // Noted before the value is checked, so a music line with an unknown name brings one error
        // and not a second one saying that the level names no music.
        seen[s.kind] = s.line;
        if (s.kind != "music" && s.kind != "objective" && s.kind != "look") {
            // Some well-known map statements get a message that tells where they belong, since
            // putting them before the first map is an easy slip.
            if (findItemKind(s.kind) != nullptr || findCharacterKind(s.kind) != nullptr || s.kind == "door" ||
                s.kind == "start" || s.kind == "gravity") {
                error(s.line, "'" + s.kind + "' belongs in a map section, after 'map NAME'");
            } else {
                error(s.line,
                      "unknown statement '" + s.kind + "' (the level's own are music, objective and look)");
            }
            continue;
        }
        if (s.words.size() != 1 || !s.keys.empty()) {
            error(s.line, "'" + s.kind + "' takes one name: " + s.kind + " NAME");
            continue;
        }
        const std::string& value = s.words[0];
        if (s.kind == "music") {
            if (!isMusicPiece(value)) {
                error(s.line, "unknown music '" + value + "' (chapter1.ogg to chapter5.ogg, secret.ogg)");
            }
            // Stored even when the name is unknown: the error recorded above ends the run before
            // anything is written.
            m_level.music = value;
        } else if (s.kind == "objective") {
            if (!isObjectivePicture(value)) {
                error(s.line, "unknown objective picture '" + value +
                                  "': objective pictures are 200 x 100 and listed in the data tool's tables");
            }
            m_level.objective = value;
        } else {
            if (!isLook(value)) {
                error(s.line, "unknown look '" + value + "'");
            }
            m_level.look = value;
        }
    }
    for (const char* required : {"music", "objective", "look"}) {
        if (seen.count(required) == 0) {
            error(1, std::string("the level names no ") + required + ": put '" + required +
                         " NAME' before the first map");
        }
    }
}

void Compiler::readMap(const SourceMap& source, int index) {
    MapModel& map = m_level.maps[static_cast<std::size_t>(index)];
    map.line = source.line;
    map.name = source.name;
    // Map ids count from 1 in source order, while the vectors count from 0: the first map has
    // index 0 and id 1.
    map.id = index + 1;
    // The header has been read by now, so this is the level's look. A 'look' statement in the map
    // replaces it for the statements that follow.
    map.look = m_level.look;
    map.gravity = kDefaultGravity;
    if (source.gridLine == 0) {
        error(source.line, "map '" + source.name + "' has no grid");
        return;
    }
    if (source.rows.empty()) {
        error(source.gridLine, "the grid of map '" + source.name + "' has no rows");
        return;
    }
    // Lets the grid reader report its own faults with the right source line, without knowing the
    // compiler.
    auto gridError = [this](int line, const std::string& message) { error(line, message); };
    if (!map.grid.read(source.rows, source.rowLines, gridError)) {
        return;
    }
    // Both sides must be large enough: a grid of 19 x 15 cells is refused for its width alone.
    if (map.grid.columns() < kMinColumns || map.grid.rows() < kMinRows) {
        error(source.gridLine,
              "the grid of map '" + source.name + "' is " + std::to_string(map.grid.columns()) + " x " +
                  std::to_string(map.grid.rows()) + " cells; a map needs at least " +
                  std::to_string(kMinColumns) + " x " + std::to_string(kMinRows) + " (800 x 600 px)");
        return;
    }
    if (map.grid.columns() > kMaxSide || map.grid.rows() > kMaxSide) {
        error(source.gridLine, "the grid of map '" + source.name + "' is larger than " +
                                   std::to_string(kMaxSide) + " cells on a side");
        return;
    }
    // The terrain's boxes are taken from the grid before the statements are read, because
    // readCharacter searches map.floors for the walking limits of a figure that gives none.
    map.floors = map.grid.floors();
    map.walls = map.grid.walls();
    map.ceilings = map.grid.ceilings();
    map.gridHazards = map.grid.hazards();
    // Statements take effect in source order. 'walls' and 'decor' are looked up in the look set at
    // that moment, so a map's own 'look' has to stand above them.
    for (const SourceStatement& s : source.statements) {
        readStatement(index, s);
    }
}

void Compiler::readStatement(int m, const SourceStatement& s) {
    MapModel& map = m_level.maps[static_cast<std::size_t>(m)];
    if (s.kind == "gravity") {
        double gravity = 0;
        // The number of words is tested first, so words[0] is read only when it exists. On each
        // error the map keeps the default gravity.
        if (s.words.size() != 1 || !s.keys.empty() || !parseNumber(s.words[0], gravity)) {
            error(s.line, "'gravity' takes one number: gravity 1800");
        } else if (gravity < kMinGravity || gravity > kMaxGravity) {
            error(s.line, "gravity " + s.words[0] + " is outside " +
                              std::to_string(static_cast<int>(kMinGravity)) + " to " +
                              std::to_string(static_cast<int>(kMaxGravity)) + " (1500 to 2000 reads well)");
        } else {
            map.gravity = gravity;
        }
    } else if (s.kind == "snow") {
        // Layers add up, so two 'snow' statements with one layer each do the same as one statement
        // with both.
        if (s.words.empty() || !s.keys.empty()) {
            error(s.line, "'snow' takes the layers that snow: snow front middle back");
        }
        for (const std::string& layer : s.words) {
            if (layer == "front") {
                map.snowFront = true;
            } else if (layer == "middle") {
                map.snowMiddle = true;
            } else if (layer == "back") {
                map.snowBack = true;
            } else {
                error(s.line, "unknown snow layer '" + layer + "' (front, middle, back)");
            }
        }
    } else if (s.kind == "look") {
        if (s.words.size() != 1 || !s.keys.empty() || !isLook(s.words[0])) {
            error(s.line, "'look' takes the name of a look: look docks");
        } else {
            map.look = s.words[0];
        }
    } else if (s.kind == "walls") {
        // A wrong number of words becomes -1 as well, so a malformed statement and an unknown room
        // share one message. The room is looked up in the map's present look.
        const int set =
            s.words.size() == 1 && s.keys.empty() ? level_pictures::wallSetOf(map.look, s.words[0]) : -1;
        if (set < 0) {
            error(s.line, "'walls' takes the name of a room of the look '" + map.look + "' (" +
                              wallSetNames(map.look) + "): walls NAME");
        } else {
            map.wallSet = set;
        }
    } else if (s.kind == "backdrop") {
        if (s.words.size() != 1 || !s.keys.empty() || (s.words[0] != "sky" && s.words[0] != "inside")) {
            error(s.line,
                  "'backdrop' takes sky (out in the open) or inside (below ground or inside a building): "
                  "backdrop inside");
        } else {
            // The test above let through just "sky" and "inside", so whatever is not "inside" here
            // is "sky".
            map.inside = s.words[0] == "inside";
            map.backdropLine = s.line;
        }
    } else if (s.kind == "start") {
        readStart(m, s);
    } else if (s.kind == "door") {
        readDoor(m, s);
    } else if (s.kind == "switch") {
        readSwitch(m, s);
    } else if (s.kind == "platform") {
        readPlatform(m, s);
    } else if (s.kind == "crate") {
        readCrate(m, s);
    } else if (s.kind == "hammer") {
        readHammer(m, s);
    } else if (s.kind == "hazard") {
        readHazard(m, s);
    } else if (s.kind == "exit") {
        readExit(m, s);
    } else if (s.kind == "decor") {
        readDecor(m, s);
    } else if (s.kind == "dialogue") {
        // The names of pick-ups and figures come from tables, so a new kind needs no branch here.
        // Both lookups give null for an unknown word, and the search then falls through to the
        // errors below. A word found in both tables would be read as a pick-up.
        readDialogue(m, s);
    } else if (const ItemKindSpec* item = findItemKind(s.kind)) {
        readItem(m, s, *item);
    } else if (const CharacterKindSpec* character = findCharacterKind(s.kind)) {
        // 'look' is missing from this test on purpose of its double role: it is accepted in the
        // header and in a map, while music and objective belong to the whole level.
        readCharacter(m, s, *character);
    } else if (s.kind == "music" || s.kind == "objective") {
        error(s.line, "'" + s.kind + "' belongs before the first map");
    } else {
        error(s.line, "unknown statement '" + s.kind + "'");
    }
}

// Checks the shape of a statement: which keys and words it may have, not what the values say. It
// goes through everything before returning, so several wrong words give several errors. A word
// that is a flag is taken as a flag even where a name could stand: "door locked at=A" has its flag
// but still lacks a name.
bool Compiler::readForm(const SourceStatement& s, const Form& form, std::string& name,
                        std::set<std::string>& flags) {
    bool good = true;
    std::set<std::string> keysSeen;
    for (const auto& pair : s.keys) {
        if (!contains(form.keys, pair.first)) {
            error(s.line,
                  form.what + " takes no key '" + pair.first + "' (its keys: " + joined(form.keys) + ")");
            // insert reports false for a key already seen. Only keys listed as repeatable, such as
            // the via= of a platform, may come again.
            good = false;
        } else if (!keysSeen.insert(pair.first).second && !contains(form.repeatable, pair.first)) {
            error(s.line, "the key '" + pair.first + "' is given twice");
            good = false;
        }
    }
    for (const std::string& word : s.words) {
        if (contains(form.flags, word)) {
            // Flags are kept in a set, so giving one twice has no further effect.
            flags.insert(word);
        } else if (form.naming != Form::NoName && name.empty()) {
            name = word;
        } else {
            error(s.line, "unknown word '" + word + "' for " + form.what +
                              " (its flags: " + joined(form.flags) + ")");
            good = false;
        }
    }
    if (form.naming == Form::RequiredName && name.empty()) {
        error(s.line, form.what + " needs a name: " + s.kind + " NAME at=...");
        good = false;
    }
    return good;
}

// Turns a marker or a COLUMN,ROW pair into a point at the middle of the cell's width and at its
// bottom edge, where feet stand. Cell 3,2 gives x = 3 * 40 + 20 = 140 and y = 2 * 40 = 80. Points
// are added to the vector, which is not cleared first.
bool Compiler::cellValue(const SourceStatement& s, const MapModel& map, const std::string& text,
                         const std::string& key, bool many, std::vector<Point>& feet) {
    if (text.size() == 1 && TerrainGrid::isMarker(text[0])) {
        const std::vector<GridCell>* cells = map.grid.marker(text[0]);
        if (cells == nullptr) {
            error(s.line, "there is no marker '" + text + "' in the grid of map '" + map.name + "'");
            return false;
        }
        // Asked for one cell, it refuses a marker that stands in several, since there is no
        // telling which is meant. The key is passed in so that the message names at= or via= as
        // written.
        if (!many && cells->size() != 1) {
            error(s.line, "the marker '" + text + "' stands in " + std::to_string(cells->size()) +
                              " cells; " + key + "= needs a marker of one cell here");
            return false;
        }
        for (const GridCell& cell : *cells) {
            feet.push_back({cell.column * kCell + kCell / 2, cell.row * kCell});
        }
        return true;
    }
    // Fractions are allowed: 3.5,2 lies half a cell further right, at x 160.
    double column = 0;
    double row = 0;
    if (!parsePair(text, ",", column, row)) {
        error(s.line, key + "=" + text + " is neither a marker letter nor a cell COLUMN,ROW");
        return false;
    }
    // Rows count from 0 at the bottom. The upper bounds are exclusive, so a grid 20 cells wide
    // takes columns from 0 to just below 20.
    if (column < 0 || row < 0 || column >= map.grid.columns() || row >= map.grid.rows()) {
        error(s.line, "the cell " + text + " lies outside the grid (" + std::to_string(map.grid.columns()) +
                          " x " + std::to_string(map.grid.rows()) + " cells, rows counted from the bottom)");
        return false;
    }
    feet.push_back({column * kCell + kCell / 2, row * kCell});
    return true;
}

bool Compiler::cellsOf(const SourceStatement& s, const MapModel& map, bool many, std::vector<Point>& feet) {
    const std::string* at = s.find("at");
    if (at == nullptr) {
        error(s.line, "'" + s.kind + "' needs a place: at=MARKER or at=COLUMN,ROW");
        return false;
    }
    if (!cellValue(s, map, *at, "at", many, feet)) {
        return false;
    }
    // The shift is in pixels and applies to every cell of the marker. The moved point is not
    // compared with the grid here; checkPlacement looks at the final positions of most objects.
    if (const std::string* offset = s.find("offset")) {
        double dx = 0;
        double dy = 0;
        if (!parsePair(*offset, ",", dx, dy)) {
            error(s.line, "offset=" + *offset + " is not DX,DY in pixels");
            return false;
        }
        for (Point& p : feet) {
            p.x += dx;
            p.y += dy;
        }
    }
    return true;
}

bool Compiler::oneCell(const SourceStatement& s, const MapModel& map, Point& feet) {
    std::vector<Point> cells;
    if (!cellsOf(s, map, false, cells)) {
        return false;
    }
    // cellsOf was asked for a single cell, so on success the vector holds exactly one point.
    feet = cells.front();
    return true;
}

// A missing key is no error: true is returned and the value keeps the default the caller put in
// it. The limits are inclusive and printed as whole numbers, so they should be whole. Fractions
// within them pass, and callers that need whole cells round afterwards.
bool Compiler::numberKey(const SourceStatement& s, const char* key, double low, double high, double& value) {
    const std::string* text = s.find(key);
    if (text == nullptr) {
        return true;
    }
    if (!parseNumber(*text, value) || value < low || value > high) {
        error(s.line, std::string(key) + "=" + *text + " must be a number from " +
                          std::to_string(static_cast<int>(low)) + " to " +
                          std::to_string(static_cast<int>(high)));
        return false;
    }
    return true;
}

// Records a name so that links can find the object. An object without a name is simply not
// recorded. After an error the caller still appends its object, which does no harm because the run
// ends before linking.
void Compiler::addName(int m, const std::string& name, ObjectKind kind, int index, int line) {
    if (name.empty()) {
        return;
    }
    auto& names = m_names[static_cast<std::size_t>(m)];
    const auto found = names.find(name);
    if (found != names.end()) {
        error(line, "the name '" + name + "' is taken in this map (line " +
                        std::to_string(found->second.line) + ")");
        return;
    }
    // resolve splits a reference at its first dot into map and object, so an object with a dot in
    // its name could not be reached.
    if (name.find('.') != std::string::npos) {
        error(line, "a name holds no '.': '" + name + "'");
        return;
    }
    names[name] = {kind, index, line, name};
}

// ---- Statements of a map ---------------------------------------------------------

void Compiler::readStart(int m, const SourceStatement& s) {
    std::string name;
    std::set<std::string> flags;
    if (!readForm(s, {"the player's start", {"at", "offset"}, {}, Form::NoName}, name, flags)) {
        return;
    }
    Point feet;
    if (!oneCell(s, m_level.maps[static_cast<std::size_t>(m)], feet)) {
        return;
    }
    // Tested after the form and the cell, so those errors are reported for a second start as well.
    // The first start stays in place.
    if (m_level.startMap >= 0) {
        error(s.line, "the level has a second player start (the first is at line " +
                          std::to_string(m_level.startLine) + ")");
        return;
    }
    m_level.startMap = m;
    m_level.start = feet;
    m_level.startLine = s.line;
}

void Compiler::readDoor(int m, const SourceStatement& s) {
    MapModel& map = m_level.maps[static_cast<std::size_t>(m)];
    DoorObject door;
    std::set<std::string> flags;
    if (!readForm(s, {"a door", {"at", "to", "offset"}, {"locked"}, Form::RequiredName}, door.name, flags)) {
        return;
    }
    if (!oneCell(s, map, door.feet)) {
        return;
    }
    // The check stops at the presence of to=. Whether it leads to a door is settled in linkDoors,
    // once the names of all maps are known.
    const std::string* to = s.find("to");
    if (to == nullptr) {
        error(s.line, "a door needs the door it leads to: to=MAP.DOOR (or to=DOOR in this map)");
        return;
    }
    door.line = s.line;
    door.locked = flags.count("locked") != 0;
    // No window of the back wall shows behind the door's picture (80 x 160).
    const int feetRow = static_cast<int>(std::floor(door.feet.y / kCell + 0.5));
    // The door is 80 px wide, and 39 in place of 40 leaves out columns it merely touches. At x 160
    // it covers 120 to 200: 121 / 40 gives column 3 and 199 / 40 gives column 4, while 200 / 40
    // would have added column 5.
    const int firstColumn = static_cast<int>(std::floor((door.feet.x - 39) / kCell));
    const int lastColumn = static_cast<int>(std::floor((door.feet.x + 39) / kCell));
    for (int column = firstColumn; column <= lastColumn; ++column) {
        // Four rows of 40 px are the 160 px of the door's height, counted up from the row its feet
        // stand in. That row is rounded: feet at y 95 still belong to row 2, feet at y 100 to row
        // 3.
        for (int row = feetRow; row < feetRow + 4; ++row) {
            map.grid.keepPlain(column, row);
        }
        // Nor the tall feature (a banner, a pipe down to the floor): the
        // door's frame would cut it lengthwise, or it would end on the
        // door's top.
        if (TerrainGrid::featureColumn(column)) {
            map.grid.keepPlainColumn(column);
        }
    }
    // The door is appended two statements below, so the present size is the index it will have.
    // The link and the name both rely on that.
    m_doorLinks.push_back({m, static_cast<int>(map.doors.size()), *to});
    addName(m, door.name, ObjectKind::Door, static_cast<int>(map.doors.size()), s.line);
    map.doors.push_back(door);
}

void Compiler::readSwitch(int m, const SourceStatement& s) {
    MapModel& map = m_level.maps[static_cast<std::size_t>(m)];
    SwitchObject lever;
    std::set<std::string> flags;
    if (!readForm(s, {"a switch", {"at", "targets", "offset"}, {"off", "hidden"}, Form::OptionalName},
                  lever.name, flags)) {
        return;
    }
    Point feet;
    if (!oneCell(s, map, feet)) {
        return;
    }
    const std::string* targets = s.find("targets");
    if (targets == nullptr) {
        error(s.line, "a switch needs what it moves: targets=NAME,NAME...");
        return;
    }
    lever.line = s.line;
    // Feet of the cell plus one cell. checkPlacement takes the same kCell off again to find where
    // the player stands to pull it, so the two must change together.
    lever.centre = {feet.x, feet.y + kCell};
    lever.on = flags.count("off") == 0;
    lever.hidden = flags.count("hidden") != 0;
    // The names are only split here. linkSwitches resolves them later, so a target may be defined
    // further down in the same map.
    for (const std::string& target : splitList(*targets)) {
        if (target.empty()) {
            error(s.line, "targets=" + *targets + " has an empty name");
            return;
        }
        lever.targets.emplace_back(m, target);
    }
    addName(m, lever.name, ObjectKind::Switch, static_cast<int>(map.switches.size()), s.line);
    map.switches.push_back(lever);
}

void Compiler::readPlatform(int m, const SourceStatement& s) {
    MapModel& map = m_level.maps[static_cast<std::size_t>(m)];
    PlatformObject platform;
    std::set<std::string> flags;
    if (!readForm(s,
                  {"a platform",
                   {"at", "via", "width", "offset"},
                   {"loop", "once", "bridge"},
                   Form::OptionalName,
                   {"via"}},
                  platform.name, flags)) {
        return;
    }
    Point start;
    if (!oneCell(s, map, start)) {
        return;
    }
    double cells = 3;
    // The width is 3 cells unless given, and it is rounded to whole cells below: 2.5 becomes 3
    // cells, or 120 px.
    if (!numberKey(s, "width", 1, 10, cells)) {
        return;
    }
    platform.line = s.line;
    platform.width = std::round(cells) * kCell;
    // The place given by at= is the first stop, so the path starts there and the via= points
    // follow it.
    platform.waypoints.push_back(start);
    const std::string* offset = s.find("offset");
    double dx = 0;
    double dy = 0;
    // The result needs no test: oneCell has already read the same offset and refused a malformed
    // one.
    if (offset != nullptr) {
        parsePair(*offset, ",", dx, dy);
    }
    // cellValue knows nothing of offset=, so the shift is added by hand. Start and stops move
    // alike, and the path keeps its shape.
    for (const std::string& via : s.all("via")) {
        std::vector<Point> points;
        if (!cellValue(s, map, via, "via", false, points)) {
            return;
        }
        platform.waypoints.push_back({points.front().x + dx, points.front().y + dy});
    }
    // The start alone makes one point, so this asks for at least one via=.
    if (platform.waypoints.size() < 2) {
        error(s.line, "a platform needs somewhere to go: via=MARKER (one or more)");
        return;
    }
    if (flags.count("loop") != 0 && flags.count("once") != 0) {
        error(s.line, "a platform either loops or runs once, not both");
        return;
    }
    platform.looping = flags.count("loop") != 0;
    platform.oneWay = flags.count("once") != 0;
    platform.bridge = flags.count("bridge") != 0;
    addName(m, platform.name, ObjectKind::Platform, static_cast<int>(map.platforms.size()), s.line);
    map.platforms.push_back(platform);
}

void Compiler::readCrate(int m, const SourceStatement& s) {
    MapModel& map = m_level.maps[static_cast<std::size_t>(m)];
    CrateObject crate;
    std::set<std::string> flags;
    if (!readForm(s, {"a crate", {"at", "size", "offset"}, {"fixed"}, Form::OptionalName}, crate.name,
                  flags)) {
        return;
    }
    double cells = 2;
    // oneCell is tried first, and the size is looked at only when the place is good. The size is 2
    // cells, 80 px, unless given.
    if (!oneCell(s, map, crate.feet) || !numberKey(s, "size", 1, 4, cells)) {
        return;
    }
    crate.line = s.line;
    crate.size = std::round(cells) * kCell;
    // A crate can be pushed unless the flag "fixed" is set.
    crate.pushable = flags.count("fixed") == 0;
    addName(m, crate.name, ObjectKind::Crate, static_cast<int>(map.crates.size()), s.line);
    map.crates.push_back(crate);
}

void Compiler::readHammer(int m, const SourceStatement& s) {
    MapModel& map = m_level.maps[static_cast<std::size_t>(m)];
    HammerObject hammer;
    std::set<std::string> flags;
    if (!readForm(s, {"a hammer", {"at", "size", "rise", "offset"}, {}, Form::OptionalName}, hammer.name,
                  flags)) {
        return;
    }
    double cells = 2;
    double rise = 4;
    // The place is where the weight lands, and the rise is how far it goes up from there. With
    // feet at y 80, size 2 and rise 4, its top reaches 80 + 80 + 160 = 320, which checkPlacement
    // compares with the height of the map.
    if (!oneCell(s, map, hammer.feet) || !numberKey(s, "size", 1, 4, cells) ||
        !numberKey(s, "rise", 1, 20, rise)) {
        return;
    }
    hammer.line = s.line;
    hammer.size = std::round(cells) * kCell;
    hammer.rise = std::round(rise) * kCell;
    // The weight climbs in front of plain wall: no pipe, banner or window
    // behind it to cross.
    const int firstColumn = static_cast<int>(std::floor((hammer.feet.x - hammer.size / 2 + 1) / kCell));
    // One pixel is taken off each side so that a column the weight merely touches is not counted.
    // A hammer 80 px wide at x 160 spans 121 to 199, columns 3 and 4.
    const int lastColumn = static_cast<int>(std::floor((hammer.feet.x + hammer.size / 2 - 1) / kCell));
    for (int column = firstColumn; column <= lastColumn; ++column) {
        map.grid.keepPlainColumn(column);
    }
    addName(m, hammer.name, ObjectKind::Hammer, static_cast<int>(map.hammers.size()), s.line);
    map.hammers.push_back(hammer);
}

void Compiler::readHazard(int m, const SourceStatement& s) {
    MapModel& map = m_level.maps[static_cast<std::size_t>(m)];
    HazardObject hazard;
    std::set<std::string> flags;
    if (!readForm(s, {"a hazard", {"at", "size", "spin", "offset"}, {}, Form::OptionalName}, hazard.name,
                  flags)) {
        return;
    }
    Point feet;
    double cells = 1;
    // The spin may be negative, and without the key the object keeps the value it was made with.
    if (!oneCell(s, map, feet) || !numberKey(s, "size", 1, 4, cells) ||
        !numberKey(s, "spin", -3600, 3600, hazard.spin)) {
        return;
    }
    hazard.line = s.line;
    hazard.size = std::round(cells) * kCell;
    // Half the size above the feet, so the hazard sits on the bottom edge of its cell: at row 2
    // with size 2 the centre is at y 80 + 40 = 120.
    hazard.centre = {feet.x, feet.y + hazard.size / 2};
    addName(m, hazard.name, ObjectKind::Hazard, static_cast<int>(map.hazards.size()), s.line);
    map.hazards.push_back(hazard);
}

void Compiler::readExit(int m, const SourceStatement& s) {
    MapModel& map = m_level.maps[static_cast<std::size_t>(m)];
    ExitObject exit;
    std::string code;
    std::set<std::string> flags;
    // The free word of an exit is its code, not a name. It does not go into the name table, so
    // other statements cannot refer to an exit.
    if (!readForm(s, {"an exit", {"at", "size", "offset"}, {}, Form::OptionalName}, code, flags)) {
        return;
    }
    if (code == "main") {
        exit.code = 1;
    } else if (code == "secret") {
        // An exit without a word reaches this point with an empty text, which parseInt refuses, so
        // it gets the message about codes. "exit 1" and "exit main" mean the same, as do "exit 2"
        // and "exit secret".
        exit.code = 2;
    } else if (!parseInt(code, exit.code) || exit.code < 1) {
        error(s.line, "an exit needs its code: exit main, exit secret or exit NUMBER (1 or more)");
        return;
    }
    Point feet;
    if (!oneCell(s, map, feet)) {
        return;
    }
    double columns = 1;
    double rows = 3;
    if (const std::string* size = s.find("size")) {
        // The columns and rows keep their defaults of 1 and 3 when size= is missing. Values may be
        // fractions and are rounded below.
        if (!parsePair(*size, "x", columns, rows) || columns < 1 || rows < 1 || columns > 50 || rows > 50) {
            error(s.line, "size=" + *size + " is not COLUMNSxROWS (such as 1x3)");
            return;
        }
    }
    // The marker's cell is the lower left corner of the box, which grows right and up. At cell 3,2
    // with size 2x3 it runs from x 120 to 200 and from y 80 to 200. The fields of Box come in the
    // order left, right, top, bottom.
    const double left = feet.x - kCell / 2;
    exit.line = s.line;
    exit.box = {left, left + std::round(columns) * kCell, feet.y + std::round(rows) * kCell, feet.y};
    map.exits.push_back(exit);
}

void Compiler::readDecor(int m, const SourceStatement& s) {
    MapModel& map = m_level.maps[static_cast<std::size_t>(m)];
    DecorObject decor;
    std::string piece;
    std::set<std::string> flags;
    if (!readForm(s, {"decor", {"at", "offset"}, {"front"}, Form::RequiredName}, piece, flags)) {
        return;
    }
    // Searched in the look the map has at this statement, for which reason a 'look' below it comes
    // too late.
    const level_pictures::DecorSpec* row = findDecor(map.look, piece);
    if (row == nullptr) {
        error(s.line, "the look '" + map.look + "' has no decor '" + piece +
                          "' (it has: " + decorPieces(map.look) + ")");
        return;
    }
    std::vector<Point> cells;
    if (!cellsOf(s, map, true, cells)) {
        return;
    }
    // A marker that stands in several cells puts one piece in each. Every copy carries the same
    // source line.
    for (const Point& feet : cells) {
        decor.line = s.line;
        decor.piece = piece;
        decor.support = row->support;
        decor.holds = row->holds == level_pictures::kHolds;
        decor.picture = level_pictures::decorPicture(*row);
        decor.front = flags.count("front") != 0;
        // Centred on the cell and standing on its bottom edge. Dividing by 2.0 keeps the half
        // pixel of an odd width: 75 px gives 37.5 to each side.
        decor.box = {feet.x - row->width / 2.0, feet.x + row->width / 2.0, feet.y + row->height, feet.y};
        map.decor.push_back(decor);
    }
}

void Compiler::readDialogue(int m, const SourceStatement& s) {
    MapModel& map = m_level.maps[static_cast<std::size_t>(m)];
    std::string name;
    std::set<std::string> flags;
    if (!readForm(s, {"a cut-scene picture", {"at", "offset", "picture"}, {}, Form::NoName}, name, flags)) {
        return;
    }
    const std::string* picture = s.find("picture");
    // A missing key and an unknown picture are caught by one test; the message is then chosen by
    // whether the pointer is null.
    if (picture == nullptr || !isHintPicture(*picture)) {
        error(s.line, picture == nullptr
                          ? "a cut-scene picture needs its picture: picture=NAME.pcx"
                          : "unknown hint picture '" + *picture +
                                "': hint pictures are 400 x 200 and listed in the data tool's tables");
        return;
    }
    Point feet;
    if (!oneCell(s, map, feet)) {
        return;
    }
    DialogueObject dialogue;
    dialogue.line = s.line;
    dialogue.picture = *picture;
    dialogue.centre = {feet.x, feet.y + kCell / 2};
    map.dialogues.push_back(dialogue);
}

void Compiler::readItem(int m, const SourceStatement& s, const ItemKindSpec& kind) {
    MapModel& map = m_level.maps[static_cast<std::size_t>(m)];
    std::string name;
    std::set<std::string> flags;
    const bool gem = kind.kind == ItemKind::Gem;
    const bool hint = kind.kind == ItemKind::Hint;
    // The three forms differ in their keys, so colour= on a pick-up other than a gem, for example,
    // is refused by readForm as an unknown key.
    const Form form =
        gem    ? Form{"a gem", {"at", "offset", "colour"}, {}, Form::NoName}
        : hint ? Form{"a hint", {"at", "offset", "picture", "objective", "about"}, {}, Form::NoName}
               : Form{"a pick-up", {"at", "offset"}, {}, Form::NoName};
    if (!readForm(s, form, name, flags)) {
        return;
    }
    ItemObject item;
    item.line = s.line;
    item.kind = kind.kind;
    if (gem) {
        const std::string* colour = s.find("colour");
        // gemColour also fills in item.colour, which the comparison of pictures below needs.
        if (colour == nullptr || !gemColour(*colour, item.colour)) {
            error(s.line, "a gem needs its colour: colour=red, green, blue, purple or orange");
            return;
        }
    }
    // A pick-up drawn with another kind's picture is taken for that kind.
    const picture_cells::Cell icon = picture_cells::itemIcon(item.kind, item.colour);
    // Compares the cell drawn for this item with that of every other kind in its colour 0. For a
    // gem the outcome depends on the colour, so one colour may be refused while another passes.
    for (const ItemKindSpec& other : itemKinds()) {
        if (other.kind != item.kind &&
            picture_cells::sameCell(icon, picture_cells::itemIcon(other.kind, 0))) {
            error(s.line, std::string("the ") + kind.name +
                              (gem ? " colour=" + *s.find("colour") : std::string()) + " is drawn with the " +
                              other.name + "'s picture, and a player takes it for one" +
                              (gem ? ": give it another colour" : ""));
            return;
        }
    }
    if (hint) {
        const std::string* picture = s.find("picture");
        if (picture == nullptr || !isHintPicture(*picture)) {
            error(s.line, picture == nullptr
                              ? "a hint needs its picture: picture=NAME.pcx"
                              : "unknown hint picture '" + *picture +
                                    "': hint pictures are 400 x 200 and listed in the data tool's tables");
            return;
        }
        item.picture = *picture;
        const std::string* objective = s.find("objective");
        // The objective is optional, but when given it must be a known one. Without it the hint
        // repeats the level's own objective.
        if (objective != nullptr && !isObjectivePicture(*objective)) {
            error(s.line, "unknown objective picture '" + *objective + "'");
            return;
        }
        // The hint's text becomes the objective when it is taken.
        item.text = objective != nullptr ? *objective : m_level.objective;
        // What it speaks of, resolved once every name of the level is known.
        if (const std::string* about = s.find("about")) {
            item.hasAbout = true;
            // Queued before the items exist: the index is where the first of them will go. If the
            // place turns out to be wrong below, the error ends the run before linkHints reads
            // this entry.
            m_hintLinks.push_back({m, static_cast<int>(map.items.size()), *about, s.line});
        }
    }
    std::vector<Point> cells;
    if (!cellsOf(s, map, true, cells)) {
        return;
    }
    // One item for each cell of the marker. They share the source line, by which linkHints finds
    // all the items of a hint.
    for (const Point& feet : cells) {
        item.centre = {feet.x, feet.y + kCell / 2};
        map.items.push_back(item);
    }
}

void Compiler::readCharacter(int m, const SourceStatement& s, const CharacterKindSpec& kind) {
    MapModel& map = m_level.maps[static_cast<std::size_t>(m)];
    CharacterObject character;
    std::set<std::string> flags;
    Words keys;
    // The recipe decides which keys the figure takes. The second switch on the recipe, further
    // down, reads their values, so a key added here has to be handled there too or it would be
    // accepted without effect.
    switch (kind.recipe) {
        case Recipe::Patrol:
        case Recipe::PatrolWithId:
            keys = {"at", "offset", "face", "state", "walk"};
            break;
        case Recipe::Thief:
            keys = {"at", "offset", "face", "state", "walk", "switch"};
            break;
        case Recipe::Speaker:
            keys = {"at", "offset", "face", "state", "say"};
            break;
        case Recipe::Turner:
            keys = {"at", "offset", "face", "state", "turn"};
            break;
        case Recipe::Plain:
            keys = {"at", "offset", "face", "state"};
            break;
        case Recipe::Turret:
            keys = {"at", "offset", "face", "state", "timer"};
            break;
        case Recipe::Drop:
            keys = {"at", "offset", "first"};
            break;
        case Recipe::Lookout:
            keys = {"at", "offset", "face", "state", "turn", "sight"};
            break;
        case Recipe::Scientist:
            keys = {"at", "offset", "face", "state", "say", "carries"};
            break;
        case Recipe::Copter:
            keys = {"at", "offset", "face", "state", "carries", "variant"};
            break;
    }
    const std::string what = "a " + std::string(kind.name);
    if (!readForm(s, {what, keys, {}, Form::OptionalName}, character.name, flags)) {
        return;
    }
    Point feet;
    if (!oneCell(s, map, feet)) {
        return;
    }
    character.line = s.line;
    character.kindName = kind.name;
    character.type = kind.type;
    // What "position" means depends on the placement, while the box is in map pixels in each case.
    // Later code that needs the figure's extent should use the box.
    switch (kind.placement) {
        case Placement::Feet:
            character.position = feet;
            character.box = {feet.x - kind.width / 2.0, feet.x + kind.width / 2.0, feet.y + kind.height,
                             feet.y};
            break;
        // The middle of the cell, with the box spread evenly around it. At row 2 the centre is at
        // y 100.
        case Placement::Centre:
            character.position = {feet.x, feet.y + kCell / 2};
            character.box = {feet.x - kind.width / 2.0, feet.x + kind.width / 2.0,
                             character.position.y + kind.height / 2.0,
                             character.position.y - kind.height / 2.0};
            break;
        // The box hangs from the top edge of the cell, and the position is its lower edge. In row
        // 10 the top is at 440, so a figure 30 px high has its position at y 410.
        case Placement::Ceiling:
            character.position = {feet.x, feet.y + kCell - kind.height};
            character.box = {feet.x - kind.width / 2.0, feet.x + kind.width / 2.0, feet.y + kCell,
                             feet.y + kCell - kind.height};
            break;
    }
    const std::string* face = s.find("face");
    if (face != nullptr && *face != "left" && *face != "right") {
        error(s.line, "face=" + *face + " is neither left nor right");
        return;
    }
    // Without face= the figure looks right.
    character.faceLeft = face != nullptr && *face == "left";
    if (kind.type == CharacterType::Copter && character.faceLeft) {
        error(s.line, "a copter faces right: its pictures fly right");
        return;
    }
    const std::string* state = s.find("state");
    const std::string stateName = state != nullptr ? *state : kind.defaultState;
    // The state's number depends on the way the figure faces, so face= has to be read before this.
    if (!stateId(stateName, character.faceLeft, character.state)) {
        error(s.line, "unknown state '" + stateName + "' (rest, stand, walk, run, fly, attack, asleep)");
        return;
    }
    // Reads a key as a whole number, or takes the fallback when it is missing. The range is tested
    // before rounding; with whole limits, rounding cannot leave it. turn=2.6 becomes 3.
    auto integerKey = [&](const char* key, int fallback, int low, int high, int& value) {
        double number = fallback;
        if (!numberKey(s, key, low, high, number)) {
            return false;
        }
        value = static_cast<int>(std::lround(number));
        return true;
    };
    // Adds two numbers to the figure, the left and right limit of its walk in pixels, in that
    // order. False means that an error was reported.
    auto walkLimits = [&]() {
        const std::string* walk = s.find("walk");
        double a = 0;
        double b = 0;
        if (walk == nullptr) {
            // Its floor, from one end to the other.
            for (const Barrier& floor : map.floors) {
                // Feet within 1 px of the surface count as standing on it, which also covers
                // sloping floors, as the surface is worked out at the figure's x.
                if (floor.holdsX(feet.x) && std::fabs(floor.surfaceAt(feet.x) - feet.y) <= 1.0) {
                    character.numbers.push_back(floor.box.left);
                    character.numbers.push_back(floor.box.right);
                    return true;
                }
            }
            // With no floor at its feet the limits are the sides of the figure's own box. Whether
            // it may stand there is left to checkPlacement.
            character.numbers.push_back(character.box.left);
            character.numbers.push_back(character.box.right);
            return true;
        }
        // Both columns must be whole, in order and inside the grid. A single column, such as 4..4,
        // is allowed.
        if (!parsePair(*walk, "..", a, b) || a != std::floor(a) || b != std::floor(b) || a > b || a < 0 ||
            b >= map.grid.columns()) {
            error(s.line, "walk=" + *walk + " is not FIRST..LAST, two columns of the grid");
            return false;
        }
        if (feet.x < a * kCell || feet.x > (b + 1) * kCell) {
            error(s.line, "the " + std::string(kind.name) + " stands outside its walk=" + *walk);
            return false;
        }
        // LAST is included, so the right limit is the far edge of that column: walk=4..9 gives 160
        // to 400 px.
        character.numbers.push_back(a * kCell);
        character.numbers.push_back((b + 1) * kCell);
        return true;
    };
    auto words = [&]() {
        const std::string* say = s.find("say");
        if (say == nullptr) {
            error(s.line, what + " needs its three words: say=WORD,WORD,WORD");
            return false;
        }
        const std::vector<std::string> list = splitList(*say);
        // The count alone is not enough, since splitList keeps empty parts: "a,,b" has three of
        // them.
        if (list.size() != 3 ||
            std::any_of(list.begin(), list.end(), [](const std::string& w) { return w.empty(); })) {
            error(s.line, "say=" + *say + " needs exactly three words");
            return false;
        }
        character.words = list;
        return true;
    };
    // Filled in while the recipe is handled and queued only if something was named. Its index is
    // the place the figure will take in map.characters.
    CharacterLink link{m, static_cast<int>(map.characters.size()), "", {}, s.line};
    int number = 0;
    switch (kind.recipe) {
        case Recipe::Patrol:
            if (!walkLimits()) {
                return;
            }
            break;
        case Recipe::PatrolWithId:
            if (!walkLimits()) {
                return;
            }
            // Marks the figure as one that a switch may target or another figure may carry. The id
            // itself stays unset until the links are made.
            character.hasId = true;
            break;
        case Recipe::Thief: {
            if (!walkLimits()) {
                return;
            }
            character.hasId = true;
            // The name is enough for now; linkCharacters gives the thief the id of this switch.
            if (const std::string* lever = s.find("switch")) {
                link.switchName = *lever;
                character.followsSwitches = true;
            }
            break;
        }
        case Recipe::Speaker:
            if (!words()) {
                return;
            }
            break;
        case Recipe::Turner:
            if (!integerKey("turn", 2, 0, 10, number)) {
                return;
            }
            character.numbers.push_back(number);
            break;
        case Recipe::Plain:
            break;
        case Recipe::Turret:
            if (!integerKey("timer", 0, 0, 3000, number)) {
                return;
            }
            character.numbers.push_back(number);
            character.hasId = true;
            break;
        case Recipe::Drop: {
            int first = 2000;
            if (!integerKey("first", 2000, 0, 2000, first)) {
                return;
            }
            // The third number counts the other way from the key: first=500 is stored as 1500, and
            // the default of 2000 as 0.
            character.numbers = {character.position.x, character.position.y,
                                 static_cast<double>(2000 - first)};
            break;
        }
        case Recipe::Lookout: {
            double sight = 310;
            if (!integerKey("turn", 2, 0, 10, number) || !numberKey(s, "sight", 0, 2000, sight)) {
                return;
            }
            // The turn is a whole number, while the sight keeps its fraction because it is read
            // with numberKey directly.
            character.numbers = {static_cast<double>(number), sight};
            break;
        }
        case Recipe::Scientist:
            if (!words()) {
                return;
            }
            character.hasIdList = true;
            if (const std::string* carries = s.find("carries")) {
                // A list of several loads, each of which becomes one entry in character.ids. An
                // empty part is looked up like a name and reported as missing from the map.
                link.carries = splitList(*carries);
            }
            character.followsSwitches = true;
            break;
        case Recipe::Copter: {
            const std::string* carries = s.find("carries");
            if (carries != nullptr) {
                // A single load: the text is not split at commas, so "a,b" would be looked up as
                // one name.
                link.carries = {*carries};
            }
            if (!integerKey("variant", 0, 0, 1, number)) {
                return;
            }
            // Link id 0 carries nothing; the id of what it carries comes in
            // with the links. (-1 is the id of every figure without a name,
            // which the copter would hide as its load.)
            character.numbers = {0, static_cast<double>(number)};
            character.followsSwitches = true;
            break;
        }
    }
    // Figures that name nothing are left out, so linkCharacters sees just those with work to do.
    if (!link.switchName.empty() || !link.carries.empty()) {
        m_characterLinks.push_back(link);
    }
    addName(m, character.name, ObjectKind::Character, static_cast<int>(map.characters.size()), s.line);
    map.characters.push_back(character);
}

// ---- Links -----------------------------------------------------------------------

const NamedObject* Compiler::resolve(int m, const std::string& reference, int line, int& targetMap,
                                     const char* role) {
    // A plain name is looked up in the map the reference stands in; "map.name" is split at the
    // first dot and looked up in that map. The pointer returned leads into m_names, which does not
    // change once reading is over, so callers may keep it while linking.
    targetMap = m;
    std::string name = reference;
    const std::size_t dot = reference.find('.');
    if (dot != std::string::npos) {
        const std::string mapName = reference.substr(0, dot);
        name = reference.substr(dot + 1);
        // Set to -1 to tell "no such map" from map 0 after the loop. Names of maps are unique by
        // now, so at most one matches.
        targetMap = -1;
        for (std::size_t i = 0; i < m_level.maps.size(); ++i) {
            if (m_level.maps[i].name == mapName) {
                targetMap = static_cast<int>(i);
            }
        }
        if (targetMap < 0) {
            error(line, std::string(role) + " '" + reference + "' names map '" + mapName +
                            "', which the level does not have");
            return nullptr;
        }
    }
    const auto& names = m_names[static_cast<std::size_t>(targetMap)];
    const auto found = names.find(name);
    if (found == names.end()) {
        error(line, std::string(role) + " '" + reference + "': map '" +
                        m_level.maps[static_cast<std::size_t>(targetMap)].name + "' has nothing called '" +
                        name + "'");
        return nullptr;
    }
    return &found->second;
}

void Compiler::linkDoors() {
    for (const DoorLink& link : m_doorLinks) {
        DoorObject& door =
            m_level.maps[static_cast<std::size_t>(link.map)].doors[static_cast<std::size_t>(link.door)];
        int targetMap = 0;
        // The line of the door is passed on, so the error stands where to= was written and not at
        // the target.
        const NamedObject* target = resolve(link.map, link.to, door.line, targetMap, "the door's target");
        if (target == nullptr) {
            continue;
        }
        if (target->kind != ObjectKind::Door) {
            error(door.line, "the door's target '" + link.to + "' is not a door");
            continue;
        }
        // Sets this door's way only. The target leads back only if its own to= says so.
        door.targetMap = targetMap;
        door.targetDoor = target->index;
    }
}

int& Compiler::idOf(int m, const NamedObject& object) {
    static int none = 0;
    MapModel& map = m_level.maps[static_cast<std::size_t>(m)];
    const std::size_t i = static_cast<std::size_t>(object.index);
    switch (object.kind) {
        case ObjectKind::Door:
            return map.doors[i].id;
        case ObjectKind::Platform:
            return map.platforms[i].id;
        case ObjectKind::Hammer:
            return map.hammers[i].id;
        case ObjectKind::Character:
            return map.characters[i].hasId ? map.characters[i].id : none;
        default:
            return none;
    }
}

// Must agree with idOf: each kind that gets true here needs an id of its own there. Characters
// have one only when their recipe set hasId.
bool Compiler::hasId(int m, const NamedObject& object) const {
    switch (object.kind) {
        case ObjectKind::Door:
        case ObjectKind::Platform:
        case ObjectKind::Hammer:
            return true;
        case ObjectKind::Character:
            return m_level.maps[static_cast<std::size_t>(m)]
                .characters[static_cast<std::size_t>(object.index)]
                .hasId;
        default:
            return false;
    }
}

void Compiler::linkSwitches() {
    // Switches with the same targets share one id; an object belongs to one
    // group only, since a switch moves every object that has its id.
    std::map<std::vector<std::pair<int, int>>, std::pair<int, int>> groups;  // targets -> id, first line
    // Switches that share an id must also start in the same position; the line is kept to name the
    // first one in the message.
    std::map<int, std::pair<bool, int>> groupState;                          // id -> on, line
    for (int m = 0; m < static_cast<int>(m_level.maps.size()); ++m) {
        for (SwitchObject& lever : m_level.maps[static_cast<std::size_t>(m)].switches) {
            std::vector<std::pair<int, const NamedObject*>> targets;
            std::set<int> earlierMaps;
            bool good = true;
            for (const auto& target : lever.targets) {
                int targetMap = 0;
                const NamedObject* object =
                    resolve(m, target.second, lever.line, targetMap, "the switch's target");
                if (object == nullptr) {
                    // Goes on with the remaining targets, so that each faulty name of the switch
                    // is reported, and skips the switch afterwards.
                    good = false;
                    continue;
                }
                // Tested before idOf is used below, which would hand out its shared fallback for
                // such an object.
                if (!hasId(targetMap, *object)) {
                    error(lever.line,
                          "a switch cannot move '" + target.second +
                              "': switches move doors, platforms, hammers and the figures with an id "
                              "(turrets, robots, dozers, carts, buzzookas, thieves)");
                    good = false;
                    continue;
                }
                if (targetMap > m) {
                    error(lever.line,
                          "the switch's target '" + target.second + "' is in map '" +
                              m_level.maps[static_cast<std::size_t>(targetMap)].name +
                              "', which comes after this one: a switch finds only what is read before it");
                    good = false;
                    continue;
                }
                if (targetMap < m) {
                    // A set, so several targets in the same earlier map count once.
                    earlierMaps.insert(targetMap);
                }
                targets.emplace_back(targetMap, object);
            }
            if (earlierMaps.size() > 1) {
                error(lever.line,
                      "the switch's targets lie in more than one earlier map: a switch finds targets "
                      "in its own map and in one map before it");
                good = false;
            }
            if (!good) {
                continue;
            }
            std::vector<std::pair<int, int>> key;
            for (const auto& target : targets) {
                // Map and kind are packed into one number and paired with the index, which names
                // each object uniquely. A platform (kind 2) in map 1 gives 100002.
                key.emplace_back(target.first * 100000 + static_cast<int>(target.second->kind),
                                 target.second->index);
            }
            // Sorted and without repeats, the key does not depend on how the targets were written:
            // "a,b" and "b,a,b" fall into the same group and get the same id.
            std::sort(key.begin(), key.end());
            key.erase(std::unique(key.begin(), key.end()), key.end());
            auto found = groups.find(key);
            if (found == groups.end()) {
                // A new id is drawn only for a set of targets not met before. The line stored
                // beside it is that of the first switch of the group.
                found = groups.emplace(key, std::make_pair(m_nextId++, lever.line)).first;
            }
            lever.id = found->second.first;
            const auto state = groupState.find(lever.id);
            if (state == groupState.end()) {
                groupState[lever.id] = {lever.on, lever.line};
            } else if (state->second.first != lever.on) {
                error(lever.line, "this switch starts " + std::string(lever.on ? "on" : "off") +
                                      ", the one at line " + std::to_string(state->second.second) +
                                      " with the same targets " + (lever.on ? "off" : "on") +
                                      ": they must agree");
            }
            for (const auto& target : targets) {
                // A reference, so the assignment at the end of the loop writes the id into the
                // object itself.
                int& id = idOf(target.first, *target.second);
                // Catches sets that overlap without being equal. If one switch moves a and another
                // moves a and b, the first gives a the id 1, the second is given id 2, and a
                // cannot have both.
                if (id != 0 && id != lever.id) {
                    error(lever.line,
                          "'" + target.second->name +
                              "' is wired to another switch with other targets: a switch moves every "
                              "object that shares its id, so switches that share a target must share "
                              "all their targets");
                    continue;
                }
                id = lever.id;
            }
            // A switch that starts off over a locked door would lock it again.
            for (const auto& target : targets) {
                if (target.second->kind == ObjectKind::Door && !lever.on &&
                    m_level.maps[static_cast<std::size_t>(target.first)]
                        .doors[static_cast<std::size_t>(target.second->index)]
                        .locked) {
                    error(lever.line,
                          "this switch starts off, so pulling it locks its locked door again: leave out "
                          "'off' to have the pull unlock it");
                }
            }
        }
    }
    // Locked doors need a switch.
    for (const MapModel& map : m_level.maps) {
        for (const DoorObject& door : map.doors) {
            // An id found here comes from a switch, because linkCharacters has not run yet. If it
            // had, a locked door that is merely carried would have an id too and pass this test.
            if (door.locked && door.id == 0) {
                error(door.line, "the door '" + door.name + "' is locked and no switch opens it");
            }
        }
    }
}

// The middle of a named object where it starts: what a hint shows the way to.
Point Compiler::middleOf(int m, const NamedObject& object) const {
    const MapModel& map = m_level.maps[static_cast<std::size_t>(m)];
    const std::size_t i = static_cast<std::size_t>(object.index);
    switch (object.kind) {
        case ObjectKind::Door:
            // The door's picture is 160 px high, so two cells above the feet is its middle.
            return {map.doors[i].feet.x, map.doors[i].feet.y + kCell * 2};
        case ObjectKind::Switch:
            return map.switches[i].centre;
        case ObjectKind::Platform:
            // The first waypoint is where the platform starts.
            return map.platforms[i].waypoints.empty() ? Point{} : map.platforms[i].waypoints.front();
        case ObjectKind::Crate:
            return {map.crates[i].feet.x, map.crates[i].feet.y + map.crates[i].size / 2};
        case ObjectKind::Hammer:
            return {map.hammers[i].feet.x, map.hammers[i].feet.y + map.hammers[i].size / 2};
        case ObjectKind::Hazard:
            return map.hazards[i].centre;
        case ObjectKind::Character:
            // Taken from the box and not from the position, which may be the feet or the lower
            // edge, depending on the placement.
            return {map.characters[i].box.centreX(), map.characters[i].box.centreY()};
    }
    return {};
}

// One thing a hint's about= names: an object by its name (map.name for one
// in another map), a marker letter or a cell COLUMN,ROW.
bool Compiler::hintSubject(int m, const std::string& token, int line, HintSubject& subject) {
    const MapModel& map = m_level.maps[static_cast<std::size_t>(m)];
    subject.what = token;
    // Object names come first: an object called by a single letter wins over a marker with that
    // letter. A longer word without a comma is also taken as a name, so a misspelt one is reported
    // as unknown rather than as a bad cell. Any dot makes the token a name too, so a cell is given
    // in whole numbers here.
    const auto& names = m_names[static_cast<std::size_t>(m)];
    // Not a marker nor a cell: a name, in this map or another.
    const bool named = token.find('.') != std::string::npos || names.count(token) != 0 ||
                       (token.size() > 1 && token.find(',') == std::string::npos);
    if (named) {
        int targetMap = m;
        const NamedObject* object = resolve(m, token, line, targetMap, "the hint speaks of");
        if (object == nullptr) {
            return false;
        }
        subject.name = object->name;
        subject.point = middleOf(targetMap, *object);
        // Tells whether the point is in another map than the hint; its coordinates then belong to
        // that map.
        subject.elsewhere = targetMap != m;
        return true;
    }
    // An empty statement that carries just the line, which is what cellValue needs for its
    // messages.
    SourceStatement statement;
    statement.line = line;
    std::vector<Point> feet;
    if (!cellValue(statement, map, token, "about", true, feet)) {
        return false;
    }
    // A marker in several cells: the first of them (bottom row first).
    subject.point = {feet.front().x, feet.front().y + kCell / 2};
    return true;
}

void Compiler::linkHints() {
    for (const HintLink& link : m_hintLinks) {
        MapModel& map = m_level.maps[static_cast<std::size_t>(link.map)];
        std::vector<HintSubject> subjects;
        bool good = true;
        std::size_t start = 0;
        // Runs up to and including the length, so that a "+" at the end yields an empty last part
        // and is reported: in "A+" the second round starts at 2, the length of the text. After the
        // last part, start is set past the length to end the loop.
        while (start <= link.about.size()) {
            const std::size_t plus = link.about.find('+', start);
            const std::string token =
                link.about.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
            start = plus == std::string::npos ? link.about.size() + 1 : plus + 1;
            if (token == "nothing") {
                // Leaves the list of subjects empty. Such an item still has hasAbout set, which
                // sets it apart from a hint without about=.
                if (link.about != "nothing") {
                    error(link.line,
                          "about=nothing stands alone: a hint that speaks of nothing in the map "
                          "(a lesson on the keys) names nothing else");
                    good = false;
                }
                continue;
            }
            HintSubject subject;
            if (token.empty()) {
                error(link.line, "about=" + link.about + " has an empty part: name things as A+B");
                good = false;
            } else if (hintSubject(link.map, token, link.line, subject)) {
                subjects.push_back(subject);
            } else {
                good = false;
            }
        }
        if (!good) {
            continue;
        }
        // The items of one hint were added together and carry its line, so starting at the first
        // and comparing lines picks out exactly those. Each gets a copy of the subjects.
        for (std::size_t i = static_cast<std::size_t>(link.firstItem); i < map.items.size(); ++i) {
            if (map.items[i].line == link.line) {
                map.items[i].about = subjects;
            }
        }
    }
}

void Compiler::linkCharacters() {
    for (const CharacterLink& link : m_characterLinks) {
        MapModel& map = m_level.maps[static_cast<std::size_t>(link.map)];
        CharacterObject& character = map.characters[static_cast<std::size_t>(link.character)];
        if (!link.switchName.empty()) {
            const auto& names = m_names[static_cast<std::size_t>(link.map)];
            const auto found = names.find(link.switchName);
            // Looked up directly in the figure's own map, without resolve, so a switch of another
            // map cannot be named.
            if (found == names.end() || found->second.kind != ObjectKind::Switch) {
                error(link.line, "the " + character.kindName + "'s switch '" + link.switchName +
                                     "' is not a switch of this map");
                continue;
            }
            // Correct only after linkSwitches, which is where the switch gets its id.
            character.id = map.switches[static_cast<std::size_t>(found->second.index)].id;
        }
        for (const std::string& name : link.carries) {
            const auto& names = m_names[static_cast<std::size_t>(link.map)];
            const auto found = names.find(name);
            if (found == names.end()) {
                error(link.line,
                      "the " + character.kindName + " carries '" + name + "', which this map does not have");
                continue;
            }
            // Keeps idOf below from handing out its shared fallback, which must not be written to.
            if (!hasId(link.map, found->second)) {
                error(link.line, "the " + character.kindName + " cannot carry '" + name +
                                     "': it carries doors, platforms, hammers and figures with an id");
                continue;
            }
            int& id = idOf(link.map, found->second);
            // An id given by a switch is kept, so switch and carrier then refer to the object by
            // the same number. Otherwise the load gets a fresh one.
            if (id == 0) {
                id = m_nextId++;
            }
            if (character.hasIdList) {
                character.ids.push_back(id);
            } else {
                // Figures without an id list, such as the copter, keep the id of the load in their
                // first number, where readCharacter left a 0 for it.
                character.numbers[0] = id;
            }
        }
    }
}

// ---- Checks ----------------------------------------------------------------------

void Compiler::checkGoals() {
    // Both are gathered over all maps, so the exit may be in any of them.
    bool main = false;
    bool secret = false;
    for (const MapModel& map : m_level.maps) {
        for (const ExitObject& exit : map.exits) {
            main = main || exit.code == 1;
            secret = secret || exit.code == 2;
        }
        for (const ItemObject& item : map.items) {
            // A diamond finishes the level just as exit code 1 does, so either is enough.
            main = main || item.kind == ItemKind::Diamond;
        }
    }
    if (!main) {
        error(1, "the level has no way to finish it: put a diamond or an 'exit main' in it");
    }
    for (const char* level : kSecretExitLevels) {
        if (m_level.output == level && !secret) {
            error(1, m_level.output + " needs a secret exit: put an 'exit secret' in it");
        }
    }
}

void Compiler::checkPits() {
    // Goes along the bottom row of each map and reports every unbroken run of open cells once,
    // with its first and last column.
    for (const MapModel& map : m_level.maps) {
        int column = 0;
        while (column < map.grid.columns()) {
            auto open = [&](int c) {
                // Air and back wall leave the bottom open; each other terrain closes the cell.
                const Terrain t = map.grid.at(c, 0);
                if (t != Terrain::Air && t != Terrain::BackWall) {
                    return false;
                }
                // A hazard object across the bottom row closes it too.
                const double x = c * kCell + kCell / 2;
                for (const HazardObject& hazard : map.hazards) {
                    // The hazard counts when the middle of the column lies under it and its lower
                    // edge is no higher than one cell. A hazard of 80 px centred at x 140 reaches
                    // from 100 to 180 and so closes columns 2, 3 and 4, whose middles are at 100,
                    // 140 and 180.
                    if (std::fabs(hazard.centre.x - x) <= hazard.size / 2 &&
                        hazard.centre.y - hazard.size / 2 <= kCell) {
                        return false;
                    }
                }
                return true;
            };
            if (!open(column)) {
                ++column;
                continue;
            }
            int end = column;
            while (end + 1 < map.grid.columns() && open(end + 1)) {
                ++end;
            }
            error(map.grid.lineOfRow(0),
                  "a pit without a bottom in map '" + map.name + "' at columns " + std::to_string(column) +
                      " to " + std::to_string(end) +
                      " of the bottom row: close it with ground (#), a ledge (=), spikes (^) "
                      "or water (~)");
            // Moves past the whole run, so its other columns are not reported again.
            column = end + 1;
        }
    }
}

void Compiler::checkPlacement(Reachability& reach) {
    for (int m = 0; m < static_cast<int>(m_level.maps.size()); ++m) {
        const MapModel& map = m_level.maps[static_cast<std::size_t>(m)];
        // Asks the reach search's own rule for standing, so that placement and reach agree on what
        // counts as ground.
        auto onFloor = [&](const Point& feet) { return reach.standsOnFloor(m, feet.x, feet.y); };
        auto inside = [&](const Point& p) {
            // Points on the very edge of the map count as inside.
            return p.x >= 0 && p.x <= map.grid.width() && p.y >= 0 && p.y <= map.grid.height();
        };
        if (m == m_level.startMap) {
            // The distance from the sides comes first; the ground is tested only for a start that
            // keeps it, so one start brings one error.
            if (m_level.start.x < kMinStartX || m_level.start.x > map.grid.width() - kMinStartX) {
                error(m_level.startLine, "the player's start is at x " +
                                             std::to_string(static_cast<int>(m_level.start.x)) +
                                             ": it must be at least 50 px from the map's sides");
            } else if (!onFloor(m_level.start)) {
                error(
                    m_level.startLine,
                    "the player's start is not on a surface where the player can stand: put ground under it");
            }
        }
        for (const DoorObject& door : map.doors) {
            if (!onFloor(door.feet)) {
                error(door.line,
                      "the door '" + door.name + "' is not on a surface where the player can stand");
            }
        }
        for (const SwitchObject& lever : map.switches) {
            // Undoes the kCell that readSwitch added to get from the feet to the centre.
            if (!onFloor({lever.centre.x, lever.centre.y - kCell})) {
                error(lever.line, "the switch is not on a surface where the player can stand to pull it");
            }
        }
        for (const CrateObject& crate : map.crates) {
            bool resting = false;
            // Just the floors of the terrain count, and only at the crate's middle, so a crate
            // placed on top of another crate or on a platform is refused.
            for (const Barrier& floor : map.floors) {
                resting = resting || (floor.holdsX(crate.feet.x) &&
                                      std::fabs(floor.surfaceAt(crate.feet.x) - crate.feet.y) <= 1.0);
            }
            if (!resting) {
                error(crate.line, "the crate does not rest on a floor");
            }
        }
        for (const HammerObject& hammer : map.hammers) {
            bool landing = false;
            for (const Barrier& floor : map.floors) {
                landing = landing || (floor.holdsX(hammer.feet.x) &&
                                      std::fabs(floor.surfaceAt(hammer.feet.x) - hammer.feet.y) <= 1.0);
            }
            if (!landing) {
                error(hammer.line, "the hammer does not land on a floor");
            }
            // Feet plus size plus rise is the top of the weight at its highest point.
            if (hammer.feet.y + hammer.size + hammer.rise > map.grid.height()) {
                error(hammer.line, "the hammer rises above the top of the map");
            }
        }
        for (const PlatformObject& platform : map.platforms) {
            for (const Point& p : platform.waypoints) {
                // The full width has to fit at each stop, not just the middle. A platform of 120
                // px needs its stops at least 60 px from the sides.
                if (p.x - platform.width / 2 < 0 || p.x + platform.width / 2 > map.grid.width() ||
                    !inside(p)) {
                    error(platform.line, "the platform goes outside the map");
                    break;
                }
            }
        }
        for (const ItemObject& item : map.items) {
            if (!inside(item.centre)) {
                error(item.line, "the pick-up lies outside the map");
            }
        }
        for (const HazardObject& hazard : map.hazards) {
            if (!inside(hazard.centre)) {
                error(hazard.line, "the hazard lies outside the map");
            }
        }
        for (const CharacterObject& character : map.characters) {
            // The name was copied from a table entry when the figure was read, so the lookup finds
            // it again.
            const CharacterKindSpec* kind = findCharacterKind(character.kindName);
            if (!inside(character.position)) {
                error(character.line, "the " + character.kindName + " lies outside the map");
            } else if (kind->placement == Placement::Feet && character.type != CharacterType::Copter &&
                       !onFloor(character.position)) {
                error(character.line, "the " + character.kindName + " does not stand on a floor");
            } else if (character.type == CharacterType::Bird) {
                // A bird flies to and fro until a wall turns it.
                const int column = static_cast<int>(std::floor(character.position.x / kCell));
                const int row = static_cast<int>(std::floor(character.position.y / kCell));
                // Looks along the bird's own row, one column at a time, to the edge of the map.
                // Only solid and slippery ground count as a wall; other terrain does not stop the
                // search.
                auto wallToward = [&](int step) {
                    for (int c = column + step; c >= 0 && c < map.grid.columns(); c += step) {
                        const Terrain t = map.grid.at(c, row);
                        if (t == Terrain::Ground || t == Terrain::Slippery) {
                            return true;
                        }
                    }
                    return false;
                };
                if (!wallToward(-1) || !wallToward(1)) {
                    error(character.line, "the bird needs walls on both sides of its row to keep it in");
                }
            } else if (kind->placement == Placement::Ceiling) {
                const int column = static_cast<int>(std::floor(character.position.x / kCell));
                // The top of the box lies on the border between two rows, and the division gives
                // the upper one: a figure in row 10 has its top at 440, and 440 / 40 is row 11,
                // the cell it must hang from.
                const int row = static_cast<int>(std::floor(character.box.top / kCell));
                const Terrain above = map.grid.at(column, row);
                if (above != Terrain::Ground && above != Terrain::Slippery) {
                    error(character.line, "the " + character.kindName +
                                              " does not hang from a ceiling: put ground "
                                              "(#) above its cell");
                }
            }
        }
    }
    // Every floor the writer puts out catches the fastest fall: its surface
    // lies at least 26 px above its bottom edge all along, and within its box.
    for (const MapModel& map : m_level.maps) {
        for (const Barrier& floor : map.floors) {
            const double leftDepth = floor.offset;
            const double rightDepth = floor.offset + floor.slope * floor.box.width();
            // The surface is a straight line, so testing both ends covers all of it. With offset
            // 36, slope -0.25 and a width of 40, the depths are 36 and 26, which just passes; a
            // steeper fall would not.
            if (std::min(leftDepth, rightDepth) < kMinFloorThickness ||
                std::max(leftDepth, rightDepth) > floor.box.height()) {
                error(map.line, "internal: a floor of map '" + map.name + "' is thinner than 26 px");
            }
        }
    }
}

}  // namespace

bool LevelCompiler::compile(const std::string& file, const std::string& text, const std::string& outputName,
                            std::string& levelText, Diagnostics& diagnostics) {
    // A fresh Compiler for each call, so names, ids and links of one source do not reach the next.
    // The diagnostics may already hold entries; the result depends only on errors added during
    // this call.
    Compiler compiler(file, outputName, diagnostics);
    return compiler.run(text, levelText);
}

}  // namespace levelc
