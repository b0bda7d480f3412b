#pragma once
// One grid of 40 by 40 tiles covering a map: background (kind 0), edge
// (kind 1) or foreground (kind 2). Row 0 is the bottom row. The layer owns
// its own image table and one tile rectangle that it moves over the visible
// cells to draw them, in an opaque pass (GL_DECAL cells) and a blended pass.
// The window and its camera and viewport are taken from GphWindow at the
// point of use.

#include <iosfwd>
#include <map>
#include <memory>
#include <vector>

class GphAnimatedTexture;
class GphRect;
class Map;

class Layer {
public:
    static constexpr int tileSize = 40;

    // Takes the half view spans from the window's orthographic viewport and
    // makes the tile rectangle at the kind's depth.
    Layer(Map* map, int kind);
    ~Layer();

    // The body of a tile layer up to "</TILE_LAYER>"; 0 or -1.
    int read(std::istream& in);
    void drawOpaqueTiles();
    void drawBlendedTiles();
    // Alpha 0.5 (on) or 1.0 (off) for every tile, as while x-ray glasses run.
    void setHalfTransparent(bool on);
    bool isHalfTransparent() const;
    // The cell holds an opaque image and the layer is not half transparent;
    // false outside the grid.
    bool isOpaqueAt(int row, int col) const;
    // Some cell under the object's box (one column beyond on the right) is
    // empty or blended: the object can be seen through the layer.
    bool isVisibleThrough(const GphRect& object) const;

    int getKind() const { return m_kind; }
    int getRows() const { return m_rows; }
    int getCols() const { return m_cols; }
    int getHalfViewCols() const { return m_halfViewCols; }
    int getHalfViewRows() const { return m_halfViewRows; }
    // The image of a cell; null for an empty cell or one outside the grid.
    GphAnimatedTexture* imageAt(int row, int col) const;

private:
    Map* m_map;
    int m_kind;
    int m_rows = 0;
    int m_cols = 0;
    int m_halfViewCols = 0;
    int m_halfViewRows = 0;
    // The size the grid was built with, row-major from row 0 (bottom).
    int m_gridRows = 0;
    int m_gridCols = 0;
    std::vector<GphAnimatedTexture*> m_grid;
    std::map<int, std::unique_ptr<GphAnimatedTexture>> m_tileImages;
    std::unique_ptr<GphRect> m_tileRect;
};
