/*
 * Runs one game around a single test, whether m_level is set: without a level, frames and input go
 * to the page picked by m_chapter; with one, they go to the level, or to the Pda while that is
 * open. A new or loaded game is first built apart as a Game and then put in place by adopt, which
 * tears down the old one. A level that reports its end from inside its update is only moved aside
 * and is deleted later. The remembered camera position links leaving a game, resuming it and
 * saving it.
 */
#include "Code/Game/GameScreen.h"

#include <cctype>
#include <cmath>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Base/App/JoystickCode.h"
#include "Base/App/Log.h"
#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphViewportOrthogonal.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Shp/TagText.h"
#include "Base/Snd/SndListener.h"
#include "Base/Snd/SndManager.h"
#include "Base/Ui/UiIcon.h"
#include "Code/Common/Level.h"
#include "Code/Common/Map.h"
#include "Code/Game/ChapterPage.h"
#include "Code/Game/KrelApplication.h"
#include "Code/Game/PageScreen1.h"
#include "Code/Game/PageScreen2.h"
#include "Code/Game/PageScreen3.h"
#include "Code/Game/PageScreen4.h"
#include "Code/Game/PageScreen5.h"
#include "Code/Game/PageScreen6.h"
#include "Code/Game/Pda.h"
#include "Code/Game/SaveGameFile.h"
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
// Where the pages show their objective (game view).
constexpr double kObjectiveY = -203.0;

// Line feed and carriage return both count as Enter; the joystick's third button sends the line
// feed.
bool isEnter(char c) {
    return c == kEnter || c == kReturn;
}

}  // namespace

GameScreen::GameScreen(KrelApplication* app) : UiWindow(app, 1, true), m_app(app) {}

// Calling reset fixes the order of teardown. Left to themselves the members would go in reverse
// order of declaration, and m_player would be deleted before m_level and m_retiredLevel, which
// were given its pointer.
GameScreen::~GameScreen() {
    reset();
}

// ---- The game ----------------------------------------------------------------

int GameScreen::newGame() {
    // The argument is built completely before adopt starts, so the old and the new objects exist
    // side by side for a moment.
    adopt(makeGame());
    setGameView();
    return 0;
}

// The player is made first because the score box and the Pda take its raw pointer. The level stays
// null and the chapter 1; readGame fills in both for a load.
GameScreen::Game GameScreen::makeGame() {
    Game game;
    game.player = std::make_unique<Player>();
    game.scoreBox = std::make_unique<ScoreBox>(game.player.get());
    game.scoreBox->show();
    game.pda = std::make_unique<Pda>(m_app, game.player.get());
    game.page1 = std::make_unique<PageScreen1>(m_app, this);
    game.page2 = std::make_unique<PageScreen2>(m_app, this);
    game.page3 = std::make_unique<PageScreen3>(m_app, this);
    game.page4 = std::make_unique<PageScreen4>(m_app, this);
    game.page5 = std::make_unique<PageScreen5>(m_app, this);
    game.page6 = std::make_unique<PageScreen6>(m_app, this);
    game.loadingIcon =
        std::make_unique<UiIcon>(m_app, 0, "loadingchapter.pcx", 0.0, 0.0, -10.0, 512.0, 64.0, true);
    game.loadingIcon->hide();
    game.notLoadedIcon = std::make_unique<UiIcon>(m_app, 0, "level_not_loaded_label.pcx", 0.0, kObjectiveY,
                                                  -10.0, 400.0, 25.0, false);
    game.notLoadedIcon->hide();
    return game;
}

// Takes the Game by value, so the caller has to move it in. The reset must come first: assigning
// m_player while the old m_level still exists would delete the player under that level.
// changedLevel is not taken over, so a caller that needs it copies it beforehand.
void GameScreen::adopt(Game game) {
    reset();
    m_player = std::move(game.player);
    m_scoreBox = std::move(game.scoreBox);
    m_pda = std::move(game.pda);
    m_page1 = std::move(game.page1);
    m_page2 = std::move(game.page2);
    m_page3 = std::move(game.page3);
    m_page4 = std::move(game.page4);
    m_page5 = std::move(game.page5);
    m_page6 = std::move(game.page6);
    m_loadingIcon = std::move(game.loadingIcon);
    m_notLoadedIcon = std::move(game.notLoadedIcon);
    m_level = std::move(game.level);
    m_chapter = game.chapter;
}

