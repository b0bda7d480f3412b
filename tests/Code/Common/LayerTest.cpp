// Tile layers in the mode without a window: reading the layer body, the
// visible window and grouping of the two drawing passes, the opacity
// queries and half transparency.

#include <FreeImage.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/Layer.h"
#include "Code/Common/Map.h"
#include "tests/Base/Gph/GphTestPictures.h"
#include "tests/support/TestSupport.h"

namespace {

struct Cell {
    int row;
    int col;
    GphAnimatedTexture* image;
    bool operator==(const Cell& o) const { return row == o.row && col == o.col && image == o.image; }
};

std::ostream& operator<<(std::ostream& out, const Cell& cell) {
    return out << "(" << cell.row << ", " << cell.col << ")";
}

// "<TILES>" of a rows x cols layer, every cell the same id.
std::string uniformTiles(int rows, int cols, int id) {
    std::string text = "<TILES>";
    for (int i = 0; i < rows * cols; ++i) {
        text += " " + std::to_string(id);
    }
    return text + " </TILES>";
}

std::vector<std::string> tokensOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> tokens;
    std::string token;
    while (in >> token) {
        tokens.push_back(token);
    }
    return tokens;
}

class LayerTest : public HeadlessGraphicsTest {
protected:
    void SetUp() override {
        HeadlessGraphicsTest::SetUp();
        const auto plain = [](int, int) { return Rgba{200, 40, 40, 255}; };
        ASSERT_TRUE(writePicture(texturePath("wall.bmp"), FIF_BMP, 40, 40, 24, plain));
        ASSERT_TRUE(writePicture(texturePath("rock.bmp"), FIF_BMP, 40, 40, 24, plain));
        ASSERT_TRUE(writePicture(texturePath("sheet.bmp"), FIF_BMP, 80, 40, 24, plain));
        ASSERT_TRUE(writePicture(texturePath("grass.bmp"), FIF_BMP, 40, 40, 24, plain));
        placeCamera(0, 0);
    }
    void TearDown() override {
        layers.clear();
        map.reset();
        HeadlessGraphicsTest::TearDown();
    }

    // A layer of that kind read from a body ending in "</TILE_LAYER>".
    Layer& readLayer(int kind, const std::string& body, Map* owner = nullptr) {
        layers.push_back(std::make_unique<Layer>(owner, kind));
        std::istringstream in(body + " </TILE_LAYER>");
        EXPECT_EQ(0, layers.back()->read(in)) << body;
        return *layers.back();
    }

    void placeCamera(double x, double y) {
        GphWindow::getInstance()->getCamera()->setPosition(ShpCoord(x, y, 0));
    }

    static std::vector<Cell> drawn(const Layer& layer) {
        std::vector<Cell> cells;
        for (std::size_t i = 0; i < layer.getDrawnCount(); ++i) {
            Cell cell{0, 0, nullptr};
            cell.image = layer.getDrawnCell(i, cell.row, cell.col);
            cells.push_back(cell);
        }
        return cells;
    }

    // Images: 1 opaque, 2 blended (loaded with transparency).
    static constexpr const char* images = "<IMAGE> 1 wall.bmp 0 </IMAGE> <IMAGE> 2 grass.bmp 1 </IMAGE>";

    std::unique_ptr<Map> map;
    std::vector<std::unique_ptr<Layer>> layers;
};

