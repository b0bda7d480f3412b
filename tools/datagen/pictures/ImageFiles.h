#pragma once
// Writers for the picture formats the game reads. Each encoder replaces the
// content of `out` with the whole file (left empty on failure); the file is
// then written under a temporary name and renamed, so a file is either
// complete or absent.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/pictures/Canvas.h"

namespace pictures {

// 24-bit run-length PCX (three colour planes per row). For a transparent
// picture, empty pixels become pure black and painted pure black becomes a
// near-black, so only the background is see-through.
void encodePcx24(const Canvas& canvas, bool transparent, std::vector<uint8_t>& out);
// 24-bit uncompressed BMP (bottom-up rows).
void encodeBmp24(const Canvas& canvas, std::vector<uint8_t>& out);
// 32-bit RGBA PNG; empty pixels get alpha 0.
void encodePngRgba(const Canvas& canvas, std::vector<uint8_t>& out);

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace pictures
