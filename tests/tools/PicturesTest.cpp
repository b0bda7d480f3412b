// The picture generator: every picture the game loads exists at its size,
// transparent pictures keep black for the background only, the atlas cells
// lie where the shared cell table says, the encoders read back exactly and
// the output is the same on every run.
#include <FreeImage.h>
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Base/App/PathManager.h"
#include "Base/Gph/GphImage.h"
#include "Code/Common/PictureCells.h"
#include "tests/Base/Gph/GphTestPictures.h"
#include "tests/support/TestSupport.h"
#include "tools/datagen/Generators.h"
#include "tools/datagen/pictures/Canvas.h"
#include "tools/datagen/pictures/ImageFiles.h"
#include "tools/datagen/pictures/LevelPictures.h"
#include "tools/datagen/pictures/LookPainters.h"
#include "tools/datagen/pictures/Painters.h"
#include "tools/datagen/pictures/PictureList.h"

namespace {

using pictures::kPictureList;
using pictures::PictureEntry;

// A picture loaded with FreeImage, read with y counted from the bottom row.
class Picture {
public:
    explicit Picture(const std::string& path) {
        const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
        if (format != FIF_UNKNOWN) {
            m_bitmap = FreeImage_Load(format, path.c_str(), 0);
        }
    }
    ~Picture() {
        if (m_bitmap != nullptr) {
            FreeImage_Unload(m_bitmap);
        }
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool loaded() const { return m_bitmap != nullptr; }
    int width() const { return static_cast<int>(FreeImage_GetWidth(m_bitmap)); }
    int height() const { return static_cast<int>(FreeImage_GetHeight(m_bitmap)); }
    int bpp() const { return static_cast<int>(FreeImage_GetBPP(m_bitmap)); }

    RGBQUAD at(int x, int yFromBottom) const {
        RGBQUAD colour{};
        FreeImage_GetPixelColor(m_bitmap, static_cast<unsigned>(x), static_cast<unsigned>(yFromBottom),
                                &colour);
        return colour;
    }
    int alphaAt(int x, int yFromBottom) const {
        const BYTE* row = FreeImage_GetScanLine(m_bitmap, yFromBottom);
        return row[x * 4 + FI_RGBA_ALPHA];
    }
    static bool black(const RGBQUAD& c) { return c.rgbRed == 0 && c.rgbGreen == 0 && c.rgbBlue == 0; }
    static bool bright(const RGBQUAD& c) { return c.rgbRed + c.rgbGreen + c.rgbBlue > 450; }

    // Pixels of the rectangle (x, y from the bottom, w, h) that pass test.
    template <typename Test>
    int count(int x, int y, int w, int h, Test test) const {
        int n = 0;
        for (int py = y; py < y + h; ++py) {
            for (int px = x; px < x + w; ++px) {
                n += test(at(px, py)) ? 1 : 0;
            }
        }
        return n;
    }

private:
    FIBITMAP* m_bitmap = nullptr;
};

std::string texture(const std::string& name) {
    return "Textures/" + name;
}

TEST(PictureManifest, EveryFixedPictureExistsAtItsSize) {
    ASSERT_GT(std::size(kPictureList), 700u);
    for (const PictureEntry& entry : kPictureList) {
        SCOPED_TRACE(entry.name);
        Picture picture(texture(entry.name));
        ASSERT_TRUE(picture.loaded());
        EXPECT_EQ(picture.width(), entry.width);
        EXPECT_EQ(picture.height(), entry.height);
    }
}

TEST(PictureManifest, SizesTheGameDependsOn) {
    // Written out here, apart from the generator's list, so an edit of the
    // list cannot move them unnoticed.
    struct Case {
        const char* name;
        int width;
        int height;
    };
    const Case cases[] = {
        {"text.pcx", 1024, 64},
        {"items.png", 256, 256},
        {"scorebox.pcx", 256, 128},
        {"krel_faceright.pcx", 100, 100},
        {"thug1_runleft7.pcx", 120, 120},
        {"giant_sleepleft.pcx", 200, 200},
        {"knight.pcx", 120, 120},
        {"knight_sneakleft3.pcx", 200, 100},
        {"bombshelle_faceleft.pcx", 120, 240},
        {"wolf_runright5.pcx", 160, 80},
        {"rat_walkleft3.pcx", 60, 30},
        {"copter_blades4.pcx", 400, 100},
        {"iconwin.bmp", 32, 32},
        {"mainmenu.pcx", 1024, 1024},
        {"movesscreen7.pcx", 1024, 512},
        {"chapter5x_button.pcx", 200, 200},
        {"7.pcx", 10, 20},
        {"check_mark.pcx", 32, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture(texture(c.name));
        ASSERT_TRUE(picture.loaded());
        EXPECT_EQ(picture.width(), c.width);
        EXPECT_EQ(picture.height(), c.height);
    }
}

TEST(PictureManifest, TransparentPicturesHaveBlackBackgroundAndAVisibleFigure) {
    for (const PictureEntry& entry : kPictureList) {
        if (!entry.transparent) {
            continue;
        }
        SCOPED_TRACE(entry.name);
        Picture picture(texture(entry.name));
        ASSERT_TRUE(picture.loaded());
        const int w = picture.width();
        const int h = picture.height();
        const bool corner = Picture::black(picture.at(0, 0)) || Picture::black(picture.at(w - 1, 0)) ||
                            Picture::black(picture.at(0, h - 1)) || Picture::black(picture.at(w - 1, h - 1));
        EXPECT_TRUE(corner);
        const int visible = picture.count(0, 0, w, h, [](const RGBQUAD& c) { return !Picture::black(c); });
        EXPECT_GT(visible, w * h / 100);
    }
}

TEST(PictureManifest, OpaquePicturesOfTheChapterPagesHaveNoBlackCorners) {
    // They are drawn without transparency over the briefing board: a black
    // corner would show as a black notch on the page.
    int checked = 0;
    for (const PictureEntry& entry : kPictureList) {
        const std::string name = entry.name;
        const bool pagePicture =
            name.rfind("chapter", 0) == 0 || name.rfind("page", 0) == 0 || name.rfind("summary", 0) == 0;
        if (!pagePicture || entry.transparent) {
            continue;
        }
        SCOPED_TRACE(name);
        Picture picture(texture(name));
        ASSERT_TRUE(picture.loaded());
        const int w = picture.width();
        const int h = picture.height();
        for (const auto& [x, y] : {std::pair{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}}) {
            EXPECT_FALSE(Picture::black(picture.at(x, y))) << x << ", " << y;
        }
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

TEST(PictureManifest, FiguresAreColouredByKind) {
    enum Kind { Blue, Red, Brown, Grey };
    struct Case {
        const char* name;
        int x;
        int yFromBottom;
        Kind kind;
    };
    const Case cases[] = {
        {"krel_faceright.pcx", 50, 60, Blue},    {"krel_faceleft.pcx", 50, 60, Blue},
        {"thug1_faceright.pcx", 60, 63, Red},    {"thief_faceright.pcx", 50, 55, Red},
        {"wolf_faceright.pcx", 66, 53, Brown},   {"goat_faceright1.pcx", 44, 60, Brown},
        {"robot_move_right1.pcx", 30, 40, Grey}, {"worker_robot_move_left3.pcx", 50, 40, Grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture(texture(c.name));
        ASSERT_TRUE(picture.loaded());
        const RGBQUAD p = picture.at(c.x, c.yFromBottom);
        const int r = p.rgbRed;
        const int g = p.rgbGreen;
        const int b = p.rgbBlue;
        switch (c.kind) {
            case Blue:
                EXPECT_GT(b, r + 40);
                break;
            case Red:
                EXPECT_GT(r, g + 40);
                EXPECT_GT(r, b + 40);
                break;
            case Brown:
                EXPECT_GT(r, g);
                EXPECT_GT(g, b);
                EXPECT_LT(r, 200);
                break;
            case Grey:
                EXPECT_LT(std::max({r, g, b}) - std::min({r, g, b}), 25);
                EXPECT_GT(r, 60);
                break;
        }
    }
}

TEST(PictureManifest, EveryAnimationFrameDiffersFromTheNext) {
    // Frames are numbered after their animation's name ("wolf_runright3.pcx").
    int compared = 0;
    for (const PictureEntry& entry : kPictureList) {
        const pictures::NameParts parts = pictures::splitName(entry.name);
        if (parts.number == 0 || parts.number >= pictures::framesOf(parts.stem)) {
            continue;
        }
        const std::string name = entry.name;
        const size_t dot = name.find('.');
        const size_t digits = dot - parts.stem.size();  // "01" keeps its zero
        std::string following = std::to_string(parts.number + 1);
        if (following.size() < digits)
            following.insert(0, digits - following.size(), '0');
        const std::string nextName = parts.stem + following + name.substr(dot);
        SCOPED_TRACE(std::string(entry.name) + " / " + nextName);
        const std::string a = readFile(texture(entry.name));
        const std::string b = readFile(texture(nextName));
        if (b.empty()) {
            continue;  // numbered pictures that are not one animation (reaction12, reaction30)
        }
        EXPECT_NE(a, b);
        ++compared;
    }
    EXPECT_GT(compared, 200);
}

TEST(PictureManifest, AnUnnumberedFirstFrameShowsAnotherPoseThanTheSecond) {
    // The knife thrower's cough starts on "knifethrower_gassedright.pcx" and
    // goes on to "...gassedright2.pcx": two poses, not one pose twice.
    const char* pairs[][2] = {{"knifethrower_gassedright.pcx", "knifethrower_gassedright2.pcx"},
                              {"knifethrower_gassedleft.pcx", "knifethrower_gassedleft2.pcx"}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0]);
        Picture first(texture(pair[0]));
        Picture second(texture(pair[1]));
        ASSERT_TRUE(first.loaded() && second.loaded());
        int differing = 0;
        for (int y = 0; y < first.height(); ++y) {
            for (int x = 0; x < first.width(); ++x) {
                const RGBQUAD a = first.at(x, y);
                const RGBQUAD b = second.at(x, y);
                differing += (a.rgbRed != b.rgbRed || a.rgbGreen != b.rgbGreen || a.rgbBlue != b.rgbBlue);
            }
        }
        // A cough's gas puffs alone change a few hundred pixels.
        EXPECT_GT(differing, 600);
    }
}

TEST(PictureManifest, TheBombThrowerStandsOnTheBottomEdgeOfHerTallPicture) {
    // The game draws her 240-pixel picture with its bottom edge on her feet.
    for (const char* name :
         {"bombshelle_faceright.pcx", "bombshelle_faceleft.pcx", "bombshelle_throwright1.pcx",
          "bombshelle_throwleft6.pcx", "bombshelle_gassedright2.pcx", "bombshelle_sleepleft.pcx"}) {
        SCOPED_TRACE(name);
        Picture picture(texture(name));
        ASSERT_TRUE(picture.loaded());
        ASSERT_EQ(240, picture.height());
        const auto painted = [](const RGBQUAD& c) { return !Picture::black(c); };
        EXPECT_GT(picture.count(0, 0, picture.width(), 3, painted), 0);
        // Nothing of her floats in the upper third.
        EXPECT_EQ(0, picture.count(0, 160, picture.width(), 80, painted));
    }
}

TEST(PictureManifest, LeftFacingFramesMirrorTheRightFacingOnes) {
    const char* pairs[][2] = {{"krel_runright3.pcx", "krel_runleft3.pcx"},
                              {"wolf_runright2.pcx", "wolf_runleft2.pcx"},
                              {"robot_move_right1.pcx", "robot_move_left1.pcx"}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0]);
        Picture right(texture(pair[0]));
        Picture left(texture(pair[1]));
        ASSERT_TRUE(right.loaded() && left.loaded());
        const int w = right.width();
        int differing = 0;
        for (int y = 0; y < right.height(); ++y) {
            for (int x = 0; x < w; ++x) {
                const RGBQUAD a = right.at(x, y);
                const RGBQUAD b = left.at(w - 1 - x, y);
                differing += (a.rgbRed != b.rgbRed || a.rgbGreen != b.rgbGreen || a.rgbBlue != b.rgbBlue);
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

// Every title and caption keeps its words inside its frame, with a margin,
// and says nothing the game font could not say too (each character has a
// cell of its own in "text.pcx").
TEST(PictureManifest, TitlesAndCaptionsFitTheirPicturesInTheGameFontsCharacters) {
    int labels = 0;
    for (const PictureEntry& entry : kPictureList) {
        const std::string name = entry.name;
        const char* words = pictures::labelWords(name.substr(0, name.size() - 4));
        if (words == nullptr) {
            continue;
        }
        SCOPED_TRACE(name);
        ++labels;
        const int scale = pictures::labelScale(entry.height);
        EXPECT_LE(pictures::Canvas::textWidth(words, scale) + 2 * 8, entry.width) << words;
        for (const char* c = words; *c != '\0'; ++c) {
            if (*c != ' ') {
                EXPECT_NE(picture_cells::kFontFallback.x, picture_cells::fontGlyph(*c).x) << words;
            }
        }
    }
    EXPECT_GE(labels, 20);
}

TEST(PictureCells, FontGlyphsLieInTheirCellsCountedFromTheBottom) {
    namespace cells = picture_cells;
    Picture font(texture("text.pcx"));
    ASSERT_TRUE(font.loaded());
    ASSERT_EQ(font.width(), cells::kFontImageWidth);
    ASSERT_EQ(font.height(), cells::kFontImageHeight);
    const int h = cells::kFontCellHeight;
    // Every glyph has ink in its own cell; the gap after the letter A has none.
    for (const cells::GlyphCell& g : cells::kFontGlyphs) {
        SCOPED_TRACE(std::string(1, g.character));
        EXPECT_GT(font.count(g.x, g.y, g.width, h, Picture::bright), 6);
    }
    const cells::GlyphCell a = cells::fontGlyph('a');
    EXPECT_EQ(font.count(a.x + a.width, a.y, cells::fontGlyph('B').x - a.x - a.width, h, Picture::bright), 0);
    // The full stop sits low in its cell and the apostrophe high: the rows
    // are not upside down.
    const cells::GlyphCell stop = cells::fontGlyph('.');
    EXPECT_GT(font.count(stop.x, stop.y, stop.width, h / 2, Picture::bright), 0);
    EXPECT_EQ(font.count(stop.x, stop.y + h / 2, stop.width, h / 2, Picture::bright), 0);
    const cells::GlyphCell apostrophe = cells::fontGlyph('\'');
    EXPECT_EQ(font.count(apostrophe.x, apostrophe.y, apostrophe.width, h / 2, Picture::bright), 0);
    EXPECT_GT(font.count(apostrophe.x, apostrophe.y + h / 2, apostrophe.width, h / 2, Picture::bright), 0);
    // The fallback cell (the blank) holds background only.
    const cells::GlyphCell blank = cells::fontGlyph(' ');
    EXPECT_EQ(blank.x, 930);
    EXPECT_EQ(font.count(blank.x, blank.y, blank.width, h, Picture::bright), 0);
}

TEST(PictureCells, ItemAtlasIsRgbaWithIconsInTheirCells) {
    namespace cells = picture_cells;
    Picture items(texture("items.png"));
    ASSERT_TRUE(items.loaded());
    ASSERT_EQ(items.bpp(), 32);
    ASSERT_EQ(items.width(), cells::kItemsImageWidth);
    // The coin: gold in the middle of its cell, see-through in its corner.
    const cells::Cell coin = cells::kItemCoin;
    const RGBQUAD middle = items.at(coin.x + coin.width / 2 + 4, coin.y + coin.height / 2 - 4);
    EXPECT_GT(middle.rgbRed, 200);
    EXPECT_GT(middle.rgbGreen, 140);
    EXPECT_LT(middle.rgbBlue, 120);
    EXPECT_EQ(items.alphaAt(coin.x + coin.width / 2, coin.y + coin.height / 2), 255);
    EXPECT_EQ(items.alphaAt(coin.x, coin.y), 0);
    // Every cell of the table has something drawn in it.
    const cells::Cell all[] = {cells::kItemCoin,
                               cells::kItemMoney,
                               cells::kItemMoneyBag,
                               cells::kItemRing,
                               cells::kItemGem1,
                               cells::kItemGem2,
                               cells::kItemGem3,
                               cells::kItemGem4,
                               cells::kItemDiamond,
                               cells::kItemGemOther,
                               cells::kItemCashRegister,
                               cells::kItemHint,
                               cells::kItemGrenade,
                               cells::kItemApple,
                               cells::kItemXRayGlasses,
                               cells::kItemExtraLifePopup,
                               cells::kItemShoes,
                               cells::kItemPhone,
                               cells::kItemGrenadeLauncher,
                               cells::kItemExtraLife,
                               cells::kItemArmor,
                               cells::kPopupCoin,
                               cells::kPopupMoney,
                               cells::kPopupMoneyBag,
                               cells::kPopupRing,
                               cells::kPopupGem,
                               cells::kPopupCashRegister,
                               cells::kPopupApple};
    for (const cells::Cell& cell : all) {
        SCOPED_TRACE(std::to_string(cell.x) + "," + std::to_string(cell.y));
        int opaque = 0;
        for (int y = cell.y; y < cell.y + cell.height; ++y) {
            for (int x = cell.x; x < cell.x + cell.width; ++x) {
                opaque += items.alphaAt(x, y) == 255;
            }
        }
        EXPECT_GT(opaque, 20);
    }
    // The launcher's barrel (its two greens) stays in its own cell, out of
    // the extra life's beside it.
    const cells::Cell life = cells::kItemExtraLife;
    const int barrel = items.count(life.x, life.y, life.width, life.height, [](const RGBQUAD& c) {
        return (c.rgbRed == 70 && c.rgbGreen == 96 && c.rgbBlue == 70) ||
               (c.rgbRed == 50 && c.rgbGreen == 70 && c.rgbBlue == 50);
    });
    EXPECT_EQ(barrel, 0);
}

TEST(PictureCells, ScoreBoxDigitsAndBarAreWhereTheTableSays) {
    namespace cells = picture_cells;
    Picture box(texture("scorebox.pcx"));
    ASSERT_TRUE(box.loaded());
    ASSERT_EQ(box.width(), cells::kScoreBoxImageWidth);
    ASSERT_EQ(box.height(), cells::kScoreBoxImageHeight);
    for (int k = 0; k < 10; ++k) {
        const cells::Cell d = cells::scoreBoxDigit(k);
        EXPECT_GT(box.count(d.x, d.y, d.width, d.height, Picture::bright), 4) << k;
    }
    const cells::Cell bar = cells::kScoreBoxPowerBar;
    const int green = box.count(bar.x, bar.y, bar.width, bar.height,
                                [](const RGBQUAD& c) { return c.rgbGreen > c.rgbRed + 40; });
    EXPECT_EQ(green, bar.width * bar.height);
}

// The fields in which the game draws the score box's numbers hold nothing
// but their own colour, the colour of the digit cells' ground, and the words
// and pictures of the frame stand beside them.
TEST(PictureCells, ScoreBoxFieldsAreClearForTheNumbers) {
    namespace cells = picture_cells;
    Picture box(texture("scorebox.pcx"));
    ASSERT_TRUE(box.loaded());
    const RGBQUAD ground = box.at(cells::scoreBoxDigit(0).x, cells::scoreBoxDigit(0).y);
    const auto isGround = [&](const RGBQUAD& c) {
        return c.rgbRed == ground.rgbRed && c.rgbGreen == ground.rgbGreen && c.rgbBlue == ground.rgbBlue;
    };
    const cells::Cell frame = cells::kScoreBoxFrame;
    const cells::Cell fields[] = {cells::kScoreBoxScoreField, cells::kScoreBoxLivesField,
                                  cells::kScoreBoxGrenadesField};
    for (const cells::Cell& f : fields) {
        SCOPED_TRACE(std::to_string(f.x) + "," + std::to_string(f.y));
        EXPECT_GE(f.x, frame.x + 2);
        EXPECT_LE(f.x + f.width, frame.x + frame.width - 2);
        EXPECT_GE(f.y, frame.y + 2);
        EXPECT_LE(f.y + f.height, frame.y + frame.height - 2);
        EXPECT_EQ(f.width * f.height, box.count(f.x, f.y, f.width, f.height, isGround));
        // Something is drawn left of each field in its row: a word or a cross.
        EXPECT_GT(box.count(f.x - 16, f.y, 14, f.height, Picture::bright), 10);
    }
}

TEST(PictureManifest, SdlImageReadsThePicturesToo) {
    // The drawing mode without OpenGL loads pictures through SDL_image.
    for (const char* name : {"krel_runright4.pcx", "text.pcx", "items.png", "mainmenu.pcx"}) {
        SCOPED_TRACE(name);
        Picture picture(texture(name));
        ASSERT_TRUE(picture.loaded());
        SDL_Surface* surface = IMG_Load(texture(name).c_str());
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->w, picture.width());
        EXPECT_EQ(surface->h, picture.height());
        // Both decoders see the same colours (rows of the surface run top-down).
        int differing = 0;
        const int bytes = surface->format->BytesPerPixel;
        SDL_LockSurface(surface);
        for (int y = 0; y < surface->h && bytes >= 3; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes;
                Uint32 value = 0;
                std::memcpy(&value, p, static_cast<size_t>(bytes));
                Uint8 r = 0;
                Uint8 g = 0;
                Uint8 b = 0;
                SDL_GetRGB(value, surface->format, &r, &g, &b);
                const RGBQUAD want = picture.at(x, surface->h - 1 - y);
                differing += (r != want.rgbRed || g != want.rgbGreen || b != want.rgbBlue);
            }
        }
        SDL_UnlockSurface(surface);
        EXPECT_EQ(differing, 0);
        SDL_FreeSurface(surface);
    }
}

TEST(PictureManifest, WindowIconLoadsWithSdl) {
    SDL_Surface* icon = SDL_LoadBMP("./Textures/iconwin.bmp");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, 32);
    EXPECT_EQ(icon->h, 32);
    SDL_FreeSurface(icon);
}

// The desktop's icons are the window's icon painted at their sizes: PNG
// squares, the 32 x 32 one the very pixels of "iconwin.bmp", the larger ones
// the same face (each 32nd part of the big icon, sampled in its middle, has
// the window icon's pixel there).
TEST(DesktopIcons, EachSizeIsTheWindowIconPaintedAtThatSize) {
    TempDir folder;
    ASSERT_EQ(makeIcons(folder.file("icons"), {16, 22, 32, 256}), 0);
    Picture window(texture("iconwin.bmp"));
    ASSERT_TRUE(window.loaded());
    for (const int size : {16, 22, 32, 256}) {
        SCOPED_TRACE(size);
        const std::string side = std::to_string(size);
        Picture icon(folder.file("icons/" + side + "x" + side + ".png"));
        ASSERT_TRUE(icon.loaded());
        EXPECT_EQ(icon.width(), size);
        EXPECT_EQ(icon.height(), size);
    }
    Picture same(folder.file("icons/32x32.png"));
    Picture big(folder.file("icons/256x256.png"));
    int differing = 0;
    int differingBig = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const RGBQUAD want = window.at(x, y);
            const RGBQUAD got = same.at(x, y);
            const RGBQUAD scaled = big.at(x * 8 + 4, y * 8 + 4);
            differing +=
                got.rgbRed != want.rgbRed || got.rgbGreen != want.rgbGreen || got.rgbBlue != want.rgbBlue;
            differingBig += scaled.rgbRed != want.rgbRed || scaled.rgbGreen != want.rgbGreen ||
                            scaled.rgbBlue != want.rgbBlue;
        }
    }
    EXPECT_EQ(differing, 0);
    // Only along the outlines may a shape's edge fall on the other side of a
    // cell's middle.
    EXPECT_LT(differingBig, 32 * 32 / 10);
}

// ---- Through the game's own image loader ------------------------------------------

// The mode without a window, with the resource root at the build folder.
class GameLoaderTest : public HeadlessGraphicsTest {
protected:
    void SetUp() override {
        HeadlessGraphicsTest::SetUp();
        PathManager::instance()->setRoot(std::filesystem::current_path().string() + "/");
    }
};

struct Held {
    explicit Held(GphImage* held) : image(held) {}
    ~Held() { GphImage::release(image); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    GphImage* image;
};

TEST_F(GameLoaderTest, EveryPictureLoadsWithItsTransparencyAndSize) {
    for (const PictureEntry& entry : kPictureList) {
        SCOPED_TRACE(entry.name);
        Held held(GphImage::acquire(entry.name, entry.transparent));
        ASSERT_NE(held.image, nullptr);
        EXPECT_EQ(static_cast<int>(held.image->getWidth()), entry.width);
        EXPECT_EQ(static_cast<int>(held.image->getHeight()), entry.height);
    }
    EXPECT_EQ(GphImage::getCacheSize(), 0u);  // each image went with its last holder
}

TEST_F(GameLoaderTest, SpriteBackgroundIsSeeThroughWithSoftEdgesAndASolidFigure) {
    Held held(GphImage::acquire("krel_faceright.pcx", true));
    ASSERT_NE(held.image, nullptr);
    ASSERT_EQ(held.image->getBitsPerPixel(), 32u);
    const unsigned char* pixels = held.image->peekPixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(bufferPixel(pixels, 100, 4, 0, 0).a, 0);
    EXPECT_EQ(bufferPixel(pixels, 100, 4, 99, 99).a, 0);
    EXPECT_EQ(bufferPixel(pixels, 100, 4, 50, 60).a, 255);  // the torso
    int soft = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const int a = bufferPixel(pixels, 100, 4, x, y).a;
            soft += a == 191 || a == 127;
        }
    }
    EXPECT_GT(soft, 50);  // the figure's outline
}

