// Fuzz target: the slot index "save_index.txt" read by SlotIndex::parse. Every
// input gives five names, each non-empty, of characters the game font shows
// and within a slot's width, and the five written again read back the same.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "Code/Game/SlotIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SlotIndex::Labels labels = SlotIndex::parse(std::string(reinterpret_cast<const char*>(data), size));
    for (const std::string& label : labels) {
        if (label.empty() || label.size() > SlotIndex::kMaxLabelLength ||
            SlotIndex::nameWidth(label) > SlotIndex::kMaxNameWidth) {
            std::abort();
        }
        for (char c : label) {
            if (!SlotIndex::isNameCharacter(c)) {
                std::abort();
            }
        }
    }
    if (SlotIndex::parse(SlotIndex::format(labels)) != labels) {
        std::abort();
    }
    return 0;
}
