#pragma once
// The first screen: the title picture over the menu backdrop with a continue
// button that start-up shows once every screen exists. Any character, any
// joystick input or the button opens the main menu; special keys do nothing.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Code/Game/MenuScreen.h"

class UiButton;

class TitleScreen : public MenuScreen {
public:
    explicit TitleScreen(KrelApplication* app);
    // The pictures of the screen, each with the transparency it is loaded
    // with (the start-up decodes them ahead).
    static std::vector<std::pair<std::string, bool>> pictures();

    void showContinueButton();
    UiButton* getContinueButton() const { return m_continueButton; }

    void onCharDown(char c) override;
    void onJoyButtonDown(std::int32_t code) override;
    void onButtonClicked(std::int32_t id) override;

private:
    UiButton* m_continueButton = nullptr;
};
