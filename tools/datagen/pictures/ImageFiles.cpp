/*
 * Turns a canvas into PCX, BMP or PNG bytes in memory and writes finished bytes to disk. Each
 * encoder clears its output buffer first, and the PCX and BMP ones share the same rule for the
 * colour of unpainted pixels. The PNG encoder reports failure by leaving the buffer empty, which
 * writeFileAtomically refuses to write, so the two can be called in a row without a check between
 * them.
 */
#include "tools/datagen/pictures/ImageFiles.h"

#include <FreeImage.h>

#include <algorithm>
#include <cstdio>

namespace pictures {

namespace {

const Rgb kNearBlack = {10, 10, 14};

// The colour a pixel is stored with.
Rgb storedColour(const Canvas& canvas, int x, int y, bool transparent) {
    const uint8_t* p = canvas.rgba().data() + (static_cast<size_t>(y) * canvas.width() + x) * 4;
    if (p[3] == 0) {
        return {0, 0, 0};
    }
    const Rgb c = {p[0], p[1], p[2]};
    if (transparent && c.r == 0 && c.g == 0 && c.b == 0) {
        return kNearBlack;
    }
    return c;
}

// Writes the low byte first whatever the machine's own byte order: 300 becomes 0x2C, 0x01. Bits
// above the sixteenth are dropped.
void put16(std::vector<uint8_t>& out, int v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
    }
}

// The buffer must be empty on entry, because the final resize counts from its start to reach the
// fixed 128 bytes.
void pcxHeader(int width, int height, int planes, int bytesPerLine, std::vector<uint8_t>& h) {
    h.push_back(10);  // manufacturer
    h.push_back(5);   // version 3.0 with palette
    h.push_back(1);   // run-length encoding
    h.push_back(8);   // bits per pixel per plane
    put16(h, 0);
    put16(h, 0);
    // PCX stores the last column and row, not the size: a width of 320 is written as 319.
    put16(h, width - 1);
    put16(h, height - 1);
    put16(h, 72);
    put16(h, 72);
    h.insert(h.end(), 48, 0);  // 16-colour palette, unused
    h.push_back(0);            // reserved
    h.push_back(static_cast<uint8_t>(planes));
    put16(h, bytesPerLine);
    put16(h, 1);  // colour palette
    put16(h, 0);
    put16(h, 0);
    h.resize(128, 0);
}

// Run-length codes one plane line: runs of up to 63; single bytes of 0xC0 and
// above are written as runs of one.
void encodeLine(const std::vector<uint8_t>& line, std::vector<uint8_t>& out) {
    size_t i = 0;
    while (i < line.size()) {
        const uint8_t v = line[i];
        size_t run = 1;
        // The two top bits mark a count, which leaves six bits and a limit of 63. Five bytes of 7
        // become 0xC5 0x07, and 130 equal bytes split into 63, 63 and 4.
        while (i + run < line.size() && line[i + run] == v && run < 63) {
            ++run;
        }
        // A lone 0xC8 would be read as a count, so it goes out as 0xC1 0xC8. A lone 7 stays one
        // byte.
        if (run > 1 || v >= 0xC0) {
            out.push_back(static_cast<uint8_t>(0xC0 | run));
        }
        out.push_back(v);
        i += run;
    }
}

}  // namespace

void encodePcx24(const Canvas& canvas, bool transparent, std::vector<uint8_t>& out) {
    const int w = canvas.width();
    const int h = canvas.height();
    // Rounds up to an even length: 5 becomes 6, and 6 stays. The spare byte is never written in
    // the loop, so it keeps the zero from assign.
    const int bytesPerLine = (w + 1) & ~1;
    out.clear();
    out.reserve(static_cast<size_t>(bytesPerLine) * h * 3 + 1024);
    pcxHeader(w, h, 3, bytesPerLine, out);
    std::vector<uint8_t> planes[3];
    for (auto& p : planes) {
        p.assign(static_cast<size_t>(bytesPerLine), 0);
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgb c = storedColour(canvas, x, y, transparent);
            planes[0][x] = c.r;
            planes[1][x] = c.g;
            planes[2][x] = c.b;
        }
        // Each row is stored as a full red line, then green, then blue, and runs never cross from
        // one line into the next.
        for (const auto& p : planes) {
            encodeLine(p, out);
        }
    }
}

void encodeBmp24(const Canvas& canvas, std::vector<uint8_t>& out) {
    const int w = canvas.width();
    const int h = canvas.height();
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and one of padding. The
    // sizes in the header count this padding.
    const int stride = (w * 3 + 3) & ~3;
    const uint32_t dataSize = static_cast<uint32_t>(stride) * h;
    out.clear();
    out.push_back('B');
    out.push_back('M');
    put32(out, 14 + 40 + dataSize);
    put32(out, 0);
    put32(out, 14 + 40);
    put32(out, 40);
    put32(out, static_cast<uint32_t>(w));
    put32(out, static_cast<uint32_t>(h));
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, dataSize);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    // A positive height in the header means the bottom row comes first. Pixels are stored blue,
    // green, red.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const Rgb c = storedColour(canvas, x, y, false);
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        out.insert(out.end(), static_cast<size_t>(stride - w * 3), 0);
    }
}

void encodePngRgba(const Canvas& canvas, std::vector<uint8_t>& bytes) {
    const int w = canvas.width();
    const int h = canvas.height();
    bytes.clear();
    FIBITMAP* bitmap = FreeImage_Allocate(w, h, 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
    if (bitmap == nullptr) {
        return;
    }
    for (int y = 0; y < h; ++y) {
        // FreeImage keeps rows bottom-up.
        BYTE* row = FreeImage_GetScanLine(bitmap, h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const bool on = canvas.painted(x, y);
            const Rgb c = on ? canvas.get(x, y) : Rgb{0, 0, 0};
            // FreeImage's channel offsets differ between platforms, so the constants are used in
            // place of fixed positions. Alpha is either 0 or 255.
            row[x * 4 + FI_RGBA_RED] = c.r;
            row[x * 4 + FI_RGBA_GREEN] = c.g;
            row[x * 4 + FI_RGBA_BLUE] = c.b;
            row[x * 4 + FI_RGBA_ALPHA] = on ? 255 : 0;
        }
    }
    FIMEMORY* memory = FreeImage_OpenMemory();
    if (memory != nullptr && FreeImage_SaveToMemory(FIF_PNG, bitmap, memory, PNG_Z_BEST_COMPRESSION)) {
        BYTE* data = nullptr;
        DWORD size = 0;
        if (FreeImage_AcquireMemory(memory, &data, &size) && data != nullptr) {
            // The data belongs to the memory stream, so it must be copied before the stream is
            // closed below.
            bytes.assign(data, data + size);
        }
    }
    if (memory != nullptr) {
        FreeImage_CloseMemory(memory);
    }
    FreeImage_Unload(bitmap);
}

// Writes to a neighbouring ".part" file and renames it only once it is complete, so a failed write
// leaves an existing file at path untouched.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        return false;
    }
    const std::string temporary = path + ".part";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing flushes buffered data and can fail on a full disk, so its result counts too. It runs
    // even after a short write, which releases the file before the rename or removal.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace pictures
