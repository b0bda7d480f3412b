// The unlock rules of the five chapters as one table: a sequence of
// completed levels (with their exit codes) handed to a fresh page, and the
// buttons that are open afterwards, whether the next button and the secret
// button show, the secret button's size, the placeholder and the hover.
// Every row is also written to a saved block and read into a new page.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Base/Ui/UiIcon.h"
#include "tests/Code/Game/PageTestSupport.h"

namespace {

struct UnlockCase {
    int chapter;
    // Completed levels in order, "2-3:2" for the secret exit (code 1
    // otherwise); a token ending in ".xml" is handed over as it is.
    const char* completions;
    const char* enabled;
    bool nextShown;
    bool secretShown;
    double secretSize;  // right after the last completion, before any update
    bool placeholderShown;
    const char* hovered;
};

std::ostream& operator<<(std::ostream& out, const UnlockCase& c) {
    return out << "page " << c.chapter << " after [" << c.completions << "]";
}

// Pages without a secret level have no placeholder: its column is false.
const UnlockCase kUnlockCases[] = {
    // Chapter 1: 1-1, then 1-2, then 1-3, 1-4 and 1-5; 1-4 shows next.
    {1, "", "1-1", false, false, 200, true, ""},
    {1, "1-1", "1-2", false, false, 200, true, "1-2"},
    {1, "1-1 1-2", "1-3 1-4 1-5", false, false, 200, true, "1-3"},
    {1, "1-1 1-2 1-4", "1-3 1-5 next", true, false, 200, true, "1-5"},
    {1, "1-1 1-2 1-5", "1-3 1-4", false, false, 200, true, "1-3"},
    {1, "1-1 1-2 1-5:2", "1-3 1-4 1-x", false, true, 10, true, "1-3"},
    {1, "1-1 1-2 1-5:2 1-x", "1-3 1-4 1-x", false, true, 10, true, "1-3"},
    {1, "1-1 1-2 1-3 1-4 1-5:2", "1-x next", true, true, 10, true, "1-x"},
    {1, "1-1 1-2 1-3 1-4 1-5", "next", true, false, 200, true, "next"},
    {1, "1-1 1-2 1-4 1-5 1-3", "next", true, false, 200, true, "next"},
    {1, "1-1 1-2 1-5 1-4", "1-3 next", true, false, 200, true, "1-3"},
    {1, "1-1 1-2 1-3", "1-4 1-5", false, false, 200, true, "1-4"},
    {1, "1-1 1-2 1-4 1-3", "1-5 next", true, false, 200, true, "1-5"},
    {1, "1-1 1-2 1-3 1-4 1-5:2 1-x", "1-x next", true, true, 10, true, "next"},
    {1, "level2-1.xml", "1-1", false, false, 200, true, ""},
    {1, "1-1 1-2 level5-3.xml:2", "1-3 1-4 1-5", false, false, 200, true, ""},
    // Chapter 2: all open; 2-2 and 2-4 open the next page; 2-3 and 2-5 reveal.
    {2, "", "2-1 2-2 2-3 2-4 2-5 prev", false, false, 200, true, ""},
    {2, "2-2", "2-1 2-3 2-4 2-5 prev", false, false, 200, true, "2-3"},
    {2, "2-2 2-4", "2-1 2-3 2-5 next prev", true, false, 200, true, "2-5"},
    {2, "2-1 2-3 2-5", "2-2 2-4 prev", false, false, 200, true, "2-2"},
    {2, "2-3:2", "2-1 2-2 2-4 2-5 2-x prev", false, true, 200, false, "2-4"},
    {2, "2-5:2", "2-1 2-2 2-3 2-4 2-x prev", false, true, 10, true, "2-1"},
    {2, "2-3:2 2-5:2", "2-1 2-2 2-4 2-x prev", false, true, 10, false, "2-1"},
    {2, "2-3 2-5:2", "2-1 2-2 2-4 2-x prev", false, true, 10, true, "2-1"},
    {2, "2-5 2-3:2", "2-1 2-2 2-4 2-x prev", false, true, 200, false, "2-4"},
    {2, "2-3 2-5", "2-1 2-2 2-4 prev", false, false, 200, true, "2-1"},
    {2, "2-3:2 2-x", "2-1 2-2 2-4 2-5 2-x prev", false, true, 200, false, "2-1"},
    {2, "2-1 2-2 2-3 2-4 2-5", "next prev", true, false, 200, true, "next"},
    {2, "2-4 2-5 2-1 2-2 2-3:2 2-x", "2-x next prev", true, true, 200, false, "next"},
    {2, "level1-1.xml", "2-1 2-2 2-3 2-4 2-5 prev", false, false, 200, true, ""},
    // Chapter 3: 3-1, then the rest; 3-3 and 3-6 open the next page.
    {3, "", "3-1 prev", false, false, 200, false, ""},
    {3, "3-1", "3-2 3-3 3-4 3-5 3-6 prev", false, false, 200, false, "3-2"},
    {3, "3-1 3-6", "3-2 3-3 3-4 3-5 prev", false, false, 200, false, "3-2"},
    {3, "3-1 3-3 3-6", "3-2 3-4 3-5 next prev", true, false, 200, false, "3-2"},
    {3, "3-1 3-2 3-4 3-5 3-3", "3-6 prev", false, false, 200, false, "3-6"},
    {3, "3-1 3-2 3-3 3-4 3-5 3-6", "next prev", true, false, 200, false, "next"},
    // Chapter 4: 4-1 to 4-5; 4-2 and 4-5 open 4-6 and the next page.
    {4, "", "4-1 4-2 4-3 4-4 4-5 prev", false, false, 200, false, ""},
    {4, "4-1 4-3 4-5 4-4", "4-2 prev", false, false, 200, false, "4-6"},
    {4, "4-2 4-5", "4-1 4-3 4-4 4-6 next prev", true, false, 200, false, "4-6"},
    {4, "4-2 4-5 4-6", "4-1 4-3 4-4 next prev", true, false, 200, false, "4-1"},
    {4, "4-1 4-2 4-3 4-4 4-5 4-6", "next prev", true, false, 200, false, "next"},
    // Chapter 5: 5-1, then 5-2, 5-3, 5-4; 5-5 after 5-3; next after 5-3 and 5-5.
    {5, "", "5-1 prev", false, false, 200, true, ""},
    {5, "5-1", "5-2 5-3 5-4 prev", false, false, 200, true, "5-2"},
    {5, "5-1 5-2", "5-3 5-4 prev", false, false, 200, true, "5-3"},
    {5, "5-1 5-4", "5-2 5-3 prev", false, false, 200, true, "5-5"},
    {5, "5-1 5-4 5-3", "5-2 5-5 prev", false, false, 200, true, "5-5"},
    {5, "5-1 5-3:2", "5-2 5-4 5-5 5-x prev", false, true, 10, true, "5-4"},
    {5, "5-1 5-3", "5-2 5-4 5-5 prev", false, false, 200, true, "5-4"},
    {5, "5-1 5-3 5-5", "5-2 5-4 next prev", true, false, 200, true, "5-2"},
    {5, "5-1 5-2 5-3 5-4 5-5", "next prev", true, false, 200, true, "next"},
    {5, "5-1 5-2 5-4 5-3", "5-5 prev", false, false, 200, true, "5-5"},
    {5, "5-1 5-2 5-4 5-3 5-5", "next prev", true, false, 200, true, "next"},
    {5, "5-1 5-3:2 5-x", "5-2 5-4 5-5 5-x prev", false, true, 10, true, "5-2"},
    {5, "5-1 5-2 5-3:2 5-5 5-x", "5-4 5-x next prev", true, true, 10, true, "next"},
};

std::vector<std::string> tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string token; in >> token;) {
        out.push_back(token);
    }
    return out;
}

