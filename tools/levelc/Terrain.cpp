/*
 * Turns a grid of map characters into the shapes the rules of play use (floors, walls, ceilings,
 * hazards) and into two layers of tile pictures. Rows count from the bottom, so row * kCell is a
 * cell's lower edge, and boxes are given as left, right, top, bottom. Most code reads cells
 * through at(), which also answers outside the grid, so that neighbour tests need few edge cases
 * of their own. The solid-side and solid-bottom tests decide which faces are open, both for the
 * shapes and for the pictures of ground. The queries on the grid are const and build fresh
 * results, so they can be called in any order.
 */
#include "tools/levelc/Terrain.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace levelc {

using namespace level_pictures;

namespace {

constexpr double kCell = kTile;
// Spikes kill up to this height above their cell's bottom, and leave this
// much of the cell's width harmless on each side.
constexpr double kSpikeHeight = 20.0;
// Taken off only at the two outer ends of a run of spikes in hazards(), so neighbouring spike
// cells have no harmless gap between them.
constexpr double kSpikeInset = 4.0;
// The water surface lies this far below the top of the top water cell.
constexpr double kWaterSurfaceDrop = 10.0;
// The wall on a slope's high side: a strip this wide at the cell's edge,
// ending below the slope's surface so that a player on the slope is not held.
constexpr double kSlopeWallWidth = 10.0;
// Free ends of walls stop this short of the cell edge, so that feet set onto
// a surface at its height never count as overlapping the wall.
constexpr double kWallEndInset = 1.0;
// Where a floor ends at a wall, it reaches this far under the wall: the
// ground rule looks for a floor at the next step's x, before the wall stops
// the step, and a player walking into the wall must not find none and fall.
constexpr double kUnderWall = 10.0;

// Back-wall tiles: a pipe down some columns, windows at a regular spacing,
// stains here and there, plain wall elsewhere.
int variantOf(int column, int row) {
    // The feature column is tested first, so it wins where both patterns meet: column 62 gives 7
    // modulo 11 and 2 modulo 6, and gets the feature in every row.
    if (TerrainGrid::featureColumn(column)) {
        return TerrainGrid::kBackWallFeature;
    }
    // Gives columns 2, 8, 14 and so on in rows 2, 6, 10 and so on.
    if (column % 6 == 2 && row % 4 == 2) {
        return TerrainGrid::kBackWallWindow;
    }
    // Hashes the position instead of drawing a random number, so a cell gets the same picture each
    // time the map is built. The arithmetic is unsigned because it is meant to wrap. About one
    // cell in eight becomes a stain.
    unsigned h = static_cast<unsigned>(column) * 73856093u ^ static_cast<unsigned>(row) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h % 8 == 0 ? TerrainGrid::kBackWallStain : TerrainGrid::kBackWallPlain;
}

}  // namespace

// Returns false and leaves terrain untouched for a character that names no terrain, letters
// included. '#' and '-' both become Ground, so the difference cannot be read back from the
// terrain; isRoof() answers it from a separate table.
bool TerrainGrid::terrainOf(char c, Terrain& terrain) {
    switch (c) {
        case '.':
            terrain = Terrain::Air;
            return true;
        case '#':
        case '-':  // a building's roof: ground drawn with roof tiles
            terrain = Terrain::Ground;
            return true;
        case '%':
            terrain = Terrain::Slippery;
            return true;
        case '=':
            terrain = Terrain::Ledge;
            return true;
        case '/':
            terrain = Terrain::SlopeUp;
            return true;
        case '\\':
            terrain = Terrain::SlopeDown;
            return true;
        case '^':
            terrain = Terrain::Spikes;
            return true;
        case '~':
            terrain = Terrain::Water;
            return true;
        case ':':
            terrain = Terrain::BackWall;
            return true;
        default:
            return false;
    }
}

