#pragma once
// The options: full screen, music, sound effects and the in-game score box
// as check boxes. A change takes effect at once through the application;
// leaving the screen (Esc or the return button) writes "config.dat" with the
// four boxes, changed or not.

#include <cstdint>
#include <vector>

#include "Code/Game/MenuScreen.h"

class UiButton;
class UiCheckBox;
class UiIcon;

class OptionScreen : public MenuScreen {
public:
    enum ControlId : std::int32_t {
        kLabel = 2,
        kFullScreen = 3,
        kMusic = 4,
        kEffects = 5,
        kScoreBox = 6,
        kReturn = 7,
    };

    explicit OptionScreen(KrelApplication* app);

    // Sets the boxes; calls no setter of the application.
    void setOptions(bool fullScreen, bool scoreBox, bool music, bool effects);
    // Puts the full-screen box to the mode in force (after a failed switch).
    void setFullScreenChecked(bool fullScreen);

    UiCheckBox* getCheckBox(std::int32_t id) const;
    UiButton* getReturnButton() const { return m_return; }

    void update(std::uint32_t ms) override;
    void onCharDown(char c) override;
    void onKeyDown(std::int32_t key) override;
    void onButtonClicked(std::int32_t id) override;
    void onCheckBoxChanged(std::int32_t id, bool checked) override;

private:
    void leave();

    UiIcon* m_label = nullptr;
    UiButton* m_return = nullptr;
    UiCheckBox* m_fullScreen = nullptr;
    UiCheckBox* m_music = nullptr;
    UiCheckBox* m_effects = nullptr;
    UiCheckBox* m_scoreBox = nullptr;
    std::vector<UiControl*> m_navigation;  // full screen, music, effects, score box, return
    std::vector<UiControl*> m_enterOrder;  // return, full screen, music, effects, score box
};
