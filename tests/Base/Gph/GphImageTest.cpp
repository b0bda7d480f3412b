#include <FreeImage.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include "Base/App/DamagedData.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphImagePreload.h"
#include "Base/Gph/GphWindow.h"
#include "tests/Base/Gph/GphTestPictures.h"

namespace {

const Rgba kBlack{0, 0, 0, 255};
const Rgba kWhite{255, 255, 255, 255};

class GphImageTest : public HeadlessGraphicsTest {};

// Releases an image at the end of a scope.
struct Held {
    explicit Held(GphImage* held) : image(held) {}
    ~Held() { GphImage::release(image); }
    GphImage* image;
};

TEST_F(GphImageTest, TransparencyRuleGivesAlphaByBlackNeighbours) {
    // 4 x 3 picture, top row first:  W B W W
    //                                 B W W W
    //                                 W W W W
    ASSERT_TRUE(writePicture(texturePath("rule.bmp"), FIF_BMP, 4, 3, 24, [](int x, int yTop) {
        return (x == 1 && yTop == 0) || (x == 0 && yTop == 1) ? kBlack : kWhite;
    }));
    Held held(GphImage::acquire("rule.bmp", true));
    GphImage* image = held.image;
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getBitsPerPixel(), 32u);
    const unsigned char* pixels = image->peekPixels();
    ASSERT_NE(pixels, nullptr);
    auto alpha = [&](int x, int yTop) { return bufferPixel(pixels, 4, 4, x, 2 - yTop).a; };
    EXPECT_EQ(alpha(1, 0), 0);    // black
    EXPECT_EQ(alpha(0, 1), 0);    // black
    EXPECT_EQ(alpha(0, 0), 127);  // corner: black to its right and below
    EXPECT_EQ(alpha(1, 1), 127);  // black above and to its left
    EXPECT_EQ(alpha(2, 0), 191);  // black to its left
    EXPECT_EQ(alpha(0, 2), 191);  // black above (edge pixel counts only inner neighbours)
    EXPECT_EQ(alpha(3, 2), 255);
    EXPECT_EQ(alpha(3, 0), 255);
    EXPECT_EQ(bufferPixel(pixels, 4, 4, 2, 2), (Rgba{255, 255, 255, 191}));
}

TEST_F(GphImageTest, OpaqueAndPngAlphaPictures) {
    ASSERT_TRUE(writePicture(texturePath("a.png"), FIF_PNG, 3, 2, 32, [](int x, int) {
        return Rgba{10, 20, 30, static_cast<std::uint8_t>(x * 100)};
    }));
    ASSERT_TRUE(writePicture(texturePath("b.png"), FIF_PNG, 3, 2, 32, [](int x, int) {
        return Rgba{0, 0, 0, static_cast<std::uint8_t>(x * 100)};
    }));
    ASSERT_TRUE(writePicture(texturePath("c.bmp"), FIF_BMP, 3, 2, 24, [](int, int) { return kBlack; }));
    {
        // With transparency a PNG keeps its own alpha; black is not keyed.
        Held held(GphImage::acquire("b.png", true));
        ASSERT_EQ(held.image->getBitsPerPixel(), 32u);
        EXPECT_EQ(bufferPixel(held.image->peekPixels(), 3, 4, 2, 0).a, 200);
        EXPECT_EQ(bufferPixel(held.image->peekPixels(), 3, 4, 0, 0).a, 0);
    }
    {
        // Without, it becomes opaque.
        Held held(GphImage::acquire("a.png", false));
        ASSERT_EQ(held.image->getBitsPerPixel(), 32u);
        EXPECT_EQ(bufferPixel(held.image->peekPixels(), 3, 4, 0, 1), (Rgba{10, 20, 30, 255}));
    }
    {
        // An opaque picture without transparency stays 24 bits.
        Held held(GphImage::acquire("c.bmp", false));
        EXPECT_EQ(held.image->getBitsPerPixel(), 24u);
        EXPECT_FALSE(held.image->getTransparency());
    }
}

