/*
 * Builds the window, the sound and the screens at start-up, then draws the frames and moves
 * between the screens. At most one screen is current: setCurrentScreen makes it the listener, and
 * update gives it the elapsed time and lets it draw. init has to run first and may stop early,
 * which leaves the members it did not reach null; that is why many methods test them. The screens
 * live until the destructor, except the slide show, which lasts from showInstructions to
 * leaveInstructions.
 */
#include "Code/Game/KrelApplication.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "Base/App/DamagedData.h"
#include "Base/App/FatalError.h"
#include "Base/App/Log.h"
#include "Base/App/PathManager.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphImagePreload.h"
#include "Base/Gph/GphViewportOrthogonal.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Snd/SndListener.h"
#include "Base/Snd/SndManager.h"
#include "Base/Ui/UiWindow.h"
#include "Code/Game/GameScreen.h"
#include "Code/Game/HighScoreScreen.h"
#include "Code/Game/LoadScreen.h"
#include "Code/Game/MainMenuScreen.h"
#include "Code/Game/MenuBackdrop.h"
#include "Code/Game/OptionScreen.h"
#include "Code/Game/Pda.h"
#include "Code/Game/SaveScreen.h"
#include "Code/Game/Score.h"
#include "Code/Game/SlideShowScreen.h"
#include "Code/Game/TitleScreen.h"
#include "Code/Game/TutorialScreen.h"

namespace {

// Nulls the pointer as well, so that later null tests and a second call do not meet a deleted
// object.
template <class T>
void deleteAndClear(T*& pointer) {
    delete pointer;
    pointer = nullptr;
}

}  // namespace

KrelApplication::KrelApplication() = default;

KrelApplication::~KrelApplication() {
    // Dropped before the screens go, so that none of them is deleted while it is still the current
    // one.
    setListener(nullptr);
    m_loadScreen.reset();
    // Writes "save_index.txt" when a new name is not in it yet.
    m_saveScreen.reset();
    // Writes "scores.dat".
    deleteAndClear(m_highScoreScreen);
    deleteAndClear(m_slideShow);
    deleteAndClear(m_tutorialScreen);
    // Tears down a running game.
    m_gameScreen.reset();
    deleteAndClear(m_optionScreen);
    deleteAndClear(m_mainMenu);
    deleteAndClear(m_titleScreen);
    deleteAndClear(m_menuBackdrop);
    if (m_soundManager != nullptr) {
        m_soundManager->close();
        deleteAndClear(m_soundManager);
    }
}

