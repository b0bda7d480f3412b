// The summary page on its own: its layout, the closing panel that setSummary
// replaces, the two buttons under the keyboard and the mouse.

#include <gtest/gtest.h>

#include <vector>

#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphRect.h"
#include "Base/Ui/UiIcon.h"
#include "Code/Game/PageScreen6.h"
#include "tests/Code/Game/PageTestSupport.h"

namespace {

// Keeps the ids of activated buttons in order and does not pass them on to PageScreen6's own
// handler, so a test can activate both buttons one after the other on the same page.
class RecordingSummary : public PageScreen6 {
public:
    explicit RecordingSummary(KrelApplication* app) : PageScreen6(app, nullptr) {}
    void onButtonClicked(std::int32_t id) override { clicked.push_back(id); }
    std::vector<std::int32_t> clicked;
};

using SummaryPageTest = PageTest;

// Ids in the order of the page's children, duplicates kept, so one comparison checks both which
// controls exist and how they are ordered.
std::vector<std::int32_t> childIds(const UiWindow& page) {
    std::vector<std::int32_t> ids;
    for (const UiControl* child : page.children()) {
        ids.push_back(child->getId());
    }
    return ids;
}

}  // namespace

TEST_F(SummaryPageTest, TheClosingPanelIsMadeByEachSetSummaryAndDrawnLast) {
    PageScreen6 page(m_app.get(), nullptr);
    // Title, first panel, first picture, second picture, previous, next.
    EXPECT_EQ((std::vector<std::int32_t>{4, 6, 5, 7, 2, 3}), childIds(page));
    EXPECT_EQ(nullptr, page.getClosingPanel());
    EXPECT_TRUE(page.getPreviousButton()->isEnabled());
    EXPECT_TRUE(page.getNextButton()->isEnabled());
    auto* picture = dynamic_cast<GphRect*>(page.getGraphic());
    ASSERT_NE(nullptr, picture);
    EXPECT_DOUBLE_EQ(800.0, picture->getLength());

    // Three calls, yet id 8 must appear once and after the six children made by the constructor: a
    // call has to take away the panel of the call before it, not just add its own.
    page.setSummary(m_app.get(), false);
    page.setSummary(m_app.get(), true);
    page.setSummary(m_app.get(), true);
    EXPECT_EQ((std::vector<std::int32_t>{4, 6, 5, 7, 2, 3, 8}), childIds(page));
    UiIcon* panel = page.getClosingPanel();
    ASSERT_NE(nullptr, panel);
    EXPECT_DOUBLE_EQ(-125.0, panel->getX());
    EXPECT_DOUBLE_EQ(-75.0, panel->getY());
    EXPECT_DOUBLE_EQ(400.0, panel->getWidth());
    EXPECT_DOUBLE_EQ(200.0, panel->getHeight());
}

TEST_F(SummaryPageTest, ArrowsSwapTheHoverBetweenTheTwoButtonsAndEnterActivatesIt) {
    RecordingSummary page(m_app.get());
    UiButton* previous = page.getPreviousButton();
    UiButton* next = page.getNextButton();
    // With no button hovered yet, Left picks previous; a second Left goes round to next, as there
    // are two buttons.
    page.onKeyDown(SK_LEFT);
    EXPECT_TRUE(previous->isHover());
    EXPECT_FALSE(next->isHover());
    page.onKeyDown(SK_LEFT);
    EXPECT_TRUE(next->isHover());
    EXPECT_FALSE(previous->isHover());
    page.onKeyDown(SK_UP);
    page.onCharDown(' ');
    EXPECT_TRUE(next->isHover());
    EXPECT_TRUE(page.clicked.empty());
    page.onCharDown(13);
    EXPECT_EQ((std::vector<std::int32_t>{3}), page.clicked);

    // A mouse position over neither button also clears a hover set from the keyboard, so Right
    // starts afresh, this time at next.
    page.onMouseMove(0.0, 0.0);
    EXPECT_FALSE(previous->isHover());
    EXPECT_FALSE(next->isHover());
    page.onKeyDown(SK_RIGHT);
    EXPECT_TRUE(next->isHover());
    page.onKeyDown(SK_RIGHT);
    EXPECT_TRUE(previous->isHover());
    page.onCharDown(10);
    EXPECT_EQ((std::vector<std::int32_t>{3, 2}), page.clicked);
}

TEST_F(SummaryPageTest, OnlyTheTwoButtonsTakeClicks) {
    RecordingSummary page(m_app.get());
    page.setSummary(m_app.get(), false);
    // Points away from the buttons, among them the closing panel's own position (-125, -75); a
    // full move, press and release there must report nothing.
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{
             {0.0, 276.0}, {125.0, 150.0}, {-250.0, 150.0}, {-125.0, -75.0}, {250.0, -75.0}, {0.0, -261.0}}) {
        page.onMouseMove(x, y);
        page.onLeftButtonDown(x, y);
        page.onLeftButtonUp(x, y);
    }
    EXPECT_TRUE(page.clicked.empty());
    page.onMouseMove(-340.0, -261.0);
    EXPECT_TRUE(page.getPreviousButton()->isHover());
    page.onLeftButtonUp(-340.0, -261.0);
    // No move and no press come before this release, so its position alone decides the click,
    // although previous was the button hovered last.
    page.onLeftButtonUp(340.0, -261.0);
    EXPECT_EQ((std::vector<std::int32_t>{2, 3}), page.clicked);
}
