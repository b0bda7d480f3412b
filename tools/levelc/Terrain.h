#pragma once
// A map's terrain grid: one character per 40 x 40 cell, read from the
// source's rows (top row first). It answers what each cell is, where the
// grid's markers stand, and derives what the level file needs of the
// terrain: the floors, walls and ceilings (runs of cells merged into long
// barriers), the deadly boxes of spikes and water, and the tile of every
// cell in the background and edge layers.
//
// Rows are counted from the bottom (row 0 is the grid's last line), columns
// from the left, so cell (c, r) covers x 40c to 40c + 40 and y 40r to
// 40r + 40, as in the game.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/datagen/pictures/LevelPictures.h"
#include "tools/levelc/Geometry.h"

namespace levelc {

enum class Terrain { Air, Ground, Slippery, Ledge, SlopeUp, SlopeDown, Spikes, Water, BackWall };

struct GridCell {
    int column = 0;
    int row = 0;
};

struct GridHazard {
    Box box;
    bool water = false;
    int row = 0;
};

class TerrainGrid {
public:
    // The legend: every terrain character and what it makes.
    static bool terrainOf(char c, Terrain& terrain);
    static bool isMarker(char c);

    // Reads the rows; a wrong row or character is reported through error
    // (its line and message), and the grid is then left empty.
    template <class Error>
    bool read(const std::vector<std::string>& rows, const std::vector<int>& rowLines, Error error);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    int width() const { return m_columns * level_pictures::kTile; }
    int height() const { return m_rows * level_pictures::kTile; }
    // Outside the grid: ground below and beside it, air above it.
    Terrain at(int column, int row) const;
    // The cells of a marker letter, bottom row first, then left to right.
    const std::vector<GridCell>* marker(char letter) const;
    // The source line of a row (counted from the bottom).
    int lineOfRow(int row) const;
    // Whether the ground cell is a building's roof ('-' in the grid: ground
    // drawn with the look's roof tiles).
    bool isRoof(int column, int row) const;

    // A back-wall cell that shows no window (one behind a door).
    void keepPlain(int column, int row) { m_plain.insert({column, row}); }
    // A column whose back wall shows no tall feature and no window (one a
    // hammer's weight climbs in front of).
    void keepPlainColumn(int column) { m_plainColumns.insert(column); }
    // Whether the back wall's tall feature (a pipe, a tapestry) runs down
    // this column, in every back-wall cell of it.
    static bool featureColumn(int column);

    // The back-wall tile drawn in the cell, by its variant (kBackWallPlain,
    // kBackWallStain, kBackWallWindow, kBackWallFeature), or -1 where no
    // back wall shows.
    int backWallVariant(int column, int row) const;
    static constexpr int kBackWallPlain = 0;
    static constexpr int kBackWallStain = 1;
    static constexpr int kBackWallWindow = 2;   // a window, or a room's picture at a window's place
    static constexpr int kBackWallFeature = 3;  // the tall feature of featureColumn()

    // Derived barriers, in the order the level file lists them.
    std::vector<Barrier> floors() const;
    std::vector<Barrier> walls() const;
    std::vector<Barrier> ceilings() const;
    std::vector<GridHazard> hazards() const;

    // Tiles of the two layers, 0 for an empty cell, else 1 + the index in
    // tileCells(): rows from the top, as "<TILES>" lists them.
    struct Layer {
        std::vector<level_pictures::TileCell> cells;
        std::vector<int> tiles;
        bool empty() const { return cells.empty(); }
    };
    // The back walls are those of the given set of the look's sheet.
    Layer backgroundLayer(int wallSet = 0) const;
    Layer edgeLayer() const;

private:
    bool isGround(int column, int row) const;
    // Whether a cell that is not ground stands in a room with a back wall:
    // the nearest air or back-wall cell along its row decides, looking past
    // ledges, slopes, spikes, water and markers (skip marks them) but never
    // through ground, which closes a room; at the same distance the back
    // wall wins. A row closed by ground on both sides asks its column the
    // same way. A marker is air or back wall by this; a ledge, slope, spike
    // or water cell shows the back wall behind its see-through parts.
    bool backWallAround(int column, int row, const std::vector<bool>* skip = nullptr) const;
    // Whether the cell's side (left or right) is solid along its whole height.
    bool solidSide(int column, int row, bool rightSide) const;
    // Whether the cell has ground along its whole top or bottom edge.
    bool solidTop(int column, int row) const;
    bool solidBottom(int column, int row) const;

    int m_columns = 0;
    int m_rows = 0;
    std::vector<Terrain> m_cells;  // row 0 first
    std::vector<bool> m_roofs;     // row 0 first
    std::vector<int> m_rowLines;   // row 0 first
    std::map<char, std::vector<GridCell>> m_markers;
    std::set<std::pair<int, int>> m_plain;
    std::set<int> m_plainColumns;
};

template <class Error>
bool TerrainGrid::read(const std::vector<std::string>& rows, const std::vector<int>& rowLines, Error error) {
    m_columns = 0;
    m_rows = 0;
    m_cells.clear();
    m_roofs.clear();
    m_rowLines.clear();
    m_markers.clear();
    m_plain.clear();
    m_plainColumns.clear();
    if (rows.empty()) {
        return false;
    }
    const std::size_t columns = rows[0].size();
    bool good = true;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].size() != columns) {
            error(rowLines[i], "this grid row has " + std::to_string(rows[i].size()) +
                                   " cells, the first row " + std::to_string(columns) +
                                   ": every row needs the same length");
            good = false;
        }
        for (char c : rows[i]) {
            Terrain terrain;
            if (!terrainOf(c, terrain) && !isMarker(c)) {
                error(rowLines[i], std::string("unknown terrain character '") + c + "' in the grid");
                good = false;
                break;
            }
        }
    }
    if (!good) {
        return false;
    }
    m_columns = static_cast<int>(columns);
    m_rows = static_cast<int>(rows.size());
    m_cells.assign(static_cast<std::size_t>(m_columns * m_rows), Terrain::Air);
    m_roofs.assign(m_cells.size(), false);
    for (int row = 0; row < m_rows; ++row) {
        const std::size_t index = rows.size() - 1 - static_cast<std::size_t>(row);
        const std::string& text = rows[index];
        m_rowLines.push_back(rowLines[index]);
        for (int column = 0; column < m_columns; ++column) {
            const char c = text[static_cast<std::size_t>(column)];
            Terrain terrain = Terrain::Air;
            if (isMarker(c)) {
                m_markers[c].push_back({column, row});
            } else {
                terrainOf(c, terrain);
            }
            m_cells[static_cast<std::size_t>(row * m_columns + column)] = terrain;
            m_roofs[static_cast<std::size_t>(row * m_columns + column)] = c == '-';
        }
    }
    // Markers take the back wall of the room they stand in, once every
    // other cell is known.
    std::vector<bool> markerCells(m_cells.size(), false);
    for (const auto& [letter, cells] : m_markers) {
        for (const GridCell& cell : cells) {
            markerCells[static_cast<std::size_t>(cell.row * m_columns + cell.column)] = true;
        }
    }
    for (const auto& [letter, cells] : m_markers) {
        for (const GridCell& cell : cells) {
            if (backWallAround(cell.column, cell.row, &markerCells)) {
                m_cells[static_cast<std::size_t>(cell.row * m_columns + cell.column)] = Terrain::BackWall;
            }
        }
    }
    return true;
}

}  // namespace levelc