TEST_F(GphImageTest, CacheSharesImagesAndReleasesByCount) {
    ASSERT_TRUE(writePicture(texturePath("s.bmp"), FIF_BMP, 2, 2, 24, [](int, int) { return kBlack; }));
    GphImage* first = GphImage::acquire("s.bmp", false);
    GphImage* second = GphImage::acquire("s.bmp", true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    // The transparency of the first load holds.
    EXPECT_FALSE(second->getTransparency());
    EXPECT_EQ(second->getBitsPerPixel(), 24u);
    const std::string key = texturePath("s.bmp");
    EXPECT_EQ(first->getCacheKey(), key);
    EXPECT_EQ(GphImage::findCached(key), first);

    GphImage::release(second);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(GphImage::getCacheSize(), 1u);
    GphImage::release(first);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(GphImage::getCacheSize(), 0u);
    EXPECT_EQ(GphImage::findCached(key), nullptr);

    GphImage* again = GphImage::acquire("s.bmp", true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getReferenceCount(), 1u);
    EXPECT_TRUE(again->getTransparency());
    GphImage::release(again);
    GphImage::release(again);  // a null pointer is left alone
}

struct NameCase {
    const char* name;
    const char* logged;  // fragment of the log, or nullptr for silence
};

TEST_F(GphImageTest, NamesThatGiveNoImage) {
    const NameCase cases[] = {
        {"", nullptr},
        {"noextension", nullptr},
        // The dot of a folder name is no extension.
        {"/some.folder/picture", nullptr},
        {"picture.Png", "ERROR! Unsupported image file type!"},
        {"picture.gif", "Problem image: "},
    };
    for (const NameCase& c : cases) {
        LogCapture log;
        EXPECT_EQ(GphImage::acquire(c.name, false), nullptr) << c.name;
        if (c.logged == nullptr) {
            EXPECT_EQ(log.text(), "") << c.name;
        } else {
            EXPECT_TRUE(log.contains(c.logged)) << c.name << ": " << log.text();
        }
    }
    EXPECT_EQ(GphImage::getCacheSize(), 0u);
    EXPECT_EQ(GphImage::extensionOf("./Textures.v2/a.b/pic.PNG"), "PNG");
    EXPECT_EQ(GphImage::extensionOf("./Textures.v2/pic"), "");
}

// Named as damaged data, relative to the resource root, when acquired and
// when read again.
TEST_F(GphImageTest, BrokenOrMissingPictureGivesEmptyImage) {
    DamagedData::reset();
    writeFile(texturePath("broken.png"), "not a picture at all");
    const struct {
        const char* name;
        const char* why;
    } rows[] = {{"broken.png", "not a picture the game can read"}, {"missing.bmp", "missing"}};
    for (const auto& row : rows) {
        LogCapture acquired;
        Held held(GphImage::acquire(row.name, true));
        ASSERT_NE(held.image, nullptr) << row.name;
        EXPECT_TRUE(held.image->isEmpty());
        EXPECT_EQ(held.image->getWidth(), 0u);
        EXPECT_EQ(held.image->peekPixels(), nullptr);
        EXPECT_TRUE(acquired.contains(std::string("ERROR! Game data cannot be read: Textures/") + row.name + " (" +
                                      row.why + ")"))
            << acquired.text();
        LogCapture log;
        EXPECT_EQ(held.image->getPixels(), nullptr);
        EXPECT_TRUE(log.contains(std::string("Failed to re-read image file: Textures/") + row.name)) << log.text();
    }
    EXPECT_EQ(2u, DamagedData::files().size());
    DamagedData::reset();
}

// Every kind of picture comes out as 24 bits, right colours, bottom row first,
// rows tightly packed whatever the width.
struct LoaderCase {
    const char* name;
    std::function<bool(const std::string&, const PixelFunction&)> write;
};

TEST_F(GphImageTest, LoadersConvertToTwentyFourBitsBottomRowFirst) {
    const int w = 5;
    const int h = 3;
    const PixelFunction pixel = [](int x, int yTop) {
        const Rgba palette[] = {{200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}, {250, 250, 250, 255}};
        return palette[(x + yTop * 2) % 4];
    };
    const LoaderCase cases[] = {
        {"rgb.bmp", [&](auto& p, auto& f) { return writePicture(p, FIF_BMP, w, h, 24, f); }},
        {"palette.bmp", [&](auto& p, auto& f) { return writePalettePicture(p, FIF_BMP, w, h, f); }},
        {"palette.png", [&](auto& p, auto& f) { return writePalettePicture(p, FIF_PNG, w, h, f); }},
        {"rgb.png", [&](auto& p, auto& f) { return writePicture(p, FIF_PNG, w, h, 24, f); }},
        {"palette.pcx", [&](auto& p, auto& f) { return writePcx(p, w, h, f); }},
    };
    for (const LoaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.write(texturePath(c.name), pixel));
        Held held(GphImage::acquire(c.name, false));
        ASSERT_NE(held.image, nullptr);
        ASSERT_EQ(held.image->getWidth(), static_cast<unsigned>(w));
        ASSERT_EQ(held.image->getHeight(), static_cast<unsigned>(h));
        ASSERT_EQ(held.image->getBitsPerPixel(), 24u);
        const unsigned char* pixels = held.image->peekPixels();
        ASSERT_NE(pixels, nullptr);
        for (int yTop = 0; yTop < h; ++yTop) {
            for (int x = 0; x < w; ++x) {
                const Rgba want = pixel(x, yTop);
                const Rgba got = bufferPixel(pixels, w, 3, x, h - 1 - yTop);
                EXPECT_EQ(got, want) << x << "," << yTop;
            }
        }
    }
}

