/*
 * Puts a title picture and a hidden continue button on a menu screen and sends every character,
 * joystick code and button click to the main menu. pictures() and the constructor share the same
 * file names, so a renamed picture stays in step in both. The button exists from construction on
 * but stays hidden until showContinueButton().
 */
#include "Code/Game/TitleScreen.h"

#include <new>

#include "Base/App/Log.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Snd/SndListener.h"
#include "Base/Snd/SndManager.h"
#include "Base/Ui/UiButton.h"
#include "Code/Game/KrelApplication.h"

namespace {

const char* const kOverlay = "title_overlay.pcx";
const char* const kContinue = "title_continue_button.pcx";
const char* const kContinueLit = "title_continue_button_lit.pcx";

}  // namespace

std::vector<std::pair<std::string, bool>> TitleScreen::pictures() {
    return {{kOverlay, MenuScreen::kBackgroundTransparency}, {kContinue, false}, {kContinueLit, false}};
}

TitleScreen::TitleScreen(KrelApplication* app) : MenuScreen(app, kOverlay) {
    // There may be no sound manager. The listener looks down negative z with y up, so positive x
    // is on its right.
    if (app->getSoundManager() != nullptr) {
        SndListener* listener = app->getSoundManager()->listener();
        listener->setPosition(ShpCoord(0.0, 0.0, 0.0));
        listener->setOrientation(ShpCoord(0.0, 0.0, -1.0), ShpCoord(0.0, 1.0, 0.0));
    }
    m_continueButton =
        new (std::nothrow) UiButton(app, 2, kContinue, kContinueLit, 0.0, -200.0, kDepth, 512.0, 64.0, false);
    KM_CHECK_NEW(m_continueButton);
    own(m_continueButton);
    m_continueButton->hide();
}

void TitleScreen::showContinueButton() {
    m_continueButton->show();
}

void TitleScreen::onCharDown(char) {
    m_app->showMainMenu();
}

void TitleScreen::onJoyButtonDown(std::int32_t) {
    m_app->showMainMenu();
}

void TitleScreen::onButtonClicked(std::int32_t) {
    m_app->showMainMenu();
}
