/*
 * Runs the menu that saves a game into one of the named slots. m_typingSlot divides it into two
 * states: at 0 the keys move the hover and choose, otherwise keys and joystick buttons go to the
 * box being typed in and the return buttons do nothing. onTextBoxActivated() enters the typing
 * state and remembers the slot's text; onTextBoxCommitted() or cancelTyping() leaves it through
 * endTyping(). A committed name reaches the slot index only after the application reports the game
 * as saved.
 */
#include "Code/Game/SaveScreen.h"

#include <new>
#include <vector>

#include "Base/App/Log.h"
#include "Base/App/PathManager.h"
#include "Base/App/SpecialKey.h"
#include "Base/Ui/UiButton.h"
#include "Base/Ui/UiIcon.h"
#include "Base/Ui/UiTextBox.h"
#include "Code/Game/GameFont.h"
#include "Code/Game/KrelApplication.h"
#include "Code/Game/SaveGameFile.h"
#include "Code/Game/SaveSlotBox.h"

namespace {

// Heights of slots 1 to 5 from top to bottom, 70 units apart; the constructor reads one for each
// slot, so the count has to match kSlots.
constexpr double kSlotY[] = {50.0, -20.0, -90.0, -160.0, -230.0};
constexpr char kEsc = 27;

// The captions made here share one position, so no more than one may show at a time; showCaption()
// sees to that.
UiIcon* makeCaption(KrelApplication* app, std::int32_t id, const char* picture) {
    UiIcon* caption =
        new (std::nothrow) UiIcon(app, id, picture, 0.0, 110.0, MenuScreen::kDepth, 512.0, 32.0, false);
    KM_CHECK_NEW(caption);
    return caption;
}

}  // namespace

// Starts with the save caption showing and the other three hidden. The slots are made after the
// font they point to, and the index is read last because it writes its labels into the slots.
SaveScreen::SaveScreen(KrelApplication* app) : MenuScreen(app, "mainmenu.pcx") {
    m_font = std::make_unique<GameFont>();
    m_title =
        new (std::nothrow) UiIcon(app, kTitle, "savemenulabel.pcx", 0.0, 150.0, kDepth, 256.0, 32.0, false);
    KM_CHECK_NEW(m_title);
    own(m_title);
    m_saveCaption = own(makeCaption(app, kSaveCaption, "save_game_label.pcx"));
    m_nameCaption = own(makeCaption(app, kNameCaption, "type_name_label.pcx"));
    m_nameCaption->hide();
    m_notSavedCaption = own(makeCaption(app, kNotSavedCaption, "not_saved_label.pcx"));
    m_notSavedCaption->hide();
    m_cannotSaveCaption = own(makeCaption(app, kCannotSaveCaption, "cannot_save_label.pcx"));
    m_cannotSaveCaption->hide();
    m_returnToGame = new (std::nothrow)
        UiButton(app, kReturnToGame, "return_to_game_button2.pcx", "return_to_game_button2_lit.pcx", 0.0,
                 -300.0, kDepth, 512.0, 32.0, false);
    KM_CHECK_NEW(m_returnToGame);
    own(m_returnToGame);
    m_returnToMainMenu = new (std::nothrow)
        UiButton(app, kReturnToMainMenu, "return_to_main_menu_button.pcx",
                 "return_to_main_menu_button_lit.pcx", 0.0, -300.0, kDepth, 512.0, 32.0, false);
    KM_CHECK_NEW(m_returnToMainMenu);
    own(m_returnToMainMenu);
    for (int i = 0; i < kSlots; ++i) {
        m_slots[i] = new (std::nothrow)
            SaveSlotBox(app, kFirstSlot + i, kSlotY[i], kDepth, m_font.get(), [this]() { cancelTyping(); });
        KM_CHECK_NEW(m_slots[i]);
        // Added as children but not passed to own(): the destructor deletes the slots itself,
        // ahead of the font.
        addChild(m_slots[i]);
    }
    readSaveIndex();
}

SaveScreen::~SaveScreen() {
    writeSaveIndex();
    // The slots go while their font still exists; the rest with the frame.
    for (int i = kSlots - 1; i >= 0; --i) {
        // Taken out of the child list before the delete, so that the base class is not left with a
        // pointer to a deleted box.
        removeChild(m_slots[i]);
        delete m_slots[i];
        m_slots[i] = nullptr;
    }
    m_font.reset();
}

