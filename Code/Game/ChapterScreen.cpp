/*
 * Passes window events to the frame and turns button clicks into calls on the game screen. A click
 * starts a level or turns the page; a finished level comes back through levelCompleted, which has
 * the frame update its done flags before hoverTarget and applyUnlocks run. A successful read of a
 * saved block ends in applyUnlocks too.
 */
#include "Code/Game/ChapterScreen.h"

#include "Base/Ui/UiButton.h"
#include "Code/Game/GameScreen.h"
#include "Code/Game/KrelApplication.h"

// applyUnlocks is pure virtual and cannot run from here, so the derived page calls it once its own
// construction allows.
ChapterScreen::ChapterScreen(KrelApplication* app, GameScreen* gameScreen, int chapter)
    : UiWindow(app, 1, true), m_gameScreen(gameScreen), m_frame(*this, app, *findChapterRules(chapter)) {}

ChapterScreen::~ChapterScreen() = default;

UiButton* ChapterScreen::hoverTarget(int level, bool) const {
    return m_frame.cyclicHoverTarget(level);
}

void ChapterScreen::levelCompleted(const std::string& levelFile, int exitCode) {
    bool revealed = false;
    const int level = m_frame.markCompleted(levelFile, exitCode, revealed);
    if (level >= 0) {
        ChapterPage::hover(hoverTarget(level, revealed));
    }
    applyUnlocks();
    m_frame.resetCamera();
}

void ChapterScreen::draw() {
    // The base draws first, so the check marks land on top of the buttons.
    UiWindow::draw();
    m_frame.drawCheckMarks();
}

int ChapterScreen::read(std::istream& in) {
    if (m_frame.read(in) != 0) {
        return -1;
    }
    applyUnlocks();
    return 0;
}

int ChapterScreen::write(std::ostream& out) {
    return m_frame.write(out);
}

void ChapterScreen::onCharDown(char c) {
    m_frame.enterHovered(c);
}

void ChapterScreen::onKeyDown(std::int32_t key) {
    // Keys other than the arrows return true and end here. Page 1 has no previous button; hover
    // then does nothing.
    if (!m_frame.moveAlongRing(key)) {
        ChapterPage::hover(m_frame.getPreviousButton());
    }
}

void ChapterScreen::onMouseMove(double x, double y) {
    m_frame.mouseMove(x, y);
}

void ChapterScreen::onLeftButtonDown(double x, double y) {
    ChapterPage::leftButton(*this, x, y, true);
}

void ChapterScreen::onLeftButtonUp(double x, double y) {
    ChapterPage::leftButton(*this, x, y, false);
}

void ChapterScreen::onButtonClicked(std::int32_t id) {
    if (m_gameScreen == nullptr) {
        return;
    }
    if (const char* file = m_frame.levelFileOf(id)) {
        m_gameScreen->startLevel(file);
    } else if (id == ChapterPage::kNextId) {
        m_gameScreen->nextPage();
    } else if (id == ChapterPage::kPreviousId) {
        m_gameScreen->previousPage();
    }
}
