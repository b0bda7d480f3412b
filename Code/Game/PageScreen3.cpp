/*
 * Opens the buttons of the third chapter from the progress in m_frame, holding everything except
 * the previous button back behind the first level.
 */
#include "Code/Game/PageScreen3.h"

#include "Base/Ui/UiButton.h"

namespace {

// Levels by index: 3-1 to 3-6.
enum { k31, k32, k33, k34, k35, k36 };

}  // namespace

PageScreen3::PageScreen3(KrelApplication* app, GameScreen* gameScreen) : ChapterScreen(app, gameScreen, 3) {
    applyUnlocks();
}

void PageScreen3::applyUnlocks() {
    m_frame.disableAll();
    ChapterPage::open(m_frame.getPreviousButton());
    if (!m_frame.isDone(k31)) {
        ChapterPage::open(m_frame.getLevelButton(k31));
        // Until 3-1 is done the counter is not even looked at, so next stays closed whatever its
        // value.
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