// Decides whether a cell that only partly fills its square (slope, ledge, spikes, water) has back
// wall or open sky behind it, from the nearest air or back wall along its row. The column is asked
// only when ground or the grid's edge closes the row both ways. With no answer in any direction
// the result is false. Cells marked in skip are passed over as if undecided; that vector is
// indexed like m_cells and needs an entry for every cell.
bool TerrainGrid::backWallAround(int column, int row, const std::vector<bool>* skip) const {
    // The distance to the nearest air (0) or back wall (1) from the cell in
    // one direction, or none when ground or the grid's edge comes first.
    struct Found {
        int distance = 0;
        bool backWall = false;
    };
    auto look = [&](int dc, int dr) -> std::optional<Found> {
        for (int step = 1;; ++step) {
            const int c = column + dc * step;
            const int r = row + dr * step;
            // Tested here rather than left to at(), which would report Air above the top row and
            // so count the grid's edge as sky. It also keeps the index below in range and is what
            // ends the loop on a row of undecided cells.
            if (c < 0 || c >= m_columns || r < 0 || r >= m_rows) {
                return std::nullopt;
            }
            const std::size_t index = static_cast<std::size_t>(r * m_columns + c);
            if (skip != nullptr && (*skip)[index]) {
                continue;
            }
            const Terrain t = m_cells[index];
            if (t == Terrain::Ground || t == Terrain::Slippery) {
                return std::nullopt;
            }
            if (t == Terrain::Air || t == Terrain::BackWall) {
                return Found{step, t == Terrain::BackWall};
            }
        }
    };
    auto decide = [](const std::optional<Found>& a, const std::optional<Found>& b) -> std::optional<bool> {
        if (a && b) {
            // The nearer find wins: air 2 cells to the left and back wall 3 cells to the right
            // give false. At equal distances back wall wins over air.
            if (a->distance != b->distance) {
                return a->distance < b->distance ? a->backWall : b->backWall;
            }
            return a->backWall || b->backWall;
        }
        if (a) {
            return a->backWall;
        }
        if (b) {
            return b->backWall;
        }
        return std::nullopt;
    };
    if (const auto along = decide(look(-1, 0), look(1, 0))) {
        return *along;
    }
    return decide(look(0, 1), look(0, -1)).value_or(false);
}

bool TerrainGrid::featureColumn(int column) {
    return column % 11 == 7;
}

// The cast is needed because isalpha is undefined for negative values, which a plain char may
// hold.
bool TerrainGrid::isMarker(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// Outside the grid the space above the top row is Air, while the space beside and below the map is
// Ground. The row is tested first, so a cell above the map and past its side is Air too. Floors on
// the top row therefore count as open above, and the map's outer sides and bottom get no walls,
// ceilings or open-edge pictures.
Terrain TerrainGrid::at(int column, int row) const {
    if (row >= m_rows) {
        return Terrain::Air;
    }
    if (column < 0 || column >= m_columns || row < 0) {
        return Terrain::Ground;
    }
    return m_cells[static_cast<std::size_t>(row * m_columns + column)];
}

// Returns null when the letter is not on the map. The pointer leads into the grid's own table, so
// it must not outlive the grid.
const std::vector<GridCell>* TerrainGrid::marker(char letter) const {
    const auto found = m_markers.find(letter);
    return found == m_markers.end() ? nullptr : &found->second;
}

// Rows count from the bottom here too; 0 means that the row is outside the grid.
int TerrainGrid::lineOfRow(int row) const {
    if (row < 0 || row >= m_rows) {
        return 0;
    }
    return m_rowLines[static_cast<std::size_t>(row)];
}

bool TerrainGrid::isRoof(int column, int row) const {
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows) {
        return false;
    }
    return m_roofs[static_cast<std::size_t>(row * m_columns + column)];
}

bool TerrainGrid::isGround(int column, int row) const {
    const Terrain t = at(column, row);
    return t == Terrain::Ground || t == Terrain::Slippery;
}

