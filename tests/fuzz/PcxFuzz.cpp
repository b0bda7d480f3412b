// Fuzz target: our own run-length PCX decoder, GphImagePcx::decodeRgb, on a
// file holding the input. A picture it takes must be within the size bound,
// with a full pixel buffer, and must be exactly what FreeImage makes of the
// same file (the decoder stands in for FreeImage on the pictures it takes);
// with transparency it must be the 32-bit buffer of the same pixels.

#include <FreeImage.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Base/Gph/GphImage.h"
#include "Base/Gph/GphImagePcx.h"
#include "tests/fuzz/ScratchFolder.h"

namespace {

struct Setup {
    ScratchFolder folder;
    const std::string path = folder.path() + "/picture.pcx";
};

// FreeImage's reading of the file as 24-bit rows, bottom row first, packed;
// empty when it does not read it.
std::string freeImagePixels(const std::string& path, std::uint32_t& width, std::uint32_t& height) {
    std::string pixels;
    FIBITMAP* loaded = FreeImage_Load(FIF_PCX, path.c_str(), 0);
    if (loaded == nullptr) {
        return pixels;
    }
    FIBITMAP* rgb = FreeImage_ConvertTo24Bits(loaded);
    FreeImage_Unload(loaded);
    if (rgb == nullptr) {
        return pixels;
    }
    width = FreeImage_GetWidth(rgb);
    height = FreeImage_GetHeight(rgb);
    for (std::uint32_t y = 0; y < height; ++y) {
        const BYTE* from = FreeImage_GetScanLine(rgb, static_cast<int>(y));
        for (std::uint32_t x = 0; x < width; ++x, from += 3) {
            pixels.push_back(static_cast<char>(from[FI_RGBA_RED]));
            pixels.push_back(static_cast<char>(from[FI_RGBA_GREEN]));
            pixels.push_back(static_cast<char>(from[FI_RGBA_BLUE]));
        }
    }
    FreeImage_Unload(rgb);
    return pixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    {
        std::ofstream out(setup.path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::unique_ptr<GphImage> plain = GphImagePcx::decodeRgb(setup.path, false);
    const std::unique_ptr<GphImage> keyed = GphImagePcx::decodeRgb(setup.path, true);
    if ((plain == nullptr) != (keyed == nullptr)) {
        std::abort();
    }
    if (plain == nullptr) {
        return 0;
    }
    const std::uint32_t width = plain->getWidth();
    const std::uint32_t height = plain->getHeight();
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || plain->getBitsPerPixel() != 24 ||
        plain->peekPixels() == nullptr) {
        std::abort();
    }
    if (keyed->getWidth() != width || keyed->getHeight() != height || keyed->getBitsPerPixel() != 32 ||
        keyed->peekPixels() == nullptr) {
        std::abort();
    }
    const std::size_t count = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < count; ++i) {
        if (std::memcmp(plain->peekPixels() + i * 3, keyed->peekPixels() + i * 4, 3) != 0) {
            std::abort();  // the transparent picture's colours differ
        }
    }
    std::uint32_t theirWidth = 0;
    std::uint32_t theirHeight = 0;
    const std::string theirs = freeImagePixels(setup.path, theirWidth, theirHeight);
    if (theirWidth != width || theirHeight != height || theirs.size() != count * 3 ||
        std::memcmp(theirs.data(), plain->peekPixels(), theirs.size()) != 0) {
        std::abort();  // decoded otherwise than FreeImage decodes it
    }
    return 0;
}
