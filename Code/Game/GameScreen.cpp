#include "Code/Game/GameScreen.h"

#include "Base/App/JoystickCode.h"
#include "Base/App/Log.h"
#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphViewportOrthogonal.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Snd/SndListener.h"
#include "Base/Snd/SndManager.h"
#include "Base/Ui/UiIcon.h"
#include "Code/Common/Level.h"
#include "Code/Game/KrelApplication.h"
#include "Code/Game/PageScreen1.h"
#include "Code/Game/PageScreen2.h"
#include "Code/Game/PageScreen3.h"
#include "Code/Game/PageScreen4.h"
#include "Code/Game/PageScreen5.h"
#include "Code/Game/PageScreen6.h"
#include "Code/Game/Pda.h"
#include "Code/Game/ScoreBox.h"
#include "Code/Krel/Player.h"

namespace {

constexpr char kEnter = 10;
constexpr char kReturn = 13;
constexpr char kEsc = 27;
constexpr char kSpace = 32;
constexpr std::int32_t kF5 = 18;
// Player::onKeyDown code that cancels a charged throw.
constexpr std::int32_t kCancelThrow = SK_TAB;

bool isEnter(char c) {
    return c == kEnter || c == kReturn;
}

}  // namespace

GameScreen::GameScreen(KrelApplication* app) : UiWindow(app, 1, true), m_app(app) {}

GameScreen::~GameScreen() {
    reset();
}

// ---- The game ----------------------------------------------------------------

int GameScreen::newGame() {
    reset();
    GphWindow* window = m_app->getWindow();
    if (window != nullptr) {
        if (auto* viewport = dynamic_cast<GphViewportOrthogonal*>(window->getViewport())) {
            viewport->setSize(kGameViewHalfSize);
        }
    }
    m_player = std::make_unique<Player>();
    m_scoreBox = std::make_unique<ScoreBox>(m_player.get());
    m_scoreBox->show();
    m_pda = std::make_unique<Pda>(m_app, m_player.get());
    m_page1 = std::make_unique<PageScreen1>(m_app, this);
    m_page2 = std::make_unique<PageScreen2>(m_app, this);
    m_page3 = std::make_unique<PageScreen3>(m_app, this);
    m_page4 = std::make_unique<PageScreen4>(m_app, this);
    m_page5 = std::make_unique<PageScreen5>(m_app, this);
    m_page6 = std::make_unique<PageScreen6>(m_app, this);
    m_loadingIcon =
        std::make_unique<UiIcon>(m_app, 0, "loadingchapter.pcx", 0.0, 0.0, -10.0, 512.0, 64.0, true);
    m_loadingIcon->hide();
    return 0;
}

void GameScreen::reset() {
    m_pda.reset();
    m_scoreBox.reset();
    // The levels go before the player they refer to.
    if (m_level != nullptr) {
        m_level->stop();
        m_level.reset();
    }
    dropRetiredLevel();
    m_player.reset();
    m_loadingIcon.reset();
    m_page6.reset();
    m_page5.reset();
    m_page4.reset();
    m_page3.reset();
    m_page2.reset();
    m_page1.reset();
    m_chapter = 1;
}

void GameScreen::resume() {
    GphWindow* window = m_app->getWindow();
    if (window != nullptr) {
        if (GphCamera* camera = window->getCamera()) {
            ShpCoord* position = camera->getPosition();
            camera->setPosition(ShpCoord(m_savedCameraX, m_savedCameraY, position->z()));
        }
        if (auto* viewport = dynamic_cast<GphViewportOrthogonal*>(window->getViewport())) {
            viewport->setSize(kGameViewHalfSize);
        }
    }
    placeListenerAtCamera();
    if (m_level != nullptr) {
        hideCursor();
        m_level->resume();
    }
}

bool GameScreen::isGameInProgress() const {
    if (m_page1 != nullptr && m_page1->isFirstLevelDone() && m_player != nullptr &&
        m_player->getLives() > 0) {
        return true;
    }
    return m_level != nullptr;
}

void GameScreen::startLevel(const std::string& fileName) {
    if (m_player == nullptr) {
        return;
    }
    if (m_loadingIcon != nullptr) {
        m_loadingIcon->show();
    }
    m_app->drawFrame();
    // A level begins with the hero at rest, whatever the last one left.
    m_player->resetMotion();
    // A level that fails leaves the objective as it was, even when its file
    // named one before the failure.
    const std::string objective = m_pda != nullptr ? m_pda->getObjectiveFileName() : std::string();
    m_level = std::make_unique<Level>(this, m_player.get());
    const int result = m_level->read(fileName, true, true);
    if (result == 0 && m_level->getCurrentMap() != nullptr) {
        m_level->startMusic();
        if (m_pda != nullptr) {
            m_pda->setTotal(m_level->countTreasures());
            m_pda->resetFound();
        }
        hideCursor();
    } else {
        // Nothing of a level that cannot be played stays: the page shown
        // before remains, and the game is not in progress because of it.
        KM_LOG("Failed to load level ", fileName);
        if (result == 0) {
            KM_LOG("       The level has no map of its initial map id: ", m_level->getInitialMapId());
        }
        m_level->stop();
        m_level.reset();
        if (m_pda != nullptr && m_pda->getObjectiveFileName() != objective) {
            m_pda->setObjectiveImage(objective);
        }
    }
    if (m_loadingIcon != nullptr) {
        m_loadingIcon->hide();
    }
}

