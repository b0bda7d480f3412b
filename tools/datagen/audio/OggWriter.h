#pragma once
// Encodes mono samples as an Ogg Vorbis file at 44100 Hz. The stream serial
// number is fixed by the caller, so the same samples give the same bytes.

#include <cstdint>
#include <string>

#include "tools/datagen/audio/Synth.h"

namespace audiogen {

// Writes `path` through a temporary file renamed into place; returns 0, or
// -1 after printing the cause (the target is then left untouched).
int writeOggVorbis(const std::string& path, const Buffer& samples, float quality, std::uint32_t serial);

// A stable stream number for a file name (FNV-1a).
std::uint32_t streamNumberFor(const std::string& name);

}  // namespace audiogen