TEST_F(GameLoaderTest, FontAndAtlasCellsReadBackFromTheBottomRow) {
    namespace cells = picture_cells;
    Held font(GphImage::acquire("text.pcx", false));
    ASSERT_NE(font.image, nullptr);
    ASSERT_EQ(font.image->getBitsPerPixel(), 24u);
    // The letter A (row y 0 from the bottom) has ink; the gap after it none.
    const cells::GlyphCell a = cells::fontGlyph('A');
    auto inkIn = [&](int x0, int y0, int w, int h) {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                const Rgba p = bufferPixel(font.image->peekPixels(), cells::kFontImageWidth, 3, x, y);
                n += p.r + p.g + p.b > 450;
            }
        }
        return n;
    };
    EXPECT_GT(inkIn(a.x, a.y, a.width, cells::kFontCellHeight), 20);
    EXPECT_EQ(inkIn(a.x + a.width, a.y, cells::fontGlyph('B').x - a.x - a.width, cells::kFontCellHeight), 0);

    Held items(GphImage::acquire("items.png", true));
    ASSERT_NE(items.image, nullptr);
    ASSERT_EQ(items.image->getBitsPerPixel(), 32u);
    const cells::Cell coin = cells::kItemCoin;
    EXPECT_EQ(bufferPixel(items.image->peekPixels(), cells::kItemsImageWidth, 4, coin.x, coin.y).a, 0);
    EXPECT_EQ(bufferPixel(items.image->peekPixels(), cells::kItemsImageWidth, 4, coin.x + 20, coin.y + 20).a,
              255);
}

