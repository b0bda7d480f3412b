/*
 * Reads a tile grid with its pictures and draws the part of it around the camera. In the file the
 * counts and images have to come before the tiles, because the tile reader sizes the grid by those
 * counts and turns each picture id into an image slot at once. A drawing pass collects the visible
 * cells, sorts them by slot and moves one shared rectangle over them, so the list of drawn cells
 * describes the latest pass only. The queries look into the same grid and slots, and the
 * rectangle's alpha decides for the whole layer whether it counts as opaque.
 */
#include "Code/Common/Layer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <istream>
#include <string>

#include "Base/App/Log.h"
#include "Base/App/PathManager.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Gph/GphViewportOrthogonal.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Shp/TagText.h"
#include "Code/Common/DrawDepth.h"
#include "Code/Common/Map.h"

namespace {

constexpr int kForeground = 2;

double depthOfKind(int kind) {
    switch (kind) {
        case 0:
            return DrawDepth::backgroundTiles;
        case 1:
            return DrawDepth::edgeTiles;
        case kForeground:
            return DrawDepth::foregroundTiles;
        default:
            return -10.0;
    }
}

// Truncates toward zero, held well inside int so that a far-off position
// (or one that is not a number) cannot overflow the cell arithmetic.
int truncated(double value) {
    constexpr double limit = 1.0e9;
    // Written as a negation because every comparison with NaN is false: NaN takes this branch
    // instead of reaching the cast below, where the result would be undefined.
    if (!(value > -limit)) {
        return -static_cast<int>(limit);
    }
    if (value > limit) {
        return static_cast<int>(limit);
    }
    return static_cast<int>(value);
}

bool isDecal(const GphTexture* texture) {
    return texture->getMode() == GL_DECAL;
}

// No picture of the game is wider or higher; a sub-image region beyond it
// is taken for a broken file.
constexpr int maxPictureSide = 16384;

// The region lies inside the picture the texture shows, when the picture
// loaded; a missing picture cannot be measured and shows nothing anyway.
bool isRegionInsidePicture(const GphTexture& texture) {
    const GphImage* image = texture.getImage();
    if (image == nullptr || image->isEmpty()) {
        return true;
    }
    // For a region that has passed isPlausibleRegion neither sum exceeds 16384, so the additions
    // cannot overflow and the casts cannot wrap a negative number.
    return static_cast<std::uint32_t>(texture.getX() + texture.getWidth()) <= image->getWidth() &&
           static_cast<std::uint32_t>(texture.getY() + texture.getHeight()) <= image->getHeight();
}

}  // namespace

Layer::Layer(Map* map, int kind) : m_map(map), m_kind(kind) {
    const GphWindow* window = GphWindow::getInstance();
    GphViewport* viewport = window != nullptr ? window->getViewport() : nullptr;
    if (viewport != nullptr) {
        const auto* orthogonal = dynamic_cast<const GphViewportOrthogonal*>(viewport);
        if (orthogonal != nullptr) {
            const double halfSize = orthogonal->getSize();
            // A half size of 400 gives 10 columns; at a height-to-width ratio of 0.75 the rows are
            // 300 / 40 = 7, plus 2, so 9. Without an orthogonal viewport both spans stay 0, and
            // drawTiles then finds an empty row range and draws nothing.
            m_halfViewCols = truncated(halfSize) / tileSize;
            m_halfViewRows = truncated(halfSize * viewport->getAspectHeightWidth()) / tileSize + 2;
        } else {
            KM_LOG("Unable to cast viewport into orthogonal viewport");
        }
    }
    const ShpCoord origin(0.0, 0.0, depthOfKind(kind));
    m_tileRect = std::make_unique<GphRect>(tileSize, tileSize, &origin, nullptr, false, GphTypeRect);
}

// Defined here because the header only forward-declares the owned types. Members are destroyed in
// reverse order of declaration, so the tile rectangle goes before the images it was pointed at;
// keep m_slots declared ahead of it.
Layer::~Layer() = default;

// ------------------------------------------------------------------ reading