// What a saved block keeps of a page.
struct Progress {
    std::string done;
    std::int32_t counter;
    bool secretShown;
    bool placeholderShown;
    std::string enabled;
    bool nextShown;
    bool operator==(const Progress& o) const {
        return done == o.done && counter == o.counter && secretShown == o.secretShown &&
               placeholderShown == o.placeholderShown && enabled == o.enabled && nextShown == o.nextShown;
    }
};

Progress progressOf(ChapterPage& frame) {
    return {doneLevels(frame),     frame.getCounter(),
            frame.isSecretShown(), frame.getPlaceholder() != nullptr && frame.getPlaceholder()->isOnScreen(),
            enabledButtons(frame), frame.getNextButton()->isOnScreen()};
}

void checkCompletions(const UnlockCase& c, KrelApplication* app) {
    SCOPED_TRACE(::testing::PrintToString(c));
    std::unique_ptr<AnyPage> page = makePage(c.chapter, app);
    ChapterPage& frame = page->frame();
    GphCamera* camera = app->getWindow()->getCamera();
    for (const std::string& step : tokens(c.completions)) {
        camera->setPosition(ShpCoord(1234.0, 567.0, 0.0));
        complete(*page, step);
        // Every completion, of this chapter or not, puts the camera back.
        EXPECT_EQ(0.0, camera->getPosition()->x()) << step;
        EXPECT_EQ(0.0, camera->getPosition()->y()) << step;
    }

    EXPECT_EQ(c.enabled, enabledButtons(frame));
    EXPECT_EQ(c.nextShown, frame.getNextButton()->isOnScreen());
    EXPECT_EQ(c.secretShown, frame.isSecretShown());
    EXPECT_DOUBLE_EQ(c.secretSize, frame.getSecretSize());
    EXPECT_EQ(c.placeholderShown, frame.getPlaceholder() != nullptr && frame.getPlaceholder()->isOnScreen());
    EXPECT_EQ(c.hovered, hoveredButtons(frame));
    if (UiButton* secret = frame.getSecretButton()) {
        // The pictures are drawn at the secret size; the hit box stays full.
        EXPECT_DOUBLE_EQ(c.secretSize, secret->getNormalIcon()->getWidth());
        EXPECT_DOUBLE_EQ(200.0, secret->getWidth());
    }
    // An enabled button is always a shown one.
    const std::string hiddenButEnabled =
        buttonsWhere(frame, [](UiButton* b) { return b->isEnabled() && !b->isOnScreen(); });
    EXPECT_EQ("", hiddenButEnabled);
    // Done regular levels show their normal picture: the locked one is gone.
    for (int i = 0; i < ChapterPage::kLevels; ++i) {
        if (frame.isDone(i)) {
            EXPECT_EQ(nullptr, frame.getLevelButton(i)->getDisabledIcon()) << i;
        }
    }
}

