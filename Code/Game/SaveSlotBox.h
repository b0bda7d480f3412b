#pragma once
// A slot of the save screen: a text box in which Esc, while a name is typed,
// cancels instead of committing (the box's own Esc commits what was typed).
// The screen is told through the cancel handler and puts the slot back.
// Only characters a slot index name may hold are typed.

#include <cstdint>
#include <functional>

#include "Base/Ui/UiTextBox.h"

class SaveSlotBox : public UiTextBox {
public:
    // A 512 by 64 slot at (0, y) on the slot pictures, editable, with the
    // given font (not owned).
    SaveSlotBox(AppBase* app, std::int32_t id, double y, double z, UiFont* font,
                std::function<void()> onCancel);

    void onCharDown(char c) override;

private:
    std::function<void()> m_onCancel;
};
