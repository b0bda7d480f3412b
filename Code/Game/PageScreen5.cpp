#include "Code/Game/PageScreen5.h"

#include "Base/Ui/UiButton.h"
#include "Code/Game/GameScreen.h"
#include "Code/Game/KrelApplication.h"

namespace {

// Levels by index: 5-1 to 5-5, then the secret level 5-x.
enum { k51, k52, k53, k54, k55, k5x };

}  // namespace

PageScreen5::PageScreen5(KrelApplication* app, GameScreen* gameScreen)
    : UiWindow(app, 1, true), m_gameScreen(gameScreen), m_frame(*this, app, *findChapterRules(5)) {
    applyUnlocks();
}

PageScreen5::~PageScreen5() = default;

void PageScreen5::applyUnlocks() {
    m_frame.disableAll();
    ChapterPage::open(m_frame.getPreviousButton());
    if (!m_frame.isDone(k51)) {
        ChapterPage::open(m_frame.getLevelButton(k51));
        return;
    }
    for (int level : {k52, k54}) {
        if (!m_frame.isDone(level)) {
            ChapterPage::open(m_frame.getLevelButton(level));
        }
    }
    // 5-5 opens after 5-3, the summary page after both.
    if (!m_frame.isDone(k53)) {
        ChapterPage::open(m_frame.getLevelButton(k53));
    } else if (!m_frame.isDone(k55)) {
        ChapterPage::open(m_frame.getLevelButton(k55));
    } else {
        m_frame.showNext();
        ChapterPage::open(m_frame.getNextButton());
    }
    if (m_frame.isSecretShown()) {
        ChapterPage::open(m_frame.getSecretButton());
    }
}

UiButton* PageScreen5::hoverTarget(int level) const {
    const ChapterPage& f = m_frame;
    UiButton* open = nullptr;
    switch (level) {
        case k51:
            return f.getLevelButton(k52);
        case k52:
            open = f.firstNotDone({k53, k54, k55});
            return open != nullptr ? open : f.getNextButton();
        case k53:
            open = f.firstNotDone({k54, k55});
            return open != nullptr ? open : f.isDone(k52) ? f.getNextButton() : f.getLevelButton(k52);
        case k54:
            return f.getLevelButton(k55);
        case k55:
            return !f.isDone(k52)  ? f.getLevelButton(k52)
                   : f.isDone(k53) ? f.getNextButton()
                                   : f.getLevelButton(k53);
        case k5x:
            open = f.firstNotDone({k52, k53, k55});
            return open != nullptr ? open : f.getNextButton();
        default:
            return nullptr;
    }
}

void PageScreen5::levelCompleted(const std::string& levelFile, int exitCode) {
    bool revealed = false;
    const int level = m_frame.markCompleted(levelFile, exitCode, revealed);
    if (level >= 0) {
        ChapterPage::hover(hoverTarget(level));
    }
    applyUnlocks();
    m_frame.resetCamera();
}

void PageScreen5::draw() {
    UiWindow::draw();
    m_frame.drawCheckMarks();
}

int PageScreen5::read(std::istream& in) {
    if (m_frame.read(in) != 0) {
        return -1;
    }
    applyUnlocks();
    return 0;
}

int PageScreen5::write(std::ostream& out) {
    return m_frame.write(out);
}

void PageScreen5::update(std::uint32_t ms) {
    UiWindow::update(ms);
    m_frame.growSecret(ms);
}

void PageScreen5::onCharDown(char c) {
    m_frame.enterHovered(c);
}

void PageScreen5::onKeyDown(std::int32_t key) {
    // With no ring button hovered the previous button takes the hover.
    if (!m_frame.moveAlongRing(key)) {
        ChapterPage::hover(m_frame.getPreviousButton());
    }
}

void PageScreen5::onMouseMove(double x, double y) {
    m_frame.mouseMove(x, y);
}

void PageScreen5::onLeftButtonDown(double x, double y) {
    ChapterPage::leftButton(*this, x, y, true);
}

void PageScreen5::onLeftButtonUp(double x, double y) {
    ChapterPage::leftButton(*this, x, y, false);
}

void PageScreen5::onButtonClicked(std::int32_t id) {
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
