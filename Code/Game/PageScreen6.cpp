/*
 * Shows a page of fixed pictures with two buttons that hand control back to the game screen. The
 * constructor builds everything but the closing panel, which setSummary() makes and replaces.
 * Unique pointers own the parts, while the child list and m_buttons hold plain pointers to them,
 * so the order of destruction matters. Mouse and Enter input goes through the ChapterPage helpers;
 * the left and right keys are handled here.
 */
#include "Code/Game/PageScreen6.h"

#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphAnimatedTexture.h"
#include "Base/Gph/GphRect.h"
#include "Base/Ui/UiButton.h"
#include "Base/Ui/UiIcon.h"
#include "Code/Game/ChapterPage.h"
#include "Code/Game/GameScreen.h"
#include "Code/Game/KrelApplication.h"

PageScreen6::PageScreen6(KrelApplication* app, GameScreen* gameScreen)
    : UiWindow(app, 1, true), m_gameScreen(gameScreen) {
    ChapterPage::resetCamera(app);
    m_pageTexture = ChapterPage::makeTexture("summarypage.pcx", false);
    m_pageRect = ChapterPage::makeRect(800.0, m_pageTexture.get());
    setGraphic(m_pageRect.get());
    m_title = ChapterPage::makeIcon(app, kTitleId, "page6_title.pcx", 0.0, 276.0, 400.0, 40.0);
    m_firstPanel = ChapterPage::makeIcon(app, kFirstPanelId, "summary1.pcx", 125.0, 150.0, 400.0, 200.0);
    m_firstPicture =
        ChapterPage::makeIcon(app, kFirstPictureId, "summarypic1.pcx", -250.0, 150.0, 200.0, 200.0);
    m_secondPicture =
        ChapterPage::makeIcon(app, kSecondPictureId, "summarypic2.pcx", 250.0, -75.0, 200.0, 200.0);
    m_previous =
        ChapterPage::makeButton(app, kPreviousId, "page_prev_button", false, -340.0, -261.0, 80.0, 40.0);
    m_next = ChapterPage::makeButton(app, kNextId, "page_next_button", false, 340.0, -261.0, 80.0, 40.0);
    // The order of these calls is the drawing order.
    addChild(m_title.get());
    addChild(m_firstPanel.get());
    addChild(m_firstPicture.get());
    addChild(m_secondPicture.get());
    addChild(m_previous.get());
    addChild(m_next.get());
    // Borrowed pointers; they stay valid because the two buttons are not replaced while the page
    // lives.
    m_buttons = {m_previous.get(), m_next.get()};
    enableButtons();
}

PageScreen6::~PageScreen6() {
    m_next.reset();
    m_previous.reset();
    m_secondPicture.reset();
    m_closingPanel.reset();
    m_firstPicture.reset();
    m_firstPanel.reset();
    m_title.reset();
    // The window must let go of the rect before the rect is deleted, because the UiWindow
    // destructor runs after this body. The rect in turn goes before its texture.
    setGraphic(nullptr);
    m_pageRect.reset();
    m_pageTexture.reset();
}

// Until the first call there is no closing panel and getClosingPanel() returns null. Each call
// adds the new panel at the end of the child list, so repeated calls leave one panel, still drawn
// last.
void PageScreen6::setSummary(KrelApplication* app, bool secretLevelDone) {
    // Deleting the old panel takes it off the child list.
    m_closingPanel.reset();
    m_closingPanel = ChapterPage::makeIcon(
        app, kClosingPanelId, secretLevelDone ? "summary3.pcx" : "summary2.pcx", -125.0, -75.0, 400.0, 200.0);
    addChild(m_closingPanel.get());
}

void PageScreen6::enableButtons() {
    m_previous->enable();
    m_next->enable();
}

void PageScreen6::onCharDown(char c) {
    ChapterPage::enterHovered(m_buttons, c);
}

void PageScreen6::onKeyDown(std::int32_t key) {
    UiButton* target = nullptr;
    if (key == SK_LEFT) {
        // With nothing hovered, left picks previous and right picks next. Pressing towards the
        // button already hovered wraps to the other, so with previous hovered both keys lead to
        // next.
        target = m_previous->isHover() ? m_next.get() : m_previous.get();
    } else if (key == SK_RIGHT) {
        target = m_next->isHover() ? m_previous.get() : m_next.get();
    } else {
        return;
    }
    UiButton* other = target == m_previous.get() ? m_next.get() : m_previous.get();
    // Clearing the other button keeps the two from being hovered together.
    other->setHover(false);
    target->setHover(true);
}

void PageScreen6::onMouseMove(double x, double y) {
    ChapterPage::hoverFromPointer(m_buttons, x, y);
}

void PageScreen6::onLeftButtonDown(double x, double y) {
    ChapterPage::leftButton(*this, x, y, true);
}

void PageScreen6::onLeftButtonUp(double x, double y) {
    ChapterPage::leftButton(*this, x, y, false);
}

void PageScreen6::onButtonClicked(std::int32_t id) {
    // Without a game screen the page can still be shown, but clicks do nothing.
    if (m_gameScreen == nullptr) {
        return;
    }
    if (id == kPreviousId) {
        m_gameScreen->previousPage();
    } else if (id == kNextId) {
        m_gameScreen->playerDied();
    }
}
