#pragma once
// Readers of little-endian unsigned integers from a C stream. A byte missing
// at the end of the stream reads as 0xFF; callers check the stream's state.

#include <cstdint>
#include <cstdio>

class GphUtils {
public:
    virtual ~GphUtils() = default;

    static std::uint16_t readUint16(std::FILE* file);
    static std::uint32_t readUint32(std::FILE* file);
};