UiTextBox* SaveScreen::getSlot(int slot) const {
    return slot >= 1 && slot <= kSlots ? m_slots[slot - 1] : nullptr;
}

void SaveScreen::readSaveIndex() {
    const std::string path = SlotIndex::path();
    KM_LOG("Reading saved games list from: ", path);
    m_index = SlotIndex::readFile(path);
    // These labels are for display and can differ from the names the index holds, which is why
    // onTextBoxCommitted() compares with labels() before it renames.
    const SlotIndex::Labels labels = m_index.choosableLabels();
    for (int i = 0; i < kSlots; ++i) {
        m_slots[i]->setText(labels[i]);
        m_slots[i]->setCaret(0);
    }
}

int SaveScreen::writeSaveIndex() {
    // Only names of slots saved into are new; nothing is written without one.
    return m_index.writeFile(SlotIndex::path());
}

void SaveScreen::setFromMainMenu(bool fromMainMenu) {
    if (fromMainMenu) {
        m_returnToGame->hide();
        m_returnToMainMenu->show();
    } else {
        m_returnToGame->show();
        m_returnToMainMenu->hide();
    }
    // While a name is being typed the name caption stays; cancelTyping() or the commit picks the
    // next one.
    if (m_typingSlot == 0) {
        showCaption(choosingCaption());
    }
}

UiIcon* SaveScreen::choosingCaption() {
    const std::string folder = PathManager::instance()->getUserDataFolder();
    std::string reason;
    if (PathManager::canWriteFolder(folder, reason)) {
        return m_saveCaption;
    }
    KM_LOG("No game can be saved, the user data folder cannot be written: ", folder + " (" + reason + ")");
    return m_cannotSaveCaption;
}

void SaveScreen::showCaption(UiIcon* caption) {
    for (UiIcon* icon : {m_saveCaption, m_nameCaption, m_notSavedCaption, m_cannotSaveCaption}) {
        if (icon == caption) {
            icon->show();
        } else {
            icon->hide();
        }
    }
}

void SaveScreen::hoverReturnButtons(bool hover) {
    m_returnToGame->setHover(hover);
    m_returnToMainMenu->setHover(hover);
}

void SaveScreen::onCharDown(char c) {
    // Enter and Esc go to the box as well. Esc comes back through the cancelTyping() callback
    // given to the slot, so it does not leave the screen here.
    if (m_typingSlot != 0) {
        getSlot(m_typingSlot)->onCharDown(c);
        return;
    }
    if (c == 10 || c == 13) {
        std::vector<UiControl*> order(m_slots, m_slots + kSlots);
        // Both return buttons carry the hover together, so return to game is put ahead of the
        // other button, and only while it is the one shown.
        if (m_returnToGame->isOnScreen()) {
            order.push_back(m_returnToGame);
        }
        order.push_back(m_returnToMainMenu);
        enterHovered(order, c);
    } else if (c == kEsc) {
        // The visible button tells where the screen was opened from, so Esc needs no flag of its
        // own.
        if (m_returnToGame->isOnScreen()) {
            m_app->resumeGame();
        } else {
            m_app->leaveSaveScreen();
        }
    }
}

void SaveScreen::onKeyDown(std::int32_t key) {
    if (m_typingSlot != 0) {
        getSlot(m_typingSlot)->onKeyDown(key);
        return;
    }
    if (key != SK_UP && key != SK_DOWN) {
        return;
    }
    const bool down = key == SK_DOWN;
    for (int i = 0; i < kSlots; ++i) {
        // Down looks from slot 5 upwards and up from slot 1 downwards. If several slots are
        // hovered, the one furthest along in the direction of travel is moved on.
        const int slot = down ? kSlots - i : i + 1;
        UiTextBox* box = getSlot(slot);
        if (!box->isHover()) {
            continue;
        }
        box->setHover(false);
        const int next = down ? slot + 1 : slot - 1;
        // Past either end the hover goes to the return buttons: down from slot 5 gives 6, up from
        // slot 1 gives 0.
        if (next < 1 || next > kSlots) {
            hoverReturnButtons(true);
        } else {
            getSlot(next)->setHover(true);
        }
        return;
    }
    // The two return buttons are one stop, hovered together.
    if (!m_returnToMainMenu->isHover()) {
        // Reached when no slot is hovered, so the first arrow key on a screen without a hover
        // lands on the return buttons. From there down goes to slot 1 and up to slot 5.
        hoverReturnButtons(true);
    } else {
        hoverReturnButtons(false);
        getSlot(down ? 1 : kSlots)->setHover(true);
    }
}

