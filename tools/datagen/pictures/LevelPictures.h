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

// A look's hammer picture: the weight in its bottom kHammerWeight x
// kHammerWeight, the chain it hangs by above, kHammerSheetHeight tall in all.
inline constexpr int kHammerWeight = 80;
inline constexpr int kHammerSheetHeight = 480;

// The pictures every look has, named "<look>_<role>.pcx".
struct LookRole {
    const char* role;
    int width;
    int height;
    bool transparent;
};

// clang-format off
inline constexpr LookRole kLookRoles[] = {
    {"ground", 320, 360, false},      // opaque tiles: ground and slippery ground by neighbours, back walls,
                                      // roofs
    {"edges", 320, 80, true},         // see-through tiles: slopes, ledges, spikes, water
    {"sky", 800, 600, false},         // the backdrop, moving with the view
    {"inside", 800, 600, false},      // the backdrop below ground or inside a building: no sky, no street
    {"far", 800, 300, true},          // far parallax strip (decor layer 6)
    {"near", 800, 200, true},         // near parallax strip (decor layer 4)
    {"door_locked", 80, 160, true},   // door frame 0
    {"door_open", 80, 160, true},     // door frame 1
    {"platform", 120, 20, true},      // moving platform, stretched to its size
    {"crate", 80, 80, true},          // obstacle, stretched to its size
    {"hammer", kHammerWeight, kHammerSheetHeight, true},  // the weight at the bottom, its chain above,
                                      // cut to the hammer's climb and stretched to its size
    {"hazard", 80, 80, true},         // free-standing hazard (it may spin)
};
// clang-format on

inline std::string lookPicture(const std::string& look, const std::string& role) {
    return look + "_" + role + ".pcx";
}

// The role of a room's ground sheet ("ground_mill"): the look's sheet with
// the room's own floors in place of the look's outdoor ground (kWallSets).
inline std::string roomGroundRole(const std::string& room) {
    return "ground_" + room;
}

// What holds a decor piece up where a level places it; the level compiler
// refuses a piece that floats:
//   kStands   its bottom edge rests on ground, a ledge, a slope, water or a
//             piece standing under it;
//   kHangs    its top edge is under ground (a ceiling, a beam) or a piece
//             hung above it;
//   kOnWall   all of it lies in front of back wall or ground.
enum DecorSupport { kStands, kHangs, kOnWall };

// Whether a decor piece is made to hold what rests on it or hangs from it:
// a post, a pile, a pillar, a beam, a frame, a mast, a chain or a stack of
// crates holds a plank on its top, a hammer's chain, a turret or the next
// cell of its stack; a lamp, a sign, a barrel or a tree holds nothing.
enum DecorHolds { kHoldsNothing, kHolds };

// Decor pieces, named "<look>_<piece>.pcx", drawn with transparency.
struct DecorSpec {
    const char* look;
    const char* piece;
    int width;
    int height;
    DecorSupport support;
    DecorHolds holds = kHoldsNothing;
};