// A picture's place that holds no regular file, or a file whose data ends
// before its last row, gives an empty image, named as damaged with why, and
// is never waited on (a pipe nobody writes) nor read past its size (a
// folder): each kind of picture the game reads, in each such place.
TEST_F(GphImageTest, PicturesThatAreNotWholeFilesAreNamedWithWhy) {
    const PixelFunction pixel = [](int x, int yTop) {
        return Rgba{static_cast<std::uint8_t>(x * 9), static_cast<std::uint8_t>(yTop * 7), 90, 255};
    };
    const LoaderCase kinds[] = {
        {"rgb.pcx", [](auto& p, auto& f) { return writeRgbPcx(p, 40, 30, f); }},
        {"palette.pcx", [](auto& p, auto& f) { return writePcx(p, 40, 30, f); }},
        {"rgba.png", [](auto& p, auto& f) { return writePicture(p, FIF_PNG, 40, 30, 32, f); }},
        {"rgb.bmp", [](auto& p, auto& f) { return writePicture(p, FIF_BMP, 40, 30, 24, f); }},
        {"rgb.jpg", [](auto& p, auto& f) { return writePicture(p, FIF_JPEG, 40, 30, 24, f); }},
    };
    // How the place is spoilt, and what the game then says of it.
    const struct {
        const char* how;
        const char* why;
    } places[] = {{"folder", "a folder"},
                  {"pipe", "not a regular file"},
                  {"device", "not a regular file"},
                  {"half", DamagedData::kCutShort},
                  {"most", DamagedData::kCutShort},
                  {"header", DamagedData::kCutShort}};
    for (const LoaderCase& kind : kinds) {
        const std::string whole = m_dir.file(std::string("whole-") + kind.name);
        ASSERT_TRUE(kind.write(whole, pixel)) << kind.name;
        const std::string bytes = readFile(whole);
        ASSERT_GT(bytes.size(), 100u);
        // The whole file reads, and so does one with bytes after its end
        // that a writer left there.
        writeFile(texturePath(kind.name), bytes);
        writeFile(texturePath(std::string("tail-") + kind.name), bytes + std::string("\n\0\0\0 more", 9));
        for (const std::string& name : {std::string(kind.name), std::string("tail-") + kind.name}) {
            Held held(GphImage::acquire(name, false));
            ASSERT_NE(held.image, nullptr);
            EXPECT_EQ(held.image->getWidth(), 40u) << name;
            EXPECT_EQ(held.image->getDamage(), "") << name;
        }
        for (const auto& place : places) {
            SCOPED_TRACE(std::string(kind.name) + " as " + place.how);
            DamagedData::reset();
            const std::string name = std::string(place.how) + "-" + kind.name;
            const std::string path = texturePath(name);
            const std::string how = place.how;
            if (!makeNotAFile(path, how)) {
                const std::size_t keep = how == "half"   ? bytes.size() / 2
                                         : how == "most" ? bytes.size() * 93 / 100
                                                         : 60;
                writeFile(path, bytes.substr(0, keep));
            }
            LogCapture log;
            Held held(GphImage::acquire(name, false));
            ASSERT_NE(held.image, nullptr);
            EXPECT_TRUE(held.image->isEmpty());
            EXPECT_EQ(held.image->peekPixels(), nullptr);
            ASSERT_EQ(1u, DamagedData::files().size());
            EXPECT_EQ("Textures/" + name, DamagedData::files()[0].shown);
            EXPECT_EQ(place.why, DamagedData::files()[0].why);
            // Read again (its pixels asked for), the same.
            EXPECT_EQ(held.image->getPixels(), nullptr);
            EXPECT_EQ(1u, DamagedData::files().size());
        }
        GphImage::emptyCache();
    }
    // A 256-colour PCX without any palette after its rows reads (as grey);
    // one whose palette is cut off is cut short.
    ASSERT_TRUE(writePcx(texturePath("grey.pcx"), 40, 30, pixel));
    const std::string grey = readFile(texturePath("grey.pcx"));
    ASSERT_GT(grey.size(), 769u);
    writeFile(texturePath("grey.pcx"), grey.substr(0, grey.size() - 769));
    writeFile(texturePath("palette-cut.pcx"), grey.substr(0, grey.size() - 300));
    {
        Held held(GphImage::acquire("grey.pcx", false));
        EXPECT_EQ(held.image->getWidth(), 40u);
        EXPECT_EQ(held.image->getDamage(), "");
        Held cut(GphImage::acquire("palette-cut.pcx", false));
        EXPECT_TRUE(cut.image->isEmpty());
        EXPECT_EQ(cut.image->getDamage(), DamagedData::kCutShort);
    }
    DamagedData::reset();
}