int Layer::read(std::istream& in) {
    TagRecord record(in, "</TILE_LAYER>");
    while (record.next()) {
        int result = 0;
        if (record.is("<ROWS>")) {
            result = readCount(in, m_rows, "rows");
        } else if (record.is("<COLS>")) {
            result = readCount(in, m_cols, "columns");
        } else if (record.is("<IMAGE>")) {
            result = readImage(in, false);
        } else if (record.is("<SUBIMAGE>")) {
            result = readImage(in, true);
        } else if (record.is("<TILES>")) {
            result = readTiles(in);
        } else {
            record.unknown();
        }
        if (result != 0) {
            record.fail();
        }
    }
    return record.result();
}

int Layer::readCount(std::istream& in, int& count, const char* what) {
    int value = 0;
    std::string closing;
    if (!TagText::readValues(in, value, closing)) {
        return -1;
    }
    // A negative count would become a huge size when readTiles casts it. The upper limit keeps a
    // grid at 1000 x 1000 cells or fewer, so a cell index fits an int and the low half of a draw
    // list entry.
    if (value < 0 || value > maxGridSide) {
        KM_LOG((std::string("Tile layer ") + what + " out of range: ").c_str(), value);
        return -1;
    }
    count = value;
    return 0;
}

int Layer::readImage(std::istream& in, bool subImage) {
    int id = 0;
    std::string file;
    bool transparency = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string closing;
    const bool complete = subImage
                              ? TagText::readValues(in, id, file, transparency, x, y, width, height, closing)
                              : TagText::readValues(in, id, file, transparency, closing);
    if (!complete || !PathManager::acceptResourceName(file)) {
        return -1;
    }
    // Checked ahead of the duplicate test, so an impossible region fails the read even when its id
    // is already taken.
    if (subImage && !isPlausibleRegion(file, x, y, width, height)) {
        return -1;
    }
    if (m_slotsById.count(id) != 0) {
        // An id already present keeps its first image; the later picture is
        // not loaded at all.
        return 0;
    }
    std::unique_ptr<GphAnimatedTexture> image;
    if (subImage) {
        image = cutSubImage(file, transparency, x, y, width, height);
        if (!image) {
            return -1;
        }
    } else {
        image = std::make_unique<GphAnimatedTexture>(file, transparency, false);
    }
    addImage(id, std::move(image));
    return 0;
}

bool Layer::isPlausibleRegion(const std::string& file, int x, int y, int width, int height) {
    if (x >= 0 && y >= 0 && width >= 1 && height >= 1 && x <= maxPictureSide - width &&
        y <= maxPictureSide - height) {
        return true;
    }
    KM_LOG("Sub-image outside its picture: ", file);
    return false;
}

std::unique_ptr<GphAnimatedTexture> Layer::cutSubImage(const std::string& file, bool transparency, int x,
                                                       int y, int width, int height) {
    auto image = std::make_unique<GphAnimatedTexture>(file, transparency, x, y, width, height, false);
    // The picture can only be measured once the image has been constructed; one without a current
    // texture is returned unmeasured.
    if (GphTexture* texture = image->getCurrentTexture()) {
        if (!isRegionInsidePicture(*texture)) {
            KM_LOG("Sub-image outside its picture: ", file);
            return nullptr;
        }
        texture->setMinFilter(GL_NEAREST);
        texture->setMagFilter(GL_NEAREST);
    }
    return image;
}

void Layer::addImage(int id, std::unique_ptr<GphAnimatedTexture> image) {
    if (m_slots.empty() && m_kind != kForeground) {
        // The first picture is drawn once while the level loads.
        m_tileRect->setTexture(image.get());
        m_tileRect->draw();
    }
    // The slot number is the index that the push below fills, so the order of these two lines
    // matters. Slots are only ever appended, which keeps the numbers already stored in a grid
    // valid.
    m_slotsById.emplace(id, static_cast<int>(m_slots.size()));
    m_slots.push_back(std::move(image));
}

