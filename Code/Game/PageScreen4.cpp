/*
 * Opens the buttons of the fourth chapter from the progress in m_frame, with one counter unlocking
 * both the last level and the next page.
 */
#include "Code/Game/PageScreen4.h"

#include "Base/Ui/UiButton.h"

namespace {

// Levels by index: 4-1 to 4-6.
enum { k41, k42, k43, k44, k45, k46 };

}  // namespace

PageScreen4::PageScreen4(KrelApplication* app, GameScreen* gameScreen) : ChapterScreen(app, gameScreen, 4) {
    applyUnlocks();
}

void PageScreen4::applyUnlocks() {
    m_frame.disableAll();
    ChapterPage::open(m_frame.getPreviousButton());
    for (int level : {k41, k42, k43, k44, k45}) {
        if (!m_frame.isDone(level)) {
            ChapterPage::open(m_frame.getLevelButton(level));
        }
    }
    if (m_frame.getCounter() >= 2) {
        // 4-6 is left out of the loop above because it waits for the counter. Next does not wait
        // for 4-6.
        if (!m_frame.isDone(k46)) {
            ChapterPage::open(m_frame.getLevelButton(k46));
        }
        m_frame.showNext();
        ChapterPage::open(m_frame.getNextButton());
    }
}
