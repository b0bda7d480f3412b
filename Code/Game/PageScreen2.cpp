#include "Code/Game/PageScreen2.h"

#include "Base/Ui/UiButton.h"
#include "Code/Game/GameScreen.h"
#include "Code/Game/KrelApplication.h"

namespace {

// Levels by index: 2-1 to 2-5, then the secret level 2-x.
enum { k21, k22, k23, k24, k25, k2x };

}  // namespace

PageScreen2::PageScreen2(KrelApplication* app, GameScreen* gameScreen)
    : UiWindow(app, 1, true), m_gameScreen(gameScreen), m_frame(*this, app, *findChapterRules(2)) {
    applyUnlocks();
}

PageScreen2::~PageScreen2() = default;

void PageScreen2::applyUnlocks() {
    m_frame.disableAll();
    ChapterPage::open(m_frame.getPreviousButton());
    for (int level : {k21, k22, k23, k24, k25}) {
        if (!m_frame.isDone(level)) {
            ChapterPage::open(m_frame.getLevelButton(level));
        }
    }
    if (m_frame.isSecretShown()) {
        ChapterPage::open(m_frame.getSecretButton());
    }
    if (m_frame.getCounter() >= 2) {
        m_frame.showNext();
        ChapterPage::open(m_frame.getNextButton());
    }
}

void PageScreen2::levelCompleted(const std::string& levelFile, int exitCode) {
    bool revealed = false;
    const int level = m_frame.markCompleted(levelFile, exitCode, revealed);
    if (level >= 0) {
        ChapterPage::hover(m_frame.cyclicHoverTarget(level));
    }
    applyUnlocks();
    m_frame.resetCamera();
}

void PageScreen2::draw() {
    UiWindow::draw();
    m_frame.drawCheckMarks();
}

int PageScreen2::read(std::istream& in) {
    if (m_frame.read(in) != 0) {
        return -1;
    }
    applyUnlocks();
    return 0;
}

int PageScreen2::write(std::ostream& out) {
    return m_frame.write(out);
}

void PageScreen2::update(std::uint32_t ms) {
    UiWindow::update(ms);
    m_frame.growSecret(ms);
}

void PageScreen2::onCharDown(char c) {
    m_frame.enterHovered(c);
}

void PageScreen2::onKeyDown(std::int32_t key) {
    // With no ring button hovered the previous button takes the hover.
    if (!m_frame.moveAlongRing(key)) {
        ChapterPage::hover(m_frame.getPreviousButton());
    }
}

void PageScreen2::onMouseMove(double x, double y) {
    m_frame.mouseMove(x, y);
}

void PageScreen2::onLeftButtonDown(double x, double y) {
    ChapterPage::leftButton(*this, x, y, true);
}

void PageScreen2::onLeftButtonUp(double x, double y) {
    ChapterPage::leftButton(*this, x, y, false);
}

void PageScreen2::onButtonClicked(std::int32_t id) {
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