// ---- The pictures level files name ------------------------------------------------

TEST(LevelPictures, EveryLevelPictureExistsAtItsSize) {
    const std::vector<level_pictures::LevelPicture> list = level_pictures::levelPictureList();
    ASSERT_FALSE(list.empty());
    for (const level_pictures::LevelPicture& entry : list) {
        SCOPED_TRACE(entry.name);
        Picture picture(texture(entry.name));
        ASSERT_TRUE(picture.loaded());
        EXPECT_EQ(picture.width(), entry.width);
        EXPECT_EQ(picture.height(), entry.height);
        const int w = picture.width();
        const int h = picture.height();
        const int black = picture.count(0, 0, w, h, Picture::black);
        if (entry.transparent) {
            EXPECT_GT(w * h - black, w * h / 100);  // something shows
        } else {
            EXPECT_EQ(black, 0);  // opaque pictures are painted all over
        }
    }
}

TEST(LevelPictures, HintAndObjectivePicturesHaveTheSizesTheGameShowsAndTheirWords) {
    for (const auto& hint : level_pictures::kHintPictures) {
        SCOPED_TRACE(hint.name);
        Picture picture(texture(hint.name));
        ASSERT_TRUE(picture.loaded());
        EXPECT_EQ(400, picture.width());
        EXPECT_EQ(200, picture.height());
        EXPECT_GT(picture.count(0, 0, 400, 200, Picture::bright), 1500);
        // Words short enough for the font's large scale on one line each.
        for (const char* line : hint.lines) {
            if (line != nullptr) {
                EXPECT_LE(pictures::Canvas::textWidth(line, 3), 400 - 24) << line;
            }
        }
    }
    for (const auto& objective : level_pictures::kObjectivePictures) {
        SCOPED_TRACE(objective.name);
        Picture picture(texture(objective.name));
        ASSERT_TRUE(picture.loaded());
        EXPECT_EQ(200, picture.width());
        EXPECT_EQ(100, picture.height());
        EXPECT_GT(picture.count(0, 0, 200, 100, Picture::bright), 400);
        int lines = 0;
        for (const char* line : objective.lines) {
            if (line != nullptr) {
                ++lines;
                EXPECT_LE(pictures::Canvas::textWidth(line, 2), 200 - 24) << line;
            }
        }
        EXPECT_LE(lines, 3);  // below the heading, in 100 px
    }
}

