// Fuzz target: the bytes of "scores.dat" decoded by HighScoreFile::decode. A
// file is either refused with no entry left, or gives exactly ten entries
// with names of 1 to kMaxNameLength bytes; those ten, stored again (with new
// filler), decode to the same names and points in table order.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Code/Game/HighScoreFile.h"
#include "Code/Game/HighScoreTable.h"
#include "Code/Game/Score.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<Score> entries;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (HighScoreFile::decode(bytes, entries) != 0) {
        if (!entries.empty()) {
            std::abort();  // a refused file left entries behind
        }
        return 0;
    }
    if (entries.size() != static_cast<std::size_t>(HighScoreFile::kEntries)) {
        std::abort();
    }
    HighScoreTable table;
    for (const Score& entry : entries) {
        if (entry.name.empty() || entry.name.size() > static_cast<std::size_t>(HighScoreFile::kMaxNameLength)) {
            std::abort();
        }
        table.add(new Score(entry.name, entry.points));
    }
    std::vector<Score> again;
    if (HighScoreFile::decode(HighScoreFile::encode(table), again) != 0 ||
        again.size() != entries.size()) {
        std::abort();  // what the writer stored does not read back
    }
    for (std::size_t i = 0; i < again.size(); ++i) {
        const Score* shown = table.entryAt(static_cast<int>(i));
        if (shown == nullptr || again[i].name != shown->name || again[i].points != shown->points) {
            std::abort();
        }
    }
    return 0;
}
