// The frame the five chapter pages share: a fresh page, the check marks, the
// growing secret button, the keyboard ring and its fallbacks, Enter, the
// mouse, and the saved block (its exact tokens and what a bad block does).

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphRect.h"
#include "Base/Ui/UiIcon.h"
#include "tests/Code/Game/PageTestSupport.h"

namespace {

// A chapter page that records the clicks its buttons report.
template <class Page>
class RecordingPage : public Page {
public:
    // The page's second constructor argument is null throughout these tests. The tests that click
    // use this class, whose override keeps a click from reaching the page's own handler.
    explicit RecordingPage(KrelApplication* app) : Page(app, nullptr) {}
    // Replaces the page's reaction to a click with a record of its id. The list keeps order and
    // repeats, so a test can tell one click from two, as well as which button was meant.
    void onButtonClicked(std::int32_t id) override { clicked.push_back(id); }
    std::vector<std::int32_t> clicked;
};

// Adds sound counting and direct hover control to the page fixture. The counts run from the start
// of a test, so tests compare against an earlier count or a known total.
class ChapterPageTest : public PageTest {
protected:
    int rolloverPlays() const { return playsOf("menu_item_rollover.ogg"); }
    int clickPlays() const { return playsOf("menu_item_click1.ogg"); }
    // Counts the played files whose path ends in the given name, so the folder in front does not
    // matter. The length test has to come first: with a path shorter than the name the unsigned
    // subtraction would wrap to a huge position, and compare would throw out_of_range.
    int playsOf(const std::string& name) const {
        int n = 0;
        for (const SndCall& call : m_sound.calls("play")) {
            n += call.file.size() >= name.size() &&
                         call.file.compare(call.file.size() - name.size(), name.size(), name) == 0
                     ? 1
                     : 0;
        }
        return n;
    }
    // Sets the hover flag directly, without mouse or keys, so it can also put the hover on a
    // closed button, which a mouse move would not do. Ids that give no button are skipped: page 1,
    // for one, has no previous button.
    static void hoverOnly(ChapterPage& frame, const std::string& name) {
        for (std::int32_t id = ChapterPage::kFirstLevelId; id <= ChapterPage::kPreviousId; ++id) {
            if (UiButton* button = frame.getButton(id)) {
                button->setHover(buttonName(frame, id) == name);
            }
        }
    }
    // Sends the keys one after another with no check between them; the tests look at where the
    // hover ends up.
    static void keys(UiWindow& page, const std::vector<std::int32_t>& codes) {
        for (std::int32_t code : codes) {
            page.onKeyDown(code);
        }
    }
};

// Returns the block exactly as the page writes it, trailing space included. Tests use it both to
// check the format and to compare a page's state before and after a read.
std::string saved(UiWindow& page) {
    std::ostringstream out;
    EXPECT_EQ(0, page.write(out));
    return out.str();
}

}  // namespace

