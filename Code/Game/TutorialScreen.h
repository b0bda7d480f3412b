#pragma once
// The instructions menu: five buttons open the five slide sets (mission,
// location, moves, equipment, dossiers), a sixth returns to the main menu.
// Only the stick's up and down act here; the joystick buttons do nothing.

#include <cstdint>
#include <vector>

#include "Code/Game/MenuScreen.h"

class UiButton;
class UiIcon;

class TutorialScreen : public MenuScreen {
public:
    enum ButtonId : std::int32_t {
        kMission = 2,
        kLocation = 3,
        kMoves = 4,
        kEquipment = 5,
        kDossiers = 6,
        kReturn = 7,
    };

    explicit TutorialScreen(KrelApplication* app);

    UiButton* getButton(std::int32_t id) const;

    void onCharDown(char c) override;
    void onKeyDown(std::int32_t key) override;
    void onJoyButtonDown(std::int32_t code) override;
    void onButtonClicked(std::int32_t id) override;

private:
    UiIcon* m_label = nullptr;
    std::vector<UiControl*> m_buttons;  // ids 2 to 7
};
