/*
 * Builds small pictures from a colour function and writes them to disk, through FreeImage or as
 * PCX bytes put together by hand, and prepares graphics tests that run without a real window. The
 * writers ask for colours from the top row down. The FreeImage ones turn the rows over while
 * storing them, and the PCX ones keep that order. Both 8-bit writers go through collectPalette,
 * which turns colours into indices. The fixture changes global state in SetUp and takes it back in
 * TearDown, so textures, cached images and the resource root do not pass from one test to the
 * next.
 */
#include "tests/Base/Gph/GphTestPictures.h"

#include <FreeImage.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "Base/App/PathManager.h"
#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphTexture.h"
#include "Base/Gph/GphWindow.h"

bool writePicture(const std::string& path, int format, int width, int height, int bitsPerPixel,
                  const PixelFunction& pixel) {
    FIBITMAP* dib = FreeImage_Allocate(width, height, bitsPerPixel);
    if (dib == nullptr) {
        return false;
    }
    const int bytes = bitsPerPixel / 8;
    for (int yTop = 0; yTop < height; ++yTop) {
        // FreeImage keeps the bottom row as scanline 0, so row yTop from the top belongs in
        // scanline height - 1 - yTop: at height 100, yTop 99 goes to scanline 0. Without this the
        // picture would be stored upside down.
        BYTE* line = FreeImage_GetScanLine(dib, height - 1 - yTop);
        for (int x = 0; x < width; ++x) {
            const Rgba c = pixel(x, yTop);
            BYTE* p = line + x * bytes;
            // The FI_RGBA constants hold the byte offsets of the channels for the platform's
            // colour order, so plain offsets 0, 1, 2 for red, green, blue would swap colours on
            // some platforms.
            p[FI_RGBA_RED] = c.r;
            p[FI_RGBA_GREEN] = c.g;
            p[FI_RGBA_BLUE] = c.b;
            if (bytes == 4) {
                p[FI_RGBA_ALPHA] = c.a;
            }
        }
    }
    const bool saved = FreeImage_Save(static_cast<FREE_IMAGE_FORMAT>(format), dib, path.c_str(), 0) != 0;
    FreeImage_Unload(dib);
    return saved;
}

namespace {
// Palette of the colours a picture uses, in order of appearance.
std::vector<Rgba> collectPalette(int width, int height, const PixelFunction& pixel,
                                 std::vector<std::uint8_t>& indices) {
    std::vector<Rgba> palette;
    indices.assign(static_cast<std::size_t>(width) * height, 0);
    for (int yTop = 0; yTop < height; ++yTop) {
        for (int x = 0; x < width; ++x) {
            const Rgba c = pixel(x, yTop);
            std::size_t index = 0;
            // A colour that is not found leaves index at palette.size(), the very place push_back
            // then gives it. The comparison includes alpha, so colours that differ only in alpha
            // take separate entries. Indices are stored in one byte, so a picture has to keep to
            // 256 colours.
            while (index < palette.size() && !(palette[index] == c)) {
                ++index;
            }
            if (index == palette.size()) {
                palette.push_back(c);
            }
            indices[static_cast<std::size_t>(yTop) * width + x] = static_cast<std::uint8_t>(index);
        }
    }
    return palette;
}
}  // namespace

bool writePalettePicture(const std::string& path, int format, int width, int height,
                         const PixelFunction& pixel) {
    std::vector<std::uint8_t> indices;
    const std::vector<Rgba> colours = collectPalette(width, height, pixel, indices);
    FIBITMAP* dib = FreeImage_Allocate(width, height, 8);
    if (dib == nullptr) {
        return false;
    }
    RGBQUAD* palette = FreeImage_GetPalette(dib);
    for (std::size_t i = 0; i < colours.size() && i < 256; ++i) {
        palette[i].rgbRed = colours[i].r;
        palette[i].rgbGreen = colours[i].g;
        palette[i].rgbBlue = colours[i].b;
    }
    for (int yTop = 0; yTop < height; ++yTop) {
        BYTE* line = FreeImage_GetScanLine(dib, height - 1 - yTop);
        for (int x = 0; x < width; ++x) {
            line[x] = indices[static_cast<std::size_t>(yTop) * width + x];
        }
    }
    const bool saved = FreeImage_Save(static_cast<FREE_IMAGE_FORMAT>(format), dib, path.c_str(), 0) != 0;
    FreeImage_Unload(dib);
    return saved;
}