TEST_F(ChapterPageTest, AFreshPageShowsItsWidgetsInOrderWithTheSecretAndNextHidden) {
    for (int chapter = 1; chapter <= 5; ++chapter) {
        SCOPED_TRACE(chapter);
        std::unique_ptr<AnyPage> page = makePage(chapter, m_app.get());
        // The frame is the part the chapter pages have in common, and window() is the same page
        // seen as a window. Widgets are checked through the first, events and children through the
        // second.
        ChapterPage& frame = page->frame();
        const ChapterRules& rules = frame.getRules();
        // Title, objective, placeholder (pages with a secret), levels, next, previous.
        std::vector<UiControl*> expected = {frame.getTitle(), frame.getObjective()};
        if (rules.hasSecret()) {
            expected.push_back(frame.getPlaceholder());
        }
        // The secret button is one of these six, so it is expected among the children even though
        // it starts hidden.
        for (int i = 0; i < ChapterPage::kLevels; ++i) {
            expected.push_back(frame.getLevelButton(i));
        }
        expected.push_back(frame.getNextButton());
        if (rules.hasPrevious) {
            expected.push_back(frame.getPreviousButton());
        }
        // Compares pointers in order, so an extra, missing or swapped child fails here.
        EXPECT_EQ(expected, page->window().children());
        EXPECT_EQ(chapter != 1, frame.getPreviousButton() != nullptr);
        EXPECT_EQ(rules.hasSecret(), frame.getPlaceholder() != nullptr);

        EXPECT_FALSE(frame.getNextButton()->isOnScreen());
        EXPECT_FALSE(frame.isSecretShown());
        if (rules.hasSecret()) {
            EXPECT_TRUE(frame.getPlaceholder()->isOnScreen());
            // The placeholder marks the cell where the secret will appear, so the two must share
            // one position.
            EXPECT_EQ(frame.getPlaceholder()->getX(), frame.getSecretButton()->getX());
            EXPECT_EQ(frame.getPlaceholder()->getY(), frame.getSecretButton()->getY());
        }
        EXPECT_EQ("", doneLevels(frame));
        EXPECT_EQ(0, frame.getCounter());
        // The size is full from the start, also on pages without a secret; a reveal that is to
        // grow first sets it down to 10.
        EXPECT_DOUBLE_EQ(200.0, frame.getSecretSize());
        // The first level opens without a locked picture; the others have one.
        for (int i = 0; i < ChapterPage::kLevels; ++i) {
            EXPECT_EQ(rules.levels[i].disabledPicture, frame.getLevelButton(i)->getDisabledIcon() != nullptr)
                << i;
        }
        EXPECT_EQ(rules.levels[0].x, frame.getLevelButton(0)->getX());
        // The page picture is the page's own graphic, 800 by 800 at depth -10.
        auto* picture = dynamic_cast<GphRect*>(page->window().getGraphic());
        ASSERT_NE(nullptr, picture);
        EXPECT_DOUBLE_EQ(800.0, picture->getLength());
        EXPECT_DOUBLE_EQ(-10.0, picture->getPosition()->z());
    }
    // The grid and the page buttons.
    std::unique_ptr<AnyPage> page = makePage(3, m_app.get());
    ChapterPage& frame = page->frame();
    // Page 3 has no secret and fills the grid in id order, three to a row. Other pages may order
    // their cells differently: on page 1 the top left cell belongs to 1-x and 1-1 sits in the
    // middle.
    const double cells[6][2] = {{-250, 150}, {0, 150}, {250, 150}, {-250, -75}, {0, -75}, {250, -75}};
    for (int i = 0; i < ChapterPage::kLevels; ++i) {
        EXPECT_DOUBLE_EQ(cells[i][0], frame.getLevelButton(i)->getX()) << i;
        EXPECT_DOUBLE_EQ(cells[i][1], frame.getLevelButton(i)->getY()) << i;
        EXPECT_DOUBLE_EQ(200.0, frame.getLevelButton(i)->getWidth()) << i;
    }
    EXPECT_DOUBLE_EQ(340.0, frame.getNextButton()->getX());
    EXPECT_DOUBLE_EQ(-261.0, frame.getNextButton()->getY());
    EXPECT_DOUBLE_EQ(80.0, frame.getNextButton()->getWidth());
    EXPECT_DOUBLE_EQ(-340.0, frame.getPreviousButton()->getX());
    EXPECT_DOUBLE_EQ(276.0, frame.getTitle()->getY());
    EXPECT_DOUBLE_EQ(-203.0, frame.getObjective()->getY());
}

TEST_F(ChapterPageTest, ACheckMarkIsPlacedOverTheTopRightCornerOfEveryDoneLevel) {
    PageScreen1 page(m_app.get(), nullptr);
    // One graphic serves as the mark for all done levels, moved before each drawing. Its position
    // therefore tells where it was last placed, and it changes in draw(), not when a level is
    // completed.
    GphRect* mark = page.getFrame().getCheckMark();
    page.draw();
    // Nothing done: the mark is never placed.
    EXPECT_DOUBLE_EQ(0.0, mark->getPosition()->x());
    EXPECT_DOUBLE_EQ(0.0, mark->getPosition()->y());
    EXPECT_DOUBLE_EQ(40.0, mark->getLength());

    page.levelCompleted("level1-1.xml", 1);
    page.draw();
    EXPECT_DOUBLE_EQ(85.0, mark->getPosition()->x());   // right edge 100 - 15
    EXPECT_DOUBLE_EQ(230.0, mark->getPosition()->y());  // centre 150 + 80
    EXPECT_DOUBLE_EQ(-10.0, mark->getPosition()->z());

    // Drawn once per done level in id order: the last placed is 1-2's.
    page.levelCompleted("level1-2.xml", 1);
    // 1-2 is centred at 250, so its right edge is 350 and the mark lands at 350 - 15 = 335.
    // Drawing in another order would leave the mark at 1-1's 85.
    page.draw();
    EXPECT_DOUBLE_EQ(335.0, mark->getPosition()->x());
    EXPECT_DOUBLE_EQ(230.0, mark->getPosition()->y());
}