void GameScreen::nextPage() {
    if (m_chapter >= kSummaryChapter) {
        return;
    }
    ++m_chapter;
    if (m_chapter == kSummaryChapter && m_page6 != nullptr) {
        m_page6->setSummary(m_app, m_page5 != nullptr && m_page5->isSecretLevelDone());
    }
}

void GameScreen::previousPage() {
    if (m_chapter > 1) {
        --m_chapter;
    }
}

UiWindow* GameScreen::getCurrentPage() const {
    switch (m_chapter) {
        case 1:
            return m_page1.get();
        case 2:
            return m_page2.get();
        case 3:
            return m_page3.get();
        case 4:
            return m_page4.get();
        case 5:
            return m_page5.get();
        case 6:
            return m_page6.get();
        default:
            return nullptr;
    }
}

// ---- What the level reports -------------------------------------------------

void GameScreen::levelCompleted(const std::string& fileName, int exitCode) {
    retireLevel();
    showCursor();
    switch (m_chapter) {
        case 1:
            if (m_page1 != nullptr) {
                m_page1->levelCompleted(fileName, exitCode);
            }
            break;
        case 2:
            if (m_page2 != nullptr) {
                m_page2->levelCompleted(fileName, exitCode);
            }
            break;
        case 3:
            if (m_page3 != nullptr) {
                m_page3->levelCompleted(fileName, exitCode);
            }
            break;
        case 4:
            if (m_page4 != nullptr) {
                m_page4->levelCompleted(fileName, exitCode);
            }
            break;
        case 5:
            if (m_page5 != nullptr) {
                m_page5->levelCompleted(fileName, exitCode);
            }
            break;
        default:
            break;
    }
}

void GameScreen::playerDied() {
    if (m_level != nullptr && m_player != nullptr && m_player->getLives() > 0) {
        m_level->restart();
        return;
    }
    if (m_player != nullptr) {
        m_player->setLives(0);
    }
    retireLevel();
    showCursor();
    m_app->gameOver(m_player != nullptr ? m_player->getScore() : 0);
}

void GameScreen::setObjective(const std::string& picture) {
    if (m_pda != nullptr) {
        m_pda->setObjectiveImage(picture);
    }
}

void GameScreen::treasureFound() {
    if (m_pda != nullptr) {
        m_pda->addFound();
    }
}

void GameScreen::retireLevel() {
    if (m_level == nullptr) {
        return;
    }
    dropRetiredLevel();
    m_retiredLevel = std::move(m_level);
}

void GameScreen::dropRetiredLevel() {
    if (m_retiredLevel != nullptr) {
        m_retiredLevel->stop();
        m_retiredLevel.reset();
    }
}

// ---- One frame ---------------------------------------------------------------

void GameScreen::update(std::uint32_t ms) {
    dropRetiredLevel();
    if (m_level == nullptr) {
        if (UiWindow* page = getCurrentPage()) {
            page->update(ms);
        }
        return;
    }
    placeListenerAtCamera();
    if (m_pda != nullptr && m_pda->isOpen()) {
        m_pda->update(ms);
    } else {
        // May report a death or a completion, which retires the level.
        m_level->update(static_cast<int>(ms));
    }
    if (m_level == nullptr) {
        dropRetiredLevel();
        return;
    }
    int value = 0;
    int maximum = 0;
    m_level->getPowerUpTimer(value, maximum);
    if (m_scoreBox != nullptr) {
        m_scoreBox->setTimer(value, maximum);
    }
}

void GameScreen::draw() {
    if (m_level != nullptr) {
        m_level->draw();
        if (m_scoreBoxEnabled && m_scoreBox != nullptr && !m_level->isShowingHint()) {
            m_scoreBox->draw();
        }
        if (m_pda != nullptr && m_pda->isOpen()) {
            m_pda->draw();
        }
        return;
    }
    if (UiWindow* page = getCurrentPage()) {
        page->draw();
    }
    if (m_loadingIcon != nullptr) {
        m_loadingIcon->draw();
    }
}

// ---- Input -------------------------------------------------------------------