// The options are read before the window opens because its mode depends on them. Without a window,
// init ends with no sound manager and no screens.
void KrelApplication::init() {
    const std::string optionsPath = GameOptions::path();
    KM_LOG("Reading options from: ", optionsPath);
    m_options = GameOptions::readFile(optionsPath);
    // Only the presence of the variable counts, not its value.
    m_reportFirstFrame = std::getenv("KREL_BENCH_FIRST_FRAME") != nullptr;

    // Opening the window is the longest wait of the start-up (the OpenGL
    // driver loads and starts): the first frame's pictures are decoded
    // meanwhile. Whatever happens, they come out as if read where they are
    // used.
    std::vector<std::pair<std::string, bool>> firstPictures = MenuBackdrop::pictures();
    for (auto& picture : TitleScreen::pictures()) {
        firstPictures.push_back(std::move(picture));
    }
    // Has to be made before the window is created to use that wait, and stays alive until init
    // returns, so it covers the backdrop and title built below.
    GphImagePreload preload(firstPictures);

    m_window = GphWindow::create(800, 600, 24, m_options.fullScreen, true, 1.0, 10000.0, 45.0, 512.0,
                                 PathManager::instance()->getRoot() + "Textures/iconwin.bmp", true);
    if (m_window == nullptr) {
        return;
    }
    m_window->setCaption("Krel Morvish: Nightvane!");
    m_window->disableLighting();

    m_soundManager = new (std::nothrow) SndManager();
    KM_CHECK_NEW(m_soundManager);
    // Without an audio device the game runs silent.
    m_soundManager->open(16);

    // Every picture from here on is one of the title, the menus or the
    // game's pages: one that cannot be read ends the start (see
    // setStopOnDamagedData), before a frame shows it missing when it can.
    const std::size_t damagedBefore = DamagedData::files().size();
    m_menuBackdrop = new (std::nothrow) MenuBackdrop(this);
    KM_CHECK_NEW(m_menuBackdrop);
    m_titleScreen = new (std::nothrow) TitleScreen(this);
    KM_CHECK_NEW(m_titleScreen);
    // Both checks start from the same index, so files recorded as damaged before the first menu
    // picture do not end the start.
    if (stopOnDamagedPicture(damagedBefore)) {
        return;
    }
    setCurrentScreen(m_titleScreen);
    // The title shows while the other screens are built.
    drawFrame();

    m_mainMenu = new (std::nothrow) MainMenuScreen(this);
    KM_CHECK_NEW(m_mainMenu);
    m_optionScreen = new (std::nothrow) OptionScreen(this);
    KM_CHECK_NEW(m_optionScreen);
    m_gameScreen = std::make_unique<GameScreen>(this);
    m_tutorialScreen = new (std::nothrow) TutorialScreen(this);
    KM_CHECK_NEW(m_tutorialScreen);
    // The constructor already reads "scores.dat", so from here on a failed start has scores to
    // discard.
    m_highScoreScreen = new (std::nothrow) HighScoreScreen(this);
    KM_CHECK_NEW(m_highScoreScreen);
    m_saveScreen = std::make_unique<SaveScreen>(this);
    m_loadScreen = std::make_unique<LoadScreen>(this);
    if (stopOnDamagedPicture(damagedBefore)) {
        return;
    }

    // The box shows the mode actually in force. Full screen asked of a
    // display that cannot show it gave a window: the player's option stays
    // in "config.dat" for a later start on a display that can.
    m_fullScreenKept = m_options.fullScreen && !m_window->isFullScreen();
    // Must follow the line above, which still needs the mode that was asked for. Full screen asked
    // but a window obtained gives m_fullScreenKept true and this option false.
    m_options.fullScreen = m_window->isFullScreen();
    m_optionScreen->setOptions(m_options.fullScreen, m_options.scoreBox, m_options.music, m_options.effects);
    m_gameScreen->setScoreBoxEnabled(m_options.scoreBox);
    m_soundManager->setMusicEnabled(m_options.music);
    m_soundManager->setEffectsEnabled(m_options.effects);

    m_titleScreen->showContinueButton();
    KM_LOG("Initialized.");
}

// Returns true when the start has been ended, and init must then return at once. Only the files
// from index firstFile on are looked at, and only pictures among them: with firstFile 1 and three
// files, indexes 1 and 2. The first such picture is reported and the rest are not. Without
// m_stopOnDamagedData, damage never ends the start here.
bool KrelApplication::stopOnDamagedPicture(std::size_t firstFile) {
    if (!m_stopOnDamagedData) {
        return false;
    }
    const std::vector<DamagedData::File>& files = DamagedData::files();
    for (std::size_t i = firstFile; i < files.size(); ++i) {
        if (files[i].kind != DamagedData::Kind::Picture) {
            continue;
        }
        KM_LOG("A picture the title or the menus need cannot be read: the start ends");
        FatalError::report(DamagedData::line(files[i]));
        // The files stay as they were: a start that failed writes none.
        if (m_highScoreScreen != nullptr) {
            m_highScoreScreen->discardScores();
        }
        setCurrentScreen(nullptr);
        failStart();
        return true;
    }
    return false;
}

bool KrelApplication::isMenuScreen(const UiWindow* screen) const {
    // The null test is needed because screens that do not exist yet are null too and would match a
    // null listener. The game screen is absent from the list, so it is drawn without the backdrop.
    return screen != nullptr &&
           (screen == m_titleScreen || screen == m_mainMenu || screen == m_optionScreen ||
            screen == m_tutorialScreen || screen == m_slideShow || screen == m_highScoreScreen ||
            screen == m_saveScreen.get() || screen == m_loadScreen.get());
}