void GameScreen::setGameView() {
    GphWindow* window = m_app->getWindow();
    if (window != nullptr) {
        // A viewport of another kind gives null here and keeps its size.
        if (auto* viewport = dynamic_cast<GphViewportOrthogonal*>(window->getViewport())) {
            viewport->setSize(kGameViewHalfSize);
        }
    }
}

// Works on members that are already null, as on a screen that has had no game yet. The overlay and
// the score box were also made with the player's pointer and go before it. The remembered camera
// position and m_scoreBoxEnabled are kept, so the score box setting outlasts the game.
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
    m_notLoadedIcon.reset();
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
            // Only x and y are remembered; z is handed back as the camera has it now.
            camera->setPosition(ShpCoord(m_savedCameraX, m_savedCameraY, position->z()));
        }
        if (auto* viewport = dynamic_cast<GphViewportOrthogonal*>(window->getViewport())) {
            viewport->setSize(kGameViewHalfSize);
        }
    }
    // Has to follow the camera's move, because it copies the camera's position.
    placeListenerAtCamera();
    if (m_level != nullptr) {
        hideCursor();
        m_level->resume();
    }
}

// A level left with Esc still counts, since it stays in m_level while paused. After a game over
// the answer is false although the pages still exist: playerDied has set the lives to 0 and
// emptied m_level.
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
    hideNotLoaded();
    if (m_loadingIcon != nullptr) {
        m_loadingIcon->show();
    }
    // Reading the level holds up the program, so the loading picture gets its frame now. It must
    // happen before m_level is set, because draw shows the pages and this picture only while there
    // is no level.
    m_app->drawFrame();
    // A level begins with the hero at rest, whatever the last one left.
    m_player->resetMotion();
    // A level that fails leaves the objective as it was, even when its file
    // named one before the failure.
    const std::string objective = m_pda != nullptr ? m_pda->getObjectiveFileName() : std::string();
    m_level = std::make_unique<Level>(this, m_player.get());
    const int result = m_level->read(fileName, true, true);
    // A result of 0 is not enough: a file can read well and still name an initial map that it does
    // not hold, which leaves the current map null.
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
        if (m_notLoadedIcon != nullptr) {
            m_notLoadedIcon->show();
        }
    }
    if (m_loadingIcon != nullptr) {
        m_loadingIcon->hide();
    }
}

// From chapter 5 this goes to 6 and fills in the summary; a further call returns at once. The
// summary is worked out on each arrival, so turning back, finishing the secret level and returning
// shows the new state.
void GameScreen::nextPage() {
    if (m_chapter >= kSummaryChapter) {
        return;
    }
    hideNotLoaded();
    ++m_chapter;
    if (m_chapter == kSummaryChapter && m_page6 != nullptr) {
        m_page6->setSummary(m_app, m_page5 != nullptr && m_page5->isSecretLevelDone());
    }
}

void GameScreen::previousPage() {
    hideNotLoaded();
    if (m_chapter > 1) {
        --m_chapter;
    }
}

// The pointer stays owned by the screen and is stale after reset or adopt, so callers should fetch
// it again instead of keeping it. Chapters run from 1 to kSummaryChapter; another number gives
// null.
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

// ---- Saved games ----------------------------------------------------------------

int GameScreen::saveGame(const std::string& path) {
    std::ostringstream out;
    if (writeGame(out) != 0) {
        KM_LOG("Failed to save game to ", path);
        return -1;
    }
    if (SaveGameFile::writeText(path, out.str()) != 0) {
        return -1;
    }
    KM_LOG("Saved game to: ", path);
    return 0;
}