// 24-bit PCX pictures are decoded without FreeImage when they can be; the
// pixels must be FreeImage's either way: odd widths (a padded plane line),
// long runs, bytes that need a run of one and runs that go on into the next
// row; a file that ends early gives no picture either way.
TEST_F(GphImageTest, RgbPcxPixelsAreFreeImagesPixels) {
    struct PcxCase {
        const char* name;
        int width;
        int height;
        bool runsAcrossRows;
        std::size_t cut;
    };
    const PcxCase cases[] = {
        {"even.pcx", 8, 4, false, 0},  {"odd.pcx", 7, 5, false, 0},     {"wide.pcx", 301, 3, false, 0},
        {"across.pcx", 9, 4, true, 0}, {"short.pcx", 30, 6, false, 40}, {"header.pcx", 4, 4, false, 1000},
    };
    const PixelFunction pixel = [](int x, int yTop) {
        if (x > 100 && x < 250) {
            return Rgba{0, 0, 0, 255};  // a long run of black
        }
        return Rgba{static_cast<std::uint8_t>(x * 37 + yTop),
                    static_cast<std::uint8_t>(yTop < 2 ? 0xC5 : 0x10),
                    static_cast<std::uint8_t>(x < 3 ? 0xFF : x * 3), 255};
    };
    for (const PcxCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = texturePath(c.name);
        ASSERT_TRUE(writeRgbPcx(path, c.width, c.height, pixel, c.runsAcrossRows, c.cut));
        std::vector<unsigned char> expected;
        unsigned expectedWidth = 0;
        unsigned expectedHeight = 0;
        if (FIBITMAP* loaded = FreeImage_Load(FIF_PCX, path.c_str(), 0)) {
            FIBITMAP* rgb = FreeImage_ConvertTo24Bits(loaded);
            ASSERT_NE(rgb, nullptr);
            expectedWidth = FreeImage_GetWidth(rgb);
            expectedHeight = FreeImage_GetHeight(rgb);
            for (unsigned y = 0; y < expectedHeight; ++y) {
                const BYTE* line = FreeImage_GetScanLine(rgb, y);
                for (unsigned x = 0; x < expectedWidth; ++x, line += 3) {
                    expected.insert(expected.end(),
                                    {line[FI_RGBA_RED], line[FI_RGBA_GREEN], line[FI_RGBA_BLUE]});
                }
            }
            FreeImage_Unload(rgb);
            FreeImage_Unload(loaded);
        }
        Held held(GphImage::acquire(c.name, false));
        ASSERT_NE(held.image, nullptr);
        if (c.cut > 0) {
            // FreeImage makes up the rows a file that ends early lacks: here
            // such a file is no picture (one cut to nothing is empty).
            EXPECT_TRUE(held.image->isEmpty());
            EXPECT_EQ(held.image->getDamage(), readFile(path).empty() ? "" : DamagedData::kCutShort);
            continue;
        }
        EXPECT_EQ(held.image->getWidth(), expectedWidth);
        EXPECT_EQ(held.image->getHeight(), expectedHeight);
        if (expected.empty()) {
            EXPECT_TRUE(held.image->isEmpty());
            continue;
        }
        ASSERT_EQ(held.image->getBitsPerPixel(), 24u);
        ASSERT_NE(held.image->peekPixels(), nullptr);
        const std::vector<unsigned char> got(held.image->peekPixels(),
                                             held.image->peekPixels() + expected.size());
        EXPECT_EQ(got, expected);
    }
    // The plain cases really are the data tool's pictures, exactly.
    Held odd(GphImage::acquire("odd.pcx", false));
    EXPECT_EQ(bufferPixel(odd.image->peekPixels(), 7, 3, 2, 4), pixel(2, 0));
}

