/*
 * Builds a column of buttons from one table and turns each click into a call on the application.
 * The constructor numbers the buttons in table order, and getButton() and onButtonClicked() rely
 * on those numbers. Keys and joystick share one path: up and down move the hover through
 * m_buttons, and a line feed or carriage return enters the hovered button.
 */
#include "Code/Game/TutorialScreen.h"

#include <new>
#include <string>

#include "Base/App/JoystickCode.h"
#include "Base/App/Log.h"
#include "Base/App/SpecialKey.h"
#include "Base/Ui/UiButton.h"
#include "Base/Ui/UiIcon.h"
#include "Code/Game/KrelApplication.h"

namespace {

struct ButtonLayout {
    const char* picture;
    double y;
};

// The order must match ButtonId, because ids are handed out by position: the fourth row,
// your_equipment_button, gets 2 + 3 = 5, which is kEquipment.
const ButtonLayout kButtons[] = {
    {"your_mission_button", 50.0},     {"your_location_button", 0.0}, {"your_moves_button", -50.0},
    {"your_equipment_button", -100.0}, {"dossiers_button", -150.0},   {"return_to_main_menu_button", -300.0},
};

}  // namespace

TutorialScreen::TutorialScreen(KrelApplication* app) : MenuScreen(app, "mainmenu.pcx") {
    m_label =
        new (std::nothrow) UiIcon(app, 8, "instructionslabel.pcx", 0.0, 150.0, kDepth, 256.0, 32.0, false);
    KM_CHECK_NEW(m_label);
    own(m_label);
    std::int32_t id = kMission;
    for (const ButtonLayout& layout : kButtons) {
        const std::string name = layout.picture;
        UiButton* button = new (std::nothrow)
            UiButton(app, id++, name + ".pcx", name + "_lit.pcx", 0.0, layout.y, kDepth, 512.0, 32.0, false);
        KM_CHECK_NEW(button);
        m_buttons.push_back(own(button));
    }
}

UiButton* TutorialScreen::getButton(std::int32_t id) const {
    if (id < kMission || id > kReturn) {
        return nullptr;
    }
    // Ids start at kMission, so id 5 reads index 3. The cast holds because the constructor puts
    // nothing but UiButton objects in this list; the label is kept out of it.
    return static_cast<UiButton*>(m_buttons[id - kMission]);
}

void TutorialScreen::onCharDown(char c) {
    if (c == 10 || c == 13) {
        enterHovered(m_buttons, c);
    } else if (c == 27) {
        // Escape (27) leaves by the same call as the return button.
        m_app->leaveInstructions();
    }
}

void TutorialScreen::onKeyDown(std::int32_t key) {
    moveHover(m_buttons, key);
}

void TutorialScreen::onJoyButtonDown(std::int32_t code) {
    if (code == JC_UP) {
        onKeyDown(SK_UP);
    } else if (code == JC_DOWN) {
        onKeyDown(SK_DOWN);
    }
}

void TutorialScreen::onButtonClicked(std::int32_t id) {
    switch (id) {
        case kMission:
            m_app->showMissionSlides();
            break;
        case kLocation:
            m_app->showLocationSlides();
            break;
        case kMoves:
            m_app->showMovesSlides();
            break;
        case kEquipment:
            m_app->showEquipmentSlides();
            break;
        case kDossiers:
            m_app->showDossierSlides();
            break;
        case kReturn:
            m_app->leaveInstructions();
            break;
        default:
            break;
    }
}