// No letter of a hint or objective picture comes into the margin inside
// its box's frame.
TEST(LevelPictures, WordsKeepTheirMarginInsideTheBox) {
    auto clearMargin = [](const std::string& name, int w, int h, int margin) {
        SCOPED_TRACE(name);
        Picture picture(texture(name));
        ASSERT_TRUE(picture.loaded());
        const int frame = 6;
        EXPECT_EQ(0, picture.count(frame, frame, w - 2 * frame, margin - frame, Picture::bright));  // bottom
        EXPECT_EQ(0,
                  picture.count(frame, h - margin, w - 2 * frame, margin - frame, Picture::bright));  // top
        EXPECT_EQ(0, picture.count(frame, frame, margin - frame, h - 2 * frame, Picture::bright));    // left
        EXPECT_EQ(0, picture.count(w - margin, frame, margin - frame, h - 2 * frame, Picture::bright));
    };
    for (const auto& hint : level_pictures::kHintPictures) {
        clearMargin(hint.name, 400, 200, pictures::kHintMargin);
    }
    for (const auto& objective : level_pictures::kObjectivePictures) {
        clearMargin(objective.name, 200, 100, pictures::kObjectiveMargin);
    }
}

// The layout closes up a long text and writes a wide line smaller, and
// refuses words that still do not fit.
TEST(LevelPictures, WordsThatDoNotFitAreRefused) {
    using level_pictures::WordsSpec;
    struct Case {
        WordsSpec words;
        bool hint;
        const char* fault;  // empty: fits
    };
    const Case cases[] = {
        {{"a", {"FIVE LINES OF", "WORDS CLOSE UP", "THEIR GAPS AND", "KEEP THE MARGIN", "ALL ROUND."}},
         true,
         ""},
        {{"b", {"A LINE TOO LONG FOR BIG", "FITS A SIZE SMALLER", nullptr, nullptr, nullptr}}, true, ""},
        {{"c", {"OK", "A LINE TOO WIDE EVEN FOR THE SMALL SIZE OF THE FONT", nullptr, nullptr, nullptr}},
         true,
         "line 2"},
        {{"d", {"THREE", "LINES", "FIT", nullptr, nullptr}}, false, ""},
        {{"e", {"FOUR", "LINES", "DO NOT", "FIT", nullptr}}, false, "4 lines do not fit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.name);
        std::vector<pictures::WordsRow> rows;
        const std::string fault = pictures::layoutWords(c.words, c.hint, rows);
        if (std::string(c.fault).empty()) {
            EXPECT_EQ("", fault);
            const int margin = c.hint ? pictures::kHintMargin : pictures::kObjectiveMargin;
            const int height = c.hint ? 200 : 100;
            ASSERT_FALSE(rows.empty());
            EXPECT_GE(rows.front().top, margin);
            const pictures::WordsRow& last = rows.back();
            EXPECT_LE(last.top + pictures::Canvas::textHeight(last.scale) + 1, height - margin);
        } else {
            EXPECT_NE(std::string::npos, fault.find(c.fault)) << fault;
        }
    }
}

TEST(LevelPictures, TilesLieInTheCellsTheCompilerCutsCountedFromTheBottom) {
    namespace lp = level_pictures;
    for (const auto& look : lp::kLooks) {
        SCOPED_TRACE(look.name);
        Picture ground(texture(lp::lookPicture(look.name, "ground")));
        Picture edges(texture(lp::lookPicture(look.name, "edges")));
        ASSERT_TRUE(ground.loaded() && edges.loaded());
        EXPECT_EQ(lp::kGroundSheetColumns * lp::kTile, ground.width());
        EXPECT_EQ(lp::kGroundSheetRows * lp::kTile, ground.height());
        EXPECT_EQ(lp::kEdgeSheetColumns * lp::kTile, edges.width());
        EXPECT_EQ(lp::kEdgeSheetRows * lp::kTile, edges.height());
        // Ground open above wears its walking surface in its top rows, and
        // ground closed all round does not: the cell's y is its bottom row.
        auto differs = [](const Picture& p, const lp::TileCell& a, const lp::TileCell& b, int row) {
            int n = 0;
            for (int x = 0; x < lp::kTile; ++x) {
                const RGBQUAD pa = p.at(lp::tileX(a) + x, lp::tileY(a) + row);
                const RGBQUAD pb = p.at(lp::tileX(b) + x, lp::tileY(b) + row);
                n += pa.rgbRed != pb.rgbRed || pa.rgbGreen != pb.rgbGreen || pa.rgbBlue != pb.rgbBlue;
            }
            return n;
        };
        const lp::TileCell capped = lp::groundTile(lp::kOpenAbove, false);
        const lp::TileCell inner = lp::groundTile(0, false);
        EXPECT_GT(differs(ground, capped, inner, lp::kTile - 3), 30);  // the top row but two
        EXPECT_EQ(differs(ground, capped, inner, 12), 0);              // near the bottom: the same blocks
        // Spikes stand on the bottom of their cell, with air above them.
        const lp::TileCell spikes = lp::edgeTile(lp::kSpikes);
        EXPECT_GT(edges.count(lp::tileX(spikes), lp::tileY(spikes), lp::kTile, 10, Picture::bright), 20);
        EXPECT_EQ(edges.count(lp::tileX(spikes), lp::tileY(spikes) + 25, lp::kTile, 15,
                              [](const RGBQUAD& c) { return !Picture::black(c); }),
                  0);
        // The slope rising to the right fills the lower right corner only.
        const lp::TileCell slope = lp::edgeTile(lp::kSlopeUp);
        EXPECT_FALSE(Picture::black(edges.at(lp::tileX(slope) + 36, lp::tileY(slope) + 2)));
        EXPECT_TRUE(Picture::black(edges.at(lp::tileX(slope) + 3, lp::tileY(slope) + 36)));
        // Every named room of the look has back walls of its own, not the
        // look's wall again, and its set is one the sheet holds.
        for (const auto& walls : lp::kWallSets) {
            if (std::string(walls.look) != look.name) {
                continue;
            }
            SCOPED_TRACE(walls.name);
            ASSERT_GT(walls.set, 0);
            ASSERT_LT(walls.set, lp::kBackWallSets);
            EXPECT_EQ(walls.set, lp::wallSetOf(look.name, walls.name));
            for (int variant = 0; variant < lp::kBackWallVariants; ++variant) {
                int changed = 0;
                for (int row = 0; row < lp::kTile; ++row) {
                    changed += differs(ground, lp::backWallTile(variant, 0),
                                       lp::backWallTile(variant, walls.set), row);
                }
                EXPECT_GT(changed, lp::kTile * lp::kTile / 2) << "variant " << variant;
            }
            // Its sheet has the same back walls and ice, and floors of its
            // own on top of its ground, not the look's outdoor ground.
            Picture room(texture(lp::groundSheetOf(look.name, walls.set)));
            ASSERT_TRUE(room.loaded());
            auto across = [&](const lp::TileCell& cell, int row) {
                int n = 0;
                for (int x = 0; x < lp::kTile; ++x) {
                    const RGBQUAD a = ground.at(lp::tileX(cell) + x, lp::tileY(cell) + row);
                    const RGBQUAD b = room.at(lp::tileX(cell) + x, lp::tileY(cell) + row);
                    n += a.rgbRed != b.rgbRed || a.rgbGreen != b.rgbGreen || a.rgbBlue != b.rgbBlue;
                }
                return n;
            };
            for (int set = 0; set < lp::kBackWallSets; ++set) {
                for (int variant = 0; variant < lp::kBackWallVariants; ++variant) {
                    for (int row = 0; row < lp::kTile; row += 7) {
                        EXPECT_EQ(0, across(lp::backWallTile(variant, set), row));
                    }
                }
            }
            EXPECT_EQ(0, across(lp::groundTile(lp::kOpenAbove, true), lp::kTile - 3));
            EXPECT_GT(across(lp::groundTile(lp::kOpenAbove, false), lp::kTile - 3), 30);
            EXPECT_GT(across(lp::groundTile(0, false), 12), 30);
        }
        // Below ground the backdrop has no sky: no stars, moon or lit
        // windows, nothing bright.
        Picture inside(texture(lp::lookPicture(look.name, "inside")));
        ASSERT_TRUE(inside.loaded());
        EXPECT_EQ(0, inside.count(0, 0, inside.width(), inside.height(), Picture::bright));
    }
}

// A look's hammer picture: the weight at the bottom, the chain it hangs by
// up the middle of the rest and nothing beside the chain, so that a level
// can cut it at any climb (counted from the picture's bottom row).
TEST(LevelPictures, AHammerHangsByAChainUpItsPicture) {
    namespace lp = level_pictures;
    const auto painted = [](const RGBQUAD& c) { return !Picture::black(c); };
    for (const auto& look : lp::kLooks) {
        SCOPED_TRACE(look.name);
        Picture hammer(texture(lp::lookPicture(look.name, "hammer")));
        ASSERT_TRUE(hammer.loaded());
        const int weight = lp::kHammerWeight;
        const int chainTop = lp::kHammerSheetHeight;
        EXPECT_GT(hammer.count(0, 0, weight, weight, painted), weight * weight / 3);
        for (int y = weight; y < chainTop; y += 20) {
            EXPECT_GT(hammer.count(weight / 2 - 6, y, 12, 20, painted), 20) << y;  // the chain
            EXPECT_EQ(0, hammer.count(0, y, weight / 2 - 10, 20, painted)) << y;  // nothing beside it
        }
    }
}

// The one-cell pieces levels stack cell on cell (posts up to a plank, chains
// and ropes down from a roof) join into one unbroken post or rope: each
// cell is painted in every row, and its top row in the same columns as its
// bottom row. The head cell of a mines post continues the post below it and
// leaves the top of its cell, where the plank of the ledge in that cell is
// drawn, clear; a lever's stand reaches from the floor to the box.
TEST(LevelPictures, StackedCellsJoinIntoOnePostOrRope) {
    namespace lp = level_pictures;
    const auto painted = [](const RGBQUAD& c) { return !Picture::black(c); };
    const auto columns = [&](const Picture& picture, int y) {
        std::vector<int> xs;
        for (int x = 0; x < picture.width(); ++x) {
            if (painted(picture.at(x, y))) {
                xs.push_back(x);
            }
        }
        return xs;
    };
    const char* const stacked[] = {"docks_pile",  "forest_post",     "castle_pole", "lab_mast",
                                   "mines_post",  "docks_chain",     "mines_chain", "castle_chain",
                                   "mines_cable", "forest_hoistrope"};
    for (const char* name : stacked) {
        SCOPED_TRACE(name);
        Picture cell(texture(std::string(name) + ".pcx"));
        ASSERT_TRUE(cell.loaded());
        ASSERT_EQ(cell.height(), lp::kTile);
        EXPECT_FALSE(columns(cell, 0).empty());
        EXPECT_EQ(columns(cell, 0), columns(cell, cell.height() - 1));
        for (int y = 0; y < cell.height(); ++y) {
            EXPECT_GT(cell.count(0, y, cell.width(), 1, painted), 0) << y;
        }
    }

    Picture post(texture("mines_post.pcx"));
    Picture head(texture("mines_posthead.pcx"));
    ASSERT_TRUE(post.loaded());
    ASSERT_TRUE(head.loaded());
    EXPECT_EQ(columns(head, 0), columns(post, post.height() - 1));  // its foot on the post below
    const int plank = 10;  // a ledge's plank along the top of its cell
    EXPECT_EQ(0, head.count(0, head.height() - plank, head.width(), plank, painted));
    EXPECT_GT(head.count(0, head.height() - plank - 5, head.width(), 5, painted),
              head.width() / 2);  // the head

    Picture stand(texture("mines_stand.pcx"));
    ASSERT_TRUE(stand.loaded());
    EXPECT_FALSE(columns(stand, 0).empty());                   // on the floor
    EXPECT_FALSE(columns(stand, stand.height() - 1).empty());  // under the box
}

// A piece that stands is placed with the bottom edge of its picture on the
// floor, so it is painted down to that edge (a barrel's rounded corners leave
// a pixel or two): one that ends above it hovers over the floor in every
// level that places it. Two pieces stand by their feet elsewhere in the
// picture: the ferry's cable on its bollards on the banks, and a stub of a
// mill's track, whose ends rest on the track beside it.
TEST(LevelPictures, PiecesThatStandArePaintedDownToTheirBottomEdge) {
    namespace lp = level_pictures;
    const auto painted = [](const RGBQUAD& c) { return !Picture::black(c); };
    const int rounded = 2;
    for (const auto& decor : lp::kDecor) {
        const std::string piece = decor.piece;
        if (decor.support != lp::kStands || piece == "ferrycable" || piece == "trackstub") {
            continue;
        }
        SCOPED_TRACE(lp::decorPicture(decor));
        Picture picture(texture(lp::decorPicture(decor)));
        ASSERT_TRUE(picture.loaded());
        EXPECT_GT(picture.count(0, 0, picture.width(), rounded + 1, painted), 0);
    }
}

// A door shows its lock: frame 0 (locked) a red lamp and a padlock, frame 1
// (open) a green lamp and no padlock, in every look. A switch that is on
// keeps its doors locked, so it shows red as they do, and green when off.
TEST(LevelPictures, DoorsShowTheirLockAndSwitchesAgreeWithThem) {
    namespace lp = level_pictures;
    const auto red = [](const RGBQUAD& c) { return c.rgbRed > 180 && c.rgbGreen < 110 && c.rgbBlue < 110; };
    const auto green = [](const RGBQUAD& c) {
        return c.rgbGreen > 170 && c.rgbRed < 130 && c.rgbBlue < 150;
    };
    const auto padlock = [](const RGBQUAD& c) {
        const pictures::Rgb steel = pictures::kPadlockSteel;
        return c.rgbRed == steel.r && c.rgbGreen == steel.g && c.rgbBlue == steel.b;
    };
    for (const auto& look : lp::kLooks) {
        SCOPED_TRACE(look.name);
        Picture locked(texture(lp::lookPicture(look.name, "door_locked")));
        Picture open(texture(lp::lookPicture(look.name, "door_open")));
        ASSERT_TRUE(locked.loaded());
        ASSERT_TRUE(open.loaded());
        const int w = locked.width();
        const int h = locked.height();
        // The lamp over the door, in its top 20 rows.
        EXPECT_GT(locked.count(0, h - 20, w, 20, red), 60);
        EXPECT_EQ(0, locked.count(0, h - 20, w, 20, green));
        EXPECT_GT(open.count(0, h - 20, w, 20, green), 60);
        EXPECT_EQ(0, open.count(0, h - 20, w, 20, red));
        EXPECT_GT(locked.count(0, 0, w, h - 20, padlock), 100);
        EXPECT_EQ(0, open.count(0, 0, w, h, padlock));
    }
    for (const char* size : {"switch", "switch2"}) {
        SCOPED_TRACE(size);
        Picture on(texture(std::string(size) + "_on.pcx"));
        Picture off(texture(std::string(size) + "_off.pcx"));
        ASSERT_TRUE(on.loaded());
        ASSERT_TRUE(off.loaded());
        const int w = on.width();
        const int area = w * w;
        EXPECT_GT(on.count(0, 0, w, w, red), area / 30);
        EXPECT_EQ(0, on.count(0, 0, w, w, green));
        EXPECT_GT(off.count(0, 0, w, w, green), area / 30);
        EXPECT_EQ(0, off.count(0, 0, w, w, red));
    }
}

TEST_F(GameLoaderTest, EveryLevelPictureLoadsWithItsTransparencyAndSize) {
    for (const level_pictures::LevelPicture& entry : level_pictures::levelPictureList()) {
        SCOPED_TRACE(entry.name);
        Held held(GphImage::acquire(entry.name, entry.transparent));
        ASSERT_NE(held.image, nullptr);
        EXPECT_EQ(static_cast<int>(held.image->getWidth()), entry.width);
        EXPECT_EQ(static_cast<int>(held.image->getHeight()), entry.height);
        EXPECT_EQ(held.image->getBitsPerPixel(), entry.transparent ? 32u : 24u);
    }
}

// ---- Encoders -------------------------------------------------------------------

TEST(PictureEncoders, PcxReadsBackExactlyWithLongRunsHighBytesAndOddWidth) {
    TempDir dir;
    pictures::Canvas canvas(131, 7);  // odd width: lines are padded to even
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 131; ++x) {
            // Runs longer than 63, values of 0xC0 and above, and single pixels.
            const uint8_t v = x < 100 ? 0xC7 : static_cast<uint8_t>(x * 37 + y);
            canvas.set(x, y, {v, static_cast<uint8_t>(255 - v), static_cast<uint8_t>(x)});
        }
    }
    std::vector<uint8_t> bytes;
    pictures::encodePcx24(canvas, false, bytes);
    const std::string path = dir.file("t.pcx");
    ASSERT_TRUE(pictures::writeFileAtomically(path, bytes));
    Picture picture(path);
    ASSERT_TRUE(picture.loaded());
    ASSERT_EQ(picture.width(), 131);
    ASSERT_EQ(picture.height(), 7);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 131; ++x) {
            const pictures::Rgb want = canvas.get(x, y);
            const RGBQUAD got = picture.at(x, 6 - y);
            ASSERT_EQ(got.rgbRed, want.r) << x << "," << y;
            ASSERT_EQ(got.rgbGreen, want.g) << x << "," << y;
            ASSERT_EQ(got.rgbBlue, want.b) << x << "," << y;
        }
    }
}

