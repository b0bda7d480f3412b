/*
 * Loads BMP pictures through the base class's shared decoding and supplies the check that finds a
 * file cut short. The check reads only header fields, works out how many bytes the picture data
 * takes and compares that with the file's length. load hands it to loadDecoded, so such a file is
 * refused before decoding.
 */
#include "Base/Gph/GphImageBmp.h"

#include <FreeImage.h>

#include <cstdint>
#include <cstdlib>

#include "Base/App/Log.h"

namespace {

// Lowest byte first, whatever the machine's own order. The caller makes sure that at + bytes stays
// within the file.
std::uint32_t readLittle(const std::vector<unsigned char>& file, std::size_t at, std::size_t bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
        value |= static_cast<std::uint32_t>(file[at + i]) << (8 * i);
    }
    return value;
}

}  // namespace

bool GphImageBmp::endsEarly(const std::vector<unsigned char>& file) {
    constexpr std::size_t kFileHeader = 14;
    if (file.size() < 2 || file[0] != 'B' || file[1] != 'M') {
        return false;
    }
    if (file.size() < kFileHeader + 16) {
        return true;
    }
    const std::uint64_t dataAt = readLittle(file, 10, 4);
    const std::uint32_t infoSize = readLittle(file, 14, 4);
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = 0;
    std::uint64_t compressedSize = 0;
    if (infoSize == 12) {
        // The old core header: 16-bit sizes, never compressed.
        width = readLittle(file, 18, 2);
        height = readLittle(file, 20, 2);
        bits = readLittle(file, 24, 2);
    } else if (infoSize >= 40 && file.size() >= kFileHeader + 40) {
        // The sign is dropped because a negative height only means rows stored top first. llabs
        // works in 64 bits, so even the most negative 32-bit value does not overflow.
        width = static_cast<std::uint64_t>(std::llabs(static_cast<std::int32_t>(readLittle(file, 18, 4))));
        height = static_cast<std::uint64_t>(std::llabs(static_cast<std::int32_t>(readLittle(file, 22, 4))));
        bits = readLittle(file, 28, 2);
        compression = readLittle(file, 30, 4);
        compressedSize = readLittle(file, 34, 4);
    } else {
        // No size is worked out for these headers; the file only has to hold the header itself.
        return file.size() < kFileHeader + infoSize;
    }
    // Larger than any picture is read (FreeImage's bounds refuse it): the
    // sizes below could not be counted.
    constexpr std::uint64_t kMaxSide = 1u << 16;
    if (width > kMaxSide || height > kMaxSide || bits > 64) {
        return false;
    }
    // Rows of whole 32-bit words; run-length data as long as its header says.
    const bool plain = compression == 0 || compression == 3 || compression == 6;
    // Three pixels of 24 bits: (72 + 31) / 32 = 3 words, so 12 bytes a row.
    const std::uint64_t rows = plain ? ((width * bits + 31) / 32) * 4 * height : compressedSize;
    return file.size() < dataAt + rows;
}

int GphImageBmp::load() {
    if (getFileName().empty()) {
        KM_LOG("ERROR! Invalid file name!");
        return -1;
    }
    loadDecoded(FIF_BMP, false, "BMP", &GphImageBmp::endsEarly);
    return 0;
}

int GphImageBmp::save() {
    if (getFileName().empty()) {
        KM_LOG("ERROR! Invalid file name!");
        return -1;
    }
    return 0;
}