// The side named is the cell's own, not the asker's: to learn whether the left neighbour blocks,
// ask for its right side. A slope is solid only on its high side, the right one for SlopeUp and
// the left one for SlopeDown.
bool TerrainGrid::solidSide(int column, int row, bool rightSide) const {
    const Terrain t = at(column, row);
    switch (t) {
        case Terrain::Ground:
        case Terrain::Slippery:
            return true;
        case Terrain::SlopeUp:
            return rightSide;
        case Terrain::SlopeDown:
            return !rightSide;
        default:
            return false;
    }
}

// Slopes are left out because their top is not flat.
bool TerrainGrid::solidTop(int column, int row) const {
    const Terrain t = at(column, row);
    return t == Terrain::Ground || t == Terrain::Slippery;
}

// Slopes count, since they are closed from below. Ledges do not, so they make no ceiling and a
// player can jump up through them.
bool TerrainGrid::solidBottom(int column, int row) const {
    const Terrain t = at(column, row);
    return t == Terrain::Ground || t == Terrain::Slippery || t == Terrain::SlopeUp || t == Terrain::SlopeDown;
}

// Returns flat floors first, then slopes as they are found, and the short flat pieces at slope
// ends last.
std::vector<Barrier> TerrainGrid::floors() const {
    std::vector<Barrier> floors;
    // Flat tops: runs of ground or ledge cells with nothing solid on them.
    for (int row = 0; row < m_rows; ++row) {
        int column = 0;
        while (column < m_columns) {
            auto flatTop = [&](int c) {
                const Terrain t = at(c, row);
                const bool topKind = t == Terrain::Ground || t == Terrain::Slippery || t == Terrain::Ledge;
                // Ground under a slope is no floor, because the slope's bottom covers it and the
                // slope brings its own surface.
                return topKind && !solidBottom(c, row + 1);
            };
            if (!flatTop(column)) {
                ++column;
                continue;
            }
            // A run is split where the grip changes, since a floor is slippery as a whole: "##=="
            // gives one floor and "##%%" gives two.
            const bool slippery = at(column, row) == Terrain::Slippery;
            int end = column;
            while (end + 1 < m_columns && flatTop(end + 1) &&
                   (at(end + 1, row) == Terrain::Slippery) == slippery) {
                ++end;
            }
            Barrier floor;
            // The wall looked for stands one row up, beside the feet of someone on this floor, and
            // the side that matters is the one facing the floor. A slope's high side counts as
            // such a wall.
            const double left = column * kCell - (solidSide(column - 1, row + 1, true) ? kUnderWall : 0.0);
            const double right = (end + 1) * kCell + (solidSide(end + 1, row + 1, false) ? kUnderWall : 0.0);
            // Clamped to the map, because at() reports ground past its sides and the reach under a
            // wall would otherwise stick out by kUnderWall.
            floor.box = {std::max(0.0, left), std::min(width() * 1.0, right), (row + 1) * kCell,
                         (row + 1) * kCell - kFloorThickness};
            floor.offset = kFloorThickness;  // the surface at the top; the box below it catches the feet
            floor.slippery = slippery;
            floors.push_back(floor);
            column = end + 1;
        }
    }
    // Slopes: each diagonal run is one sloped floor, thick at its low end.
    // Where an end meets a wall beside the feet, a short flat piece at the
    // end's height reaches under the wall.
    std::vector<Barrier> pieces;
    // Adds the flat piece for one end of a slope at x. The cell tested is the one just beyond x,
    // in the row whose bottom lies at the surface height, and it must be solid on the side facing
    // the slope. At the map's own edges no piece is made.
    auto piece = [&](double x, double surface, bool toRight) {
        // x and surface are whole multiples of kCell, so rounding only guards against a quotient
        // landing just under the whole number. Going left, the cell beyond x is the one before it:
        // x at 4 cells gives column 3.
        const int column = static_cast<int>(std::lround(x / kCell)) - (toRight ? 0 : 1);
        const int row = static_cast<int>(std::lround(surface / kCell));
        if (!solidSide(column, row, !toRight) || x <= 0 || x >= width()) {
            return;
        }
        Barrier floor;
        floor.box = {toRight ? x : x - kUnderWall, toRight ? x + kUnderWall : x, surface,
                     surface - kFloorThickness};
        floor.offset = kFloorThickness;
        pieces.push_back(floor);
    };
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            const Terrain t = at(column, row);
            // Only the lowest, leftmost cell starts a run; a cell with another SlopeUp diagonally
            // below it already belongs to one. Without this test each cell of a long slope would
            // add its own overlapping floor.
            if (t == Terrain::SlopeUp && at(column - 1, row - 1) != Terrain::SlopeUp) {
                int n = 1;
                while (column + n < m_columns && at(column + n, row + n) == Terrain::SlopeUp) {
                    ++n;
                }
                Barrier floor;
                floor.box = {column * kCell, (column + n) * kCell, (row + n) * kCell,
                             row * kCell - kFloorThickness};
                floor.slope = 1.0;
                floor.offset = kFloorThickness;
                floors.push_back(floor);
                piece(floor.box.left, row * kCell, false);
                piece(floor.box.right, (row + n) * kCell, true);
            } else if (t == Terrain::SlopeDown && at(column - 1, row + 1) != Terrain::SlopeDown) {
                int n = 1;
                while (column + n < m_columns && at(column + n, row - n) == Terrain::SlopeDown) {
                    ++n;
                }
                Barrier floor;
                // The surface starts here at the left end and falls one cell per column. With row
                // 3 and n 2 it runs from 4 cells high down to 2, and the box's bottom lies
                // kFloorThickness below that low end.
                const double top = (row + 1) * kCell;
                const double bottom = (row - n + 1) * kCell - kFloorThickness;
                floor.box = {column * kCell, (column + n) * kCell, top, bottom};
                floor.slope = -1.0;
                // The offset is the surface's height above the box's bottom at the left end. For a
                // falling slope that is the whole height of the box, where a rising one has just
                // the floor's thickness.
                floor.offset = top - bottom;
                floors.push_back(floor);
                piece(floor.box.left, top, false);
                piece(floor.box.right, (row - n + 1) * kCell, true);
            }
        }
    }
    floors.insert(floors.end(), pieces.begin(), pieces.end());
    return floors;
}

