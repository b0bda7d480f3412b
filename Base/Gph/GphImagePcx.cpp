#include "Base/Gph/GphImagePcx.h"

#include <FreeImage.h>
#include <SDL/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "Base/App/DataFile.h"
#include "Base/App/Log.h"
#include "Base/Gph/GphWindow.h"

namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::uint32_t kMaxSide = 16384;
constexpr std::uint64_t kMaxPixels = 2048u * 2048u;
// The most one run of the stream gives.
constexpr std::size_t kLongestRun = 63;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr bool kLittleEndian = true;
#else
constexpr bool kLittleEndian = false;
#endif

unsigned readWord(const std::vector<unsigned char>& file, std::size_t at) {
    return file[at] | (file[at + 1] << 8);
}

// Whether the file is long enough for the rows its header claims, even if
// no byte of its stream gave more than one longest run. A shorter file is
// broken whatever its header says: read anyway, the whole picture would be
// allocated and what is missing made up.
bool holdsItsRows(const std::vector<unsigned char>& file) {
    if (file.size() <= kHeaderSize) {
        return false;
    }
    const unsigned yMin = readWord(file, 6);
    const unsigned yMax = readWord(file, 10);
    if (yMax < yMin) {
        return false;
    }
    const std::size_t height = yMax - yMin + 1;
    const std::size_t lineBytes = static_cast<std::size_t>(readWord(file, 66)) * std::max<unsigned>(file[65], 1);
    const std::size_t leastPerRow = std::max<std::size_t>(1, (lineBytes + kLongestRun - 1) / kLongestRun);
    return (file.size() - kHeaderSize) / leastPerRow >= height;
}

// Whether FreeImage may be given the file: a version and encoding it knows,
// a picture of at least 2 by 2 pixels, plane lines long enough for a row
// (FreeImage reads a whole row from a shorter line, past its end) and a
// stream long enough for the rows.
bool isSoundHeader(const std::vector<unsigned char>& file) {
    if (file.size() <= kHeaderSize || file[0] != 10 || file[1] > 5 || file[2] > 1) {
        return false;
    }
    const unsigned bits = file[3];
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8) {
        return false;
    }
    const unsigned xMin = readWord(file, 4);
    const unsigned xMax = readWord(file, 8);
    if (xMax <= xMin || readWord(file, 10) <= readWord(file, 6)) {
        return false;
    }
    const std::size_t width = xMax - xMin + 1;
    return readWord(file, 66) >= (width * bits + 7) / 8 && holdsItsRows(file);
}

// Whether the file reads as a PCX picture whose data ends before its last
// row: the run-length stream (or, in a picture without runs, the bytes)
// gives less than the rows' plane lines take, or a 256-colour picture has
// a palette begun but not whole after them. A file that does not read as a PCX
// picture at all is not said to end early: it is no picture.
bool endsBeforeLastRow(const std::vector<unsigned char>& file) {
    if (file.size() < 4 || file[0] != 10 || file[1] > 5 || file[2] > 1) {
        return false;
    }
    if (file.size() < kHeaderSize) {
        return true;
    }
    const unsigned yMin = readWord(file, 6);
    const unsigned yMax = readWord(file, 10);
    const std::size_t planes = file[65];
    const std::size_t bytesPerLine = readWord(file, 66);
    if (yMax < yMin || planes == 0 || bytesPerLine == 0) {
        return false;
    }
    const std::size_t needed = (yMax - yMin + 1) * planes * bytesPerLine;
    std::size_t given = 0;
    std::size_t at = kHeaderSize;
    if (file[2] == 0) {
        given = file.size() - kHeaderSize;
        at = kHeaderSize + std::min(given, needed);
    } else {
        while (given < needed && at < file.size()) {
            const unsigned char value = file[at++];
            if (value < 0xC0) {
                ++given;
            } else if (at < file.size()) {
                ++at;
                given += value & 0x3F;
            } else {
                break;
            }
        }
    }
    if (given < needed) {
        return true;
    }
    // A 256-colour picture: the marker and 256 colours after the rows, when
    // it has them at all (without, it reads as grey).
    constexpr std::size_t kPaletteBytes = 1 + 256 * 3;
    const std::size_t after = file.size() - at;
    return file[1] == 5 && file[3] == 8 && planes == 1 && after > 0 && after < kPaletteBytes;
}

}  // namespace

int GphImagePcx::load() {
    if (getFileName().empty()) {
        KM_LOG("ERROR! Invalid file name!");
        return -1;
    }
    std::vector<unsigned char> file;
    if (!readWhole(file, nullptr) || file.empty()) {
        return 0;
    }
    if (GphWindow::usesPixelBuffers()) {
        // The data tool's pictures decode here in one pass, which finds a
        // stream that ends early itself; any other goes to FreeImage.
        const Decoded decoded = loadRgbPcx(file);
        if (decoded == Decoded::Whole) {
            return 0;
        }
        if (decoded == Decoded::CutShort || endsBeforeLastRow(file)) {
            markCutShort();
            return 0;
        }
        if (!isSoundHeader(file)) {
            KM_LOG("ERROR! Broken picture file: ", getFileName());
            return 0;
        }
        loadPixelsWithFreeImage(FIF_PCX, false, file);
        return 0;
    }
    if (endsBeforeLastRow(file)) {
        markCutShort();
        return 0;
    }
    loadSurfaceWithSdlImage(file, "PCX");
    return 0;
}

