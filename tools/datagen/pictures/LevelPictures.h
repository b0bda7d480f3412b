#pragma once
// The pictures that level files name, beside the fixed names of
// PictureList.h: for every chapter look its two tile sheets, backdrop,
// parallax strips, door, platform, crate, hammer and hazard pictures and its
// decor pieces; and the hint and objective pictures with their words. The
// data tool paints every picture listed here; the level compiler (tools/levelc)
// names them and cuts its tiles from the sheets by the cells below. A new look
// or a new hint is one more row in these tables.

#include <string>
#include <vector>

namespace level_pictures {

// Tiles are squares of this side, as the tile layers draw them.
inline constexpr int kTile = 40;

// ---- Looks -----------------------------------------------------------------

struct LookSpec {
    const char* name;
    // The window's clear colour behind the level (red, green, blue, 0 to 1).
    float erase[3];
};

// clang-format off
inline constexpr LookSpec kLooks[] = {
    // The harbour at night: stone quays, wooden jetties, warehouses, cranes.
    {"docks", {0.03f, 0.05f, 0.12f}},
    // Chapter 2.
    // The mines: rock galleries shored with timber, lamps, headframes, rails.
    {"mines", {0.05f, 0.04f, 0.035f}},
    // End of chapter 2.
    // Chapter 3.
    // The mountain forest: mossy earth, snow, log cabins, pines under the moon.
    {"forest", {0.02f, 0.04f, 0.10f}},
    // End of chapter 3.
    // Chapter 4.
    // The castle in a storm: grey ashlar, flagstones, tapestried halls, towers and battlements.
    {"castle", {0.05f, 0.04f, 0.10f}},
    // End of chapter 4.
    // Chapter 5.
    // The villain's laboratory inside the mountain: steel plates, tiled walls, tanks and pipes.
    {"lab", {0.03f, 0.04f, 0.06f}},
    // End of chapter 5.
};
// clang-format on

// The pictures every look has, named "<look>_<role>.pcx".
struct LookRole {
    const char* role;
    int width;
    int height;
    bool transparent;
};

// clang-format off
inline constexpr LookRole kLookRoles[] = {
    {"ground", 320, 200, false},      // opaque tiles: ground and slippery ground by neighbours, back walls
    {"edges", 320, 80, true},         // see-through tiles: slopes, ledges, spikes, water
    {"sky", 800, 600, false},         // the backdrop, moving with the view
    {"far", 800, 300, true},          // far parallax strip (decor layer 6)
    {"near", 800, 200, true},         // near parallax strip (decor layer 4)
    {"door_locked", 80, 160, true},   // door frame 0
    {"door_open", 80, 160, true},     // door frame 1
    {"platform", 120, 20, true},      // moving platform, stretched to its size
    {"crate", 80, 80, true},          // obstacle, stretched to its size
    {"hammer", 80, 80, true},         // hammer, stretched to its size
    {"hazard", 80, 80, true},         // free-standing hazard (it may spin)
};
// clang-format on

inline std::string lookPicture(const std::string& look, const std::string& role) {
    return look + "_" + role + ".pcx";
}

// Decor pieces, named "<look>_<piece>.pcx", drawn with transparency.
struct DecorSpec {
    const char* look;
    const char* piece;
    int width;
    int height;
};

// clang-format off
inline constexpr DecorSpec kDecor[] = {
    {"docks", "lamp", 40, 160},
    {"docks", "crates", 120, 80},
    {"docks", "barrel", 40, 60},
    {"docks", "bollard", 40, 40},
    {"docks", "anchor", 80, 80},
    {"docks", "sign", 80, 80},
    {"docks", "exit", 80, 80},
    {"docks", "ferry", 320, 200},
    // Chapter 2.
    {"mines", "lamp", 40, 120},
    {"mines", "prop", 160, 160},
    {"mines", "cart", 120, 80},
    {"mines", "powder", 120, 80},
    {"mines", "sign", 80, 80},
    {"mines", "buffer", 80, 60},
    {"mines", "exit", 80, 80},
    {"mines", "ore", 80, 60},
    // End of chapter 2.
    // Chapter 3.
    {"forest", "pine", 120, 240},
    {"forest", "stump", 80, 60},
    {"forest", "rock", 80, 40},
    {"forest", "bush", 80, 50},
    {"forest", "hut", 240, 200},
    {"forest", "signpost", 80, 80},
    {"forest", "exit", 80, 80},
    {"forest", "logs", 120, 80},
    // End of chapter 3.
    // Chapter 4.
    {"castle", "torch", 40, 80},
    {"castle", "banner", 40, 160},
    {"castle", "armour", 60, 120},
    {"castle", "window", 80, 160},
    {"castle", "portrait", 80, 120},
    {"castle", "barrel", 40, 60},
    {"castle", "exit", 80, 80},
    // End of chapter 4.
    // Chapter 5.
    {"lab", "console", 120, 80},
    {"lab", "tank", 80, 160},
    {"lab", "pipes", 120, 120},
    {"lab", "warning", 80, 80},
    {"lab", "parts", 80, 60},
    {"lab", "exit", 80, 80},
    {"lab", "screen", 120, 120},
    // End of chapter 5.
};
// clang-format on

inline std::string decorPicture(const DecorSpec& decor) {
    return std::string(decor.look) + "_" + decor.piece + ".pcx";
}

// ---- Tile sheets -----------------------------------------------------------
//
// "<look>_ground.pcx" (opaque) holds 8 x 5 tiles: rows 0 and 1 (from the top
// of the picture) the ground tile of each neighbour mask 0 to 15, rows 2 and
// 3 the slippery ground the same way, row 4 four back-wall tiles. A mask has
// a bit set for each side on which the cell is open: 1 above, 2 right,
// 4 below, 8 left. "<look>_edges.pcx" (see-through) holds the EdgeTile row.

inline constexpr int kGroundSheetColumns = 8;
inline constexpr int kGroundSheetRows = 5;
inline constexpr int kBackWallVariants = 4;
inline constexpr int kEdgeSheetColumns = 8;
inline constexpr int kEdgeSheetRows = 2;

enum MaskBit { kOpenAbove = 1, kOpenRight = 2, kOpenBelow = 4, kOpenLeft = 8 };

enum EdgeTile {
    kSlopeUp = 0,  // rising to the right: ground below the diagonal
    kSlopeDown,    // rising to the left
    kLedgeLeft,    // a one-way ledge's left end, middle, right end, alone
    kLedgeMiddle,
    kLedgeRight,
    kLedgeSingle,
    kSpikes,
    kWaterTop,  // water with the surface line
    kWater,     // water below the surface
    kEdgeTileCount,
};

// A tile's place in its sheet: column and row counted from the top left.
struct TileCell {
    bool edgeSheet;
    int column;
    int row;
};

inline TileCell groundTile(int mask, bool slippery) {
    return {false, mask % kGroundSheetColumns, mask / kGroundSheetColumns + (slippery ? 2 : 0)};
}
inline TileCell backWallTile(int variant) {
    return {false, variant % kBackWallVariants, 4};
}
inline TileCell edgeTile(EdgeTile tile) {
    return {true, tile % kEdgeSheetColumns, tile / kEdgeSheetColumns};
}

// The cell's lower-left corner with y counted from the picture's bottom row,
// as "<SUBIMAGE>" and the texture code count it.
inline int tileX(const TileCell& cell) {
    return cell.column * kTile;
}
inline int tileY(const TileCell& cell) {
    const int rows = cell.edgeSheet ? kEdgeSheetRows : kGroundSheetRows;
    return (rows - 1 - cell.row) * kTile;
}

// ---- Words -----------------------------------------------------------------

// A hint picture (400 x 200, shown when its hint item is taken) or an
// objective picture (200 x 100, shown in the handheld computer): a few short
// lines in the game's pixel font. Later levels add their rows here.
struct WordsSpec {
    const char* name;
    const char* lines[5];  // up to five lines; unused ones null
};

inline constexpr int kHintWidth = 400;
inline constexpr int kHintHeight = 200;
inline constexpr int kObjectiveWidth = 200;
inline constexpr int kObjectiveHeight = 100;

// clang-format off
inline constexpr WordsSpec kHintPictures[] = {
    {"hint_jump.pcx", {"CTRL JUMPS.", "HOLD LEFT OR RIGHT", "AS YOU JUMP TO LEAP", "ACROSS A GAP.", nullptr}},
    // Level 1-1.
    {"hint1-1_move.pcx", {"ARROWS RUN.", "CTRL JUMPS: HOLD IT", "LONGER TO JUMP", "HIGHER.", nullptr}},
    {"hint1-1_treasure.pcx", {"GEMS, RINGS AND", "MONEY BAGS ARE", "TREASURE. LOOK UP:", "SOME HIDE HIGH!", nullptr}},
    // Level 1-2.
    {"hint1-2_door.pcx", {"PRESS UP AT A DOOR", "TO GO THROUGH IT.", nullptr, nullptr, nullptr}},
    {"hint1-2_rat.pcx", {"RATS BITE!", "JUMP OVER ONE AS", "IT RUNS PAST.", nullptr, nullptr}},
    {"hint1-2_lever.pcx", {"PRESS UP AT A LEVER", "TO PULL IT. THIS ONE", "STARTS THE LIFT", "IN THE YARD.", nullptr}},
    // Level 1-3.
    {"hint1-3_crate.pcx", {"PUSH THE CRATE", "TO THE WALL AND", "CLIMB UP ON IT.", nullptr, nullptr}},
    {"hint1-3_icicles.pcx", {"ICICLES DROP WHEN", "YOU RUN UNDER THEM:", "DO NOT STOP!", nullptr, nullptr}},
    {"hint1-3_hammer.pcx", {"WAIT FOR THE", "HAMMER TO RISE,", "THEN RUN UNDER IT.", nullptr, nullptr}},
    // Level 1-4.
    {"hint1-4_ice.pcx", {"WET PLANKS!", "YOU SLIDE ON AFTER", "YOU LET GO.", "JUMP BEFORE THE EDGE.", nullptr}},
    {"hint1-4_turret.pcx", {"A TURRET FIRES", "EVERY 3 SECONDS.", "JUMP THE BULLETS OR", "HIDE BEHIND A CRATE.", nullptr}},
    {"hint1-4_icicles.pcx", {"ICICLES FALL WHEN", "YOU PASS UNDER.", "KEEP MOVING!", nullptr, nullptr}},
    // Level 1-5.
    {"hint1-5_fence.pcx", {"THE FENCE IS", "TOO HIGH. GO", "THROUGH THE", "WAREHOUSE.", nullptr}},
    {"hint1-5_crate.pcx", {"PUSH THE CRATE", "AHEAD OF YOU: IT", "STOPS THE BULLETS", "AND MAKES A STEP.", nullptr}},
    {"hint1-5_gate.pcx", {"THE GATE IS LOCKED.", "ITS LEVER IS AT THE", "TOP OF THE", "SIGNAL TOWER.", nullptr}},
    {"hint1-5_ferry.pcx", {"THE FERRY IS AT", "THE END OF THE", "PIER. MIND THE RAT", "ON THE PLANKS!", nullptr}},
    // Chapter 2: levels 2-1 to 2-3.
    // Chapter 2: levels 2-x, 2-4 and 2-5.
    // Level 2-4.
    {"hint2-4_water.pcx", {"THE SHAFTS ARE", "FLOODED. HOP THE", "PILLARS AND FIND", "OUR AGENT.", nullptr}},
    {"hint2-4_guard.pcx", {"A GUARD! WAIT UP", "HERE: HE CHARGES", "UNDER YOU AND RUNS", "OFF THE EDGE.", nullptr}},
    {"hint2-4_agent.pcx", {"THE PLANS ARE IN", "THE KNIFE THROWERS'", "HIDEOUT. TAKE THE", "RAFT TO THEIR DOOR.", nullptr}},
    {"hint2-4_grenade.pcx", {"A THUG! HOLD SPACE,", "THEN LET GO: THE", "LONGER YOU HOLD,", "THE FURTHER YOUR", "GRENADE FLIES."}},
    {"hint2-4_knives.pcx", {"KNIVES BREAK ON", "CRATES. PUSH THIS", "ONE UP TO HIM, THEN", "LOB A GRENADE", "OVER IT."}},
    {"hint2-4_armor.pcx", {"ARMOUR TURNS KNIVES", "ASIDE FOR A WHILE.", "KNIFE THROWERS", "TURN ROUND NOW", "AND THEN."}},
    // End of chapter 2.
    // Chapter 3: levels 3-1 to 3-3.
    // Chapter 3: levels 3-4 to 3-6.
    // Level 3-4.
    {"hint3-4_ice.pcx", {"THE LAKE IS ICE:", "YOU SLIDE ON IT.", "WOLVES CHARGE: JUMP", "OVER ONE AS IT", "COMES AT YOU."}},
    {"hint3-4_bombs.pcx", {"SHE THROWS BOMBS", "FROM THE BALCONY.", "KEEP RUNNING TO THE", "PORCH UNDER HER!", nullptr}},
    {"hint3-4_hound.pcx", {"THE HOUND GUARDS", "THE HALL. JUMP IT", "OR THROW A GRENADE", "(SPACE) AT IT.", nullptr}},
    {"hint3-4_turn.pcx", {"SHE TURNS NOW AND", "THEN. WHEN HER BACK", "IS TURNED, RUN FOR", "THE DIAMOND!", nullptr}},
    // End of chapter 3.
    // Chapter 4: levels 4-1 to 4-3.
    // Level 4-1.
    {"hint4-1_guard.pcx", {"A GUARD CHARGES AT", "ALL HE SEES. FROM", "THE SCAFFOLD, HOLD", "SPACE, LET GO AND", "GAS HIM FROM ABOVE."}},
    {"hint4-1_knights.pcx", {"SOME ARMOUR IS NOT", "EMPTY! KNIGHTS CREEP", "UP BEHIND YOUR BACK.", "STOP AND FACE THEM", "TO FREEZE THEM."}},
    // Chapter 4: levels 4-4 to 4-6.
    // End of chapter 4.
    // Chapter 5: levels 5-1 to 5-3.
    // Level 5-1.
    {"hint5-1_robot.pcx", {"ROBOTS KILL ON", "TOUCH. THE LEVER", "STOPS THE ONE IN", "THE TUNNEL.", nullptr}},
    {"hint5-1_phone.pcx", {"TAKE THE PHONE: IT", "SWITCHES THE ROBOTS", "OFF FOR 7 SECONDS.", "RUN!", nullptr}},
    {"hint5-1_jump.pcx", {"NO LEVER HERE.", "JUMP OVER THE ROBOT", "AS IT COMES AT YOU.", nullptr, nullptr}},
    // Chapter 5: levels 5-x, 5-4 and 5-5.
    // End of chapter 5.
};

inline constexpr WordsSpec kObjectivePictures[] = {
    {"objective_sample.pcx", {"CROSS THE QUAY", "AND TAKE THE", "DIAMOND", nullptr, nullptr}},
    {"level1-1objective.pcx", {"RUN ALONG THE", "QUAY AND TAKE", "THE DIAMOND", nullptr, nullptr}},
    {"level1-3objective.pcx", {"OPEN THE SHED", "AND TAKE THE", "DIAMOND INSIDE", nullptr, nullptr}},
    {"level1-4objective.pcx", {"GET INTO THE", "COLD STORE AND", "TAKE THE DIAMOND", nullptr, nullptr}},
    {"level1-5objective.pcx", {"BOARD THE FERRY", "AT THE FAR END", "OF THE PIER", nullptr, nullptr}},
    {"level1-xobjective.pcx", {"GRAB THE LOOT", "AND REACH THE", "SMUGGLERS' BOAT", nullptr, nullptr}},
    // Chapter 2: levels 2-1 to 2-3.
    // Chapter 2: levels 2-x, 2-4 and 2-5.
    // Level 2-4.
    {"level2-4objective.pcx", {"FIND OUR AGENT", "IN THE FLOODED", "SHAFTS", nullptr, nullptr}},
    {"level2-4objective2.pcx", {"TAKE THE PLANS", "FROM THE KNIFE", "THROWERS' HIDEOUT", nullptr, nullptr}},
    // End of chapter 2.
    // Chapter 3: levels 3-1 to 3-3.
    // Chapter 3: levels 3-4 to 3-6.
    {"level3-4objective.pcx", {"CROSS THE LAKE", "AND TAKE THE", "LODGE DIAMOND", nullptr, nullptr}},
    // End of chapter 3.
    // Chapter 4: levels 4-1 to 4-3.
    {"level4-1objective.pcx", {"GET INTO THE", "CASTLE BY THE", "INNER GATE", nullptr, nullptr}},
    // Chapter 4: levels 4-4 to 4-6.
    // End of chapter 4.
    // Chapter 5: levels 5-1 to 5-3.
    {"level5-1objective.pcx", {"GET THROUGH THE", "LOADING BAY AND", "INTO THE LAB", nullptr, nullptr}},
    // Chapter 5: levels 5-x, 5-4 and 5-5.
    // End of chapter 5.
};
// clang-format on

// ---- The whole list ----------------------------------------------------------

struct LevelPicture {
    std::string name;
    int width;
    int height;
    bool transparent;
};

// Every picture of the tables above, looks first, then decor, hints and
// objectives.
inline std::vector<LevelPicture> levelPictureList() {
    std::vector<LevelPicture> list;
    for (const LookSpec& look : kLooks) {
        for (const LookRole& role : kLookRoles) {
            list.push_back({lookPicture(look.name, role.role), role.width, role.height, role.transparent});
        }
    }
    for (const DecorSpec& decor : kDecor) {
        list.push_back({decorPicture(decor), decor.width, decor.height, true});
    }
    for (const WordsSpec& hint : kHintPictures) {
        list.push_back({hint.name, kHintWidth, kHintHeight, true});
    }
    for (const WordsSpec& objective : kObjectivePictures) {
        list.push_back({objective.name, kObjectiveWidth, kObjectiveHeight, true});
    }
    return list;
}

}  // namespace level_pictures
