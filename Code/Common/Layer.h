#pragma once
// One grid of 40 by 40 tiles covering a map: background (kind 0), edge
// (kind 1) or foreground (kind 2). Row 0 is the bottom row; the cell in row r
// and column c covers x 40c..40c + 40 and y 40r..40r + 40. The layer owns its
// own image table and one tile rectangle that it moves over the visible
// cells to draw them, in an opaque pass (GL_DECAL cells) and a blended pass,
// grouped by image. The window and its camera and viewport are taken from
// GphWindow at the point of use.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

class GphAnimatedTexture;
class GphRect;
class Map;

class Layer {
public:
    static constexpr int tileSize = 40;
    // The largest "<ROWS>" and "<COLS>" a layer accepts (40000 px).
    static constexpr int maxGridSide = 1000;

    // Takes the half view spans from the window's orthographic viewport and
    // makes the tile rectangle at the kind's depth (-210, -208, -19, else
    // -10). The map is not owned and may be null (no foreground test).
    Layer(Map* map, int kind);
    ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // The body of a tile layer up to "</TILE_LAYER>"; 0, or -1 (logged) on an
    // unknown element, a value that does not parse, a count out of range, a
    // sub-image region outside its picture or the end of the stream.
    int read(std::istream& in);
    // Visible cells only; background and edge cells hidden behind an opaque
    // foreground cell are skipped.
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
    // The counts last read; the grid keeps the ones it was built with.
    int getRows() const { return m_rows; }
    int getCols() const { return m_cols; }
    int getGridRows() const { return m_gridRows; }
    int getGridCols() const { return m_gridCols; }
    int getHalfViewCols() const { return m_halfViewCols; }
    int getHalfViewRows() const { return m_halfViewRows; }
    // The image of a cell; null for an empty cell or one outside the grid.
    GphAnimatedTexture* imageAt(int row, int col) const;
    // The layer's image of that id; null when absent.
    GphAnimatedTexture* findImage(int id) const;
    GphRect* getTileRect() const { return m_tileRect.get(); }
    // The cells the last drawing pass handed to the tile rectangle, in
    // drawing order: how many, and the row, column and image of each.
    std::size_t getDrawnCount() const { return m_drawList.size(); }
    GphAnimatedTexture* getDrawnCell(std::size_t index, int& row, int& col) const;

    // Sub-images of a level file, for the layers and the map alike. A region
    // that can lie inside a picture at all (no side beyond 16384), checked
    // before any picture is loaded; false (logged) otherwise.
    static bool isPlausibleRegion(const std::string& file, int x, int y, int width, int height);
    // The region of that picture, drawn without smoothing; null (logged)
    // when it reaches outside the picture, once the picture has loaded.
    static std::unique_ptr<GphAnimatedTexture> cutSubImage(const std::string& file, bool transparency, int x,
                                                           int y, int width, int height);

private:
    static constexpr int emptyCell = -1;

    int readCount(std::istream& in, int& count, const char* what);
    int readImage(std::istream& in, bool subImage);
    int readTiles(std::istream& in);
    void addImage(int id, std::unique_ptr<GphAnimatedTexture> image);
    // Collects the visible cells of one pass (opaque or blended) into
    // m_drawList and draws them grouped by image.
    void drawTiles(bool opaque);
    // The image slot of a cell, emptyCell outside the grid.
    int slotAt(int row, int col) const;

    Map* m_map;
    int m_kind;
    int m_rows = 0;
    int m_cols = 0;
    int m_halfViewCols = 0;
    int m_halfViewRows = 0;
    // The size the grid was built with; row-major from row 0 (bottom), each
    // cell an index into m_slots or emptyCell.
    int m_gridRows = 0;
    int m_gridCols = 0;
    std::vector<int> m_grid;
    // The layer's images in the order they were read (the order a drawing
    // pass groups them in), and their slots by id.
    std::vector<std::unique_ptr<GphAnimatedTexture>> m_slots;
    std::map<int, int> m_slotsById;
    std::unique_ptr<GphRect> m_tileRect;
    // Reused by every pass: image slot in the high half, cell index in the
    // low half, so that sorting groups by image and keeps the cell order.
    std::vector<std::uint64_t> m_drawList;
};
