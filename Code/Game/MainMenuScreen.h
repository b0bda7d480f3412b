#pragma once
// The main menu: a title picture and eight buttons, each calling one action
// of the application. Saving and returning to the game are enabled only while
// a game is in progress; the keyboard skips them otherwise. Esc ends the
// program.

#include <cstdint>
#include <vector>

#include "Code/Game/MenuScreen.h"

class UiButton;
class UiIcon;

class MainMenuScreen : public MenuScreen {
public:
    enum ButtonId : std::int32_t {
        kStart = 2,
        kResume = 3,
        kSave = 4,
        kOptions = 5,
        kReturnToGame = 6,
        kInstructions = 7,
        kHighScores = 8,
        kExit = 9,
    };

    explicit MainMenuScreen(KrelApplication* app);

    // The button of an id 2 to 9; null for any other id.
    UiButton* getButton(std::int32_t id) const;

    void update(std::uint32_t ms) override;
    void onCharDown(char c) override;
    void onKeyDown(std::int32_t key) override;
    void onButtonClicked(std::int32_t id) override;

private:
    // Saving and returning to the game enabled while a game is in progress.
    void enableGameButtons();

    UiIcon* m_title = nullptr;
    // Buttons 2 to 9 in navigation order.
    std::vector<UiControl*> m_buttons;
};