TEST_F(LayerTest, ReadsImagesAndFillsTheGridFromTheTopRow) {
    LogCapture log;
    Layer& layer = readLayer(0,
                             "<ROWS> 2 </ROWS> <COLS> 3 </COLS> <IMAGE> 1 wall.bmp 0 </IMAGE>"
                             " <SUBIMAGE> 2 sheet.bmp 1 40 0 40 40 </SUBIMAGE> <IMAGE> 3 rock.bmp 0 </IMAGE>"
                             " <TILES> 1 2 3 0 9 1 </TILES>");
    EXPECT_TRUE(log.text().empty()) << log.text();
    EXPECT_EQ(2, layer.getGridRows());
    EXPECT_EQ(3, layer.getGridCols());
    GphAnimatedTexture* wall = layer.findImage(1);
    GphAnimatedTexture* tile = layer.findImage(2);
    GphAnimatedTexture* rock = layer.findImage(3);
    ASSERT_NE(nullptr, wall);
    ASSERT_NE(nullptr, tile);
    ASSERT_NE(nullptr, rock);
    // The first values fill the top row (row 1); id 0 and an unknown id 9
    // leave their cells empty.
    EXPECT_EQ(wall, layer.imageAt(1, 0));
    EXPECT_EQ(tile, layer.imageAt(1, 1));
    EXPECT_EQ(rock, layer.imageAt(1, 2));
    EXPECT_EQ(nullptr, layer.imageAt(0, 0));
    EXPECT_EQ(nullptr, layer.imageAt(0, 1));
    EXPECT_EQ(wall, layer.imageAt(0, 2));
    for (const auto& outside : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{2, 0}, std::pair{0, 3}}) {
        EXPECT_EQ(nullptr, layer.imageAt(outside.first, outside.second));
    }

    // A whole picture, opaque without transparency; a sub-image is a region
    // with nearest filtering and, loaded with transparency, blended.
    const GphTexture* wallTexture = wall->getCurrentTexture();
    EXPECT_EQ(static_cast<unsigned>(GL_DECAL), wallTexture->getMode());
    EXPECT_EQ(40, wallTexture->getWidth());
    const GphTexture* tileTexture = tile->getCurrentTexture();
    EXPECT_EQ(static_cast<unsigned>(GL_MODULATE), tileTexture->getMode());
    EXPECT_EQ(40, tileTexture->getX());
    EXPECT_FLOAT_EQ(0.5f, tileTexture->getTexLeft());
    EXPECT_EQ(static_cast<unsigned>(GL_NEAREST), tileTexture->getMinFilter());
    EXPECT_EQ(static_cast<unsigned>(GL_NEAREST), tileTexture->getMagFilter());
    EXPECT_EQ(static_cast<unsigned>(GL_LINEAR), wallTexture->getMinFilter());

    // The tile rectangle: 40 by 40 at the kind's depth, the first image given
    // to it while reading.
    const GphRect* rect = layer.getTileRect();
    ASSERT_NE(nullptr, rect);
    EXPECT_EQ(40.0, rect->getLength());
    EXPECT_EQ(40.0, rect->getWidth());
    EXPECT_EQ(wall, rect->getTexture());
}