// A see-through 24-bit PCX goes from the file straight into its 32-bit
// buffer; it must be what the rule makes of the same picture read any other
// way (a BMP of the same pixels, keyed afterwards): black at the edges, in
// the corners, alone and in runs, on padded plane lines, and a file that
// FreeImage reads (a run across rows) too.
TEST_F(GphImageTest, SeeThroughPcxFollowsTheTransparencyRule) {
    struct Case {
        const char* name;
        int width;
        int height;
        bool runsAcrossRows;
    };
    const Case cases[] = {
        {"keyed_even", 8, 5, false},
        {"keyed_odd", 7, 6, false},
        {"keyed_wide", 130, 3, false},
        {"keyed_across", 9, 4, true},
    };
    const PixelFunction pixel = [](int x, int yTop) {
        const bool black = (x == 0 && yTop == 0) || x % 5 == 3 || (yTop == 2 && x > 60 && x < 100) ||
                           (yTop == 4 && x == 6) || (yTop == 5 && x == 5);
        return black ? Rgba{0, 0, 0, 255}
                     : Rgba{static_cast<std::uint8_t>(x * 7 + 1), static_cast<std::uint8_t>(yTop * 40),
                            static_cast<std::uint8_t>(x < 2 ? 0 : 0xC7), 255};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pcx = std::string(c.name) + ".pcx";
        const std::string bmp = std::string(c.name) + ".bmp";
        ASSERT_TRUE(writeRgbPcx(texturePath(pcx), c.width, c.height, pixel, c.runsAcrossRows));
        ASSERT_TRUE(writePicture(texturePath(bmp), FIF_BMP, c.width, c.height, 24, pixel));
        Held decoded(GphImage::acquire(pcx, true));
        Held keyed(GphImage::acquire(bmp, true));
        ASSERT_NE(decoded.image, nullptr);
        ASSERT_NE(keyed.image, nullptr);
        ASSERT_EQ(decoded.image->getBitsPerPixel(), 32u);
        ASSERT_EQ(keyed.image->getBitsPerPixel(), 32u);
        ASSERT_EQ(decoded.image->getWidth(), static_cast<unsigned>(c.width));
        ASSERT_EQ(decoded.image->getHeight(), static_cast<unsigned>(c.height));
        EXPECT_TRUE(decoded.image->getTransparency());
        const std::size_t bytes = static_cast<std::size_t>(c.width) * c.height * 4;
        const std::vector<unsigned char> got(decoded.image->peekPixels(), decoded.image->peekPixels() + bytes);
        const std::vector<unsigned char> want(keyed.image->peekPixels(), keyed.image->peekPixels() + bytes);
        EXPECT_EQ(got, want);
        // The same again once the pixels were given to OpenGL and freed.
        decoded.image->freePixels();
        ASSERT_NE(decoded.image->getPixels(), nullptr);
        EXPECT_EQ(std::vector<unsigned char>(decoded.image->peekPixels(), decoded.image->peekPixels() + bytes),
                  want);
    }
    // The rule's values on one picture: a black corner, pixels beside one
    // black, and the bottom-right corner between two.
    Held odd(GphImage::acquire("keyed_odd.pcx", true));
    const unsigned char* pixels = odd.image->peekPixels();
    auto at = [&](int x, int yTop) { return bufferPixel(pixels, 7, 4, x, 5 - yTop); };
    EXPECT_EQ(at(0, 0).a, 0);
    EXPECT_EQ(at(1, 0).a, 191);  // black to its left
    EXPECT_EQ(at(0, 1).a, 191);  // black above
    EXPECT_EQ(at(4, 2).a, 191);  // black to its left (column 3)
    EXPECT_EQ(at(5, 4).a, 127);  // black to its right and below
    EXPECT_EQ(at(6, 5), (Rgba{43, 200, 0xC7, 127}));  // black to its left and above
    EXPECT_EQ(at(1, 3), (Rgba{8, 120, 0, 255}));
}

