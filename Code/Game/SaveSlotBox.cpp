#include "Code/Game/SaveSlotBox.h"

#include <utility>

#include "Code/Game/SlotIndex.h"

SaveSlotBox::SaveSlotBox(AppBase* app, std::int32_t id, double y, double z, UiFont* font,
                         std::function<void()> onCancel)
    : UiTextBox(app, id, "long_text_box.pcx", "long_text_box_lit.pcx", 0.0, y, z, 512.0, 64.0, font, "", 0,
                false),
      m_onCancel(std::move(onCancel)) {}

void SaveSlotBox::onCharDown(char c) {
    if (c == 27 && isFocused()) {
        setFocus(false);
        if (m_onCancel) {
            m_onCancel();
        }
        return;
    }
    // A character the game font cannot show (a key of a national keyboard)
    // is never typed: the slot index would not take the name back.
    if (static_cast<unsigned char>(c) >= 32 && !SlotIndex::isNameCharacter(c)) {
        return;
    }
    UiTextBox::onCharDown(c);
}
