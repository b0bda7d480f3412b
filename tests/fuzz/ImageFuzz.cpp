// Fuzz target: a picture file read through GphImage::acquire in the
// pixel-buffer mode, the way a level's pictures are read: BMP, PCX, PNG and
// JPEG files go to FreeImage (PCX first to our own decoder). The file's
// extension follows its first bytes ("BM", 0x0A, the PNG and JPEG marks),
// otherwise the first byte picks one. Every file gives an image: empty, or
// within the size bound with a full 24- or 32-bit buffer, which the cache
// gives back when the last holder releases it.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Base/Gph/GphImage.h"
#include "tests/fuzz/ScratchFolder.h"

namespace {

const char* extensionFor(const std::uint8_t* data, std::size_t size) {
    static const char* const kExtensions[] = {"bmp", "pcx", "png", "jpg"};
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
        return "bmp";
    }
    if (size >= 1 && data[0] == 0x0A) {
        return "pcx";
    }
    if (size >= 4 && std::memcmp(data, "\x89PNG", 4) == 0) {
        return "png";
    }
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) {
        return "jpg";
    }
    return kExtensions[size > 0 ? data[0] % 4 : 0];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ScratchFolder folder;
    const std::string path = folder.path() + "/picture." + extensionFor(data, size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    for (const bool transparency : {false, true}) {
        GphImage* image = GphImage::acquire(path, transparency);
        if (image == nullptr) {
            std::abort();  // a file of a known kind always gives an image
        }
        if (!image->isEmpty()) {
            const std::uint32_t bits = image->getBitsPerPixel();
            if (image->getWidth() > 16384 || image->getHeight() > 16384 || (bits != 24 && bits != 32) ||
                image->peekPixels() == nullptr) {
                std::abort();
            }
            // Touch the whole buffer: a short one shows under the sanitizer.
            const std::size_t bytes = static_cast<std::size_t>(image->getWidth()) * image->getHeight() * (bits / 8);
            unsigned sum = 0;
            for (std::size_t i = 0; i < bytes; i += 61) {
                sum += image->peekPixels()[i];
            }
            sum += image->peekPixels()[bytes - 1];
            if (sum == 0xFFFFFFFFu) {
                std::abort();
            }
        }
        GphImage::release(image);
        if (GphImage::getCacheSize() != 0) {
            std::abort();  // the last holder's release left the picture cached
        }
    }
    std::remove(path.c_str());
    return 0;
}