// Pictures decoded ahead (while the start-up opens the window) must be the
// images acquire would have read itself: same size, depth, pixels, alpha and
// cache entry. Pictures the preload does not decode (another kind, another
// transparency, a file that is not there) are read by acquire as always.
TEST_F(GphImageTest, PreloadedPicturesAreTheOnesAcquireReads) {
    const PixelFunction pixel = [](int x, int yTop) {
        return (x + yTop) % 3 == 0
                   ? Rgba{0, 0, 0, 255}
                   : Rgba{static_cast<std::uint8_t>(x * 40), 90, static_cast<std::uint8_t>(yTop * 50), 255};
    };
    ASSERT_TRUE(writeRgbPcx(texturePath("keyed.pcx"), 6, 4, pixel));
    ASSERT_TRUE(writeRgbPcx(texturePath("plain.pcx"), 5, 3, pixel));
    ASSERT_TRUE(writeRgbPcx(texturePath("other.pcx"), 4, 4, pixel));
    ASSERT_TRUE(writePcx(texturePath("palette.pcx"), 4, 2, pixel));
    struct Case {
        const char* name;
        bool preloadedWith;
        bool acquiredWith;
    };
    const Case cases[] = {
        {"keyed.pcx", true, true},   {"plain.pcx", false, false},   {"other.pcx", true, false},
        {"palette.pcx", true, true}, {"missing.pcx", false, false},
    };
    struct Seen {
        unsigned width, height, bits;
        bool transparency;
        std::string key;
        std::vector<unsigned char> pixels;
    };
    auto look = [](GphImage* image) {
        Seen seen{image->getWidth(),        image->getHeight(),   image->getBitsPerPixel(),
                  image->getTransparency(), image->getCacheKey(), {}};
        if (image->peekPixels() != nullptr) {
            seen.pixels.assign(image->peekPixels(),
                               image->peekPixels() + std::size_t{seen.width} * seen.height * seen.bits / 8);
        }
        return seen;
    };
    std::vector<Seen> read;
    for (const Case& c : cases) {
        Held held(GphImage::acquire(c.name, c.acquiredWith));
        ASSERT_NE(held.image, nullptr) << c.name;
        read.push_back(look(held.image));
    }
    ASSERT_EQ(GphImage::getCacheSize(), 0u);

    std::vector<std::pair<std::string, bool>> list;
    for (const Case& c : cases) {
        list.emplace_back(c.name, c.preloadedWith);
    }
    {
        GphImagePreload preload(list);
        // The first picture waits for the decoding; the RGB files are gone
        // afterwards, so the plain one can only come from the preload.
        Held keyed(GphImage::acquire("keyed.pcx", true));
        std::remove(texturePath("plain.pcx").c_str());
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].name);
            Held held(i == 0 ? keyed.image->addReference()
                             : GphImage::acquire(cases[i].name, cases[i].acquiredWith));
            ASSERT_NE(held.image, nullptr);
            EXPECT_EQ(held.image->getReferenceCount(), i == 0 ? 2u : 1u);
            EXPECT_EQ(GphImage::findCached(read[i].key), held.image);
            const Seen seen = look(held.image);
            EXPECT_EQ(seen.width, read[i].width);
            EXPECT_EQ(seen.height, read[i].height);
            EXPECT_EQ(seen.bits, read[i].bits);
            EXPECT_EQ(seen.transparency, read[i].transparency);
            EXPECT_EQ(seen.pixels, read[i].pixels);
        }
    }
    // A preload nobody takes from is dropped whole; the next one works again.
    { GphImagePreload unused(list); }
    {
        GphImagePreload again({{"keyed.pcx", true}});
        Held keyed(GphImage::acquire("keyed.pcx", true));
        EXPECT_EQ(look(keyed.image).pixels, read[0].pixels);
    }
    EXPECT_EQ(GphImage::getCacheSize(), 0u);
}

