#include "Base/Gph/GphUtils.h"

namespace {
// One byte of the stream; the low eight bits of EOF (0xFF) when none is left.
std::uint32_t nextByte(std::FILE* file) {
    return static_cast<std::uint32_t>(std::fgetc(file)) & 0xFFu;
}
}  // namespace

std::uint16_t GphUtils::readUint16(std::FILE* file) {
    const std::uint32_t b0 = nextByte(file);
    const std::uint32_t b1 = nextByte(file);
    return static_cast<std::uint16_t>(b0 | (b1 << 8));
}

std::uint32_t GphUtils::readUint32(std::FILE* file) {
    const std::uint32_t b0 = nextByte(file);
    const std::uint32_t b1 = nextByte(file);
    const std::uint32_t b2 = nextByte(file);
    const std::uint32_t b3 = nextByte(file);
    return b0 | (b1 << 8) | (b2 << 16) | (b3 << 24);
}