TEST_F(ChapterPageTest, ARevealedSecretGrowsTwelveUnitsAFrameAndStopsAtFullSize) {
    PageScreen5 page(m_app.get(), nullptr);
    ChapterPage& frame = page.getFrame();
    // Hidden, the secret button does not grow.
    page.update(30);
    EXPECT_DOUBLE_EQ(200.0, frame.getSecretSize());

    page.levelCompleted("level5-1.xml", 1);
    // On this page, completing 5-3 with a second argument of 2 reveals the secret. The size and
    // the icons drop to 10 at once, before any update.
    page.levelCompleted("level5-3.xml", 2);
    UiButton* secret = frame.getSecretButton();
    EXPECT_DOUBLE_EQ(10.0, frame.getSecretSize());
    EXPECT_DOUBLE_EQ(10.0, secret->getLitIcon()->getWidth());
    // Growth follows elapsed time at 0.4 units per ms: 30 ms gives 12 units, and 15 updates give
    // 10 + 180 = 190.
    for (int step = 1; step <= 15; ++step) {
        page.update(30);
        EXPECT_DOUBLE_EQ(10.0 + 12.0 * step, frame.getSecretSize()) << step;
    }
    EXPECT_DOUBLE_EQ(190.0, secret->getNormalIcon()->getWidth());
    EXPECT_DOUBLE_EQ(190.0, secret->getNormalIcon()->getHeight());
    // The sixteenth update brings the time to 480 ms, which would give 10 + 192 = 202, so the size
    // has to be capped at 200. Full size is due at 190 / 0.4 = 475 ms.
    page.update(30);  // 475 ms of page time
    EXPECT_DOUBLE_EQ(200.0, frame.getSecretSize());
    page.update(30);
    EXPECT_DOUBLE_EQ(200.0, frame.getSecretSize());
    // All three pictures must be resized together, since the button switches between them with its
    // state and would otherwise jump in size on a hover.
    for (UiIcon* icon : {secret->getNormalIcon(), secret->getLitIcon(), secret->getDisabledIcon()}) {
        EXPECT_DOUBLE_EQ(200.0, icon->getWidth());
        EXPECT_DOUBLE_EQ(200.0, icon->getHeight());
    }
    // The placeholder stays under a growing button.
    EXPECT_TRUE(frame.getPlaceholder()->isOnScreen());
}

TEST_F(ChapterPageTest, ASecondRevealOnPageTwoStartsTheGrowthAgainOverNoPlaceholder) {
    PageScreen2 page(m_app.get(), nullptr);
    ChapterPage& frame = page.getFrame();
    // Unlike page 5, the first reveal here shows the button at full size straight away and takes
    // the placeholder off. Either 2-3 or 2-5 completed with 2 reveals this secret.
    page.levelCompleted("level2-3.xml", 2);
    EXPECT_DOUBLE_EQ(200.0, frame.getSecretSize());
    EXPECT_FALSE(frame.getPlaceholder()->isOnScreen());
    page.update(30);
    EXPECT_DOUBLE_EQ(200.0, frame.getSecretSize());
    // The secret is already on show, yet revealing it again restarts the growth from 10. The
    // placeholder stays hidden, so the cell around the small button is bare meanwhile.
    page.levelCompleted("level2-5.xml", 2);
    EXPECT_DOUBLE_EQ(10.0, frame.getSecretSize());
    EXPECT_FALSE(frame.getPlaceholder()->isOnScreen());
    // One long frame grows as much as several short ones: 100 ms at 0.4 units per ms takes 10 to
    // 50.
    page.update(100);
    EXPECT_DOUBLE_EQ(50.0, frame.getSecretSize());
    // A completed secret level stays open.
    page.levelCompleted("level2-x.xml", 1);
    EXPECT_TRUE(frame.getSecretButton()->isEnabled());
    EXPECT_TRUE(frame.getSecretButton()->isOnScreen());
}