TEST_F(GphImageTest, JpegLoadsBottomRowFirst) {
    // Blocks of 8 by 8 survive the compression well enough to be told apart.
    ASSERT_TRUE(writePicture(texturePath("blocks.jpg"), FIF_JPEG, 16, 16, 24, [](int, int yTop) {
        return yTop < 8 ? Rgba{220, 20, 20, 255} : Rgba{20, 20, 220, 255};
    }));
    Held held(GphImage::acquire("blocks.jpg", false));
    ASSERT_NE(held.image, nullptr);
    ASSERT_EQ(held.image->getBitsPerPixel(), 24u);
    const Rgba bottom = bufferPixel(held.image->peekPixels(), 16, 3, 4, 2);
    const Rgba top = bufferPixel(held.image->peekPixels(), 16, 3, 4, 13);
    EXPECT_GT(bottom.b, 150);
    EXPECT_LT(bottom.r, 80);
    EXPECT_GT(top.r, 150);
    EXPECT_LT(top.b, 80);
}

TEST_F(GphImageTest, GreyAndSixteenBitPicturesBecomeTwentyFourBits) {
    // 16 bits per channel: grey and RGB, which FreeImage keeps in their own types.
    {
        FIBITMAP* grey = FreeImage_AllocateT(FIT_UINT16, 3, 2);
        ASSERT_NE(grey, nullptr);
        for (unsigned y = 0; y < 2; ++y) {
            auto* line = reinterpret_cast<std::uint16_t*>(FreeImage_GetScanLine(grey, y));
            for (unsigned x = 0; x < 3; ++x) {
                line[x] = y == 0 ? 0 : 65535;  // bottom row black, top row white
            }
        }
        ASSERT_TRUE(FreeImage_Save(FIF_PNG, grey, texturePath("grey16.png").c_str(), 0));
        FreeImage_Unload(grey);
    }
    {
        FIBITMAP* rgb = FreeImage_AllocateT(FIT_RGB16, 3, 2);
        ASSERT_NE(rgb, nullptr);
        for (unsigned y = 0; y < 2; ++y) {
            auto* line = reinterpret_cast<FIRGB16*>(FreeImage_GetScanLine(rgb, y));
            for (unsigned x = 0; x < 3; ++x) {
                line[x] =
                    FIRGB16{static_cast<WORD>(y == 0 ? 65535 : 0), 0, static_cast<WORD>(y == 0 ? 0 : 65535)};
            }
        }
        ASSERT_TRUE(FreeImage_Save(FIF_PNG, rgb, texturePath("rgb16.png").c_str(), 0));
        FreeImage_Unload(rgb);
    }
    ASSERT_TRUE(writePicture(texturePath("rgb565.bmp"), FIF_BMP, 3, 2, 24, [](int, int yTop) {
        return yTop == 0 ? Rgba{0, 0, 248, 255} : Rgba{248, 0, 0, 255};
    }));
    {
        // Rewrite it as 16 bits per pixel (5-6-5).
        FIBITMAP* dib = FreeImage_Load(FIF_BMP, texturePath("rgb565.bmp").c_str(), 0);
        FIBITMAP* dib16 = FreeImage_ConvertTo16Bits565(dib);
        ASSERT_TRUE(FreeImage_Save(FIF_BMP, dib16, texturePath("rgb565.bmp").c_str(), 0));
        FreeImage_Unload(dib16);
        FreeImage_Unload(dib);
    }
    struct Expect {
        const char* name;
        Rgba bottom, top;
    };
    const Expect expects[] = {
        {"grey16.png", {0, 0, 0, 255}, {255, 255, 255, 255}},
        {"rgb16.png", {255, 0, 0, 255}, {0, 0, 255, 255}},
        {"rgb565.bmp", {255, 0, 0, 255}, {0, 0, 255, 255}},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.name);
        Held held(GphImage::acquire(e.name, false));
        ASSERT_NE(held.image, nullptr);
        ASSERT_EQ(held.image->getBitsPerPixel(), 24u);
        ASSERT_EQ(held.image->getWidth(), 3u);
        const unsigned char* pixels = held.image->peekPixels();
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(bufferPixel(pixels, 3, 3, 2, 0), e.bottom);
        EXPECT_EQ(bufferPixel(pixels, 3, 3, 1, 1), e.top);
    }
}