TEST_F(LayerTest, EachKindDrawsAtItsDepth) {
    const struct {
        int kind;
        double depth;
        bool takesFirstImage;
    } cases[] = {
        {0, -210.0, true}, {1, -208.0, true}, {2, -19.0, false}, {3, -10.0, true}, {-1, -10.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Layer& layer = readLayer(c.kind, "<IMAGE> 1 wall.bmp 0 </IMAGE> <IMAGE> 2 rock.bmp 0 </IMAGE>");
        EXPECT_EQ(c.depth, layer.getTileRect()->getPosition()->z());
        EXPECT_EQ(c.takesFirstImage ? layer.findImage(1) : nullptr, layer.getTileRect()->getTexture());
    }
}

TEST_F(LayerTest, HalfViewSpansComeFromTheOrthographicViewport) {
    Layer layer(nullptr, 0);
    EXPECT_EQ(10, layer.getHalfViewCols());  // 400 / 40
    EXPECT_EQ(9, layer.getHalfViewRows());   // 300 / 40 + 2
}

TEST_F(LayerTest, AnotherViewportLeavesTheLayerWithoutAVisibleWindow) {
    delete m_window;
    m_window = GphWindow::create(800, 600, 24, false, false, 1.0, 10000.0, 45.0, 400.0, "", true);
    ASSERT_NE(nullptr, m_window);
    LogCapture log;
    Layer& layer = readLayer(
        0, std::string("<ROWS> 3 </ROWS> <COLS> 3 </COLS> ") + images + " " + uniformTiles(3, 3, 1));
    EXPECT_TRUE(log.contains("Unable to cast viewport into orthogonal viewport"));
    EXPECT_EQ(0, layer.getHalfViewCols());
    EXPECT_EQ(0, layer.getHalfViewRows());
    layer.drawOpaqueTiles();
    EXPECT_EQ(0u, layer.getDrawnCount());
}

TEST_F(LayerTest, BrokenBodiesFailWithALogLine) {
    const std::string good = std::string("<ROWS> 1 </ROWS> <COLS> 2 </COLS> ") + images;
    const char* broken[] = {
        "<ROWZ> 2 </ROWZ>",                                // unknown element
        "<ROWS> -1 </ROWS>",                               // a negative count
        "<ROWS> 1001 </ROWS>",                             // more rows than a layer holds
        "<COLS> 5000000 </COLS>",                          // more columns than a layer holds
        "<ROWS> 99999999999 </ROWS>",                      // beyond int
        "<COLS> two </COLS>",                              // not a number
        "<IMAGE> 3 rock.bmp 2 </IMAGE>",                   // not a flag
        "<IMAGE> x rock.bmp 0 </IMAGE>",                   // not an id
        "<SUBIMAGE> 3 sheet.bmp 0 0 0 4O 40 </SUBIMAGE>",  // letter O in a number
        "<TILES> 1 a </TILES>",                            // a tile id that is not a number
        "<TILES> 1 2.5 </TILES>",
    };
    for (const char* element : broken) {
        SCOPED_TRACE(element);
        LogCapture log;
        Layer layer(nullptr, 0);
        std::istringstream in(good + " " + element + " </TILE_LAYER>");
        EXPECT_EQ(-1, layer.read(in));
        EXPECT_FALSE(log.text().empty());
    }
}

TEST_F(LayerTest, SubImageRegionsOutsideTheirPictureFail) {
    // sheet.bmp is 80 by 40; a picture that did not load cannot be measured,
    // but its region must still fit a picture at all.
    const struct {
        const char* element;
        bool good;
    } cases[] = {
        {"<SUBIMAGE> 3 sheet.bmp 0 40 0 40 40 </SUBIMAGE>", true},   // the right half, exactly
        {"<SUBIMAGE> 3 sheet.bmp 0 60 0 40 40 </SUBIMAGE>", false},  // past the right edge
        {"<SUBIMAGE> 3 sheet.bmp 0 0 1 40 40 </SUBIMAGE>", false},   // past the top
        {"<SUBIMAGE> 3 sheet.bmp 0 -1 0 8 8 </SUBIMAGE>", false},    // left of the picture
        {"<SUBIMAGE> 3 sheet.bmp 0 0 0 0 8 </SUBIMAGE>", false},     // an empty region
        {"<SUBIMAGE> 3 sheet.bmp 0 2147483647 0 1 1 </SUBIMAGE>", false},
        {"<SUBIMAGE> 3 missing.bmp 0 0 0 40 40 </SUBIMAGE>", true},
        {"<SUBIMAGE> 3 missing.bmp 0 0 0 20000 40 </SUBIMAGE>", false},
        // An id already taken is checked all the same.
        {"<SUBIMAGE> 1 sheet.bmp 0 0 0 -5 40 </SUBIMAGE>", false},
    };
    const std::size_t texturesBefore = GphTexture::getLiveTextureCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        LogCapture log;
        {
            Layer layer(nullptr, 0);
            std::istringstream in(std::string(images) + " " + c.element + " </TILE_LAYER>");
            EXPECT_EQ(c.good ? 0 : -1, layer.read(in));
            EXPECT_EQ(c.good, layer.findImage(3) != nullptr);
            EXPECT_EQ(!c.good, log.contains("Sub-image outside its picture: ")) << log.text();
        }
        EXPECT_EQ(texturesBefore, GphTexture::getLiveTextureCount());
    }
}

TEST_F(LayerTest, TheStreamEndingAnywhereInsideTheBodyFails) {
    const std::string body = std::string("<ROWS> 2 </ROWS> <COLS> 2 </COLS> <IMAGE> 1 wall.bmp 0 </IMAGE>") +
                             " <SUBIMAGE> 2 sheet.bmp 1 0 0 40 40 </SUBIMAGE> <TILES> 1 2 0 1 </TILES>" +
                             " </TILE_LAYER>";
    {
        Layer whole(nullptr, 1);
        std::istringstream in(body);
        ASSERT_EQ(0, whole.read(in));
    }
    const std::vector<std::string> tokens = tokensOf(body);
    std::string prefix;
    for (std::size_t kept = 0; kept < tokens.size(); ++kept) {
        SCOPED_TRACE("cut after " + std::to_string(kept) + " tokens: " + prefix);
        LogCapture log;
        Layer layer(nullptr, 1);
        std::istringstream cut(prefix);
        EXPECT_EQ(-1, layer.read(cut));
        EXPECT_FALSE(log.text().empty());
        prefix += tokens[kept] + " ";
    }
}

