/*
 * Builds the background window that menu screens derive from and gives them shared input helpers.
 * Derived screens hand their controls to own(), and the destructor here deletes them. Joystick
 * codes become key or character calls that reach the derived screen's overrides, which can pass
 * their own control orders to enterHovered() and moveHover().
 */
#include "Code/Game/MenuScreen.h"

#include <new>

#include "Base/App/JoystickCode.h"
#include "Base/App/Log.h"
#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphRect.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Game/KrelApplication.h"

MenuScreen::MenuScreen(KrelApplication* app, const std::string& background)
    : UiWindow(app, 1, true), m_app(app) {
    GphWindow* window = app->getWindow();
    // Without a window or camera the screen is still built; only the camera move is skipped.
    if (window != nullptr && window->getCamera() != nullptr) {
        window->getCamera()->setPosition(ShpCoord(0.0, 0.0, 0.0));
    }
    m_backgroundTexture = new (std::nothrow) GphAnimatedTexture(background, kBackgroundTransparency, false);
    KM_CHECK_NEW(m_backgroundTexture);
    const ShpCoord centre(0.0, 0.0, kDepth);
    m_backgroundRect = new (std::nothrow) GphRect(1024.0, 1024.0, &centre, m_backgroundTexture, false, 6);
    KM_CHECK_NEW(m_backgroundRect);
    setGraphic(m_backgroundRect);
    // Controls are made by the derived screen; the sprite is placed last.
    setPosition(0.0, 0.0, kDepth);
    setSize(1024.0, 1024.0, true);
}

MenuScreen::~MenuScreen() {
    // This runs before the UiWindow destructor, so each control has to leave the child list before
    // it is deleted.
    for (auto control = m_owned.rbegin(); control != m_owned.rend(); ++control) {
        removeChild(*control);
        delete *control;
    }
    // Both pointers are cleared first, so neither the window nor the rect refers to an object
    // about to be deleted.
    setGraphic(nullptr);
    m_backgroundRect->setTexture(nullptr);
    delete m_backgroundRect;
    delete m_backgroundTexture;
}

void MenuScreen::onJoyButtonDown(std::int32_t code) {
    switch (code) {
        case JC_LEFT:
            onKeyDown(SK_LEFT);
            break;
        case JC_RIGHT:
            onKeyDown(SK_RIGHT);
            break;
        case JC_UP:
            onKeyDown(SK_UP);
            break;
        case JC_DOWN:
            onKeyDown(SK_DOWN);
            break;
        case JC_BUTTON0:
            onKeyDown(SK_CTRL);
            break;
        case JC_BUTTON0 + 1:
            onCharDown(' ');
            break;
        case JC_BUTTON0 + 2:
            onCharDown('\n');
            break;
        default:
            break;
    }
}

// The order decides who gets the character when several controls are hovered: the first takes it
// and the search stops.
bool MenuScreen::enterHovered(const std::vector<UiControl*>& order, char c) {
    for (UiControl* control : order) {
        if (control->isHover()) {
            control->onCharDown(c);
            return true;
        }
    }
    return false;
}

void MenuScreen::moveHover(const std::vector<UiControl*>& order, std::int32_t key) {
    if ((key != SK_UP && key != SK_DOWN) || order.empty()) {
        return;
    }
    const int count = static_cast<int>(order.size());
    const int step = key == SK_DOWN ? 1 : -1;
    // Down looks for the hovered control from the first, up from the last.
    int hovered = -1;
    for (int i = 0; i < count && hovered < 0; ++i) {
        const int index = step > 0 ? i : count - 1 - i;
        if (order[index]->isHover()) {
            hovered = index;
        }
    }
    int next = hovered < 0 ? (step > 0 ? 0 : count - 1) : hovered + step;
    for (int tries = 0; tries < count; ++tries, next += step) {
        // Adding count keeps the remainder from going negative: with four controls, up from 0
        // gives (-1 + 4) % 4 = 3, and down from 3 gives (4 + 4) % 4 = 0.
        next = (next + count) % count;
        if (order[next]->isEnabled()) {
            break;
        }
    }
    // Cleared before the new hover is set, so that a hovered control that is the only enabled one
    // ends up hovered again.
    if (hovered >= 0) {
        order[hovered]->setHover(false);
    }
    order[next]->setHover(true);
}