TEST_F(GphImageTest, PixelsAreReReadAfterFreeing) {
    ASSERT_TRUE(writePicture(texturePath("r.bmp"), FIF_BMP, 10, 2, 24, [](int x, int) {
        return x == 0 ? kBlack : Rgba{1, 2, 3, 255};
    }));
    Held held(GphImage::acquire("r.bmp", true));
    ASSERT_EQ(held.image->getBitsPerPixel(), 32u);
    held.image->freePixels();
    EXPECT_EQ(held.image->peekPixels(), nullptr);
    const unsigned char* pixels = held.image->getPixels();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(held.image->getBitsPerPixel(), 32u);
    EXPECT_EQ(bufferPixel(pixels, 10, 4, 0, 0).a, 0);
    EXPECT_EQ(bufferPixel(pixels, 10, 4, 1, 1), (Rgba{1, 2, 3, 191}));
    EXPECT_EQ(bufferPixel(pixels, 10, 4, 9, 1), (Rgba{1, 2, 3, 255}));
}

TEST_F(GphImageTest, RecordReadsBackTheCachedImage) {
    ASSERT_TRUE(writePicture(texturePath("rec.bmp"), FIF_BMP, 2, 2, 24, [](int, int) { return kWhite; }));
    Held held(GphImage::acquire("rec.bmp", true));
    std::stringstream record;
    ASSERT_EQ(held.image->write(record), 0);
    EXPECT_EQ(record.str(), "<IMAGE>\n<FILENAME>\n" + texturePath("rec.bmp") +
                                "\n</FILENAME>\n<TRANSPARENCY>\n1\n</TRANSPARENCY>\n</IMAGE>\n");
    std::string tag;
    record >> tag;
    GphImage* again = GphImage::read(record);
    EXPECT_EQ(again, held.image);
    EXPECT_EQ(held.image->getReferenceCount(), 2u);
    GphImage::release(again);

    std::istringstream cut("<FILENAME> x.bmp </FILENAME> <TRANSPARENCY>");
    GphImage* none = held.image;
    EXPECT_EQ(GphImage::read(cut, none), -1);
    EXPECT_EQ(none, nullptr);
}

TEST_F(GphImageTest, GlFormatFollowsDepthAndTransparency) {
    ASSERT_TRUE(writePicture(texturePath("f.bmp"), FIF_BMP, 2, 2, 24, [](int, int) { return kWhite; }));
    Held held(GphImage::acquire("f.bmp", false));
    EXPECT_EQ(held.image->getGLFormat(), 0x1907u);  // GL_RGB
    held.image->applyTransparency(true);
    EXPECT_EQ(held.image->getGLFormat(), 0x1908u);  // GL_RGBA
    EXPECT_EQ(held.image->getBitsPerPixel(), 32u);
    EXPECT_EQ(held.image->getGLType(), 0x1401u);  // GL_UNSIGNED_BYTE
}

}  // namespace