TEST_F(LayerTest, CountsAtTheLimitAreAccepted) {
    Layer& layer = readLayer(0, "<ROWS> 1000 </ROWS> <COLS> 0 </COLS> <TILES> </TILES> <COLS> 1000 </COLS>");
    EXPECT_EQ(1000, layer.getRows());
    EXPECT_EQ(1000, layer.getCols());
    EXPECT_EQ(1000, layer.getGridRows());
    EXPECT_EQ(0, layer.getGridCols());
}

TEST_F(LayerTest, TheGridKeepsTheCountsItWasBuiltWith) {
    // "<TILES>" before the counts builds an empty grid, which later counts
    // do not resize.
    Layer& early = readLayer(0, std::string(images) + " <TILES> </TILES> <ROWS> 2 </ROWS> <COLS> 2 </COLS>");
    EXPECT_EQ(2, early.getRows());
    EXPECT_EQ(0, early.getGridRows());
    EXPECT_EQ(nullptr, early.imageAt(0, 0));
    EXPECT_FALSE(early.isOpaqueAt(0, 0));
    early.drawOpaqueTiles();
    EXPECT_EQ(0u, early.getDrawnCount());

    Layer& late = readLayer(0, std::string("<ROWS> 1 </ROWS> <COLS> 2 </COLS> ") + images +
                                   " <TILES> 1 2 </TILES> <ROWS> 5 </ROWS> <COLS> 5 </COLS>");
    EXPECT_EQ(1, late.getGridRows());
    EXPECT_EQ(2, late.getGridCols());
    EXPECT_EQ(nullptr, late.imageAt(4, 4));
    EXPECT_FALSE(late.isOpaqueAt(0, 4));
    EXPECT_TRUE(late.isOpaqueAt(0, 0));
}

TEST_F(LayerTest, RepeatedIdsAndGridsReplaceWithoutLeaks) {
    const std::size_t texturesBefore = GphTexture::getLiveTextureCount();
    {
        Layer& layer =
            readLayer(0,
                      "<ROWS> 1 </ROWS> <COLS> 2 </COLS> <IMAGE> 1 wall.bmp 0 </IMAGE>"
                      " <IMAGE> 1 rock.bmp 1 </IMAGE> <SUBIMAGE> 1 sheet.bmp 1 0 0 40 40 </SUBIMAGE>"
                      " <TILES> 1 0 </TILES> <COLS> 3 </COLS> <TILES> 0 1 1 </TILES>");
        // The first image of an id stays; the later pictures are not kept.
        GphAnimatedTexture* wall = layer.findImage(1);
        ASSERT_NE(nullptr, wall);
        EXPECT_NE(std::string::npos, wall->getCurrentTexture()->getImage()->getFileName().find("wall.bmp"));
        EXPECT_EQ(texturesBefore + 1, GphTexture::getLiveTextureCount());
        // The second grid replaced the first, with its own size.
        EXPECT_EQ(3, layer.getGridCols());
        EXPECT_EQ(nullptr, layer.imageAt(0, 0));
        EXPECT_EQ(wall, layer.imageAt(0, 2));

        // A broken third grid leaves the second one whole.
        std::istringstream broken("<TILES> 1 1 x </TILES> </TILE_LAYER>");
        LogCapture log;
        EXPECT_EQ(-1, layer.read(broken));
        EXPECT_EQ(wall, layer.imageAt(0, 1));
        EXPECT_EQ(nullptr, layer.imageAt(0, 0));
        layers.clear();
    }
    // Every texture went with the layer.
    EXPECT_EQ(texturesBefore, GphTexture::getLiveTextureCount());
}

TEST_F(LayerTest, OpaqueAndHalfTransparentQueries) {
    Layer& layer =
        readLayer(2, std::string("<ROWS> 1 </ROWS> <COLS> 3 </COLS> ") + images + " <TILES> 1 2 0 </TILES>");
    Layer withoutGrid(nullptr, 2);
    EXPECT_FALSE(withoutGrid.isOpaqueAt(0, 0));

    const struct {
        int row, col;
        bool opaque;
    } cells[] = {{0, 0, true},  {0, 1, false}, {0, 2, false}, {-1, 0, false},
                 {1, 0, false}, {0, 3, false}, {0, -1, false}};
    for (const auto& c : cells) {
        EXPECT_EQ(c.opaque, layer.isOpaqueAt(c.row, c.col)) << c.row << ", " << c.col;
    }

    // X-ray glasses: the tiles are drawn at half alpha and no cell is opaque.
    EXPECT_FALSE(layer.isHalfTransparent());
    layer.setHalfTransparent(true);
    EXPECT_TRUE(layer.isHalfTransparent());
    EXPECT_EQ(0.5f, layer.getTileRect()->getAlpha());
    EXPECT_FALSE(layer.isOpaqueAt(0, 0));
    layer.setHalfTransparent(false);
    EXPECT_FALSE(layer.isHalfTransparent());
    EXPECT_EQ(1.0f, layer.getTileRect()->getAlpha());
    EXPECT_TRUE(layer.isOpaqueAt(0, 0));
}

