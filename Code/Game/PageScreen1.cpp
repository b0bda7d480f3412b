/*
 * Decides which buttons of the first chapter are open, where the hover goes and what a click
 * starts. applyUnlocks() rebuilds the open buttons from the done flags in m_frame, the page state
 * it shares with the base class. hoverTarget() picks a button from the same flags, so its choices
 * have to agree with what applyUnlocks() opens.
 */
#include "Code/Game/PageScreen1.h"

#include "Base/App/SpecialKey.h"
#include "Base/Ui/UiButton.h"
#include "Code/Game/GameScreen.h"
#include "Code/Game/KrelApplication.h"

namespace {

// Levels by index: 1-1 to 1-5, then the secret level 1-x.
enum { k11, k12, k13, k14, k15, k1x };

}  // namespace

PageScreen1::PageScreen1(KrelApplication* app, GameScreen* gameScreen) : ChapterScreen(app, gameScreen, 1) {
    // In a constructor this virtual call runs this class's own version, and the base has already
    // set up m_frame.
    applyUnlocks();
}

void PageScreen1::applyUnlocks() {
    // Everything is closed first, so the result depends only on the current progress and the
    // method can be called again at any time. Example: with 1-1, 1-2 and 1-4 done, 1-3, 1-5 and
    // the next button open.
    m_frame.disableAll();
    if (!m_frame.isDone(k11)) {
        ChapterPage::open(m_frame.getLevelButton(k11));
    } else if (!m_frame.isDone(k12)) {
        ChapterPage::open(m_frame.getLevelButton(k12));
    } else {
        for (int level : {k13, k14, k15}) {
            if (!m_frame.isDone(level)) {
                ChapterPage::open(m_frame.getLevelButton(level));
            }
        }
        if (m_frame.isDone(k14)) {
            ChapterPage::open(m_frame.getNextButton());
        }
        if (m_frame.isDone(k15) && m_frame.isSecretShown()) {
            ChapterPage::open(m_frame.getSecretButton());
        }
    }
}

UiButton* PageScreen1::hoverTarget(int level, bool revealed) const {
    const ChapterPage& f = m_frame;
    switch (level) {
        case k11:
            return f.getLevelButton(k12);
        case k12:
            return f.getLevelButton(k13);
        case k13:
            // Prefers a level still to be done, and next only when none is left: with 1-4 done and
            // 1-5 not, 1-3 leads to 1-5. Next is open by then, since 1-4 is done.
            return !f.isDone(k14)  ? f.getLevelButton(k14)
                   : f.isDone(k15) ? f.getNextButton()
                                   : f.getLevelButton(k15);
        case k14:
            return !f.isDone(k15)  ? f.getLevelButton(k15)
                   : f.isDone(k13) ? f.getNextButton()
                                   : f.getLevelButton(k13);
        case k15:
            // 1-3 and 1-4 come before the secret level, even when it has just been revealed.
            if (UiButton* open = f.firstNotDone({k13, k14})) {
                return open;
            }
            return revealed ? f.getSecretButton() : f.getNextButton();
        case k1x:
            if (UiButton* open = f.firstNotDone({k13, k14})) {
                return open;
            }
            return f.getNextButton();
        default:
            return nullptr;
    }
}

void PageScreen1::update(std::uint32_t ms) {
    // The call names UiWindow, so an update defined in ChapterScreen would be passed over.
    UiWindow::update(ms);
    m_frame.growSecret(ms);
}

void PageScreen1::onKeyDown(std::int32_t key) {
    if (m_frame.moveAlongRing(key)) {
        return;
    }
    // No ring button hovered: 1-1 and 1-2 keep the hover; with no button
    // hovered at all, an open 1-1 takes it.
    for (std::int32_t id = ChapterPage::kFirstLevelId; id <= ChapterPage::kNextId; ++id) {
        if (m_frame.getButton(id)->isHover()) {
            return;
        }
    }
    // The key is not tested again here. Once 1-1 is done, nothing takes the hover.
    if (!m_frame.isDone(k11)) {
        ChapterPage::hover(m_frame.getLevelButton(k11));
    }
}

void PageScreen1::onButtonClicked(std::int32_t id) {
    if (m_gameScreen == nullptr) {
        return;
    }
    // A null file name means the id is not a level button, which leaves next to be checked.
    if (const char* file = m_frame.levelFileOf(id)) {
        m_gameScreen->startLevel(file);
        // Level 1-2 shows its own objective picture, whatever its file
        // named; a start that failed leaves the objective as it was.
        if (id == ChapterPage::kFirstLevelId + k12 && m_gameScreen->getLevel() != nullptr) {
            m_gameScreen->setObjective("level1-2objective.pcx");
        }
    } else if (id == ChapterPage::kNextId) {
        m_gameScreen->nextPage();
    }
}