TEST_F(ChapterPageTest, ArrowsMoveAlongTheRingPastClosedAndDoneButtonsAndWrapAround) {
    PageScreen2 page(m_app.get(), nullptr);
    ChapterPage& frame = page.getFrame();
    // Completing a level moves the hover on to an open one, which gives the walk below its
    // starting point.
    page.levelCompleted("level2-2.xml", 1);  // hover on 2-3
    ASSERT_EQ("2-3", hoveredButtons(frame));
    // Ring 2-1 2-2 2-3 2-4 2-5 prev next 2-x; 2-2 done, next and 2-x closed.
    const std::vector<std::pair<std::int32_t, const char*>> moves = {
        {SK_RIGHT, "2-4"}, {SK_RIGHT, "2-5"}, {SK_RIGHT, "prev"}, {SK_RIGHT, "2-1"},
        {SK_RIGHT, "2-3"}, {SK_LEFT, "2-1"},  {SK_LEFT, "prev"},  {SK_LEFT, "2-5"},
    };
    // Each move starts where the one before ended, so the order of the list matters. From prev,
    // right skips next and 2-x and wraps to 2-1; from there it skips the done 2-2 and reaches 2-3.
    // The left moves retrace this.
    for (const auto& [key, expected] : moves) {
        page.onKeyDown(key);
        EXPECT_EQ(expected, hoveredButtons(frame));
    }
    // Up, down and other keys do nothing.
    keys(page, {SK_UP, SK_DOWN, SK_TAB, SK_HOME});
    EXPECT_EQ("2-5", hoveredButtons(frame));
}

TEST_F(ChapterPageTest, WithOneOpenRingButtonTheHoverComesBackToItWithItsSound) {
    PageScreen1 page(m_app.get(), nullptr);
    ChapterPage& frame = page.getFrame();
    // 1-4 is left out because it must be the one open button; completing it would also open the
    // next button and give the ring a second stop.
    for (const char* level : {"1-1", "1-2", "1-3", "1-5"}) {
        page.levelCompleted(levelFile(level), 1);
    }
    ASSERT_EQ("1-4", enabledButtons(frame));
    ASSERT_EQ("1-4", hoveredButtons(frame));
    const int before = rolloverPlays();
    // The search passes the closed buttons all the way round and arrives back where it began. That
    // counts as a normal move, so the rollover sound plays although the hover has not changed
    // place.
    page.onKeyDown(SK_RIGHT);
    EXPECT_EQ("1-4", hoveredButtons(frame));
    EXPECT_EQ(before + 1, rolloverPlays());
    page.onKeyDown(SK_LEFT);
    EXPECT_EQ("1-4", hoveredButtons(frame));
    EXPECT_EQ(before + 2, rolloverPlays());
}

TEST_F(ChapterPageTest, AHoveredClosedButtonCountsAsHoveredAndHandsTheHoverOn) {
    std::unique_ptr<AnyPage> played = makePage(4, m_app.get());
    UiWindow& page = played->window();
    ChapterPage& frame = played->frame();
    // Finishing these four in this order leaves 4-6 still closed but hovered. The order is part of
    // the setup, because each completion moves the hover.
    for (const char* level : {"4-1", "4-3", "4-5", "4-4"}) {
        complete(*played, level);
    }
    // The hover sits on the closed 4-6, which shows its lit picture.
    ASSERT_EQ("4-6", hoveredButtons(frame));
    UiButton* closed = frame.getButton(10);
    EXPECT_FALSE(closed->isEnabled());
    // The hover wins over the closed state when the picture is chosen: the lit icon shows, not the
    // disabled one.
    EXPECT_EQ(closed->getLitIcon(), closed->currentIcon());
    page.onKeyDown(SK_RIGHT);  // ring: ... 4-6 prev next
    EXPECT_EQ("prev", hoveredButtons(frame));
    hoverOnly(frame, "4-6");
    // Going left from 4-6, the search passes 4-5, 4-4 and 4-3, which are done, and stops at 4-2. A
    // closed button can thus be the start of a move but not its end.
    page.onKeyDown(SK_LEFT);
    EXPECT_EQ("4-2", hoveredButtons(frame));
}

TEST_F(ChapterPageTest, WithNoRingButtonHoveredPagesTwoToFiveHoverThePreviousButton) {
    for (int chapter = 2; chapter <= 5; ++chapter) {
        SCOPED_TRACE(chapter);
        std::unique_ptr<AnyPage> page = makePage(chapter, m_app.get());
        // With no starting point in the ring, either arrow puts the hover on prev instead of
        // stepping from some default place.
        page->window().onKeyDown(SK_LEFT);
        EXPECT_EQ("prev", hoveredButtons(page->frame()));
        // The point lies left of the grid, whose outer edge is at -250 - 100 = -350, so this
        // clears the hover and sets up the second arrow.
        page->window().onMouseMove(-380.0, 0.0);
        EXPECT_EQ("", hoveredButtons(page->frame()));
        page->window().onKeyDown(SK_RIGHT);
        EXPECT_EQ("prev", hoveredButtons(page->frame()));
    }
}