// Ground closed in on both sides gives no wall, as nothing can reach it sideways. One box spans
// the full cell, so it serves both sides of a pillar one cell wide.
std::vector<Barrier> TerrainGrid::walls() const {
    std::vector<Barrier> walls;
    for (int column = 0; column < m_columns; ++column) {
        // Ground cells with an open side, merged down each column.
        int row = 0;
        while (row < m_rows) {
            auto exposed = [&](int r) {
                return isGround(column, r) &&
                       (!solidSide(column - 1, r, true) || !solidSide(column + 1, r, false));
            };
            if (!exposed(row)) {
                ++row;
                continue;
            }
            int end = row;
            while (end + 1 < m_rows && exposed(end + 1)) {
                ++end;
            }
            Barrier wall;
            wall.box = {column * kCell, (column + 1) * kCell, (end + 1) * kCell - kWallEndInset,
                        row * kCell + kWallEndInset};
            walls.push_back(wall);
            row = end + 1;
        }
        // The high side of a slope, where it meets open air.
        for (int r = 0; r < m_rows; ++r) {
            const Terrain t = at(column, r);
            const double bottom = r * kCell + kWallEndInset;
            // The slope rises at 45 degrees, so where the strip begins, 10 from the high edge, the
            // surface is 10 below the cell's top. The strip ends 11 below, just under the feet of
            // a player walking up.
            const double top = (r + 1) * kCell - kSlopeWallWidth - kWallEndInset;
            if (t == Terrain::SlopeUp && !solidSide(column + 1, r, false)) {
                Barrier wall;
                wall.box = {(column + 1) * kCell - kSlopeWallWidth, (column + 1) * kCell, top, bottom};
                walls.push_back(wall);
            } else if (t == Terrain::SlopeDown && !solidSide(column - 1, r, true)) {
                Barrier wall;
                wall.box = {column * kCell, column * kCell + kSlopeWallWidth, top, bottom};
                walls.push_back(wall);
            }
        }
    }
    return walls;
}