void KrelApplication::update(std::uint32_t ms) {
    if (isMenuScreen(getListener())) {
        m_menuBackdrop->update(ms);
    }
    if (getListener() != nullptr) {
        getListener()->update(ms);
    }
    if (m_window != nullptr) {
        m_window->clear();
    }
    // The listener is asked for again because its update may have changed the screen. The frame
    // then shows the new screen, with or without the backdrop as that one needs. The backdrop is
    // drawn first so that the screen lies on top.
    if (isMenuScreen(getListener())) {
        m_menuBackdrop->draw();
    }
    if (getListener() != nullptr) {
        getListener()->draw();
    }
    if (m_window != nullptr) {
        m_window->swapBuffers();
    }
    noteShownScreen();
    if (m_window != nullptr && m_reportFirstFrame) {
        reportFirstFrame();
    }
}

namespace {

// The game screen's views as noteShownScreen tells them apart: a chapter's
// page is its number.
constexpr int kLevelView = 0;
// Shares one int with the chapter numbers, so no chapter may be numbered 0 or -1: screenName would
// take its page for the level or the handheld computer.
constexpr int kHandheldView = -1;

}  // namespace

// Runs after each frame but logs only when the screen or its view changes. The view matters for
// the game screen alone: without a level it is the chapter number, and with one it tells the open
// handheld computer from the level. For other screens it stays kLevelView, so it never causes a
// line by itself.
void KrelApplication::noteShownScreen() {
    const UiWindow* screen = getListener();
    int view = kLevelView;
    if (screen != nullptr && screen == m_gameScreen.get()) {
        if (m_gameScreen->getLevel() == nullptr) {
            view = m_gameScreen->getChapter();
        } else if (m_gameScreen->getPda() != nullptr && m_gameScreen->getPda()->isOpen()) {
            view = kHandheldView;
        }
    }
    if (m_screenShown && screen == m_shownScreen && view == m_shownView) {
        return;
    }
    m_screenShown = true;
    if (screen == m_shownScreen && view == m_shownView) {
        return;
    }
    m_shownScreen = screen;
    m_shownView = view;
    KM_LOG("Screen: ", screenName(screen, view));
}

std::string KrelApplication::screenName(const UiWindow* screen, int view) const {
    // Has to come first: a slide show that does not exist is null in the table below and would
    // match a null screen.
    if (screen == nullptr) {
        return "none";
    }
    if (screen == m_gameScreen.get()) {
        if (view == kLevelView) {
            return "level";
        }
        if (view == kHandheldView) {
            return "handheld computer";
        }
        return view == GameScreen::kSummaryChapter ? "mission summary" : "chapter page " + std::to_string(view);
    }
    const std::pair<const UiWindow*, const char*> names[] = {
        {m_titleScreen, "title"},
        {m_mainMenu, "main menu"},
        {m_optionScreen, "options"},
        {m_tutorialScreen, "instructions"},
        {m_slideShow, "slides"},
        {m_highScoreScreen, "high scores"},
        {m_saveScreen.get(), "save"},
        {m_loadScreen.get(), "load"},
    };
    for (const auto& [known, name] : names) {
        if (screen == known) {
            return name;
        }
    }
    return "other";
}