int Layer::readTiles(std::istream& in) {
    // Built aside, so that a broken element leaves the earlier grid whole.
    std::vector<int> grid(static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_cols), emptyCell);
    // The file lists the top row first while row 0 is the bottom one: with 3 rows, the first ids
    // read go into row 2.
    for (int row = m_rows - 1; row >= 0; --row) {
        for (int col = 0; col < m_cols; ++col) {
            int id = 0;
            if (!TagText::readValue(in, id)) {
                return -1;
            }
            if (id == 0) {
                continue;
            }
            const auto found = m_slotsById.find(id);
            // An id with no image read so far leaves the cell empty and is not an error.
            if (found != m_slotsById.end()) {
                grid[static_cast<std::size_t>(row) * m_cols + col] = found->second;
            }
        }
    }
    std::string closing;
    if (!TagText::readValue(in, closing)) {
        return -1;
    }
    // The sizes are stored together with the grid because a later count element may change m_rows
    // and m_cols, while every cell index must go on using the column count the grid was built
    // with.
    m_grid = std::move(grid);
    m_gridRows = m_rows;
    m_gridCols = m_cols;
    // Old entries hold cell indices of the former grid, which getDrawnCell would split into wrong
    // rows and columns by the new column count.
    m_drawList.clear();
    // Room for the largest visible window, so that drawing never allocates.
    const std::size_t visibleRows = static_cast<std::size_t>(std::min(m_gridRows, 2 * m_halfViewRows));
    const std::size_t visibleCols = static_cast<std::size_t>(std::min(m_gridCols, 2 * m_halfViewCols + 1));
    m_drawList.reserve(visibleRows * visibleCols);
    return 0;
}

// ------------------------------------------------------------------ drawing

void Layer::drawOpaqueTiles() {
    drawTiles(true);
}

void Layer::drawBlendedTiles() {
    drawTiles(false);
}

void Layer::drawTiles(bool opaque) {
    // Cleared ahead of the early return, so a pass without a camera or grid reports no drawn cells
    // instead of those of the pass before.
    m_drawList.clear();
    const GphWindow* window = GphWindow::getInstance();
    const GphCamera* camera = window != nullptr ? window->getCamera() : nullptr;
    if (camera == nullptr || m_grid.empty()) {
        return;
    }
    const ShpCoord* at = camera->getPosition();
    // Raising the camera cell to the half span keeps the first row and column at 0 or above, so
    // only the far ends need cutting to the grid. With a half span of 10 and the camera at x =
    // 200, the column rises from 5 to 10 and columns 0 to 20 are visited.
    const int camCol = std::max(truncated(at->x()) / tileSize, m_halfViewCols);
    const int camRow = std::max(truncated(at->y()) / tileSize, m_halfViewRows);
    const int firstRow = camRow - m_halfViewRows;
    const int endRow = std::min(camRow + m_halfViewRows, m_gridRows);
    const int firstCol = camCol - m_halfViewCols;
    const int endCol = std::min(camCol + m_halfViewCols + 1, m_gridCols);

    // Blended cells are drawn without this test, and the foreground layer is never tested against
    // itself.
    const bool testForeground = opaque && m_kind != kForeground && m_map != nullptr;
    for (int row = firstRow; row < endRow; ++row) {
        for (int col = firstCol; col < endCol; ++col) {
            const int cell = row * m_gridCols + col;
            const int slot = m_grid[static_cast<std::size_t>(cell)];
            if (slot == emptyCell) {
                continue;
            }
            if (testForeground && m_map->isForegroundOpaqueAt(row, col)) {
                continue;
            }
            const GphTexture* texture = m_slots[static_cast<std::size_t>(slot)]->getCurrentTexture();
            // The texture showing at this moment decides the pass; an image without one is drawn
            // in neither.
            if (texture == nullptr || isDecal(texture) != opaque) {
                continue;
            }
            // Empty cells were skipped above, so the slot is not negative and cannot spill sign
            // bits over the entry. Slot 1 with cell 90 sorts before slot 2 with cell 45, because
            // the slot outweighs the cell.
            m_drawList.push_back(static_cast<std::uint64_t>(slot) << 32 | static_cast<std::uint32_t>(cell));
        }
    }
    std::sort(m_drawList.begin(), m_drawList.end());

    const double depth = m_tileRect->getPosition()->z();
    for (const std::uint64_t entry : m_drawList) {
        const int slot = static_cast<int>(entry >> 32);
        const int cell = static_cast<int>(entry & 0xFFFFFFFFu);
        const int row = cell / m_gridCols;
        const int col = cell % m_gridCols;
        // The rectangle is placed by its centre: row 1, column 3 goes to x = 140, y = 60. The
        // depth has to be passed along each time, as the rectangle's position is its only store.
        m_tileRect->setPosition(
            ShpCoord(tileSize * col + tileSize / 2, tileSize * row + tileSize / 2, depth));
        m_tileRect->setTexture(m_slots[static_cast<std::size_t>(slot)].get());
        m_tileRect->render();
    }
}

