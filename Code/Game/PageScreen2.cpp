/*
 * Opens the buttons of the second chapter from the progress in m_frame: unfinished levels at once,
 * the secret level when shown, and the next page by a counter.
 */
#include "Code/Game/PageScreen2.h"

#include "Base/Ui/UiButton.h"

namespace {

// Levels by index: 2-1 to 2-5, then the secret level 2-x.
enum { k21, k22, k23, k24, k25, k2x };

}  // namespace

PageScreen2::PageScreen2(KrelApplication* app, GameScreen* gameScreen) : ChapterScreen(app, gameScreen, 2) {
    applyUnlocks();
}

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
    // The counter decides, not the number of levels done: finishing other levels does not open
    // next by itself unless they raise it.
    if (m_frame.getCounter() >= 2) {
        m_frame.showNext();
        ChapterPage::open(m_frame.getNextButton());
    }
}

void PageScreen2::update(std::uint32_t ms) {
    UiWindow::update(ms);
    m_frame.growSecret(ms);
}
