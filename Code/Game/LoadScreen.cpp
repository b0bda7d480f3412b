/*
 * Shows the saved games as a column of labelled boxes and turns a key press or click on one into a
 * load through the application. Hover is the only selection state: the arrow keys read it from the
 * controls and move it, and Enter acts on it. The label text alone decides whether a slot counts
 * as empty. Three captions share one place, so every change of message goes through one routine
 * that shows one and hides the others.
 */
#include "Code/Game/LoadScreen.h"

#include <new>
#include <vector>

#include "Base/App/Log.h"
#include "Base/App/SpecialKey.h"
#include "Base/Ui/UiButton.h"
#include "Base/Ui/UiIcon.h"
#include "Base/Ui/UiTextBox.h"
#include "Code/Game/GameFont.h"
#include "Code/Game/GameScreen.h"
#include "Code/Game/KrelApplication.h"
#include "Code/Game/SaveGameFile.h"

namespace {

// Slot N stands at kSlotY[N - 1]. The steps of 70 with boxes 64 high leave 6 units between
// neighbours.
constexpr double kSlotY[] = {50.0, -20.0, -90.0, -160.0, -230.0};
constexpr double kSlotWidth = 512.0;
constexpr double kSlotHeight = 64.0;

}  // namespace

UiIcon* LoadScreen::makeCaption(KrelApplication* app, std::int32_t id, const char* picture) {
    UiIcon* caption = new (std::nothrow) UiIcon(app, id, picture, 0.0, 110.0, kDepth, 512.0, 32.0, false);
    KM_CHECK_NEW(caption);
    own(caption);
    if (id != kCaption) {
        caption->hide();
    }
    return caption;
}

// The font is made before the boxes, which take a plain pointer to it. The index is read last:
// until the boxes exist, getSlot gives null and setSlotLabel would drop every label.
LoadScreen::LoadScreen(KrelApplication* app) : MenuScreen(app, "mainmenu.pcx") {
    m_font = std::make_unique<GameFont>();
    m_title =
        new (std::nothrow) UiIcon(app, kTitle, "loadmenulabel.pcx", 0.0, 150.0, kDepth, 256.0, 32.0, false);
    KM_CHECK_NEW(m_title);
    own(m_title);
    m_caption = makeCaption(app, kCaption, "resume_game_label.pcx");
    m_notLoadedCaption = makeCaption(app, kNotLoadedCaption, "not_loaded_label.pcx");
    m_levelNotReadCaption = makeCaption(app, kLevelNotReadCaption, "level_unreadable_label.pcx");
    m_returnButton = new (std::nothrow)
        UiButton(app, kReturn, "return_to_main_menu_button.pcx", "return_to_main_menu_button_lit.pcx", 0.0,
                 -300.0, kDepth, 512.0, 32.0, false);
    KM_CHECK_NEW(m_returnButton);
    own(m_returnButton);
    for (int i = 0; i < kSlots; ++i) {
        m_slots[i] = new (std::nothrow)
            UiTextBox(app, kFirstSlot + i, "long_text_box.pcx", "long_text_box_lit.pcx", 0.0, kSlotY[i],
                      kDepth, kSlotWidth, kSlotHeight, m_font.get(), "", 0, true);
        KM_CHECK_NEW(m_slots[i]);
        m_slots[i]->setUppercase(true);
        // Added with addChild, not own: the destructor deletes the boxes itself, ahead of the
        // font.
        addChild(m_slots[i]);
    }
    // Drawn over the slots while a game is read.
    m_loadingPicture = new (std::nothrow)
        UiIcon(app, kLoadingPicture, "loadinggame.pcx", 0.0, 0.0, kDepth, 512.0, 64.0, true);
    KM_CHECK_NEW(m_loadingPicture);
    own(m_loadingPicture);
    m_loadingPicture->hide();
    readSaveIndex();
}

LoadScreen::~LoadScreen() {
    // The slots go while their font still exists; the rest with the frame.
    for (int i = kSlots - 1; i >= 0; --i) {
        removeChild(m_slots[i]);
        delete m_slots[i];
        m_slots[i] = nullptr;
    }
    m_font.reset();
}

UiTextBox* LoadScreen::getSlot(int slot) const {
    return slot >= 1 && slot <= kSlots ? m_slots[slot - 1] : nullptr;
}