void GameScreen::onCharDown(char c) {
    if (m_level == nullptr) {
        if (c == kEsc) {
            rememberCamera();
            m_app->leaveGame();
        } else if (UiWindow* page = getCurrentPage()) {
            page->onCharDown(c);
        }
        return;
    }
    if (m_pda != nullptr && m_pda->isOpen()) {
        m_pda->onCharDown(c);
        return;
    }
    if (isEnter(c)) {
        if (m_level->isShowingHint()) {
            m_level->keyDown(c);
        } else if (m_pda != nullptr) {
            m_pda->open();
            m_player->clearInput();
            m_level->resetInput();
        }
        return;
    }
    if (c == kEsc) {
        leaveLevel();
        return;
    }
    m_level->keyDown(c);
}

void GameScreen::onCharUp(char c) {
    if (m_level != nullptr) {
        m_level->keyUp(c);
    }
}

void GameScreen::onKeyDown(std::int32_t key) {
    if (m_level == nullptr) {
        if (UiWindow* page = getCurrentPage()) {
            page->onKeyDown(key);
        }
        return;
    }
    if (m_pda != nullptr && m_pda->isOpen()) {
        m_pda->onKeyDown(key);
        return;
    }
    if (key == kF5) {
        leaveLevel();
        m_app->showSaveScreen(false);
        return;
    }
    m_level->specialKeyDown(key);
}

void GameScreen::onKeyUp(std::int32_t key) {
    if (m_level != nullptr) {
        m_level->specialKeyUp(key);
    }
}

void GameScreen::onJoyButtonDown(std::int32_t code) {
    if (code >= JC_LEFT && code <= JC_DOWN) {
        onKeyDown(SK_LEFT + (code - JC_LEFT));
    } else if (code == JC_BUTTON0) {
        onKeyDown(SK_CTRL);
    } else if (code == JC_BUTTON0 + 1) {
        onCharDown(kSpace);
    } else if (code == JC_BUTTON0 + 2) {
        onCharDown(kEnter);
    }
}

void GameScreen::onJoyButtonUp(std::int32_t code) {
    if (code >= JC_LEFT && code <= JC_DOWN) {
        onKeyUp(SK_LEFT + (code - JC_LEFT));
    } else if (code == JC_BUTTON0) {
        onKeyUp(SK_CTRL);
    } else if (code == JC_BUTTON0 + 1) {
        onCharUp(kSpace);
    } else if (code == JC_BUTTON0 + 2) {
        onCharUp(kEnter);
    }
}

void GameScreen::onMouseMove(double x, double y) {
    if (m_level == nullptr) {
        if (UiWindow* page = getCurrentPage()) {
            page->onMouseMove(x, y);
        }
    }
}

void GameScreen::onLeftButtonDown(double x, double y) {
    if (m_level == nullptr) {
        if (UiWindow* page = getCurrentPage()) {
            page->onLeftButtonDown(x, y);
        }
    }
}

void GameScreen::onLeftButtonUp(double x, double y) {
    if (m_level == nullptr) {
        if (UiWindow* page = getCurrentPage()) {
            page->onLeftButtonUp(x, y);
        }
    }
}

void GameScreen::onInputFocusGained() {
    if (m_level != nullptr) {
        m_level->resume();
    }
}

void GameScreen::onInputFocusLost() {
    if (m_level != nullptr) {
        m_level->pause();
        m_player->onKeyDown(kCancelThrow);
    }
}

void GameScreen::onAppDeactivated() {
    if (m_level != nullptr) {
        m_level->pause();
        m_player->clearInput();
    }
}

void GameScreen::onAppActivated() {
    if (m_level != nullptr) {
        m_level->resume();
    }
}

// ---- Helpers -------------------------------------------------------------------

void GameScreen::leaveLevel() {
    GphWindow* window = m_app->getWindow();
    if (window == nullptr || window->getCamera() == nullptr) {
        return;
    }
    rememberCamera();
    m_level->pause();
    m_player->clearInput();
    showCursor();
    m_app->leaveGame();
}

void GameScreen::rememberCamera() {
    GphWindow* window = m_app->getWindow();
    GphCamera* camera = window != nullptr ? window->getCamera() : nullptr;
    if (camera == nullptr) {
        return;
    }
    m_savedCameraX = camera->getPosition()->x();
    m_savedCameraY = camera->getPosition()->y();
}

void GameScreen::placeListenerAtCamera() {
    GphWindow* window = m_app->getWindow();
    GphCamera* camera = window != nullptr ? window->getCamera() : nullptr;
    if (camera == nullptr) {
        return;
    }
    SndManager::listener()->setPosition(
        ShpCoord(camera->getPosition()->x(), camera->getPosition()->y(), 0.0));
}

void GameScreen::showCursor() {
    if (GphWindow* window = m_app->getWindow()) {
        window->showCursor();
    }
}

void GameScreen::hideCursor() {
    if (GphWindow* window = m_app->getWindow()) {
        window->hideCursor();
    }
}