TEST_F(ChapterPageTest, PageOneFallbackHoversAnOpenFirstLevelAndLeavesTheFirstTwoAlone) {
    PageScreen1 page(m_app.get(), nullptr);
    ChapterPage& frame = page.getFrame();
    // Nothing hovered, 1-1 open: it takes the hover; the arrows then leave it.
    page.onKeyDown(SK_RIGHT);
    EXPECT_EQ("1-1", hoveredButtons(frame));
    keys(page, {SK_RIGHT, SK_LEFT});
    EXPECT_EQ("1-1", hoveredButtons(frame));

    page.levelCompleted("level1-1.xml", 1);
    EXPECT_EQ("1-2", hoveredButtons(frame));
    keys(page, {SK_LEFT, SK_RIGHT});
    EXPECT_EQ("1-2", hoveredButtons(frame));
    // Nothing hovered and 1-1 done: nothing happens.
    page.onMouseMove(-380.0, 0.0);
    // 1-2 is open here, but the fallback looks at 1-1 alone and does not try the next level.
    keys(page, {SK_LEFT, SK_RIGHT});
    EXPECT_EQ("", hoveredButtons(frame));

    // From the ring on: 1-3 1-4 1-5 next 1-x.
    page.levelCompleted("level1-2.xml", 1);
    EXPECT_EQ("1-3", hoveredButtons(frame));
    // Left from 1-3, the ring's first button, wraps to its end, where 1-x is hidden and next is
    // closed, so the hover stops at 1-5.
    keys(page, {SK_LEFT});
    EXPECT_EQ("1-5", hoveredButtons(frame));
}

TEST_F(ChapterPageTest, EnterActivatesTheFirstHoveredOpenButtonOnly) {
    RecordingPage<PageScreen2> page(m_app.get());
    ChapterPage& frame = page.getFrame();
    // Hover is set by hand so that Enter is tested apart from the arrows and the mouse.
    hoverOnly(frame, "2-3");
    page.onCharDown('a');
    page.onCharDown(27);
    EXPECT_TRUE(page.clicked.empty());
    page.onCharDown(13);
    page.onCharDown(10);
    // Both carriage return and line feed act as Enter, giving two clicks of 2-3, whose id is 7.
    // The letter and code 27 added none.
    EXPECT_EQ((std::vector<std::int32_t>{7, 7}), page.clicked);
    EXPECT_EQ(2, clickPlays());

    // A done level ignores Enter even with the hover on it.
    page.levelCompleted("level2-3.xml", 1);
    hoverOnly(frame, "2-3");
    // Clears the recorded clicks but not the sound count, so the total of 2 below means that this
    // Enter made no sound either.
    page.clicked.clear();
    page.onCharDown(13);
    EXPECT_TRUE(page.clicked.empty());
    EXPECT_EQ(2, clickPlays());

    // Levels come before the next and previous buttons.
    hoverOnly(frame, "2-5");
    // Two buttons are hovered at once, which shows the order of the search: 2-5, id 9, is found
    // before prev, id 12.
    frame.getPreviousButton()->setHover(true);
    page.onCharDown(13);
    EXPECT_EQ((std::vector<std::int32_t>{9}), page.clicked);
    // The first hovered button takes Enter, even when it is closed.
    frame.getButton(7)->setHover(true);
    page.onCharDown(13);
    EXPECT_EQ((std::vector<std::int32_t>{9}), page.clicked);
}