void LoadScreen::setSlotLabel(int slot, const std::string& label) {
    if (UiTextBox* box = getSlot(slot)) {
        box->setText(label);
        box->setCaret(0);
    }
}

void LoadScreen::readSaveIndex() {
    const std::string path = SlotIndex::path();
    KM_LOG("Reading saved games list from: ", path);
    const SlotIndex::Labels labels = SlotIndex::readSlots(path);
    for (int slot = 1; slot <= kSlots; ++slot) {
        setSlotLabel(slot, labels[slot - 1]);
    }
}

void LoadScreen::askForSlot() {
    showCaption(m_caption);
}

void LoadScreen::showCaption(UiIcon* caption) {
    for (UiIcon* icon : {m_caption, m_notLoadedCaption, m_levelNotReadCaption}) {
        if (icon == caption) {
            icon->show();
        } else {
            icon->hide();
        }
    }
}

// Goes by the label, not the file: a named slot whose file is gone still counts as filled, and
// loading it then fails. A number outside 1 to 5 counts as empty.
bool LoadScreen::isEmptySlot(int slot) const {
    const UiTextBox* box = getSlot(slot);
    return box == nullptr || box->text() == SlotIndex::kEmpty;
}

// With slots 2 and 4 both hovered, down finds 4 and up finds 2, so the move goes on from the one
// furthest along.
int LoadScreen::hoveredSlot(bool downward) const {
    for (int i = 0; i < kSlots; ++i) {
        const int slot = downward ? kSlots - i : i + 1;
        if (getSlot(slot)->isHover()) {
            return slot;
        }
    }
    return 0;
}

// The control must not be null, since its hover is set without a check.
void LoadScreen::hoverOnly(UiControl* control) {
    for (UiTextBox* box : m_slots) {
        if (box != control) {
            box->setHover(false);
        }
    }
    if (m_returnButton != control) {
        m_returnButton->setHover(false);
    }
    control->setHover(true);
}

void LoadScreen::onCharDown(char c) {
    if (c == 10 || c == 13) {
        std::vector<UiControl*> order(m_slots, m_slots + kSlots);
        order.push_back(m_returnButton);
        enterHovered(order, c);
    } else if (c == 27) {
        m_app->leaveLoadScreen();
    }
}

void LoadScreen::onKeyDown(std::int32_t key) {
    if (key != SK_UP && key != SK_DOWN) {
        return;
    }
    const bool down = key == SK_DOWN;
    const int step = down ? 1 : -1;
    const int slot = hoveredSlot(down);
    // Stays the target when no filled slot lies that way, and also when nothing is hovered yet.
    UiControl* target = m_returnButton;
    if (slot != 0) {
        // The nearest filled slot that way, else the return button.
        for (int next = slot + step; next >= 1 && next <= kSlots; next += step) {
            if (!isEmptySlot(next)) {
                target = getSlot(next);
                break;
            }
        }
    } else if (m_returnButton->isHover()) {
        // From the return button round to the first filled slot that way.
        for (int i = 0; i < kSlots; ++i) {
            const int next = down ? i + 1 : kSlots - i;
            if (!isEmptySlot(next)) {
                target = getSlot(next);
                break;
            }
        }
    }
    hoverOnly(target);
}

void LoadScreen::onButtonClicked(std::int32_t id) {
    if (id == kReturn) {
        m_app->leaveLoadScreen();
    }
}

void LoadScreen::onTextBoxActivated(std::int32_t id) {
    // Ids 4 to 8 give slots 1 to 5.
    const int slot = id - kFirstSlot + 1;
    if (getSlot(slot) == nullptr || isEmptySlot(slot)) {
        return;
    }
    // Takes away the failure caption of an earlier try before the frame below is drawn.
    askForSlot();
    m_loadingPicture->show();
    // The load runs inside this call, so the picture has to be drawn now to be seen before it.
    m_app->drawFrame();
    // On success the game screen is current; on failure this screen stays,
    // saying so, and the game in progress is as it was.
    const int result = m_app->loadGame(SaveGameFile::path(slot));
    m_loadingPicture->hide();
    // Tested first, because the check after it accepts any nonzero result.
    if (result == GameScreen::kLevelNotRead) {
        showCaption(m_levelNotReadCaption);
    } else if (result != 0) {
        showCaption(m_notLoadedCaption);
    }
}