GphAnimatedTexture* Layer::getDrawnCell(std::size_t index, int& row, int& col) const {
    // Past the end, row and col are left as the caller had them.
    if (index >= m_drawList.size()) {
        return nullptr;
    }
    const std::uint64_t entry = m_drawList[index];
    const int cell = static_cast<int>(entry & 0xFFFFFFFFu);
    row = cell / m_gridCols;
    col = cell % m_gridCols;
    return m_slots[static_cast<std::size_t>(entry >> 32)].get();
}

void Layer::setHalfTransparent(bool on) {
    if (m_tileRect != nullptr) {
        // The rectangle is shared by all tiles, so one alpha covers the whole layer; at 0.5 it
        // also makes isOpaqueAt answer false for every cell.
        m_tileRect->setAlpha(on ? 0.5f : 1.0f);
    }
}

bool Layer::isHalfTransparent() const {
    return m_tileRect != nullptr && m_tileRect->getAlpha() < 1.0f;
}

// ------------------------------------------------------------------ queries

int Layer::slotAt(int row, int col) const {
    // Compared with the built sizes, not the counts last read, since m_grid holds just that many
    // cells. Before any tiles are read both sizes are 0 and every cell counts as outside.
    if (row < 0 || row >= m_gridRows || col < 0 || col >= m_gridCols) {
        return emptyCell;
    }
    return m_grid[static_cast<std::size_t>(row) * m_gridCols + col];
}

GphAnimatedTexture* Layer::imageAt(int row, int col) const {
    const int slot = slotAt(row, col);
    return slot == emptyCell ? nullptr : m_slots[static_cast<std::size_t>(slot)].get();
}

GphAnimatedTexture* Layer::findImage(int id) const {
    const auto found = m_slotsById.find(id);
    return found == m_slotsById.end() ? nullptr : m_slots[static_cast<std::size_t>(found->second)].get();
}

bool Layer::isOpaqueAt(int row, int col) const {
    const GphAnimatedTexture* image = imageAt(row, col);
    if (image == nullptr) {
        return false;
    }
    const GphTexture* texture = image->getCurrentTexture();
    if (texture != nullptr && !isDecal(texture)) {
        return false;
    }
    return m_tileRect == nullptr || m_tileRect->getAlpha() == 1.0f;
}

bool Layer::isVisibleThrough(const GphRect& object) const {
    const ShpCoord* at = object.getPosition();
    const double left = at->x() - object.getHalfLength();
    const double right = at->x() + object.getHalfLength();
    const double bottom = at->y() - object.getHalfWidth();
    const double top = at->y() + object.getHalfWidth();
    // A box centred at x = 100 with a half length of 20 spans 80 to 120, which is columns 2 to 3;
    // with the extra column, 2 to 4 are examined. A box reaching below 0 starts at cell 0.
    const int firstCol = std::max(truncated(left) / tileSize, 0);
    const int lastCol = std::max(truncated(right) / tileSize, 0);
    const int firstRow = std::max(truncated(bottom) / tileSize, 0);
    const int lastRow = std::max(truncated(top) / tileSize, 0);
    // One column beyond the box on the right.
    const int endCol = std::min(lastCol + 2, m_gridCols);
    const int endRow = std::min(lastRow + 1, m_gridRows);
    for (int row = firstRow; row < endRow; ++row) {
        for (int col = firstCol; col < endCol; ++col) {
            const int slot = m_grid[static_cast<std::size_t>(row) * m_gridCols + col];
            if (slot == emptyCell) {
                return true;
            }
            const GphTexture* texture = m_slots[static_cast<std::size_t>(slot)]->getCurrentTexture();
            if (texture == nullptr || !isDecal(texture)) {
                return true;
            }
        }
    }
    // Reached when every examined cell is opaque, and also when there was none to examine, as for
    // a box wholly beyond the right or top edge of the grid. Unlike isOpaqueAt, this answer does
    // not depend on the layer's alpha.
    return false;
}