// The order of the blocks is the file format, and readGame takes them in the same order: chapter,
// pages 1 to 5, overlay, score box, level flag, level with camera, player. Page 6 is not written,
// because its summary is worked out again from page 5 after a load. The player has to stay last,
// since the reader treats the remaining text as the player record.
int GameScreen::writeGame(std::ostream& out) {
    if (m_player == nullptr || m_scoreBox == nullptr || m_pda == nullptr || m_page1 == nullptr ||
        m_page2 == nullptr || m_page3 == nullptr || m_page4 == nullptr || m_page5 == nullptr) {
        KM_LOG("No game to save");
        return -1;
    }
    out << m_chapter << " ";
    if (m_page1->write(out) != 0 || m_page2->write(out) != 0 || m_page3->write(out) != 0 ||
        m_page4->write(out) != 0 || m_page5->write(out) != 0 || m_pda->saveState(out) != 0 ||
        m_scoreBox->saveState(out) != 0) {
        KM_LOG("Failed to write the pages, overlay or score box");
        return -1;
    }
    if (m_level != nullptr) {
        // A level the reader would refuse is not written.
        if (!SaveGameFile::isLevelName(m_level->getFileName())) {
            KM_LOG("Level cannot be saved: ", m_level->getFileName());
            return -1;
        }
        out << "1 ";
        if (m_level->saveState(out) != 0) {
            KM_LOG("Failed to save level ", m_level->getFileName());
            return -1;
        }
        // The position comes from rememberCamera, not from the camera itself, which may have moved
        // since the level was left. readGame has no read of its own for these two numbers:
        // Level::restoreState must consume them, or the text after it would not open with the
        // player's tag. skipChangedLevel also relies on them standing directly before that tag.
        out << m_savedCameraX << " " << m_savedCameraY << " ";
    } else {
        out << "0 ";
    }
    // One look at the stream at the end is enough, because a failed stream stays failed through
    // later writes.
    if (m_player->write(out) != 0 || !out) {
        KM_LOG("Failed to write the player");
        return -1;
    }
    return 0;
}

int GameScreen::loadGame(const std::string& path) {
    std::string text;
    if (SaveGameFile::readText(path, text) != 0) {
        return -1;
    }
    KM_LOG("Loading game from: ", path);
    const int result = loadGameText(text);
    if (result != 0) {
        KM_LOG("Saved game not loaded, the game in progress stays: ", path);
    }
    return result;
}

