#include "Code/Game/SaveSlotBox.h"

#include <utility>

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
    UiTextBox::onCharDown(c);
}
