#pragma once
// The load screen: the five saved-game slots by name (SlotIndex) over the
// menu frame and a return button. Enter on a hovered slot, or a click on it,
// loads the slot's game ("save1.dat" ... "save5.dat") through
// KrelApplication::loadGame, with the "loading" picture shown for one frame
// first; a slot named "[EMPTY]" does nothing. Up and down move the hover
// around the ring return button, slots 1 to 5, passing over empty slots.
// Esc and the return button go back to the main menu.
//
// A slot whose game cannot be loaded leaves the screen as it was, with the
// caption saying that nothing was loaded and which file could not be read:
// the save (its file missing, unreadable or damaged) or the level (the file of
// the level it was saved in missing or damaged, the save itself possibly
// whole), until another slot is tried or the screen is opened again; the
// game in progress stays as it was.
//
// The names come from "save_index.txt" when the screen is made, and from the
// save screen after each successful save (setSlotLabel).

#include <cstdint>
#include <memory>
#include <string>

#include "Code/Game/MenuScreen.h"
#include "Code/Game/SlotIndex.h"

class GameFont;
class UiButton;
class UiIcon;
class UiTextBox;

class LoadScreen : public MenuScreen {
public:
    static constexpr std::int32_t kLoadingPicture = 0;
    static constexpr std::int32_t kTitle = 1;
    static constexpr std::int32_t kCaption = 2;
    static constexpr std::int32_t kReturn = 3;
    static constexpr std::int32_t kFirstSlot = 4;  // slot N: 3 + N
    static constexpr std::int32_t kNotLoadedCaption = 9;
    static constexpr std::int32_t kLevelNotReadCaption = 10;
    static constexpr int kSlots = SlotIndex::kSlots;

    explicit LoadScreen(KrelApplication* app);
    ~LoadScreen() override;

    // Slot 1 to 5 shows the label; any other slot number does nothing.
    void setSlotLabel(int slot, const std::string& label);
    // Fills the slots from "save_index.txt".
    void readSaveIndex();
    // The caption that asks for a slot; the application calls it when it
    // opens the screen.
    void askForSlot();

    void onCharDown(char c) override;
    void onKeyDown(std::int32_t key) override;
    void onButtonClicked(std::int32_t id) override;
    void onTextBoxActivated(std::int32_t id) override;

    // Slot 1 to 5; null for any other.
    UiTextBox* getSlot(int slot) const;
    UiButton* getReturnButton() const { return m_returnButton; }
    UiIcon* getLoadingPicture() const { return m_loadingPicture; }
    UiIcon* getCaption() const { return m_caption; }
    // Nothing loaded, the save's file could not be read.
    UiIcon* getNotLoadedCaption() const { return m_notLoadedCaption; }
    // Nothing loaded, the file of the save's level could not be read.
    UiIcon* getLevelNotReadCaption() const { return m_levelNotReadCaption; }

private:
    // A 512 by 32 caption in the caption's place, owned; hidden but for the
    // one that asks for a slot.
    UiIcon* makeCaption(KrelApplication* app, std::int32_t id, const char* picture);
    bool isEmptySlot(int slot) const;
    // One of the captions in the caption's place, the others hidden.
    void showCaption(UiIcon* caption);
    // The first hovered slot (1 to 5) looking from slot 1 down, or from slot
    // 5 up when downward; 0 for none.
    int hoveredSlot(bool downward) const;
    void hoverOnly(UiControl* control);

    std::unique_ptr<GameFont> m_font;
    UiIcon* m_title = nullptr;
    UiIcon* m_caption = nullptr;
    UiIcon* m_notLoadedCaption = nullptr;
    UiIcon* m_levelNotReadCaption = nullptr;
    UiButton* m_returnButton = nullptr;
    UiTextBox* m_slots[kSlots] = {};
    UiIcon* m_loadingPicture = nullptr;
};