bool writePcx(const std::string& path, int width, int height, const PixelFunction& pixel) {
    std::vector<std::uint8_t> indices;
    const std::vector<Rgba> colours = collectPalette(width, height, pixel, indices);
    const int bytesPerLine = (width + 1) / 2 * 2;  // even
    std::vector<std::uint8_t> file(128, 0);
    file[0] = 10;  // manufacturer
    file[1] = 5;   // version
    file[2] = 1;   // run-length encoding
    file[3] = 8;   // bits per pixel and plane
    // PCX numbers are little-endian: 300 is stored as 0x2C, 0x01.
    auto put16 = [&file](std::size_t at, int value) {
        file[at] = static_cast<std::uint8_t>(value & 0xFF);
        file[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    };
    // The header holds the last column and row, not the size, so a width of 160 is stored as 159.
    // The first column and row, at offsets 4 and 6, stay 0.
    put16(8, width - 1);
    put16(10, height - 1);
    put16(12, 72);
    put16(14, 72);
    file[65] = 1;  // planes
    put16(66, bytesPerLine);
    put16(68, 1);
    for (int yTop = 0; yTop < height; ++yTop) {
        for (int x = 0; x < bytesPerLine; ++x) {
            const std::uint8_t value = x < width ? indices[static_cast<std::size_t>(yTop) * width + x] : 0;
            // A reader takes a byte with both top bits set as a run count, so such an index needs
            // a count of one before it: index 200 goes out as 0xC1, 0xC8.
            if (value >= 0xC0) {
                file.push_back(0xC1);
            }
            file.push_back(value);
        }
    }
    // The byte 12 announces the palette, which readers look for at a fixed distance of 769 bytes
    // from the end of the file. That is why 256 entries are written even for a picture of two
    // colours.
    file.push_back(12);
    for (int i = 0; i < 256; ++i) {
        const Rgba c = i < static_cast<int>(colours.size()) ? colours[i] : Rgba{0, 0, 0, 255};
        file.push_back(c.r);
        file.push_back(c.g);
        file.push_back(c.b);
    }
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose comes first in the condition so the file is closed after a short write too, and its
    // result counts because buffered bytes may fail only then.
    return std::fclose(out) == 0 && written;
}

bool writeRgbPcx(const std::string& path, int width, int height, const PixelFunction& pixel,
                 bool runsAcrossRows, std::size_t cutBytes) {
    const int bytesPerLine = (width + 1) / 2 * 2;  // even
    std::vector<std::uint8_t> file(128, 0);
    file[0] = 10;  // manufacturer
    file[1] = 5;   // version
    file[2] = 1;   // run-length encoding
    file[3] = 8;   // bits per pixel and plane
    auto put16 = [&file](std::size_t at, int value) {
        file[at] = static_cast<std::uint8_t>(value & 0xFF);
        file[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    };
    put16(8, width - 1);
    put16(10, height - 1);
    put16(12, 72);
    put16(14, 72);
    file[65] = 3;  // planes
    put16(66, bytesPerLine);
    put16(68, 1);
    std::vector<std::uint8_t> plain;
    for (int yTop = 0; yTop < height; ++yTop) {
        for (int plane = 0; plane < 3; ++plane) {
            for (int x = 0; x < bytesPerLine; ++x) {
                // A row is stored as its red plane, then green, then blue, so the function is
                // asked three times for one pixel and must give the same answer each time.
                const Rgba c = x < width ? pixel(x, yTop) : Rgba{0, 0, 0, 255};
                plain.push_back(plane == 0 ? c.r : plane == 1 ? c.g : c.b);
            }
        }
    }
    const std::size_t rowBytes = static_cast<std::size_t>(bytesPerLine) * 3;
    for (std::size_t i = 0; i < plain.size();) {
        // Without runsAcrossRows a run stops at the end of its row. With width 5 a plane line has
        // 6 bytes and a row 18, so at i = 20 the limit is (20 / 18 + 1) * 18 = 36. Runs may still
        // pass from one plane to the next inside a row.
        const std::size_t limit = runsAcrossRows ? plain.size() : (i / rowBytes + 1) * rowBytes;
        std::size_t run = 1;
        while (i + run < limit && plain[i + run] == plain[i] && run < 63) {
            ++run;
        }
        if (run > 1 || plain[i] >= 0xC0) {
            // The low six bits hold the count, hence the limit of 63: five bytes of 7 become 0xC5,
            // 7.
            file.push_back(static_cast<std::uint8_t>(0xC0 | run));
        }
        file.push_back(plain[i]);
        i += run;
    }
    // The min keeps the subtraction from wrapping below zero. A large cut reaches into the header,
    // down to an empty file.
    file.resize(file.size() - std::min(cutBytes, file.size()));
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    return std::fclose(out) == 0 && written;
}

Rgba bufferPixel(const unsigned char* pixels, int width, int bytesPerPixel, int x, int yBottom) {
    // Rows are taken as packed without padding: at width 160 with 3 bytes, x = 5 in row 2 starts
    // at byte (2 * 160 + 5) * 3 = 975.
    const unsigned char* p = pixels + (static_cast<std::size_t>(yBottom) * width + x) * bytesPerPixel;
    return Rgba{p[0], p[1], p[2], bytesPerPixel == 4 ? p[3] : std::uint8_t{255}};
}

void HeadlessGraphicsTest::SetUp() {
    std::filesystem::create_directories(m_dir.path() + "/Textures");
    PathManager::instance()->setRoot(m_dir.path() + "/");
    // The mode has to be chosen before create, which makes the window under it.
    GphWindow::setHeadless(true);
    m_window = GphWindow::create(800, 600, 24, false, true, 1.0, 10000.0, 45.0, 400.0, "", true);
    ASSERT_NE(m_window, nullptr);
}

void HeadlessGraphicsTest::TearDown() {
    // Runs after a failed SetUp as well, when m_window may still be null, which delete accepts.
    delete m_window;
    GphTexture::resetRegistries();
    GphImage::emptyCache();
    GphWindow::setHeadless(false);
    PathManager::destroy();
}

std::string HeadlessGraphicsTest::texturePath(const std::string& name) const {
    return m_dir.path() + "/Textures/" + name;
}
