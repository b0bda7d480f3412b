// Fuzz target: a level source compiled by the level compiler, which must
// answer every input with a level text or with errors, never a crash or a
// hang. Inputs are kept small, as hand-written sources are: the reachability
// search grows with the map's size.

#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/levelc/Diagnostics.h"
#include "tools/levelc/LevelCompiler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 8192) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    levelc::Diagnostics diagnostics;
    std::string level;
    levelc::LevelCompiler::compile("fuzz.level", text, "fuzz.xml", level, diagnostics);
    return 0;
}