void SaveScreen::onJoyButtonDown(std::int32_t code) {
    if (m_typingSlot != 0) {
        getSlot(m_typingSlot)->onJoyButtonDown(code);
        return;
    }
    MenuScreen::onJoyButtonDown(code);
}

void SaveScreen::onButtonClicked(std::int32_t id) {
    if (m_typingSlot != 0) {
        return;
    }
    if (id == kReturnToGame) {
        m_app->resumeGame();
    } else if (id == kReturnToMainMenu) {
        m_app->leaveSaveScreen();
    }
}

void SaveScreen::onTextBoxActivated(std::int32_t id) {
    // Control ids start at kFirstSlot = 6, so id 6 is slot 1 and id 10 is slot 5. An id outside
    // that range makes getSlot() return null and the call is dropped.
    const int slot = id - kFirstSlot + 1;
    UiTextBox* box = getSlot(slot);
    if (box == nullptr || m_typingSlot != 0) {
        return;
    }
    for (UiTextBox* other : m_slots) {
        if (other == box) {
            other->enable();
        } else {
            other->disable();
        }
    }
    showCaption(m_nameCaption);
    m_returnToGame->disable();
    m_returnToMainMenu->disable();
    box->setFocus(true);
    m_typingSlot = slot;
    // Text and caret are kept before the empty-slot label is cleared; taken later, cancelling
    // would bring back a blank line instead of that label.
    m_textBefore = box->text();
    m_caretBefore = box->getCaret();
    if (box->text() == SlotIndex::kEmpty) {
        box->setText("");
    }
    box->caretToEnd();
}

void SaveScreen::onTextBoxCommitted(std::int32_t id, const std::string& text) {
    const int slot = id - kFirstSlot + 1;
    UiTextBox* box = getSlot(slot);
    // Only the slot being typed in may commit; a commit from another box, or with no typing under
    // way, is ignored.
    if (box == nullptr || slot != m_typingSlot) {
        return;
    }
    // The name as the index gives it back; one it cannot keep is untitled.
    std::string label = SlotIndex::normalizeName(text);
    if (label.empty()) {
        box->setText(slot == 1 ? "UNTITLED" : "Untitled");
        label = "UNTITLED";
    } else {
        box->setText(label);
    }
    box->caretToEnd();
    box->setFocus(false);
    const int result = m_app->saveGame(SaveGameFile::path(slot), slot, label);
    if (result != 0) {
        // Has to come before endTyping(), which sets m_typingSlot to 0 and with it loses which box
        // to restore.
        restoreTypedSlot();
    }
    endTyping();
    if (result == 0) {
        // A name left as the slot showed it keeps the name the index holds,
        // byte for byte (one shown with stand-ins or cut among them).
        if (box->text() != m_index.labels()[static_cast<std::size_t>(slot - 1)]) {
            m_index.rename(slot, box->text());
        }
        writeSaveIndex();
        showCaption(m_saveCaption);
    } else {
        UiIcon* caption = choosingCaption();
        // After a failure the folder is looked at again: if it cannot be written, the caption says
        // so, otherwise the general "not saved" caption takes the place of the one asking for a
        // slot.
        showCaption(caption == m_saveCaption ? m_notSavedCaption : caption);
    }
}

void SaveScreen::cancelTyping() {
    if (m_typingSlot == 0) {
        return;
    }
    // Backing out keeps the slot's game and name.
    restoreTypedSlot();
    endTyping();
    showCaption(choosingCaption());
}

void SaveScreen::restoreTypedSlot() {
    UiTextBox* box = getSlot(m_typingSlot);
    if (box == nullptr) {
        return;
    }
    // The text goes in before the caret, because the remembered caret position belongs to the old
    // text.
    box->setText(m_textBefore);
    box->setCaret(m_caretBefore);
    box->setFocus(false);
}

// The caption is not touched here, so each caller shows the one that fits how the typing ended.
// The slot's focus has to be dropped before this call as well.
void SaveScreen::endTyping() {
    m_typingSlot = 0;
    for (UiTextBox* box : m_slots) {
        box->enable();
    }
    m_returnToGame->enable();
    m_returnToMainMenu->enable();
}