TEST_F(ChapterPageTest, TheMouseHoversOpenButtonsUnderThePointerAndClicksOnRelease) {
    RecordingPage<PageScreen3> page(m_app.get());
    ChapterPage& frame = page.getFrame();
    // 3-2 is closed: no hover, no click.
    page.onMouseMove(0.0, 150.0);
    EXPECT_EQ("", hoveredButtons(frame));
    page.onLeftButtonUp(0.0, 150.0);
    EXPECT_TRUE(page.clicked.empty());
    // 3-1 is open; edges count.
    page.onMouseMove(-150.0, 250.0);
    EXPECT_EQ("3-1", hoveredButtons(frame));
    // The point is the top right corner of 3-1: -250 + 100 and 150 + 100. Pressing there reports
    // nothing yet; the release does.
    page.onLeftButtonDown(-150.0, 250.0);
    EXPECT_TRUE(page.clicked.empty());
    page.onLeftButtonUp(-150.0, 250.0);
    EXPECT_EQ((std::vector<std::int32_t>{5}), page.clicked);
    page.onMouseMove(-340.0, -261.0);
    EXPECT_EQ("prev", hoveredButtons(frame));
    // No press comes first here: a release over an open button is enough for a click.
    page.onLeftButtonUp(-340.0, -261.0);
    EXPECT_EQ((std::vector<std::int32_t>{5, 12}), page.clicked);
    // Hidden next button, the title and the empty page take no click.
    page.onLeftButtonUp(340.0, -261.0);
    page.onLeftButtonUp(0.0, 276.0);
    page.onLeftButtonUp(-380.0, 0.0);
    EXPECT_EQ((std::vector<std::int32_t>{5, 12}), page.clicked);
    // A move over the empty page takes every hover off.
    page.onMouseMove(-380.0, 0.0);
    EXPECT_EQ("", hoveredButtons(frame));
}

TEST_F(ChapterPageTest, TheHiddenSecretCellTakesNoClickUntilRevealed) {
    RecordingPage<PageScreen1> page(m_app.get());
    for (const char* level : {"1-1", "1-2"}) {
        page.levelCompleted(levelFile(level), 1);
    }
    // The centre of the cell that page 1 gives to 1-x. While the secret is hidden the cell behaves
    // like empty page, for the hover as well as the click.
    page.onMouseMove(-250.0, 150.0);
    page.onLeftButtonUp(-250.0, 150.0);
    EXPECT_EQ("", hoveredButtons(page.getFrame()));
    EXPECT_TRUE(page.clicked.empty());
    // A second argument of 2 on 1-5 reveals the secret, and the same two mouse events now hover
    // and click it.
    page.levelCompleted("level1-5.xml", 2);
    page.onMouseMove(-250.0, 150.0);
    page.onLeftButtonUp(-250.0, 150.0);
    EXPECT_EQ("1-x", hoveredButtons(page.getFrame()));
    EXPECT_EQ((std::vector<std::int32_t>{10}), page.clicked);
}