// clang-format off
inline constexpr DecorSpec kDecor[] = {
    {"docks", "lamp", 40, 160, kStands},
    {"docks", "crates", 120, 80, kStands, kHolds},
    {"docks", "barrel", 40, 60, kStands},
    {"docks", "bollard", 40, 40, kStands},
    {"docks", "anchor", 80, 80, kStands},
    {"docks", "sign", 80, 80, kStands},
    {"docks", "exit", 80, 80, kStands},
    {"docks", "ferry", 320, 200, kStands},
    {"docks", "chain", 40, 40, kHangs, kHolds},  // a hammer's: cells stacked from a ceiling down to its top
    {"docks", "piledriver", 120, 320, kStands, kHolds},  // the frame of a hammer rising 5 cells (size 2)
    {"docks", "fish", 80, 60, kStands},     // a fish box heaped with ice
    {"docks", "hooks", 120, 80, kHangs},    // the cold store's rail with fish hung on it
    {"docks", "stand", 40, 20, kStands, kHolds},    // the iron post a lever box stands on, out in the open
    {"docks", "pile", 40, 40, kStands, kHolds},     // a cell of a timber pile: cells stacked from the ground up to a plank
    {"docks", "pipe", 40, 20, kHangs},      // a cell of the cold store's cooling pipe, run under its roof
    {"docks", "boat", 240, 100, kStands},   // the smugglers' boat at a quay's end: a way out
    {"docks", "seagate", 120, 160, kStands},  // a tunnel's arched mouth onto the water, its gate open, a rowing boat
                                              // moored at its step: a way out
    {"docks", "gutter", 80, 40, kHangs},    // a gutter under a roof's eaves, dripping from its open spout
    // Chapter 2.
    {"mines", "lamp", 40, 120, kStands},
    {"mines", "prop", 160, 160, kStands, kHolds},
    {"mines", "cart", 120, 80, kStands},
    {"mines", "powder", 120, 80, kStands},
    {"mines", "sign", 80, 80, kStands},   // the shaft's board, at the pithead
    {"mines", "board", 80, 80, kStands},  // a warning board down in the galleries
    {"mines", "buffer", 80, 60, kStands},
    {"mines", "exit", 80, 80, kStands},
    {"mines", "ore", 80, 60, kStands},
    {"mines", "chain", 40, 40, kHangs, kHolds},
    {"mines", "cable", 40, 40, kHangs, kHolds},   // a cell of a shaft's rope: cells hung from the roof down the shaft
    {"mines", "adit", 120, 160, kStands},  // the timbered mouth of a level that leads out: a way out
    {"mines", "cage", 120, 160, kStands},  // a shaft's lift cage at its landing: a way out
    {"mines", "ladder", 80, 240, kStands, kHolds}, // a ladder up out of a gallery: a way out
    {"mines", "exitleft", 80, 80, kStands},
    {"mines", "post", 40, 40, kStands, kHolds},   // a cell of a squared timber post: cells stacked from the floor up to a
                                          // plank or a rock slab
    {"mines", "posthead", 40, 40, kStands, kHolds},  // a post's top cell in a ledge's cell: its head block right under
                                             // the plank
    {"mines", "stand", 40, 20, kStands, kHolds},  // the timber post a lever box stands on
    // End of chapter 2.
    // Chapter 3.
    {"forest", "pine", 120, 240, kStands},
    {"forest", "stump", 80, 60, kStands},
    {"forest", "rock", 80, 40, kStands},
    {"forest", "bush", 80, 50, kStands},
    {"forest", "hut", 240, 200, kStands},
    {"forest", "signpost", 80, 80, kStands},
    {"forest", "exit", 80, 80, kStands},
    {"forest", "logs", 120, 80, kStands},
    {"forest", "stilts", 40, 120, kStands, kHolds},  // a post under a walkway three cells up
    {"forest", "post", 40, 40, kStands, kHolds},     // a cell of a log post: cells stacked from the ground up to a plank
    {"forest", "gate", 200, 160, kStands},   // the gate in a rail fence, standing open: a way out
    {"forest", "pass", 160, 200, kStands},   // a path climbing away between two crags: a way out
    {"forest", "icehole", 40, 50, kStands},  // a cell of a hole in the ice, down to the water under it
    {"forest", "hoist", 160, 440, kStands, kHolds},  // the frame of a rope lift of seven cells up a cliff
    {"forest", "eaves", 360, 200, kStands, kHolds},  // the top course of a shed's log wall, four cells high, up under its plank roof
    {"forest", "track", 400, 280, kStands, kHolds},      // a run of a mill's timber track six cells up, on a trestle in its middle
    {"forest", "trackend", 360, 280, kStands, kHolds},   // the same, nine cells long
    {"forest", "trackstub", 200, 280, kStands, kHolds},  // the same, five cells long, with no trestle
    {"forest", "trackcell", 40, 40, kStands, kHolds},    // a cell of the track, on a post stacked under it
    {"forest", "ferrycable", 720, 200, kStands}, // a rope ferry's cable over a chasm, between posts on its two banks
    {"forest", "hoistbeam", 120, 40, kHangs, kHolds},  // a hoist's crossbeam under a roof, a pulley at each end
    {"forest", "hoistrope", 40, 40, kHangs, kHolds},   // a cell of a hoist's guide rope: cells hung from its beam down
    // End of chapter 3.
    // Chapter 4.
    {"castle", "torch", 40, 80, kOnWall},
    {"castle", "column", 40, 440, kStands, kHolds},  // a stone column from a floor up under a gallery eleven cells above it
    {"castle", "banner", 40, 160, kOnWall},
    {"castle", "armour", 60, 120, kStands},
    {"castle", "window", 80, 160, kOnWall},
    {"castle", "portrait", 80, 120, kOnWall},
    {"castle", "barrel", 40, 60, kStands},
    {"castle", "exit", 80, 80, kStands},
    {"castle", "plinth", 100, 20, kStands, kHolds},  // under a knight: its statue shows 20 px up
    {"castle", "chain", 40, 40, kHangs, kHolds},
    {"castle", "flag", 40, 200, kStands},  // on its pole, out on the roofs
    {"castle", "shelf", 120, 160, kStands},  // a bookcase; one book is out of line
    {"castle", "shackles", 40, 80, kOnWall}, // chains and cuffs on a cell wall
    {"castle", "grate", 40, 40, kOnWall},    // a barred grate high in a cell
    {"castle", "hearth", 160, 120, kStands}, // the kitchen fire and its pot
    {"castle", "pans", 120, 60, kOnWall},    // copper pans on a rack
    {"castle", "glass", 80, 160, kOnWall},   // a chapel window of coloured glass
    {"castle", "pew", 120, 40, kStands, kHolds},     // a pew's frame, its seat the ledge over it
    {"castle", "pole", 40, 40, kStands, kHolds},     // a scaffold pole's cell: cells stacked from the ground up to a plank
    {"castle", "arch", 120, 160, kStands, kHolds},   // a gateway standing open: a way out
    // End of chapter 4.
    // Chapter 5.
    {"lab", "console", 120, 80, kStands},
    {"lab", "tank", 80, 160, kStands},
    {"lab", "pipes", 120, 120, kStands},
    {"lab", "warning", 80, 80, kStands},
    {"lab", "parts", 80, 60, kStands},
    {"lab", "exit", 80, 80, kStands},
    {"lab", "screen", 120, 120, kStands},
    {"lab", "mast", 40, 40, kStands, kHolds},  // a section of a turret's mast: cells stacked from a floor up
    {"lab", "masthead", 40, 30, kStands, kHolds},  // a mast's top under a plank: its head plate at the plank's underside
    {"lab", "reactor", 240, 280, kStands},  // the reactor vessel with its glowing port
    {"lab", "doorway", 120, 160, kStands},  // a bulkhead with its door open, where staff go off
    {"lab", "exitleft", 80, 80, kStands},   // the exit sign pointing left
    {"lab", "blockhouse", 200, 200, kStands, kHolds},  // a bunker's entrance: a door at 'at' stands in its hole
    {"lab", "liftframe", 120, 440, kStands, kHolds},  // a lift's guide rails, floor to a ceiling eleven cells up, buffers
                                              // under a car resting a cell up
    {"lab", "liftframetall", 120, 640, kStands, kHolds},  // the same up to a ceiling sixteen cells up
    {"lab", "stand", 40, 20, kStands, kHolds},  // the steel pedestal a lever box stands on
    // End of chapter 5.
};
// clang-format on