TEST_F(LayerTest, VisibleThroughLooksUnderTheBoxAndOneColumnBeyond) {
    // Five columns, four rows, all opaque; a 40 by 40 box centred at (60, 60)
    // covers rows 1 and 2, columns 1 and 2, and column 3 is examined too.
    const std::string head = std::string("<ROWS> 4 </ROWS> <COLS> 5 </COLS> ") + images + " ";
    const auto grid = [](int emptyRow, int emptyCol, int id) {
        std::string text = "<TILES>";
        for (int row = 3; row >= 0; --row) {
            for (int col = 0; col < 5; ++col) {
                text += row == emptyRow && col == emptyCol ? " " + std::to_string(id) : " 1";
            }
        }
        return text + " </TILES>";
    };
    const ShpCoord centre(60, 60, -205);
    GphRect box(40, 40, &centre, nullptr, false);
    const struct {
        int row, col, id;
        bool seen;
    } cases[] = {
        {-1, -1, 0, false},                    // every examined cell opaque
        {2, 3, 0, true},                       // the extra column on the right
        {1, 1, 2, true},                       // a blended cell under the box
        {2, 2, 0, true},    {0, 1, 0, false},  // below the box
        {3, 1, 0, false},                      // above the box
        {1, 0, 0, false},                      // left of it
        {1, 4, 0, false},                      // two columns beyond it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + ", " + std::to_string(c.col));
        Layer& layer = readLayer(0, head + grid(c.row, c.col, c.id));
        EXPECT_EQ(c.seen, layer.isVisibleThrough(box));
    }

    Layer& layer = readLayer(0, head + grid(-1, -1, 0));
    // Left of and below the map the box is clamped to the first row and column.
    GphRect low(40, 40, nullptr, nullptr, false);
    low.setPosition(ShpCoord(-500, -500, 0));
    EXPECT_FALSE(layer.isVisibleThrough(low));
    // Beyond the grid nothing is examined; far off, nothing overflows.
    for (double far : {1000.0, 1.0e12, -1.0e12}) {
        GphRect away(40, 40, nullptr, nullptr, false);
        away.setPosition(ShpCoord(std::abs(far), far, 0));
        EXPECT_FALSE(layer.isVisibleThrough(away)) << far;
    }
    Layer withoutGrid(nullptr, 0);
    EXPECT_FALSE(withoutGrid.isVisibleThrough(box));
}

TEST_F(LayerTest, OnlyTheCellsAroundTheCameraAreDrawn) {
    Layer& layer = readLayer(
        0, "<ROWS> 30 </ROWS> <COLS> 40 </COLS> <IMAGE> 1 wall.bmp 0 </IMAGE> " + uniformTiles(30, 40, 1));
    const struct {
        double x, y;
        int firstRow, lastRow, firstCol, lastCol;
    } cases[] = {
        {100, 100, 0, 17, 0, 20},      // clamped to the grid's first row and column
        {-5000, -5000, 0, 17, 0, 20},  // left of and below the map
        {600, 500, 3, 20, 5, 25},      // camera cell (12, 15)
        {1580, 1150, 19, 29, 29, 39},  // clamped to the grid's last row and column
        {1.0e12, 1.0e12, 1, 0, 1, 0},  // far beyond the map: nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        placeCamera(c.x, c.y);
        layer.drawOpaqueTiles();
        const std::vector<Cell> cells = drawn(layer);
        const int rows = c.lastRow - c.firstRow + 1;
        const int cols = c.lastCol - c.firstCol + 1;
        ASSERT_EQ(static_cast<std::size_t>(rows > 0 ? rows * cols : 0), cells.size());
        if (cells.empty()) {
            continue;
        }
        // Bottom to top, left to right.
        EXPECT_EQ(c.firstRow, cells.front().row);
        EXPECT_EQ(c.firstCol, cells.front().col);
        EXPECT_EQ(c.lastRow, cells.back().row);
        EXPECT_EQ(c.lastCol, cells.back().col);
        EXPECT_EQ(c.firstCol + 1, cells[1].col);
    }
    // The tile rectangle was left on the last cell drawn, at the layer's depth.
    placeCamera(100, 100);
    layer.drawOpaqueTiles();
    const ShpCoord* at = layer.getTileRect()->getPosition();
    EXPECT_EQ(20 * 40 + 20, at->x());
    EXPECT_EQ(17 * 40 + 20, at->y());
    EXPECT_EQ(-210.0, at->z());
}