// A block is six done flags with the secret level last where there is one, then the completion
// counter on pages 2, 3 and 4, then the secret's shown flag on pages 1, 2 and 5. Page 2 has both,
// so eight tokens. The counter is not the number of done flags: 3-1 and 3-3 done give 1.
TEST_F(ChapterPageTest, EachPageWritesItsBlockTokenByToken) {
    struct Case {
        int chapter;
        const char* completions;
        const char* block;
    };
    const Case cases[] = {
        {1, "", "0 0 0 0 0 0 0 "},
        {1, "1-1 1-2 1-5:2 1-x", "1 1 0 0 1 1 1 "},
        {2, "2-2 2-4", "0 1 0 1 0 0 2 0 "},
        {2, "2-3:2", "0 0 1 0 0 0 0 1 "},
        {3, "3-1 3-3", "1 0 1 0 0 0 1 "},
        {4, "4-2 4-5 4-6", "0 1 0 0 1 1 2 "},
        {5, "5-1 5-3:2 5-x", "1 0 1 0 0 1 1 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.completions);
        std::unique_ptr<AnyPage> page = makePage(c.chapter, m_app.get());
        // Each word is a level to complete, with an optional number after a colon, as in 1-5:2,
        // which reveals the secret. An empty list runs no step and saves the fresh page.
        std::istringstream steps(c.completions);
        for (std::string step; steps >> step;) {
            complete(*page, step);
        }
        EXPECT_EQ(c.block, saved(page->window()));
    }
}

// The saved counter is used as it stands, not worked out again from the flags, and may exceed the
// number of levels. Page 3 needs its first level as well: a counter of 7 opens nothing more while
// 3-1 is not done, and opens next and the other levels once it is.
TEST_F(ChapterPageTest, ASavedCounterOfTwoOrMoreOpensTheNextPageWhateverTheDoneFlags) {
    struct Case {
        int chapter;
        const char* block;
        const char* enabled;
        bool nextShown;
    };
    const Case cases[] = {
        {2, "0 0 0 0 0 0 2 0", "2-1 2-2 2-3 2-4 2-5 next prev", true},
        {2, "0 0 0 0 0 0 1 0", "2-1 2-2 2-3 2-4 2-5 prev", false},
        {3, "0 0 0 0 0 0 7", "3-1 prev", false},
        {3, "1 0 0 0 0 0 7", "3-2 3-3 3-4 3-5 3-6 next prev", true},
        {4, "0 0 0 0 0 0 2", "4-1 4-2 4-3 4-4 4-5 4-6 next prev", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        std::unique_ptr<AnyPage> page = makePage(c.chapter, m_app.get());
        std::istringstream in(c.block);
        // These blocks lack the trailing space that write leaves, so reading must accept the end
        // of the text right after the last token.
        ASSERT_EQ(0, page->window().read(in));
        EXPECT_EQ(c.enabled, enabledButtons(page->frame()));
        EXPECT_EQ(c.nextShown, page->frame().getNextButton()->isOnScreen());
    }
}

TEST_F(ChapterPageTest, ASavedRevealedSecretComesBackAtFullSizeOverNoPlaceholder) {
    PageScreen1 page(m_app.get(), nullptr);
    // Done are 1-1, 1-2, 1-4 and 1-5, the secret level is not, and the last token says that the
    // secret is shown.
    std::istringstream in("1 1 0 1 1 0 1");
    ASSERT_EQ(0, page.read(in));
    ChapterPage& frame = page.getFrame();
    EXPECT_TRUE(frame.isSecretShown());
    EXPECT_TRUE(frame.getSecretButton()->isEnabled());
    EXPECT_FALSE(frame.getPlaceholder()->isOnScreen());
    EXPECT_DOUBLE_EQ(200.0, frame.getSecretButton()->getNormalIcon()->getWidth());
    // 1-4 done: the next button shows and opens.
    EXPECT_EQ("1-3 1-x next", enabledButtons(frame));
    EXPECT_TRUE(frame.getNextButton()->isOnScreen());
    EXPECT_TRUE(page.isFirstLevelDone());
    // Loading is not a reveal: the growth does not start, so the size is still full after a frame.
    page.update(30);
    EXPECT_DOUBLE_EQ(200.0, frame.getSecretSize());
}

TEST_F(ChapterPageTest, ACutOrBadBlockIsRefusedWithALogLineAndLeavesThePageAsItWas) {
    struct Case {
        int chapter;
        const char* block;
        const char* logged;
    };
    // The blocks fail in different ways: too few tokens, a word for a number, a flag other than 0
    // or 1, a counter too large for its integer type. A negative counter parses well and is
    // refused afterwards, hence its own message.
    const Case cases[] = {
        {1, "", "Failed to read chapter page 1"},
        {1, "1 1 0 0 0 0", "Failed to read chapter page 1"},
        {2, "1 1 0 1 0 0 2", "Failed to read chapter page 2"},
        {2, "1 1 0 1 0 0 x 0", "Failed to read chapter page 2"},
        {3, "1 0 2 0 0 0 1", "Failed to read chapter page 3"},
        {4, "1 1 0 0 1 0 -3", "Bad completion counter: -3"},
        {4, "1 1 0 0 1 0 99999999999", "Failed to read chapter page 4"},
        {5, "1 0 1 0 0 0 yes", "Failed to read chapter page 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        std::unique_ptr<AnyPage> page = makePage(c.chapter, m_app.get());
        // Some progress first: a failed read must not touch it.
        const ChapterRules& rules = page->frame().getRules();
        // The state must differ from the block for a partial read to show. Page 2's blocks set 2-2
        // and 2-4 before they fail, which this progress does not have, so the page may change only
        // after the whole block has been read.
        page->levelCompleted(rules.levels[0].file, 1);
        const std::string before = saved(page->window());
        const std::string enabled = enabledButtons(page->frame());
        // Drops what the setup logged, so the expected line can come only from the read.
        m_log.clear();
        std::istringstream in(c.block);
        EXPECT_EQ(-1, page->window().read(in));
        EXPECT_TRUE(m_log.contains(c.logged)) << m_log.text();
        // The written block shows that flags, counter and secret are unchanged; the list of
        // enabled buttons shows that no button was opened or closed on the way to the failure.
        EXPECT_EQ(before, saved(page->window()));
        EXPECT_EQ(enabled, enabledButtons(page->frame()));
    }
}