// The decor pieces that are a way out of a level, one drawn at every exit:
// a door, a shaft, a lift, a boat, a gate, a path on over a pass.
inline constexpr const char* kWayOutPieces[] = {"ferry",  "boat", "doorway", "adit", "cage",
                                                "ladder", "arch", "seagate", "gate", "pass"};

inline std::string decorPicture(const DecorSpec& decor) {
    return std::string(decor.look) + "_" + decor.piece + ".pcx";
}

// The back walls of the rooms a look has: set 0 is the look's own wall,
// the others are named, and a map picks one with "walls NAME". Each set is
// four tiles (plain, a stain or a worn patch, the tile of every sixth column
// in every fourth row, the tile of every eleventh column), painted by the
// look's back-wall painter.
struct WallSetSpec {
    const char* look;
    const char* name;
    int set;
};

// clang-format off
inline constexpr WallSetSpec kWallSets[] = {
    {"docks", "coldstore", 1},  // insulated panels, frosted, a thermometer
    {"docks", "office", 2},     // panelled wainscot, papered wall, a clock
    {"docks", "shed", 3},       // tarred planks on posts
    {"docks", "warehouse", 4},  // whitewashed brick between piers, stencilled bay numbers
    {"docks", "tunnel", 5},     // a wet brick vault, drips and a lamp bracket
    // Chapter 2.
    {"mines", "hideout", 1},    // boarded walls, the gang's lanterns
    {"mines", "vault", 2},      // brick-lined store, niches
    // End of chapter 2.
    // Chapter 3.
    {"forest", "mill", 1},      // upright sawn boards, belts and blades
    {"forest", "lodge", 2},     // panelled, antlers and a rifle rack
    {"forest", "cave", 3},      // a cave in the mountain: bare rock, no grass on its floor
    // End of chapter 3.
    // Chapter 4.
    {"castle", "dungeon", 1},   // rough wet stone, rings and chains, drains
    {"castle", "kitchen", 2},   // whitewashed brick, pans, a smoke-blackened flue
    {"castle", "library", 3},   // book-lined walls
    {"castle", "chapel", 4},    // pale stone, painted arches, lancets of coloured glass
    // End of chapter 4.
    // Chapter 5.
    {"lab", "reactor", 1},      // lead-lined blocks, radiation signs, coolant pipes
    {"lab", "hangar", 2},       // ribbed steel, floodlights, bay numbers
    {"lab", "control", 3},      // screens and panels of lights
    // End of chapter 5.
};
// clang-format on

// A map with a room's walls draws its ground from the room's sheet,
// "<look>_ground_<room>.pcx": the same cells as the look's ground sheet, its
// ground tiles the room's floors (boards, flags, tiles, plates) and the
// building's structure under them, its back walls the look's.

// The set a map's "walls NAME" picks in a look, or -1.
inline int wallSetOf(const std::string& look, const std::string& name) {
    for (const WallSetSpec& walls : kWallSets) {
        if (look == walls.look && name == walls.name) {
            return walls.set;
        }
    }
    return -1;
}

// The ground sheet of a map with the given room's walls: the room's own
// sheet, or the look's for set 0 or a set the look does not have.
inline std::string groundSheetOf(const std::string& look, int set) {
    for (const WallSetSpec& walls : kWallSets) {
        if (set > 0 && look == walls.look && set == walls.set) {
            return lookPicture(look, roomGroundRole(walls.name));
        }
    }
    return lookPicture(look, "ground");
}

