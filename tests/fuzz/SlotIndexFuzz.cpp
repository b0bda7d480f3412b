// Fuzz target: the slot index "save_index.txt" read by SlotIndex::fromText.
// Every input gives five labels, each non-empty, of characters the game font
// shows and within a slot's width; the index unchanged gives back the input's
// bytes; a new name in any one slot reads back as that name, and every other
// slot keeps its label and the bytes of its name.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "Code/Game/SlotIndex.h"

namespace {

void checkLabels(const SlotIndex::Labels& labels) {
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SlotIndex index = SlotIndex::fromText(text);
    checkLabels(index.labels());
    if (index.isChanged() || index.text() != text) {
        std::abort();
    }
    for (int slot = 1; slot <= SlotIndex::kSlots; ++slot) {
        SlotIndex saved = index;
        saved.rename(slot, "NEW @@@ NAME");
        const SlotIndex reread = SlotIndex::fromText(saved.text());
        checkLabels(reread.labels());
        for (int other = 1; other <= SlotIndex::kSlots; ++other) {
            const auto i = static_cast<std::size_t>(other - 1);
            if (other == slot) {
                if (reread.labels()[i] != "NEW @@@ NAME" || reread.storedName(other) != "NEW @@@@ NAME") {
                    std::abort();
                }
            } else if (reread.labels()[i] != index.labels()[i]) {
                std::abort();
            } else if (!index.storedName(other).empty() && reread.storedName(other) != index.storedName(other)) {
                // (a slot the index held no name for may get the empty mark)
                std::abort();
            }
        }
    }
    return 0;
}