void KrelApplication::reportFirstFrame() {
    // Cleared first, so that a further frame drawn before the program ends prints nothing.
    m_reportFirstFrame = false;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Nanoseconds of the monotonic clock: 12 s and 5 ns print as 12000000005. The clock's zero is
    // arbitrary, so the number only means something next to another reading of the same clock.
    std::printf("krel-first-frame %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    // Output to a pipe is buffered, and the flush hands the line over at once.
    std::fflush(stdout);
    quit();
}

void KrelApplication::drawFrame() {
    // Zero milliseconds: a full frame is drawn without time passing for the screen.
    update(0);
}

void KrelApplication::setCurrentScreen(UiWindow* screen) {
    setListener(screen);
}

void KrelApplication::setMenuView() {
    if (m_window == nullptr) {
        return;
    }
    if (GphCamera* camera = m_window->getCamera()) {
        // Only x and y go back to the origin; the camera keeps its distance z.
        ShpCoord* position = camera->getPosition();
        camera->setPosition(ShpCoord(0.0, 0.0, position != nullptr ? position->z() : 0.0));
    }
    if (auto* viewport = dynamic_cast<GphViewportOrthogonal*>(m_window->getViewport())) {
        viewport->setSize(512.0);
    }
}

// ---- Screen flow ---------------------------------------------------------

void KrelApplication::showMainMenu() {
    setCurrentScreen(m_mainMenu);
}

bool KrelApplication::isGameInProgress() const {
    return m_gameScreen != nullptr && m_gameScreen->isGameInProgress();
}

void KrelApplication::startNewGame() {
    if (m_gameScreen == nullptr) {
        return;
    }
    // The reset comes before newGame, so when newGame fails the current screen stays but the
    // earlier game has already been reset.
    m_gameScreen->reset();
    if (m_gameScreen->newGame() == 0) {
        setCurrentScreen(m_gameScreen.get());
    }
}

void KrelApplication::showLoadScreen() {
    if (m_loadScreen != nullptr) {
        m_loadScreen->askForSlot();
    }
    setCurrentScreen(m_loadScreen.get());
}

int KrelApplication::loadGame(const std::string& path) {
    if (m_gameScreen == nullptr) {
        return -1;
    }
    // The game screen replaces its game only when the whole file has read;
    // a failed load leaves the game, the camera and the view as they were.
    const int result = m_gameScreen->loadGame(path);
    if (result != 0) {
        // Callers can tell an unreadable level from other failures, which all become -1.
        return result == GameScreen::kLevelNotRead ? GameScreen::kLevelNotRead : -1;
    }
    setCurrentScreen(m_gameScreen.get());
    return 0;
}

void KrelApplication::showSaveScreen(bool fromMainMenu) {
    if (!isGameInProgress() || m_saveScreen == nullptr) {
        return;
    }
    m_saveScreen->setFromMainMenu(fromMainMenu);
    setCurrentScreen(m_saveScreen.get());
}

int KrelApplication::saveGame(const std::string& path, int slot, const std::string& label) {
    if (!isGameInProgress()) {
        return -1;
    }
    if (m_gameScreen->saveGame(path) != 0) {
        return -1;
    }
    // Done only after the file was written, so the load screen does not show a label for a save
    // that failed.
    if (m_loadScreen != nullptr) {
        m_loadScreen->setSlotLabel(slot, label);
    }
    return 0;
}

void KrelApplication::showOptions() {
    setCurrentScreen(m_optionScreen);
}

void KrelApplication::resumeGame() {
    if (!isGameInProgress()) {
        return;
    }
    // The game is resumed before its screen becomes current and gets its next update.
    m_gameScreen->resume();
    setCurrentScreen(m_gameScreen.get());
}

void KrelApplication::showInstructions() {
    // Made on each visit, since leaveInstructions deletes it. The tutorial screen is shown first;
    // the slides wait for showSlideSet.
    if (m_slideShow == nullptr) {
        m_slideShow = new (std::nothrow) SlideShowScreen(this);
        KM_CHECK_NEW(m_slideShow);
    }
    setCurrentScreen(m_tutorialScreen);
}

void KrelApplication::showHighScores() {
    setCurrentScreen(m_highScoreScreen);
}

void KrelApplication::exitGame() {
    quit();
}

void KrelApplication::leaveHighScores() {
    showMainMenu();
}

void KrelApplication::leaveSaveScreen() {
    showMainMenu();
}

void KrelApplication::leaveLoadScreen() {
    showMainMenu();
}

void KrelApplication::leaveGame() {
    // Has to precede placeListenerAtCamera, which takes the camera's position. The game is not
    // reset here, so resumeGame can return to it while it is in progress.
    setMenuView();
    showMainMenu();
    placeListenerAtCamera();
}

void KrelApplication::gameOver(int finalScore) {
    setMenuView();
    setCurrentScreen(m_highScoreScreen);
    placeListenerAtCamera();
    if (m_highScoreScreen != nullptr) {
        // The table takes the object over. The empty name is what the player fills in when the
        // score reaches the shown rows.
        m_highScoreScreen->addScore(new Score("", finalScore));
    }
}

void KrelApplication::placeListenerAtCamera() {
    GphCamera* camera = m_window != nullptr ? m_window->getCamera() : nullptr;
    if (camera == nullptr) {
        return;
    }
    // The sound listener follows the camera in x and y but stays in the plane z = 0.
    SndManager::listener()->setPosition(
        ShpCoord(camera->getPosition()->x(), camera->getPosition()->y(), 0.0));
}

// ---- Options ---------------------------------------------------------------

void KrelApplication::toggleFullScreen(bool) {
    if (m_window == nullptr) {
        return;
    }
    // The window flips whatever mode it is in; the argument is not used.
    if (switchDisplayMode() != 0) {
        KM_LOG("Display mode unchanged, full screen: ", m_window->isFullScreen() ? 1 : 0);
    } else {
        KM_LOG("Display mode switched, full screen: ", m_window->isFullScreen() ? 1 : 0);
        // The player has chosen the mode in force.
        m_fullScreenKept = false;
    }
    // After a failed switch the box goes back to the mode in force, so the
    // options file never records a mode that is not.
    m_options.fullScreen = m_window->isFullScreen();
    if (m_optionScreen != nullptr) {
        m_optionScreen->setFullScreenChecked(m_options.fullScreen);
    }
    setMenuView();
}

int KrelApplication::switchDisplayMode() {
    // Needs an open window, which toggleFullScreen has checked. 0 means switched.
    return m_window->toggleFullScreen();
}

void KrelApplication::setMusicEnabled(bool enabled) {
    // Stored even when there is no sound manager to tell.
    m_options.music = enabled;
    if (m_soundManager != nullptr) {
        m_soundManager->setMusicEnabled(enabled);
    }
}

void KrelApplication::setEffectsEnabled(bool enabled) {
    m_options.effects = enabled;
    if (m_soundManager != nullptr) {
        m_soundManager->setEffectsEnabled(enabled);
    }
}

void KrelApplication::setScoreBoxEnabled(bool enabled) {
    m_options.scoreBox = enabled;
    if (m_gameScreen != nullptr) {
        m_gameScreen->setScoreBoxEnabled(enabled);
    }
}

void KrelApplication::writeOptions(bool fullScreen, bool scoreBox, bool music, bool effects) {
    // The menu comes first, so a failed write is only logged and does not hold the player on the
    // options.
    showMainMenu();
    const std::string path = GameOptions::path();
    KM_LOG("Writing options to: ", path);
    GameOptions options;
    // If full screen was asked for but not obtained at the start, the box is off and yet true is
    // written, as false || true. Once the player has switched modes successfully, m_fullScreenKept
    // is false and the box alone decides.
    options.fullScreen = fullScreen || m_fullScreenKept;
    options.scoreBox = scoreBox;
    options.music = music;
    options.effects = effects;
    if (options.writeFile(path) != 0) {
        KM_LOG("Failed to write options to ", path);
    }
}

// ---- Instructions ----------------------------------------------------------

void KrelApplication::showSlideSet(int set) {
    // Null outside a visit to the instructions; the request is then ignored.
    if (m_slideShow == nullptr) {
        return;
    }
    m_slideShow->showSet(set);
    setCurrentScreen(m_slideShow);
}

void KrelApplication::showMissionSlides() {
    // This method and the four below differ only in the set number, 0 to 4, which has to agree
    // with the numbering in SlideShowScreen.
    showSlideSet(0);
}

void KrelApplication::showLocationSlides() {
    showSlideSet(1);
}

void KrelApplication::showMovesSlides() {
    showSlideSet(2);
}

void KrelApplication::showEquipmentSlides() {
    showSlideSet(3);
}

void KrelApplication::showDossierSlides() {
    showSlideSet(4);
}

void KrelApplication::returnToInstructions() {
    // The slide show is kept, so another set can be opened from here.
    setCurrentScreen(m_tutorialScreen);
}

void KrelApplication::leaveInstructions() {
    // Deleted before the listener changes, so the slide show must not be the current screen when
    // this is called.
    deleteAndClear(m_slideShow);
    showMainMenu();
}

void KrelApplication::enableLighting() {
    // Without a window this and the method below do nothing.
    if (m_window != nullptr) {
        m_window->enableLighting();
    }
}

void KrelApplication::disableLighting() {
    if (m_window != nullptr) {
        m_window->disableLighting();
    }
}