// ---- Tile sheets -----------------------------------------------------------
//
// "<look>_ground.pcx" (opaque) holds 8 x 9 tiles: rows 0 and 1 (from the top
// of the picture) the ground tile of each neighbour mask 0 to 15, rows 2 and
// 3 the slippery ground the same way, rows 4 to 6 the back walls: six sets of
// four tiles, two sets to a row, rows 7 and 8 a building's roof (the "-" of a
// grid: roof, upper floor or balcony, boards or slates on beams) by mask. A mask has a bit set for each side on which
// the cell is open: 1 above, 2 right, 4 below, 8 left. "<look>_edges.pcx"
// (see-through) holds the EdgeTile row.

inline constexpr int kGroundSheetColumns = 8;
inline constexpr int kGroundSheetRows = 9;
inline constexpr int kBackWallVariants = 4;
inline constexpr int kBackWallSets = 6;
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
inline TileCell roofTile(int mask) {
    return {false, mask % kGroundSheetColumns, 7 + mask / kGroundSheetColumns};
}
inline TileCell backWallTile(int variant, int set = 0) {
    const int sets = set >= 0 && set < kBackWallSets ? set : 0;
    return {false, (sets % 2) * kBackWallVariants + variant % kBackWallVariants, 4 + sets / 2};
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
// The game keeps a hint's box this far inside the edges of the view.
inline constexpr int kHintViewMargin = 16;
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
    {"hint1-2_rat.pcx", {"RATS BITE! ONE RUNS", "ON THE QUAY AHEAD:", "JUMP OVER IT AS IT", "RUNS PAST.", nullptr}},
    {"hint1-2_lever.pcx", {"PRESS UP AT A LEVER", "TO PULL IT. THE ONE", "UP ON THE RIGHT", "STARTS THE LIFT IN", "THE YARD."}},
    // Level 1-3.
    {"hint1-3_crate.pcx", {"PUSH THE CRATE TO", "THE WALL AHEAD AND", "CLIMB UP ON IT.", nullptr, nullptr}},
    {"hint1-3_icicles.pcx", {"ICICLES HANG FROM", "THE EAVES AHEAD AND", "DROP AS YOU RUN", "UNDER THEM:", "DO NOT STOP!"}},
    {"hint1-3_hammer.pcx", {"WAIT FOR THE", "HAMMER TO RISE,", "THEN RUN UNDER IT.", nullptr, nullptr}},
    // Level 1-4.
    {"hint1-4_ice.pcx", {"ICE ON THE QUAY!", "YOU SLIDE ON AFTER", "YOU LET GO.", "JUMP BEFORE THE EDGE.", nullptr}},
    {"hint1-4_turret.pcx", {"A TURRET AHEAD FIRES", "EVERY 3 SECONDS.", "JUMP THE BULLETS OR", "HIDE BEHIND A CRATE.", nullptr}},
    {"hint1-4_icicles.pcx", {"ICICLES HANG UNDER", "THE PIPES AHEAD AND", "FALL AS YOU PASS.", "KEEP MOVING!", nullptr}},
    // Level 1-5.
    {"hint1-5_wall.pcx", {"THE WALL AHEAD IS", "TOO HIGH. GO", "THROUGH THE", "WAREHOUSE.", nullptr}},
    {"hint1-5_crate.pcx", {"A TURRET AHEAD FIRES", "ALONG THE HALL. PUSH", "THE CRATE BEFORE YOU:", "IT STOPS THE BULLETS", "AND MAKES A STEP."}},
    {"hint1-5_gate.pcx", {"THE GATE AHEAD IS", "LOCKED. ITS LEVER IS", "AT THE TOP OF THE", "TIMBER TOWER.", nullptr}},
    {"hint1-5_ferry.pcx", {"THE FERRY IS AT", "THE END OF THE", "PIER. MIND THE RAT", "ON THE PLANKS!", nullptr}},
    // Chapter 2: levels 2-1 to 2-3.
    // Level 2-1.
    {"hint2-1_thug.pcx", {"A THUG WAITS IN THE", "PIT AHEAD. GET ON", "THE BOARDS OVER IT:", "HE RUNS UNDER YOU", "INTO THE WALL."}},
    {"hint2-1_guard.pcx", {"A GUARD AHEAD KEEPS", "HIS POST. HOLD SPACE,", "THEN LET GO: A", "GRENADE PUTS HIM", "TO SLEEP."}},
    {"hint2-1_edge.pcx", {"A THUG PACES THE", "SHELF AHEAD. WAIT", "ON THE BOARDS AT ITS", "END: HE RUNS UNDER", "YOU AND OFF IT."}},
    // Level 2-2.
    {"hint2-2_cart.pcx", {"ORE CARTS RUN YOU", "DOWN. JUMP THE ONE", "AHEAD AS IT ROLLS", "AT YOU, OR WAIT ON", "THE WALKWAYS ABOVE."}},
    {"hint2-2_brake.pcx", {"NO ROOM TO JUMP IN", "THE LOW TUNNEL.", "PULL THE BRAKE", "LEVER: IT STOPS", "THE CART."}},
    {"hint2-2_dozer.pcx", {"THE DOZER AHEAD", "PUSHES YOU INTO THE", "WATER. PULL ITS", "LEVER HERE TO", "STOP IT."}},
    {"hint2-2_points.pcx", {"PULL THIS LEVER:", "IT SETS THE CART", "BELOW ROLLING INTO", "THE GUARD AT THE", "FAR END."}},
    // Level 2-3.
    {"hint2-3_slate.pcx", {"WET SLATE: YOU SLIDE", "ON AFTER YOU LET GO.", "JUMP THE STAKES AT", "ITS END.", nullptr}},
    {"hint2-3_raft.pcx", {"RIDE THE RAFT OVER", "THE SUMP. A GUARD", "WAITS ON THE FAR", "BANK: THROW FROM", "THE RAFT."}},
    {"hint2-3_thief.pcx", {"A THIEF OF THE GANG", "AHEAD RUNS WHEN HE", "SEES YOU, AND PULLS", "A LEVER AS HE GOES.", nullptr}},
    {"hint2-3_gate.pcx", {"THE THIEF LOCKED THE", "GATE. ITS LEVER IS UP", "AT THE FAR END OF THE", "OLD WORKINGS: CLIMB", "THE LEDGES ON THE LEFT."}},
    // Chapter 2: levels 2-x, 2-4 and 2-5.
    // Level 2-4.
    {"hint2-4_water.pcx", {"THE SHAFTS ARE", "FLOODED. HOP THE", "PILLARS AND FIND", "OUR AGENT AHEAD.", nullptr}},
    {"hint2-4_guard.pcx", {"A GUARD AHEAD! WAIT", "UP HERE: HE CHARGES", "UNDER YOU AND RUNS", "OFF THE EDGE.", nullptr}},
    {"hint2-4_agent.pcx", {"THE DIAMOND IS IN", "THE KNIFE THROWERS'", "HIDEOUT. TAKE THE", "RAFT TO THEIR DOOR.", nullptr}},
    {"hint2-4_grenade.pcx", {"A THUG! HOLD SPACE,", "THEN LET GO: THE", "LONGER YOU HOLD,", "THE FURTHER YOUR", "GRENADE FLIES."}},
    {"hint2-4_knives.pcx", {"KNIVES BREAK ON", "CRATES. PUSH THIS ONE", "TO THE THROWER AHEAD,", "THEN LOB A GRENADE", "OVER IT."}},
    {"hint2-4_armor.pcx", {"ARMOUR TURNS KNIVES", "ASIDE FOR A WHILE.", "KNIFE THROWERS", "TURN ROUND NOW", "AND THEN."}},
    // Level 2-5.
    {"hint2-5_cart.pcx", {"MINE CARTS ROLL", "TO AND FRO. JUMP", "OVER THEM!", nullptr, nullptr}},
    {"hint2-5_dozer.pcx", {"THE DOZER AHEAD", "SHOVES ALL IT MEETS", "BACK TO THE SPIKES.", "WAIT IN A NICHE ABOVE", "AS IT GOES BY."}},
    {"hint2-5_lift.pcx", {"THE LIFT TO THE", "SURFACE IS AT THE", "END OF THIS HALL. GAS", "THE THROWER AHEAD", "ON HIS BLOCK."}},
    {"hint2-5_thug.pcx", {"CARTS KNOCK THUGS", "FLYING. WAIT ON THE", "PERCH: LET THE THUG", "AHEAD CHARGE INTO", "THE CART'S WAY."}},
    // Level 2-x.
    {"hint2-x_loot.pcx", {"THE SMUGGLERS' OLD", "GALLERY! TAKE WHAT", "YOU CAN CARRY AND", "CLIMB THEIR LADDER", "AT THE FAR END."}},
    // End of chapter 2.
    // Chapter 3: levels 3-1 to 3-3.
    // Level 3-1.
    {"hint3-1_wolf.pcx", {"A WOLF AHEAD STARES,", "HOWLS AND CHARGES.", "JUMP AS IT RUNS BY,", "OR HOLD SPACE TO", "THROW A GRENADE."}},
    {"hint3-1_bird.pcx", {"A BIRD AHEAD HUNTS", "YOU ONCE IT SEES YOU.", "ONE GRENADE BRINGS", "IT DOWN.", nullptr}},
    // Level 3-2.
    {"hint3-2_goat.pcx", {"A GOAT RAMS ALL IT", "SEES. CROSS ITS", "MEADOW AHEAD ON THE", "LEDGES ABOVE IT.", nullptr}},
    {"hint3-2_rock.pcx", {"GOATS CHARGE ON", "SIGHT. LURE ONE INTO", "THE EARTH PILLAR UP", "AHEAD, THEN JUMP", "OVER IT."}},
    {"hint3-2_giant.pcx", {"A GIANT WAITS BELOW", "THE EDGE AHEAD.", "DON'T GO DOWN: PUSH", "THE CRATE OFF THE", "EDGE ONTO HIS HEAD!"}},
    // Level 3-3.
    {"hint3-3_thief.pcx", {"A THIEF ON THE FAR", "BANK AHEAD TAKES AIM,", "FIRES TWICE AND RUNS", "OFF. JUMP HIS TWO", "BULLETS!"}},
    // Chapter 3: levels 3-4 to 3-6.
    // Level 3-4.
    {"hint3-4_ice.pcx", {"THE LAKE AHEAD IS", "ICE: YOU SLIDE ON", "IT. WOLVES CHARGE:", "JUMP ONE AS IT", "COMES AT YOU."}},
    {"hint3-4_bombs.pcx", {"A WOMAN THROWS BOMBS", "FROM THE BALCONY", "AHEAD. KEEP RUNNING", "TO THE DOOR UNDER", "HER!"}},
    {"hint3-4_hound.pcx", {"A WOLF GUARDS THE", "HALL ON THE LEFT.", "JUMP IT OR THROW A", "GRENADE (SPACE) AT IT.", nullptr}},
    {"hint3-4_turn.pcx", {"THE BOMB THROWER IS", "UP ON THE LEFT. SHE", "TURNS NOW AND THEN:", "WITH HER BACK TURNED,", "RUN FOR THE DIAMOND!"}},
    // Level 3-5.
    {"hint3-5_goat.pcx", {"A GOAT AHEAD CHARGES", "AS SOON AS IT SEES", "YOU. JUMP HIGH OVER", "IT AS IT COMES.", nullptr}},
    {"hint3-5_gunner.pcx", {"A GUNNER AHEAD FIRES", "IN BURSTS OF FOUR.", "STAND ON THE CRATE", "AND GO OVER HIM ON", "THE PLANKS ABOVE."}},
    {"hint3-5_shelf.pcx", {"A SECOND GUNNER WAITS", "AHEAD, UNDER THE", "SHELF. PUSH THE CRATE", "TO IT, CLIMB UP AND", "GO OVER HIM."}},
    {"hint3-5_bird.pcx", {"A BIRD HUNTS IN THE", "CUT AHEAD. STOP AND", "THROW A GRENADE", "(SPACE) AS IT COMES.", nullptr}},
    // Level 3-6.
    {"hint3-6_camp.pcx", {"THE GANG'S CAMP.", "THE DIAMOND IS IN", "THE CAVE UP IN THE", "RIDGE, PAST THE SAW", "MILL."}},
    {"hint3-6_thief.pcx", {"A THIEF AHEAD FIRES", "TWO SHOTS, THEN RUNS.", "JUMP THEM! THEN RUN", "FOR THE MILL'S DOOR.", nullptr}},
    {"hint3-6_giant.pcx", {"A GIANT GUARDS THE", "FLOOR AHEAD. RIDE THE", "LOG CARRIER OVER HIM", "AND DO NOT FALL!", nullptr}},
    {"hint3-6_ridge.pcx", {"THE RIDGE'S CAVE:", "A GOAT, A GUNNER AND", "A BIRD ON THE WAY UP", "AHEAD. USE THE CRATE", "AND THE PLANKS."}},
    {"hint3-6_chasm.pcx", {"A BIRD HUNTS OVER", "THE CHASM: THROW A", "GRENADE BEFORE YOU", "BOARD THE FERRY.", nullptr}},
    // End of chapter 3.
    // Chapter 4: levels 4-1 to 4-3.
    // Level 4-1.
    {"hint4-1_guard.pcx", {"A GUARD AHEAD CHARGES", "AT ALL HE SEES. FROM", "THE SCAFFOLD, HOLD", "SPACE, LET GO AND", "GAS HIM FROM ABOVE."}},
    {"hint4-1_knights.pcx", {"SOME ARMOUR AHEAD IS", "NOT EMPTY! KNIGHTS", "CREEP UP BEHIND YOU.", "STOP AND FACE THEM", "TO FREEZE THEM."}},
    // Level 4-2.
    {"hint4-2_tables.pcx", {"KNIVES FLY LOW: UP ON", "A SHELF AHEAD THEY", "PASS UNDER YOU. HOLD", "SPACE LONGER TO", "THROW GAS FURTHER."}},
    {"hint4-2_agent.pcx", {"AGENT K: THE THIEF", "WITH THE DIAMOND HIDES", "IN THE LARDER. HE IS", "ARMED: GAS HIM FROM", "ABOVE, THREE TIMES!"}},
    {"hint4-2_larder.pcx", {"THE THIEF IN THE", "LARDER DOWN AHEAD", "CANNOT SEE YOU UP", "HERE. DROP GAS ON", "HIM UNTIL HE SLEEPS."}},
    // Level 4-3.
    {"hint4-3_gunners.pcx", {"A GUNNER AHEAD FIRES", "LOW. UP ON THE MERLON", "HIS BULLETS PASS", "UNDER YOU. IT TAKES", "TWO GAS GRENADES."}},
    {"hint4-3_stretch.pcx", {"KNIGHTS AHEAD CREEP", "AFTER YOU. PAST THEM", "A GUNNER WAITS: UP ON", "THE MERLON AHEAD THE", "KNIGHTS STAND STILL."}},
    // Chapter 4: levels 4-4 to 4-6.
    // Level 4-4.
    {"hint4-4_cells.pcx", {"EACH CELL AHEAD HOLDS", "THE LEVER OF THE NEXT.", "GAS WHO IS LOCKED", "IN WITH IT, THEN", "PULL IT WITH UP."}},
    // Level 4-5.
    {"hint4-5_knights.pcx", {"KNIGHTS CREEP AFTER", "YOU WHILE YOUR BACK", "IS TURNED. UP ON A", "PEW, OFF THEIR", "FLOOR, THEY FREEZE."}},
    {"hint4-5_books.pcx", {"NO STAIRS UP HERE.", "ONE OF THE BOOKS", "ON THIS SHELF IS A", "LEVER: PRESS UP BY", "IT TO FIND IT."}},
    // Level 4-6.
    {"hint4-6_keep.pcx", {"THE COUNT'S MEN", "HOLD THE KEEP. THE", "ARMOURY GALLERY TAKES", "YOU OVER THE GUARD", "AND THE THUG AHEAD."}},
    {"hint4-6_agent.pcx", {"AGENT K: THE COUNT", "KEEPS A DIAMOND UP", "ON THE ROOF. GAS HIS", "GUNNERS FROM ON TOP", "OF THE MERLONS."}},
    // End of chapter 4.
    // Chapter 5: levels 5-1 to 5-3.
    // Level 5-1.
    {"hint5-1_robot.pcx", {"ROBOTS KILL ON", "TOUCH. THE LEVER", "STOPS THE ONE IN", "THE TUNNEL AHEAD.", nullptr}},
    {"hint5-1_phone.pcx", {"TAKE THE PHONE: IT", "SWITCHES THE ROBOTS", "AHEAD OFF FOR 7", "SECONDS. RUN!", nullptr}},
    {"hint5-1_jump.pcx", {"NO LEVER HERE.", "JUMP OVER THE ROBOT", "AHEAD AS IT COMES", "AT YOU.", nullptr}},
    // Level 5-2.
    {"hint5-2_buzzooka.pcx", {"A BUZZOOKA ON THE", "RANGE AHEAD FIRES", "WHEN YOU ARE LEVEL", "AND IN FRONT OF IT.", "STAY ABOVE IT!"}},
    {"hint5-2_crate.pcx", {"PUSH THE CRATE", "AHEAD OF YOU: IT", "STOPS THE BULLETS OF", "THE BUZZOOKA FAR", "AHEAD AND HEMS IT IN."}},
    {"hint5-2_turret.pcx", {"A TURRET AT THE FAR", "WALL FIRES LOW. GO", "CRATE TO CRATE", "BETWEEN SHOTS. THE", "LEVER BY IT STOPS IT."}},
    // Level 5-3.
    {"hint5-3_copter.pcx", {"THE COPTER GUARDS", "THE FLOOR BELOW ON", "THE LEFT. FROM BEHIND", "A WALL LOB A GRENADE", "INTO ITS WINDSHIELD."}},
    {"hint5-3_deck.pcx", {"A GUN ROBOT GUARDS", "THE DECK AHEAD: KEEP", "TO THE WALKWAY OVER", "IT, JUMPING THE SHOTS", "OF THE TURRET BEYOND."}},
    // Chapter 5: levels 5-x, 5-4 and 5-5.
    // Level 5-4.
    {"hint5-4_reactor.pcx", {"THE REACTOR HALL. A", "TURRET FAR AHEAD", "FIRES ALONG THE FLOOR:", "JUMP THE COOLANT", "BETWEEN ITS SHOTS."}},
    {"hint5-4_catwalk.pcx", {"THE GUN ROBOT AHEAD", "SHOOTS ALL LEVEL", "WITH IT. KEEP TO THE", "CATWALK ABOVE.", nullptr}},
    {"hint5-4_chair.pcx", {"THE PROFESSOR FLIES", "OFF IN HIS CHAIR! IT", "WAKES THE LIFT BACK", "ON THE LEFT: RIDE IT", "UP TO THE GALLERY."}},
    // Level 5-5.
    {"hint5-5_control.pcx", {"CONTROL ROOM! HIDE", "BEHIND THE STEEL", "BLOCK FROM THE GUN", "ROBOT AHEAD, THEN GO", "UP TO THE WALK."}},
    {"hint5-5_phone.pcx", {"A GUN ROBOT GUARDS", "THE HANGAR LEVER", "AHEAD. TAKE THE PHONE", "AND RUN FOR THE", "LEVER!"}},
    {"hint5-5_agent.pcx", {"AGENT K: HE FLEES BY", "COPTER, FAR LEFT. GET", "BEHIND THE CRATE BY", "IT AND LOB A GRENADE", "INTO ITS WINDSHIELD."}},
    // Level 5-x.
    {"hint5-x_vault.pcx", {"THE VILLAIN'S VAULT!", "GOLD ON THE SHELVES,", "GEMS BY THE SAW AHEAD", "AND, UP THE LIFT FAR", "RIGHT, THE TOP SHELF."}},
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
    {"level2-1objective.pcx", {"RIDE THE CAGE", "DOWN AND CROSS", "THE GALLERY", nullptr, nullptr}},
    {"level2-2objective.pcx", {"CROSS THE CART", "GALLERIES TO", "THE WAY OUT", nullptr, nullptr}},
    {"level2-3objective.pcx", {"CLIMB OUT BY", "THE UPCAST", "SHAFT", nullptr, nullptr}},
    // Chapter 2: levels 2-x, 2-4 and 2-5.
    // Level 2-4.
    {"level2-4objective.pcx", {"FIND OUR AGENT", "IN THE FLOODED", "SHAFTS", nullptr, nullptr}},
    {"level2-4objective2.pcx", {"TAKE THE DIAMOND", "FROM THE KNIFE", "THROWERS' DEN", nullptr, nullptr}},
    // Level 2-5.
    {"level2-5objective.pcx", {"REACH THE LIFT", "TO THE SURFACE", "AT THE END", nullptr, nullptr}},
    // Level 2-x.
    {"level2-xobjective.pcx", {"GRAB THE LOOT", "AND CLIMB OUT", "BY THE LADDER", nullptr, nullptr}},
    // End of chapter 2.
    // Chapter 3: levels 3-1 to 3-3.
    {"level3-1objective.pcx", {"LEAVE THE WOODS", "BY THE PATH UP", "THE MOUNTAIN", nullptr, nullptr}},
    {"level3-2objective.pcx", {"CLIMB THE GOAT", "PATHS AND CROSS", "THE HIGH PASS", nullptr, nullptr}},
    {"level3-3objective.pcx", {"TAKE THE DIAMOND", "FROM THE SAWMILL", "LOFT", nullptr, nullptr}},
    // Chapter 3: levels 3-4 to 3-6.
    {"level3-4objective.pcx", {"CROSS THE LAKE", "AND TAKE THE", "LODGE DIAMOND", nullptr, nullptr}},
    {"level3-5objective.pcx", {"CLIMB THE PASS", "AND GET PAST", "ITS GUNNERS", nullptr, nullptr}},
    {"level3-6objective.pcx", {"CROSS THE CAMP", "AND THE RIDGE'S", "CAVE TO ITS TOP", nullptr, nullptr}},
    // End of chapter 3.
    // Chapter 4: levels 4-1 to 4-3.
    {"level4-1objective.pcx", {"GET INTO THE", "CASTLE BY THE", "INNER GATE", nullptr, nullptr}},
    {"level4-2objective.pcx", {"FIND OUR AGENT", "IN THE GREAT", "HALL", nullptr, nullptr}},
    {"level4-2objective2.pcx", {"GAS THE THIEF", "IN THE LARDER,", "TAKE THE DIAMOND", nullptr, nullptr}},
    {"level4-3objective.pcx", {"CROSS THE", "RAMPARTS TO", "THE KEEP", nullptr, nullptr}},
    // Chapter 4: levels 4-4 to 4-6.
    {"level4-4objective.pcx", {"OPEN THE CELLS", "AND CLIMB OUT", "BY THE WELL", nullptr, nullptr}},
    {"level4-5objective.pcx", {"CROSS THE", "CHAPEL, CLIMB", "THE LIBRARY", nullptr, nullptr}},
    {"level4-6objective.pcx", {"FIND OUR AGENT", "AT THE TOP OF", "THE KEEP", nullptr, nullptr}},
    {"level4-6objective2.pcx", {"TAKE THE COUNT'S", "DIAMOND ON", "THE ROOF", nullptr, nullptr}},
    // End of chapter 4.
    // Chapter 5: levels 5-1 to 5-3.
    {"level5-1objective.pcx", {"GET THROUGH THE", "LOADING BAY AND", "INTO THE LAB", nullptr, nullptr}},
    {"level5-2objective.pcx", {"CROSS THE TEST", "RANGE TO THE", "BUNKER'S EXIT", nullptr, nullptr}},
    {"level5-3objective.pcx", {"BRING DOWN THE", "COPTER AND GO", "UP TO THE DECK", nullptr, nullptr}},
    // Chapter 5: levels 5-x, 5-4 and 5-5.
    // Level 5-4.
    {"level5-4objective.pcx", {"FIND THE", "PROFESSOR IN", "HIS CHAIR ROOM", nullptr, nullptr}},
    {"level5-4objective2.pcx", {"RIDE THE LIFT", "UP TO THE", "GALLERY EXIT", nullptr, nullptr}},
    // Level 5-5.
    {"level5-5objective.pcx", {"OPEN THE", "VILLAIN'S", "HANGAR", nullptr, nullptr}},
    {"level5-5objective2.pcx", {"DOWN THE", "COPTER, RIDE", "THE LIFT OUT", nullptr, nullptr}},
    // Level 5-x.
    {"level5-xobjective.pcx", {"EMPTY THE", "VILLAIN'S", "VAULT", nullptr, nullptr}},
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
    for (const WallSetSpec& walls : kWallSets) {
        list.push_back({lookPicture(walls.look, roomGroundRole(walls.name)), kGroundSheetColumns * kTile,
                        kGroundSheetRows * kTile, false});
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
