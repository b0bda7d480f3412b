#pragma once
// Pictures written for the graphics tests, and a fixture that runs a test in
// the mode without a window (GphWindow::setHeadless) with the resource root
// in a temporary folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "tests/support/TestSupport.h"

struct Rgba {
    std::uint8_t r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Colour of the pixel in column x, row yTop counted from the TOP row as a
// person looks at the picture.
using PixelFunction = std::function<Rgba(int x, int yTop)>;

// Writes a picture with FreeImage: bitsPerPixel 24 or 32 (32 keeps alpha),
// format a FREE_IMAGE_FORMAT value. Returns false when FreeImage refuses.
bool writePicture(const std::string& path, int format, int width, int height, int bitsPerPixel,
                  const PixelFunction& pixel);
// An 8-bit palettised picture (BMP or PNG) with the colours of the palette.
bool writePalettePicture(const std::string& path, int format, int width, int height,
                         const PixelFunction& pixel);
// An 8-bit PCX file (FreeImage reads PCX but cannot write it).
bool writePcx(const std::string& path, int width, int height, const PixelFunction& pixel);

// A 24-bit PCX file (three 8-bit planes, run-length coded, as the data tool
// writes them). runsAcrossRows codes the whole picture as one stream, so runs
// go on into the next row; cutBytes drops that many bytes from the end.
bool writeRgbPcx(const std::string& path, int width, int height, const PixelFunction& pixel,
                 bool runsAcrossRows = false, std::size_t cutBytes = 0);

// The pixel at (x, row from the bottom) of an image buffer with the given
// bytes per pixel; alpha 255 for 3 bytes.
Rgba bufferPixel(const unsigned char* pixels, int width, int bytesPerPixel, int x, int yBottom);

class GphWindow;

class HeadlessGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Path below the temporary Textures folder.
    std::string texturePath(const std::string& name) const;

    TempDir m_dir;
    GphWindow* m_window = nullptr;
};
