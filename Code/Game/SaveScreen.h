#pragma once
// The save screen: the five saved-game slots by name over the menu frame, and
// one return button, to the game when it was opened with F5 in a level, to
// the main menu when opened from there (setFromMainMenu).
//
// Choosing a slot (Enter on the hovered slot, or a click) starts typing its
// name: the other slots and the buttons are disabled and the caption asks
// for a name. Enter saves the game into the slot's file ("save1.dat" ...)
// through KrelApplication::saveGame under that name; an empty name (or one
// the slot index cannot keep, such as "[EMPTY]") is saved as "UNTITLED".
// After a successful save the slot's new name goes into the slot index, which
// is written at once; a name left as the slot showed it keeps the name the
// index holds. After a failed save the slot keeps its old name and the
// caption says that nothing was saved. Esc while typing cancels: the slot keeps its game and its name.
// Up and down move the hover around the ring return button, slots 1 to 5;
// Esc leaves the screen the way the shown return button does. When the user
// data folder cannot be written (a file in its place, read-only), the
// caption says that no game can be saved there instead of asking for a slot.
//
// The names come from "save_index.txt" when the screen is made; the index
// is written again only with a new name in it (SlotIndex): after a save, or,
// when that write failed, when the screen goes at the end of the program.

#include <cstdint>
#include <memory>
#include <string>

#include "Code/Game/MenuScreen.h"
#include "Code/Game/SlotIndex.h"

class GameFont;
class UiButton;
class UiIcon;
class SaveSlotBox;
class UiTextBox;

class SaveScreen : public MenuScreen {
public:
    static constexpr std::int32_t kTitle = 1;
    static constexpr std::int32_t kSaveCaption = 2;
    static constexpr std::int32_t kNameCaption = 3;
    static constexpr std::int32_t kReturnToGame = 4;
    static constexpr std::int32_t kReturnToMainMenu = 5;
    static constexpr std::int32_t kFirstSlot = 6;  // slot N: 5 + N
    static constexpr std::int32_t kNotSavedCaption = 11;
    static constexpr std::int32_t kCannotSaveCaption = 12;
    static constexpr int kSlots = SlotIndex::kSlots;

    explicit SaveScreen(KrelApplication* app);
    // Writes the slot index when a new name is not in the file yet, then
    // deletes the controls.
    ~SaveScreen() override;

    // true: the return-to-main-menu button shows; false: return to game.
    // The caption asks for a slot again, or says that nothing can be saved
    // when the user data folder cannot be written (looked at each time).
    void setFromMainMenu(bool fromMainMenu);
    void readSaveIndex();
    // Writes the index when a slot has a new name: 0, or -1 (logged) when it
    // could not be written (the new name is then written at the next try).
    int writeSaveIndex();
    const SlotIndex& getIndex() const { return m_index; }

    void onCharDown(char c) override;
    void onKeyDown(std::int32_t key) override;
    // The menu mapping; while a name is typed the box gets (and ignores) it.
    void onJoyButtonDown(std::int32_t code) override;
    void onButtonClicked(std::int32_t id) override;
    void onTextBoxActivated(std::int32_t id) override;
    void onTextBoxCommitted(std::int32_t id, const std::string& text) override;
    // Esc while a name is typed: the slot back as it was, nothing saved.
    void cancelTyping();

    // The slot whose name is being typed, 0 for none.
    int getTypingSlot() const { return m_typingSlot; }
    // Slot 1 to 5; null for any other.
    UiTextBox* getSlot(int slot) const;
    UiIcon* getSaveCaption() const { return m_saveCaption; }
    UiIcon* getNameCaption() const { return m_nameCaption; }
    UiIcon* getNotSavedCaption() const { return m_notSavedCaption; }
    UiIcon* getCannotSaveCaption() const { return m_cannotSaveCaption; }
    UiButton* getReturnToGameButton() const { return m_returnToGame; }
    UiButton* getReturnToMainMenuButton() const { return m_returnToMainMenu; }

private:
    // Back from typing: every slot and button enabled, the name caption gone.
    void endTyping();
    // The typed slot as it was before typing started.
    void restoreTypedSlot();
    void showCaption(UiIcon* caption);
    // The caption that asks for a slot, or the one that says no game can be
    // saved when the user data folder cannot be written (logged).
    UiIcon* choosingCaption();
    void hoverReturnButtons(bool hover);

    std::unique_ptr<GameFont> m_font;
    UiIcon* m_title = nullptr;
    UiIcon* m_saveCaption = nullptr;
    UiIcon* m_nameCaption = nullptr;
    UiIcon* m_notSavedCaption = nullptr;
    UiIcon* m_cannotSaveCaption = nullptr;
    UiButton* m_returnToGame = nullptr;
    UiButton* m_returnToMainMenu = nullptr;
    SlotIndex m_index;
    SaveSlotBox* m_slots[kSlots] = {};
    int m_typingSlot = 0;
    std::string m_textBefore;
    std::int32_t m_caretBefore = 0;
};