// Merges cells along a row whose bottom is solid and open below; ground and slopes can share one
// ceiling. Row 0 has none, since nothing can be under it.
std::vector<Barrier> TerrainGrid::ceilings() const {
    std::vector<Barrier> ceilings;
    for (int row = 0; row < m_rows; ++row) {
        int column = 0;
        while (column < m_columns) {
            auto openBelow = [&](int c) {
                return solidBottom(c, row) && !solidBottom(c, row - 1) && row > 0;
            };
            if (!openBelow(column)) {
                ++column;
                continue;
            }
            int end = column;
            while (end + 1 < m_columns && openBelow(end + 1)) {
                ++end;
            }
            Barrier ceiling;
            ceiling.box = {column * kCell, (end + 1) * kCell, (row + 1) * kCell, row * kCell};
            ceilings.push_back(ceiling);
            column = end + 1;
        }
    }
    return ceilings;
}

std::vector<GridHazard> TerrainGrid::hazards() const {
    std::vector<GridHazard> hazards;
    for (int row = 0; row < m_rows; ++row) {
        int column = 0;
        while (column < m_columns) {
            const Terrain t = at(column, row);
            if (t != Terrain::Spikes && t != Terrain::Water) {
                ++column;
                continue;
            }
            const bool water = t == Terrain::Water;
            // Surface cells and deeper cells are kept in separate runs, because only the surface
            // has its top lowered by kWaterSurfaceDrop. Water in the top row counts as surface, as
            // there is air above the grid.
            const bool surface = water && at(column, row + 1) != Terrain::Water;
            int end = column;
            while (end + 1 < m_columns && at(end + 1, row) == t &&
                   (!water || (at(end + 1, row + 1) != Terrain::Water) == surface)) {
                ++end;
            }
            GridHazard hazard;
            hazard.water = water;
            hazard.row = row;
            if (water) {
                hazard.box = {column * kCell, (end + 1) * kCell,
                              (row + 1) * kCell - (surface ? kWaterSurfaceDrop : 0), row * kCell};
            } else {
                hazard.box = {column * kCell + kSpikeInset, (end + 1) * kCell - kSpikeInset,
                              row * kCell + kSpikeHeight, row * kCell};
            }
            hazards.push_back(hazard);
            column = end + 1;
        }
    }
    return hazards;
}

// Returns -1 where no back wall is to be drawn: outside the grid, in air, in full ground, and
// behind a partly filled cell that backWallAround() places under the sky.
int TerrainGrid::backWallVariant(int column, int row) const {
    const Terrain t = at(column, row);
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows || t == Terrain::Air ||
        t == Terrain::Ground || t == Terrain::Slippery ||
        (t != Terrain::BackWall && !backWallAround(column, row))) {
        return -1;
    }
    const int variant = variantOf(column, row);
    // Columns in m_plainColumns lose pipes and windows for their whole height but keep their
    // stains.
    if ((variant == kBackWallFeature || variant == kBackWallWindow) && m_plainColumns.count(column) != 0) {
        return kBackWallPlain;
    }
    // A window needs wall below it (not a floor at its sill) and is left
    // out behind a door.
    if (variant == kBackWallWindow &&
        (at(column, row - 1) != Terrain::BackWall || m_plain.count({column, row}) != 0)) {
        return kBackWallPlain;
    }
    return variant;
}