// Goes in three stages: note the view, camera and erase colour; read the text into a separate
// Game; then either put the noted state back or adopt the Game and start it. The members of the
// game in progress are replaced only by adopt, which runs after the whole text has been accepted.
int GameScreen::loadGameText(const std::string& text) {
    // Reading the level moves the camera and builds its layers for the view
    // in force: the game view is set for the read, and both are put back when
    // it fails.
    GphWindow* window = m_app->getWindow();
    GphCamera* camera = window != nullptr ? window->getCamera() : nullptr;
    auto* viewport =
        window != nullptr ? dynamic_cast<GphViewportOrthogonal*>(window->getViewport()) : nullptr;
    const ShpCoord cameraBefore = camera != nullptr ? *camera->getPosition() : ShpCoord(0.0, 0.0, 0.0);
    const double halfSizeBefore = viewport != nullptr ? viewport->getSize() : kGameViewHalfSize;
    // The level's file also sets the erase colour and restarts the camera's
    // follow: a failed load puts them back too.
    float clearBefore[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (window != nullptr) {
        window->getClearColor(clearBefore[0], clearBefore[1], clearBefore[2], clearBefore[3]);
    }
    // Filled by position below, so the fields and the getter calls must keep the same order; two
    // swapped doubles would compile without an error.
    struct Follow {
        double lastTargetX, lastTargetY, stepX, stepY, speedX, fractionX;
        bool locked;
    };
    const Follow followBefore =
        camera != nullptr ? Follow{camera->getLastTargetX(), camera->getLastTargetY(), camera->getStepX(),
                                   camera->getStepY(),       camera->getSpeedX(),      camera->getFractionX(),
                                   camera->isLocked()}
                          : Follow{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, false};
    setGameView();

    int result = -1;
    std::string changedLevel;
    {
        Game game = makeGame();
        std::istringstream in(text);
        result = readGame(in, game);
        // Copied out here because the Game ends with this block and adopt does not keep the name.
        changedLevel = game.changedLevel;
        if (result == 0) {
            adopt(std::move(game));
        }
        // A game that failed to read goes here, level first.
    }
    if (result != 0) {
        // The mixer has one music channel, and a level that goes halts it:
        // the level left for the menu gets its music back, paused again.
        if (m_level != nullptr && m_level->isStarted()) {
            m_level->startMusic();
            if (m_level->isPaused()) {
                m_level->pause();
            }
        }
        if (camera != nullptr) {
            camera->setPosition(cameraBefore);
            camera->setLastTarget(followBefore.lastTargetX, followBefore.lastTargetY);
            camera->setStep(followBefore.stepX, followBefore.stepY);
            camera->setSpeedX(followBefore.speedX);
            camera->setFractionX(followBefore.fractionX);
            camera->setLocked(followBefore.locked);
        }
        if (viewport != nullptr) {
            viewport->setSize(halfSizeBefore);
        }
        if (window != nullptr) {
            window->setClearColor(clearBefore[0], clearBefore[1], clearBefore[2], clearBefore[3]);
        }
        return result == kLevelNotRead ? kLevelNotRead : -1;
    }

    // A save made on the summary page holds no summary, so it is rebuilt from the page 5 just
    // read. Both pages exist here, since makeGame creates them and adopt has taken them over.
    if (m_chapter == kSummaryChapter) {
        m_page6->setSummary(m_app, m_page5->isSecretLevelDone());
    }
    if (!changedLevel.empty()) {
        KM_LOG("The level's file changed since the game was saved: the game goes on from its chapter's page "
               "without the level: ",
               changedLevel);
        // The page is seen from where the pages are, in the erase colour of
        // before, whatever the read of the level file did to them.
        ChapterPage::resetCamera(m_app);
        if (window != nullptr) {
            window->setClearColor(clearBefore[0], clearBefore[1], clearBefore[2], clearBefore[3]);
        }
    }
    // Does for a restored level what startLevel does for a new one, but without resetFound, so the
    // found count that the restored overlay holds is kept. The camera is remembered at once:
    // otherwise the saved position would still be that of the earlier game, and a resume or save
    // before the level is next left would use it.
    if (m_level != nullptr) {
        m_level->findDoorAtPlayer();
        m_pda->setTotal(m_level->countTreasures());
        rememberCamera();
        hideCursor();
        m_level->startMusic();
    } else {
        showCursor();
    }
    return 0;
}

namespace {

// The rest of a saved level block whose file has changed (its maps, current
// map id and the camera, written for other maps and so not read), taken off
// the front of the text up to the player record. The block must still end
// as the writer ends it: a map id and the camera's x and y within range,
// then the record's opening tag after a blank. 0, or -1.
int skipChangedLevel(std::string& text) {
    const std::string tag = "<PLAYER>";
    // The search runs from the end, so the last tag counts and an earlier one inside the level
    // block does not cut it short. With "... 3 120.5 -40 <PLAYER> ..." the three tokens before the
    // tag give map id 3 and camera 120.5, -40, and the text is cut to start at the tag.
    const std::size_t at = text.rfind(tag);
    // The cast is needed because isspace is undefined for negative values, which a plain char
    // above 127 can have.
    if (at == std::string::npos || at == 0 || !std::isspace(static_cast<unsigned char>(text[at - 1]))) {
        return -1;
    }
    std::istringstream end(text.substr(0, at));
    std::vector<std::string> tokens;
    std::string token;
    while (end >> token) {
        tokens.push_back(token);
    }
    if (tokens.size() < 3) {
        return -1;
    }
    std::istringstream tail(tokens[tokens.size() - 3] + " " + tokens[tokens.size() - 2] + " " +
                            tokens.back() + " ");
    int mapId = 0;
    double cameraX = 0.0;
    double cameraY = 0.0;
    // The range is tested as "not within" instead of "beyond" so that NaN is refused too: each
    // comparison with NaN is false, and the negation turns that into a failure.
    if (!TagText::readValues(tail, mapId, cameraX, cameraY) || !(std::fabs(cameraX) <= Map::savedPositionLimit) ||
        !(std::fabs(cameraY) <= Map::savedPositionLimit)) {
        return -1;
    }
    text.erase(0, at);
    return 0;
}

}  // namespace

// Expects a Game from makeGame, as its pages, overlay, score box and player are used without null
// tests. Each block's reader must leave the stream at the start of the next block. After a failure
// the Game may be half filled, and the caller has to discard it.
int GameScreen::readGame(std::istream& in, Game& game) {
    int chapter = 0;
    if (!TagText::readValue(in, chapter)) {
        KM_LOG("Failed to read the chapter of the saved game");
        return -1;
    }
    // With six chapters, 0 and 7 are refused; getCurrentPage would have no page for them.
    if (chapter < 1 || chapter > kSummaryChapter) {
        KM_LOG("Bad chapter in saved game: ", chapter);
        return -1;
    }
    game.chapter = chapter;
    if (game.page1->read(in) != 0 || game.page2->read(in) != 0 || game.page3->read(in) != 0 ||
        game.page4->read(in) != 0 || game.page5->read(in) != 0) {
        return -1;
    }
    if (game.pda->restoreState(in) != 0) {
        return -1;
    }
    if (game.scoreBox->restoreState(in) != 0) {
        KM_LOG("Failed to read the score box of the saved game");
        return -1;
    }
    bool inLevel = false;
    if (!TagText::readValue(in, inLevel)) {
        KM_LOG("Failed to read the in-level flag of the saved game");
        return -1;
    }
    if (inLevel) {
        // The level reads its file name itself; it must be one of the game's
        // levels (never a path) before any file is opened by it.
        const std::streampos nameAt = in.tellg();
        std::string name;
        if (!TagText::readToken(in, name)) {
            KM_LOG("Failed to read the level of the saved game");
            return -1;
        }
        if (!SaveGameFile::isLevelName(name)) {
            KM_LOG("Unknown level in saved game: ", name);
            return -1;
        }
        // Back to the start of the name, so that restoreState finds it as its first token. This
        // needs a stream that can seek, as the string stream of loadGameText can.
        in.seekg(nameAt);
        // The level is tied to the new player, not to m_player. Its pointer stays good through
        // adopt, because moving a unique_ptr leaves the object where it is.
        game.level = std::make_unique<Level>(this, game.player.get());
        const int result = game.level->restoreState(in);
        if (result == Level::kChangedFile) {
            // Only the level file's version differs: the rest of the game
            // loads, with no level running, on the page of its chapter.
            game.level.reset();
            game.changedLevel = name;
            game.chapter = SaveGameFile::chapterOfLevel(name);
            in.clear();
        } else if (result == Level::kFileNotRead) {
            KM_LOG("Failed to restore save game for level: its file cannot be read: Levels/", name);
            return kLevelNotRead;
        } else if (result != 0 || game.level->getCurrentMap() == nullptr) {
            KM_LOG("Failed to restore save game for level ", name);
            return -1;
        }
    }
    // The player record ends the file.
    std::string record{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // After a changed level the remaining text still begins with the unread part of its block,
    // which has to be cut off first. In the other cases it must begin with the player's tag
    // already.
    if (!game.changedLevel.empty() && skipChangedLevel(record) != 0) {
        KM_LOG("Failed to find the end of the changed level's block in saved game: ", game.changedLevel);
        return -1;
    }
    std::istringstream playerIn(record);
    if (!TagText::expect(playerIn, "<PLAYER>") || game.player->read(playerIn) != 0) {
        KM_LOG("Failed to read the player of the saved game");
        return -1;
    }
    // A leftover token means that the text does not end where the player's reader stopped, so the
    // whole save is refused.
    std::string rest;
    if (TagText::readToken(playerIn, rest)) {
        KM_LOG("Unexpected data after the player in saved game: ", rest);
        return -1;
    }
    // Its reader takes some tags as they come: they must be the ones its
    // writer puts there.
    std::ostringstream back;
    if (game.player->write(back) != 0) {
        KM_LOG("Failed to write back the player of the saved game");
        return -1;
    }
    std::vector<std::string> readTags;
    std::vector<std::string> writtenTags;
    TagText::collectTags(record, readTags);
    TagText::collectTags(back.str(), writtenTags);
    // The player just read is written out again and the two tag lists are compared, so a list of
    // another length or one differing tag refuses the save. Values are not compared here.
    if (readTags != writtenTags) {
        KM_LOG("Damaged player record in saved game");
        return -1;
    }
    return 0;
}

// ---- What the level reports -------------------------------------------------

void GameScreen::levelCompleted(const std::string& fileName, int exitCode) {
    KM_LOG("Level completed: " + fileName + " exit " + std::to_string(exitCode));
    // The level is still running the update that made this call, so it is only moved aside. The
    // page is told afterwards and finds no level running.
    retireLevel();
    showCursor();
    // Pages get no input while a level runs, so the user cannot turn the page meanwhile and the
    // report goes to the page of the level's chapter. The summary chapter has no case, as page 6
    // takes no completed levels.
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

// Expects the lost life to be taken off already: with 1 life left the level restarts, with 0 the
// game is over. The summary page calls this without a level, which ends the game even with lives
// left; setting the lives to 0 then keeps isGameInProgress from offering it again.
void GameScreen::playerDied() {
    if (m_level != nullptr && m_player != nullptr && m_player->getLives() > 0) {
        KM_LOG("Life lost, lives left: ", m_player->getLives());
        m_level->restart();
        return;
    }
    if (m_player != nullptr) {
        m_player->setLives(0);
    }
    KM_LOG("Game over, score: ", m_player != nullptr ? m_player->getScore() : 0);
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
    // Returning before the slot is touched matters when a level reports its end twice in one
    // update: the second call would otherwise delete the level whose update is still running.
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
    // Catches a level that was retired outside this function's own update call, for instance by a
    // key press handled between frames.
    dropRetiredLevel();
    if (m_level == nullptr) {
        if (UiWindow* page = getCurrentPage()) {
            page->update(ms);
        }
        return;
    }
    placeListenerAtCamera();
    // An open overlay stops the level's time, since only one of the two is updated. draw still
    // paints the level, so it stands still behind the overlay.
    if (m_pda != nullptr && m_pda->isOpen()) {
        m_pda->update(ms);
    } else {
        // May report a death or a completion, which retires the level.
        m_level->update(static_cast<int>(ms));
    }
    // Must be asked again, because a death or completion during the update empties m_level and the
    // timer call below would go through null.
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
        // A hint on the level hides the score box for as long as it shows.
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
    if (m_notLoadedIcon != nullptr) {
        m_notLoadedIcon->draw();
    }
    if (m_loadingIcon != nullptr) {
        m_loadingIcon->draw();
    }
}

// ---- Input -------------------------------------------------------------------

void GameScreen::onCharDown(char c) {
    if (m_level == nullptr) {
        // leaveLevel cannot serve here because it pauses m_level, which is null. The camera is
        // remembered all the same, so that resume brings the page back into view.
        if (c == kEsc) {
            hideNotLoaded();
            rememberCamera();
            m_app->leaveGame();
        } else if (UiWindow* page = getCurrentPage()) {
            page->onCharDown(c);
        }
        return;
    }
    // Comes before the tests for Enter and Esc, so with the overlay open both keys belong to it
    // and Esc does not leave the level.
    if (m_pda != nullptr && m_pda->isOpen()) {
        m_pda->onCharDown(c);
        return;
    }
    if (isEnter(c)) {
        if (m_level->isShowingHint()) {
            m_level->keyDown(c);
        } else if (m_pda != nullptr) {
            m_pda->open();
            // Later key presses go to the overlay, so keys held at this moment are forgotten by
            // player and level alike. m_player needs no null test while a level exists: startLevel
            // returns without a player, adopt sets both, and reset drops the level first.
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

// Unlike a press, a release goes to the level even while the overlay is open, so a key let go
// meanwhile is not missed there.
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
        // Leaving comes first because it stores the camera position that writeGame puts into the
        // file. It also makes the main menu current, so the save screen has to be shown after it.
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

// The directions are mapped by their distance from the first one, so JC_LEFT + 2 becomes SK_LEFT +
// 2; both sets of codes must list the four directions in the same order without gaps. Going
// through onKeyDown and onCharDown gives the joystick the same routing to page, overlay or level
// as the keyboard.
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

// Has to match onJoyButtonDown code for code; a press without its release would leave the key held
// in the level.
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

// A running level takes no mouse input, so this and the two button handlers below do nothing then.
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
        // Sent straight to the player, past the level and the overlay. The release that would end
        // a charged throw may go to another window once focus is lost.
        m_player->onKeyDown(kCancelThrow);
    }
}

void GameScreen::onAppDeactivated() {
    if (m_level != nullptr) {
        m_level->pause();
        // Releases made while the program is inactive may not arrive, so all held input is dropped
        // and not just the throw.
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
    // Without a camera there is no position to return to, so the level simply goes on. The callers
    // make sure that m_level is set.
    if (window == nullptr || window->getCamera() == nullptr) {
        return;
    }
    // Must come before leaveGame, as the screen shown next may use the camera for its own view.
    rememberCamera();
    m_level->pause();
    m_player->clearInput();
    showCursor();
    m_app->leaveGame();
}

void GameScreen::rememberCamera() {
    GphWindow* window = m_app->getWindow();
    GphCamera* camera = window != nullptr ? window->getCamera() : nullptr;
    // The position remembered last stays in force when there is no camera to ask.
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
    // z is set to 0 and not taken from the camera, so the camera's height does not enter the
    // listener's position.
    SndManager::listener()->setPosition(
        ShpCoord(camera->getPosition()->x(), camera->getPosition()->y(), 0.0));
}

void GameScreen::showCursor() {
    if (GphWindow* window = m_app->getWindow()) {
        window->showCursor();
    }
}

void GameScreen::hideNotLoaded() {
    if (m_notLoadedIcon != nullptr) {
        m_notLoadedIcon->hide();
    }
}

void GameScreen::hideCursor() {
    if (GphWindow* window = m_app->getWindow()) {
        window->hideCursor();
    }
}