GphImagePcx::Decoded GphImagePcx::loadRgbPcx(const std::vector<unsigned char>& file) {
    if (file.size() <= kHeaderSize || file[0] != 10 || file[1] > 5 || file[2] != 1 || file[3] != 8 ||
        file[65] != 3) {
        return Decoded::OtherKind;
    }
    const unsigned xMin = readWord(file, 4);
    const unsigned yMin = readWord(file, 6);
    const unsigned xMax = readWord(file, 8);
    const unsigned yMax = readWord(file, 10);
    const std::size_t bytesPerLine = readWord(file, 66);
    // FreeImage takes no picture one pixel wide or high; neither does this
    // decoder, so that a picture reads alike on either path.
    if (xMax <= xMin || yMax <= yMin) {
        return Decoded::OtherKind;
    }
    const std::uint32_t width = xMax - xMin + 1;
    const std::uint32_t height = yMax - yMin + 1;
    if (width > kMaxSide || height > kMaxSide || static_cast<std::uint64_t>(width) * height > kMaxPixels ||
        bytesPerLine < width) {
        return Decoded::OtherKind;
    }
    if (!holdsItsRows(file)) {
        return Decoded::CutShort;
    }
    // The run-length stream is every row's red, green and blue plane lines in
    // turn, top row first. A run that goes on past its row, or a run of
    // none, is left to FreeImage.
    const std::size_t lineBytes = bytesPerLine * 3;
    // Room for a longest run past the line's end: every run is filled as a
    // longest one (a fixed size the compiler writes in a few stores), and the
    // next run or the next row writes over what lies past its own length.
    std::vector<unsigned char> line(lineBytes + kLongestRun + 1);
    // A picture with transparency goes straight into the 32-bit buffer the
    // rule makes of it (applyTransparency then leaves it as it is): no 24-bit
    // buffer in between, and the black marks come from the plane lines.
    const bool keyed = getTransparency();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * (keyed ? 4 : 3);
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[rowBytes * height]);
    KM_CHECK_NEW(pixels.get());
    std::unique_ptr<BlackMarks> marks;
    std::vector<std::uint32_t> words;
    if (keyed) {
        marks = std::make_unique<BlackMarks>(width, height);
        words.resize(width);
    }
    const unsigned char* in = file.data() + kHeaderSize;
    const unsigned char* const end = file.data() + file.size();
    for (std::uint32_t row = 0; row < height; ++row) {
        unsigned char* out = line.data();
        unsigned char* const lineEnd = out + lineBytes;
        while (out < lineEnd) {
            if (in >= end) {
                return Decoded::CutShort;
            }
            const unsigned char value = *in++;
            if (value < 0xC0) {
                *out++ = value;
                continue;
            }
            const std::size_t run = value & 0x3F;
            if (in >= end) {
                return Decoded::CutShort;
            }
            if (run == 0 || run > static_cast<std::size_t>(lineEnd - out)) {
                return Decoded::OtherKind;
            }
            std::memset(out, *in++, kLongestRun + 1);
            out += run;
        }
        // Row 0 of the buffer is the picture's bottom row.
        const std::size_t y = height - 1 - row;
        unsigned char* to = pixels.get() + y * rowBytes;
        const unsigned char* red = line.data();
        const unsigned char* green = red + bytesPerLine;
        const unsigned char* blue = green + bytesPerLine;
        if (keyed) {
            unsigned char* mark = marks->row(y);
            for (std::uint32_t x = 0; x < width; ++x) {
                mark[x] = (red[x] | green[x] | blue[x]) == 0 ? 1 : 0;
            }
            if (kLittleEndian) {
                // Whole pixels, red in the lowest byte: a loop the compiler
                // turns into vector instructions.
                for (std::uint32_t x = 0; x < width; ++x) {
                    words[x] = red[x] | (green[x] << 8) | (static_cast<std::uint32_t>(blue[x]) << 16);
                }
                std::memcpy(to, words.data(), rowBytes);
            } else {
                for (std::uint32_t x = 0; x < width; ++x, to += 4) {
                    to[0] = red[x];
                    to[1] = green[x];
                    to[2] = blue[x];
                    to[3] = 0;
                }
            }
        } else {
            for (std::uint32_t x = 0; x < width; ++x, to += 3) {
                to[0] = red[x];
                to[1] = green[x];
                to[2] = blue[x];
            }
        }
    }
    if (keyed) {
        writeAlphas(pixels.get(), width, height, *marks);
    }
    adoptPixels(pixels.release(), width, height, keyed ? 32 : 24);
    return Decoded::Whole;
}

std::unique_ptr<GphImage> GphImagePcx::decodeRgb(const std::string& path, bool transparency) {
    std::unique_ptr<GphImagePcx> image(new (std::nothrow) GphImagePcx(path, transparency));
    std::vector<unsigned char> file;
    if (image == nullptr || path.empty() || !DataFile::read(path, file) ||
        image->loadRgbPcx(file) != Decoded::Whole) {
        return nullptr;
    }
    image->applyTransparency(transparency);
    return image;
}

int GphImagePcx::save() {
    if (getFileName().empty()) {
        KM_LOG("ERROR! Invalid file name!");
        return -1;
    }
    return 0;
}