void checkSavedBlock(const UnlockCase& c, KrelApplication* app) {
    SCOPED_TRACE(::testing::PrintToString(c));
    std::unique_ptr<AnyPage> page = makePage(c.chapter, app);
    for (const std::string& step : tokens(c.completions)) {
        complete(*page, step);
    }
    std::ostringstream out;
    ASSERT_EQ(0, page->window().write(out));

    std::unique_ptr<AnyPage> loaded = makePage(c.chapter, app);
    std::istringstream in(out.str() + "next-block");
    ASSERT_EQ(0, loaded->window().read(in)) << out.str();
    std::string rest;
    in >> rest;
    EXPECT_EQ("next-block", rest) << "the block reads exactly its own tokens";

    Progress expected = progressOf(page->frame());
    // A revealed secret comes back at full size over no placeholder.
    if (expected.secretShown) {
        expected.placeholderShown = false;
    }
    EXPECT_EQ(expected, progressOf(loaded->frame())) << out.str();
    EXPECT_DOUBLE_EQ(200.0, loaded->frame().getSecretSize());
    EXPECT_EQ("", hoveredButtons(loaded->frame()));
    for (int i = 0; i < ChapterPage::kLevels; ++i) {
        if (loaded->frame().isDone(i)) {
            EXPECT_EQ(nullptr, loaded->frame().getLevelButton(i)->getDisabledIcon()) << i;
        }
    }
}

using ChapterRulesTest = PageTest;

}  // namespace

TEST_F(ChapterRulesTest, CompletionsOpenLevelsPagesAndSecrets) {
    for (const UnlockCase& c : kUnlockCases) {
        checkCompletions(c, m_app.get());
    }
}

TEST_F(ChapterRulesTest, SavedBlockBringsTheProgressBackOnANewPage) {
    for (const UnlockCase& c : kUnlockCases) {
        checkSavedBlock(c, m_app.get());
    }
}
