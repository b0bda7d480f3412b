#include "Code/Game/PageScreen3.h"

#include "Base/Ui/UiButton.h"
#include "Code/Game/GameScreen.h"
#include "Code/Game/KrelApplication.h"

namespace {

// Levels by index: 3-1 to 3-6.
enum { k31, k32, k33, k34, k35, k36 };

}  // namespace

PageScreen3::PageScreen3(KrelApplication* app, GameScreen* gameScreen)
    : UiWindow(app, 1, true), m_gameScreen(gameScreen), m_frame(*this, app, *findChapterRules(3)) {
    applyUnlocks();
}

PageScreen3::~PageScreen3() = default;

void PageScreen3::applyUnlocks() {
    m_frame.disableAll();
    ChapterPage::open(m_frame.getPreviousButton());
    if (!m_frame.isDone(k31)) {
        ChapterPage::open(m_frame.getLevelButton(k31));
        return;
    }
    for (int level : {k32, k33, k34, k35, k36}) {
        if (!m_frame.isDone(level)) {
            ChapterPage::open(m_frame.getLevelButton(level));
        }
    }
    if (m_frame.getCounter() >= 2) {
        m_frame.showNext();
        ChapterPage::open(m_frame.getNextButton());
    }
}

void PageScreen3::levelCompleted(const std::string& levelFile, int exitCode) {
    bool revealed = false;
    const int level = m_frame.markCompleted(levelFile, exitCode, revealed);
    if (level >= 0) {
        ChapterPage::hover(m_frame.cyclicHoverTarget(level));
    }
    applyUnlocks();
    m_frame.resetCamera();
}

void PageScreen3::draw() {
    UiWindow::draw();
    m_frame.drawCheckMarks();
}

int PageScreen3::read(std::istream& in) {
    if (m_frame.read(in) != 0) {
        return -1;
    }
    applyUnlocks();
    return 0;
}

int PageScreen3::write(std::ostream& out) {
    return m_frame.write(out);
}

void PageScreen3::onCharDown(char c) {
    m_frame.enterHovered(c);
}

void PageScreen3::onKeyDown(std::int32_t key) {
    // With no ring button hovered the previous button takes the hover.
    if (!m_frame.moveAlongRing(key)) {
        ChapterPage::hover(m_frame.getPreviousButton());
    }
}

void PageScreen3::onMouseMove(double x, double y) {
    m_frame.mouseMove(x, y);
}

void PageScreen3::onLeftButtonDown(double x, double y) {
    ChapterPage::leftButton(*this, x, y, true);
}

void PageScreen3::onLeftButtonUp(double x, double y) {
    ChapterPage::leftButton(*this, x, y, false);
}

void PageScreen3::onButtonClicked(std::int32_t id) {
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
