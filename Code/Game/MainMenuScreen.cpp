#include "Code/Game/MainMenuScreen.h"

#include <new>

#include "Base/App/Log.h"
#include "Base/Ui/UiButton.h"
#include "Base/Ui/UiIcon.h"
#include "Code/Game/KrelApplication.h"

namespace {

const char* const kButtonPictures[] = {
    "start_game_button",     "resume_game_button",  "save_game_button",   "options_button",
    "return_to_game_button", "instructions_button", "high_scores_button", "exit_button",
};

}  // namespace

MainMenuScreen::MainMenuScreen(KrelApplication* app) : MenuScreen(app, "mainmenu.pcx") {
    m_title = new (std::nothrow) UiIcon(app, 10, "mainmenutitle.pcx", 0.0, 150.0, kDepth, 256.0, 32.0, false);
    KM_CHECK_NEW(m_title);
    own(m_title);
    for (int i = 0; i < 8; ++i) {
        const std::string name = kButtonPictures[i];
        UiButton* button = new (std::nothrow) UiButton(app, kStart + i, name + ".pcx", name + "_lit.pcx", 0.0,
                                                       50.0 - 50.0 * i, kDepth, 512.0, 32.0, false);
        KM_CHECK_NEW(button);
        m_buttons.push_back(own(button));
    }
}

UiButton* MainMenuScreen::getButton(std::int32_t id) const {
    if (id < kStart || id > kExit) {
        return nullptr;
    }
    return static_cast<UiButton*>(m_buttons[id - kStart]);
}

void MainMenuScreen::update(std::uint32_t) {
    enableGameButtons();
}

// Keys can reach the menu before its first frame (the Esc that left a game
// and the arrows after it come in one batch of events), so each key brings
// the buttons up to date first: the arrows never skip a button the game
// needs by the state of the frame before.
void MainMenuScreen::enableGameButtons() {
    const bool inProgress = m_app->isGameInProgress();
    for (std::int32_t id : {kSave, kReturnToGame}) {
        if (inProgress) {
            getButton(id)->enable();
        } else {
            getButton(id)->disable();
        }
    }
}

void MainMenuScreen::onCharDown(char c) {
    enableGameButtons();
    if (c == 10 || c == 13) {
        enterHovered(m_buttons, c);
    } else if (c == 27) {
        m_app->exitGame();
    }
}

void MainMenuScreen::onKeyDown(std::int32_t key) {
    enableGameButtons();
    moveHover(m_buttons, key);
}

void MainMenuScreen::onButtonClicked(std::int32_t id) {
    switch (id) {
        case kStart:
            m_app->startNewGame();
            break;
        case kResume:
            m_app->showLoadScreen();
            break;
        case kSave:
            m_app->showSaveScreen(true);
            break;
        case kOptions:
            m_app->showOptions();
            break;
        case kReturnToGame:
            m_app->resumeGame();
            break;
        case kInstructions:
            m_app->showInstructions();
            break;
        case kHighScores:
            m_app->showHighScores();
            break;
        case kExit:
            m_app->exitGame();
            break;
        default:
            break;
    }
}