TEST_F(LayerTest, PassesSplitOpaqueFromBlendedAndGroupByImage) {
    // Row 1: 3 2 1 0; row 0: 1 3 2 1. Images 1 and 3 opaque, 2 blended.
    Layer& layer = readLayer(1, std::string("<ROWS> 2 </ROWS> <COLS> 4 </COLS> ") + images +
                                    " <IMAGE> 3 rock.bmp 0 </IMAGE> <TILES> 3 2 1 0 1 3 2 1 </TILES>");
    GphAnimatedTexture* wall = layer.findImage(1);
    GphAnimatedTexture* grass = layer.findImage(2);
    GphAnimatedTexture* rock = layer.findImage(3);
    layer.drawOpaqueTiles();
    EXPECT_EQ((std::vector<Cell>{{0, 0, wall}, {0, 3, wall}, {1, 2, wall}, {0, 1, rock}, {1, 0, rock}}),
              drawn(layer));
    layer.drawBlendedTiles();
    EXPECT_EQ((std::vector<Cell>{{0, 2, grass}, {1, 1, grass}}), drawn(layer));

    // Half transparent, the opaque cells are still drawn in the opaque pass,
    // at half alpha.
    layer.setHalfTransparent(true);
    layer.drawOpaqueTiles();
    EXPECT_EQ(5u, layer.getDrawnCount());
    EXPECT_EQ(0.5f, layer.getTileRect()->getAlpha());
}

TEST_F(LayerTest, CellsBehindOpaqueForegroundAreLeftOutOfTheOpaquePassOnly) {
    map = std::make_unique<Map>(nullptr, nullptr);
    // Foreground: opaque over (0, 1) and (1, 1), blended over (0, 2).
    auto foreground = std::make_unique<Layer>(map.get(), 2);
    {
        std::istringstream in(std::string("<ROWS> 2 </ROWS> <COLS> 4 </COLS> ") + images +
                              " <TILES> 0 1 0 0 0 1 2 0 </TILES> </TILE_LAYER>");
        ASSERT_EQ(0, foreground->read(in));
    }
    Layer* front = foreground.get();
    map->setTileLayer(std::move(foreground));
    ASSERT_EQ(front, map->getForegroundTiles());
    EXPECT_TRUE(map->isForegroundOpaqueAt(0, 1));
    EXPECT_FALSE(map->isForegroundOpaqueAt(0, 2));
    EXPECT_FALSE(map->isForegroundOpaqueAt(5, 5));

    // Background: opaque along row 0, blended at (1, 1) behind the opaque
    // foreground cell.
    Layer& background = readLayer(
        0, std::string("<ROWS> 2 </ROWS> <COLS> 4 </COLS> ") + images + " <TILES> 0 2 0 0 1 1 1 1 </TILES>",
        map.get());
    GphAnimatedTexture* wall = background.findImage(1);
    GphAnimatedTexture* grass = background.findImage(2);
    background.drawOpaqueTiles();
    EXPECT_EQ((std::vector<Cell>{{0, 0, wall}, {0, 2, wall}, {0, 3, wall}}), drawn(background));
    background.drawBlendedTiles();
    EXPECT_EQ((std::vector<Cell>{{1, 1, grass}}), drawn(background));
    // The foreground layer does not hide its own cells.
    front->drawOpaqueTiles();
    EXPECT_EQ(2u, front->getDrawnCount());

    // With x-ray glasses the foreground hides nothing.
    front->setHalfTransparent(true);
    EXPECT_FALSE(map->isForegroundOpaqueAt(0, 1));
    background.drawOpaqueTiles();
    EXPECT_EQ(4u, background.getDrawnCount());
}

}  // namespace
