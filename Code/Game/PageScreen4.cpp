#include "Code/Game/PageScreen4.h"

#include "Base/Ui/UiButton.h"
#include "Code/Game/GameScreen.h"
#include "Code/Game/KrelApplication.h"

namespace {

// Levels by index: 4-1 to 4-6.
enum { k41, k42, k43, k44, k45, k46 };

}  // namespace

PageScreen4::PageScreen4(KrelApplication* app, GameScreen* gameScreen)
    : UiWindow(app, 1, true), m_gameScreen(gameScreen), m_frame(*this, app, *findChapterRules(4)) {
    applyUnlocks();
}

PageScreen4::~PageScreen4() = default;

void PageScreen4::applyUnlocks() {
    m_frame.disableAll();
    ChapterPage::open(m_frame.getPreviousButton());
    for (int level : {k41, k42, k43, k44, k45}) {
        if (!m_frame.isDone(level)) {
            ChapterPage::open(m_frame.getLevelButton(level));
        }
    }
    if (m_frame.getCounter() >= 2) {
        if (!m_frame.isDone(k46)) {
            ChapterPage::open(m_frame.getLevelButton(k46));
        }
        m_frame.showNext();
        ChapterPage::open(m_frame.getNextButton());
    }
}

void PageScreen4::levelCompleted(const std::string& levelFile, int exitCode) {
    bool revealed = false;
    const int level = m_frame.markCompleted(levelFile, exitCode, revealed);
    if (level >= 0) {
        ChapterPage::hover(m_frame.cyclicHoverTarget(level));
    }
    applyUnlocks();
    m_frame.resetCamera();
}

void PageScreen4::draw() {
    UiWindow::draw();
    m_frame.drawCheckMarks();
}

int PageScreen4::read(std::istream& in) {
    if (m_frame.read(in) != 0) {
        return -1;
    }
    applyUnlocks();
    return 0;
}

int PageScreen4::write(std::ostream& out) {
    return m_frame.write(out);
}

void PageScreen4::onCharDown(char c) {
    m_frame.enterHovered(c);
}

void PageScreen4::onKeyDown(std::int32_t key) {
    // With no ring button hovered the previous button takes the hover.
    if (!m_frame.moveAlongRing(key)) {
        ChapterPage::hover(m_frame.getPreviousButton());
    }
}

void PageScreen4::onMouseMove(double x, double y) {
    m_frame.mouseMove(x, y);
}

void PageScreen4::onLeftButtonDown(double x, double y) {
    ChapterPage::leftButton(*this, x, y, true);
}

void PageScreen4::onLeftButtonUp(double x, double y) {
    ChapterPage::leftButton(*this, x, y, false);
}

void PageScreen4::onButtonClicked(std::int32_t id) {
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