// Builds the layer of ground and back wall. Ids are numbers into layer.cells starting at 1, with 0
// for an empty cell, and each distinct picture is listed once, when first used.
TerrainGrid::Layer TerrainGrid::backgroundLayer(int wallSet) const {
    Layer layer;
    std::map<std::pair<int, int>, int> ids;
    auto idOf = [&](const TileCell& cell) {
        const auto key = std::make_pair(cell.column, cell.row);
        const auto found = ids.find(key);
        if (found != ids.end()) {
            return found->second;
        }
        layer.cells.push_back(cell);
        // Taken after the push, so the first picture gets id 1 and 0 stays free for empty cells.
        const int id = static_cast<int>(layer.cells.size());
        ids[key] = id;
        return id;
    };
    layer.tiles.assign(static_cast<std::size_t>(m_rows * m_columns), 0);
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            const Terrain t = at(column, row);
            int id = 0;
            if (t == Terrain::Ground || t == Terrain::Slippery) {
                // Each bit marks a side to be drawn as an open edge. Water on top leaves the upper
                // edge closed, and so do the map's own sides and bottom, where at() answers
                // Ground.
                int mask = 0;
                mask |=
                    solidBottom(column, row + 1) || at(column, row + 1) == Terrain::Water ? 0 : kOpenAbove;
                mask |= solidSide(column + 1, row, false) ? 0 : kOpenRight;
                mask |= solidBottom(column, row - 1) || row == 0 ? 0 : kOpenBelow;
                mask |= solidSide(column - 1, row, true) ? 0 : kOpenLeft;
                id = idOf(isRoof(column, row) ? roofTile(mask) : groundTile(mask, t == Terrain::Slippery));
            } else if (const int variant = backWallVariant(column, row); variant >= 0) {
                id = idOf(backWallTile(variant, wallSet));
            }
            // The tiles are stored from the top row down while the grid counts from the bottom:
            // with 10 rows, row 0 goes to stored row 9. edgeLayer() flips in the same way, and
            // both must agree for the layers to line up.
            const int fromTop = m_rows - 1 - row;
            layer.tiles[static_cast<std::size_t>(fromTop * m_columns + column)] = id;
        }
    }
    return layer;
}

// Holds the pieces that do not fill their cell, apart from the background layer so that back wall
// can show behind them. Its ids count from 1 within its own cell list and mean nothing in the
// other layer.
TerrainGrid::Layer TerrainGrid::edgeLayer() const {
    Layer layer;
    std::map<int, int> ids;
    auto idOf = [&](EdgeTile tile) {
        const auto found = ids.find(tile);
        if (found != ids.end()) {
            return found->second;
        }
        layer.cells.push_back(edgeTile(tile));
        const int id = static_cast<int>(layer.cells.size());
        ids[tile] = id;
        return id;
    };
    layer.tiles.assign(static_cast<std::size_t>(m_rows * m_columns), 0);
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            int id = 0;
            switch (at(column, row)) {
                case Terrain::SlopeUp:
                    id = idOf(kSlopeUp);
                    break;
                case Terrain::SlopeDown:
                    id = idOf(kSlopeDown);
                    break;
                case Terrain::Ledge: {
                    const bool left = at(column - 1, row) == Terrain::Ledge && column > 0;
                    const bool right = at(column + 1, row) == Terrain::Ledge && column + 1 < m_columns;
                    // The names tell which end of the ledge the cell is: one with a ledge
                    // neighbour only on its left is the right end. A ledge one cell wide has its
                    // own picture.
                    id = idOf(left && right ? kLedgeMiddle
                              : left        ? kLedgeRight
                              : right       ? kLedgeLeft
                                            : kLedgeSingle);
                    break;
                }
                case Terrain::Spikes:
                    id = idOf(kSpikes);
                    break;
                case Terrain::Water:
                    // Only water with no water above it shows a surface, the same test by which
                    // hazards() lowers the top of the box.
                    id = idOf(at(column, row + 1) == Terrain::Water ? kWater : kWaterTop);
                    break;
                default:
                    break;
            }
            const int fromTop = m_rows - 1 - row;
            layer.tiles[static_cast<std::size_t>(fromTop * m_columns + column)] = id;
        }
    }
    return layer;
}

}  // namespace levelc