TEST(PictureEncoders, TransparentPcxKeepsPureBlackForTheBackgroundOnly) {
    TempDir dir;
    pictures::Canvas canvas(4, 2);
    canvas.set(1, 0, {0, 0, 0});  // black detail painted inside a figure
    canvas.set(2, 0, {200, 10, 10});
    std::vector<uint8_t> bytes;
    pictures::encodePcx24(canvas, true, bytes);
    ASSERT_TRUE(pictures::writeFileAtomically(dir.file("t.pcx"), bytes));
    Picture picture(dir.file("t.pcx"));
    ASSERT_TRUE(picture.loaded());
    EXPECT_TRUE(Picture::black(picture.at(0, 1)));   // empty: see-through
    EXPECT_FALSE(Picture::black(picture.at(1, 1)));  // painted black: near-black
    EXPECT_EQ(picture.at(2, 1).rgbRed, 200);
}

TEST(PictureEncoders, AFailedWriteLeavesNoFile) {
    TempDir dir;
    const std::string missing = dir.file("no/such/folder/x.pcx");
    EXPECT_FALSE(pictures::writeFileAtomically(missing, {1, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(pictures::writeFileAtomically(dir.file("empty.pcx"), {}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("empty.pcx")));
    // A root below a plain file cannot hold the Textures folder.
    writeFile(dir.file("plain"), "x");
    EXPECT_EQ(makePictures(dir.file("plain")), -1);
}

// ---- The whole generator ------------------------------------------------------------

std::vector<std::string> filesBelow(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PictureGenerator, TwoRunsWriteTheSameBytes) {
    TempDir first;
    TempDir second;
    ASSERT_EQ(makePictures(first.path()), 0);
    ASSERT_EQ(makePictures(second.path()), 0);
    const std::vector<std::string> names = filesBelow(first.file("Textures"));
    ASSERT_EQ(names.size(), std::size(kPictureList) + level_pictures::levelPictureList().size());
    EXPECT_EQ(filesBelow(second.file("Textures")), names);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(readFile(first.file("Textures/" + name)) == readFile(second.file("Textures/" + name)));
    }
}

}  // namespace
