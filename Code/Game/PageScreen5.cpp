/*
 * Opens the buttons of the fifth chapter and picks where the hover goes, both from the done flags
 * in m_frame. Two levels in this chapter form a chain that ends in the next button, while the
 * others open side by side. update() also drives the growth of the secret button.
 */
#include "Code/Game/PageScreen5.h"

#include "Base/Ui/UiButton.h"

namespace {

// Levels by index: 5-1 to 5-5, then the secret level 5-x.
enum { k51, k52, k53, k54, k55, k5x };

}  // namespace

PageScreen5::PageScreen5(KrelApplication* app, GameScreen* gameScreen) : ChapterScreen(app, gameScreen, 5) {
    applyUnlocks();
}

void PageScreen5::applyUnlocks() {
    m_frame.disableAll();
    ChapterPage::open(m_frame.getPreviousButton());
    if (!m_frame.isDone(k51)) {
        ChapterPage::open(m_frame.getLevelButton(k51));
        // Returning here keeps the secret button closed as well while 5-1 is not done.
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
    // Stands outside the chain above, so the secret level can open before the next button does.
    if (m_frame.isSecretShown()) {
        ChapterPage::open(m_frame.getSecretButton());
    }
}

// The second parameter is ignored: a newly revealed secret level does not change the choice.
UiButton* PageScreen5::hoverTarget(int level, bool) const {
    const ChapterPage& f = m_frame;
    UiButton* open = nullptr;
    switch (level) {
        case k51:
            return f.getLevelButton(k52);
        case k52:
            // 5-3 is listed before 5-5 because 5-5 stays closed until 5-3 is done. With all three
            // done, next is open and takes the hover.
            open = f.firstNotDone({k53, k54, k55});
            return open != nullptr ? open : f.getNextButton();
        case k53:
            open = f.firstNotDone({k54, k55});
            // Example: with 5-4 and 5-5 done but 5-2 not, 5-3 leads back to 5-2; with 5-2 done
            // too, it leads to next.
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

void PageScreen5::update(std::uint32_t ms) {
    UiWindow::update(ms);
    m_frame.growSecret(ms);
}
