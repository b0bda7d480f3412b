#pragma once
// The names a level source gives pick-ups and characters, with what the
// compiler needs to know of each: the game's kind or type code, the size and
// anchor of a character, and how its record's extra values are written.

#include <string>
#include <vector>

namespace levelc {

struct ItemKindSpec {
    const char* name;
    int kind;
};

// Where a character's record position lies relative to its anchor cell.
enum class Placement {
    Feet,     // x the cell's middle, y its bottom (the bottom-anchored kinds)
    Centre,   // x and y the cell's centre (Bird, Turret)
    Ceiling,  // hanging: its top at the cell's top (Icicle, Drop)
};

// How the values after the facing flag are made.
enum class Recipe {
    Patrol,        // walk limits
    PatrolWithId,  // walk limits, its own id
    Thief,         // walk limits, the id of the switch it pulls
    Speaker,       // three words
    Turner,        // the idle-turn number
    Plain,         // nothing
    Turret,        // fire timer start, its own id
    Drop,          // spawn point and timer start
    Lookout,       // idle-turn number, sight range
    Scientist,     // three words, ids of what it carries
    Copter,        // id of what it carries, variant
};

struct CharacterKindSpec {
    const char* name;
    int type;
    int width;
    int height;
    Placement placement;
    Recipe recipe;
    const char* defaultState;
};

const ItemKindSpec* findItemKind(const std::string& name);
// Every pick-up kind a level names.
const std::vector<ItemKindSpec>& itemKinds();
const CharacterKindSpec* findCharacterKind(const std::string& name);

// A state name ("stand", "walk", "run", "fly", "attack", "asleep", "rest")
// and a facing to the state id; false for an unknown name.
bool stateId(const std::string& name, bool faceLeft, int& state);

// Gem colours by name: red 1, green 2, blue 3, purple 4, white 5, orange 6.
bool gemColour(const std::string& name, int& colour);

// The music pieces the data tool makes.
bool isMusicPiece(const std::string& name);

}  // namespace levelc
