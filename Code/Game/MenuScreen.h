#pragma once
// The common frame of every menu screen (title, main menu, options,
// instructions, slide show, and later high scores, save and load): a window
// of 1024 by 1024 world units at depth -10 centred on the menu view, showing
// a background picture, with the keyboard and joystick rules menus share.
//
// Keyboard: Enter goes to the first hovered control of a screen-given order
// (the control decides what Enter means); up and down move the hover through
// a navigation order, wrapping and skipping disabled controls; with nothing
// hovered, down hovers the first control and up the last.
// Joystick: stick left/right/up/down act as the arrow keys, the first button
// as ctrl, the second as space and the third as Enter; the rest do nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "Base/Ui/UiWindow.h"

class GphAnimatedTexture;
class GphRect;
class KrelApplication;

class MenuScreen : public UiWindow {
public:
    static constexpr double kDepth = -10.0;
    // The screen's background picture is loaded with its black transparent.
    static constexpr bool kBackgroundTransparency = true;

    MenuScreen(KrelApplication* app, const std::string& background);
    ~MenuScreen() override;

    KrelApplication* getKrelApplication() const { return m_app; }

    // The joystick mapping of menu screens: ends in onKeyDown / onCharDown.
    void onJoyButtonDown(std::int32_t code) override;

protected:
    // Adds a control to the child list (the drawing order) and remembers it
    // for deletion, last first, when the screen goes.
    template <class Control>
    Control* own(Control* control) {
        addChild(control);
        m_owned.push_back(control);
        return control;
    }

    // Passes Enter to the first hovered control of `order`; false when none is.
    static bool enterHovered(const std::vector<UiControl*>& order, char c);
    // Moves the hover one step (SK_UP backward, SK_DOWN forward), wrapping
    // and skipping disabled controls; other keys do nothing.
    static void moveHover(const std::vector<UiControl*>& order, std::int32_t key);

    KrelApplication* m_app;

private:
    GphAnimatedTexture* m_backgroundTexture = nullptr;
    GphRect* m_backgroundRect = nullptr;
    std::vector<UiControl*> m_owned;
};
