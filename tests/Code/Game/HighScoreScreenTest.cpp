/*
 * Drives the high-score screen of a started application, without a display, and checks its rows,
 * the entry of a name, the return button and the score file behind it. Typed input goes to
 * whichever window is the application's listener, so the fixture keeps its own screen both as an
 * object and as the listener. A typical path is addScore, which may open a row, then typed
 * characters, then a commit that closes the row. A screen reads the file when it is built and
 * writes it when it is destroyed, so the order in which screens are replaced decides what the file
 * holds.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "Base/App/JoystickCode.h"
#include "Base/App/PathManager.h"
#include "Base/App/Random.h"
#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Ui/UiButton.h"
#include "Base/Ui/UiIcon.h"
#include "Base/Ui/UiTextBox.h"
#include "Code/Game/GameOptions.h"
#include "Code/Game/HighScoreFile.h"
#include "Code/Game/HighScoreScreen.h"
#include "Code/Game/KrelApplication.h"
#include "Code/Game/MainMenuScreen.h"
#include "Code/Game/Score.h"
#include "tests/support/TestSupport.h"

namespace {

// The application started without a display, with a high-score screen of its
// own made current.
class HighScoreScreenTest : public ::testing::Test {
protected:
    // Headless mode, the seed and the paths come before init, because init opens the window and
    // reads the options from the temporary folder.
    void SetUp() override {
        GphWindow::setHeadless(true);
        Random::restart(99);
        PathManager* paths = PathManager::instance();
        paths->setProductFolder("zuvuvoduded");
        paths->setApplicationDataFolder(m_dir.path());
        paths->setRoot("./");
        // The leading 0 makes the application start in a window instead of full screen.
        writeFile(GameOptions::path(), "0 1 1 1 \n");
        m_app = std::make_unique<KrelApplication>();
        m_app->init();
        ASSERT_NE(nullptr, m_app->getWindow());
        makeScreen();
    }
    // The listener is cleared first so that the application keeps no pointer to a destroyed
    // screen, and the screen goes before the application it was built with. The data folder is set
    // back only after both are gone, because a screen still writes its table there when it is
    // destroyed.
    void TearDown() override {
        // A test may have ended the application itself, so the pointer can be null here.
        if (m_app) {
            m_app->setListener(nullptr);
        }
        m_screen.reset();
        m_app.reset();
        PathManager::instance()->setApplicationDataFolder("");
        GphWindow::setHeadless(false);
    }

    // Stands for a restart: the old screen writes the file, then the new one reads it. The
    // separate reset matters, because a plain assignment would build the new screen, and read the
    // file, before the old one had written it.
    void makeScreen() {
        m_app->setListener(nullptr);
        m_screen.reset();
        m_screen = std::make_unique<HighScoreScreen>(m_app.get());
        m_app->setListener(m_screen.get());
    }
    UiWindow* current() const { return m_app->getListener(); }
    // The listener is looked up again for each character, so when one of them switches screens the
    // rest of the text goes to the new screen.
    void chars(const std::string& text) {
        for (char c : text) {
            current()->dispatchCharDown(c);
        }
    }
    void key(std::int32_t code) { current()->dispatchKeyDown(code); }
    void joy(std::int32_t code) { current()->dispatchJoyButtonDown(code); }
    UiTextBox* name(int row) const { return m_screen->getNameBox(row); }
    UiTextBox* points(int row) const { return m_screen->getPointsBox(row); }
    UiButton* returnButton() const { return m_screen->getReturnButton(); }
    // A row counts as open when either flag says so. An empty result therefore proves that each
    // name box is both disabled and read-only.
    std::vector<int> openRows() const {
        std::vector<int> rows;
        for (int row = 0; row < HighScoreScreen::kRows; ++row) {
            if (name(row)->isEnabled() || !name(row)->isReadOnly()) {
                rows.push_back(row);
            }
        }
        return rows;
    }
    std::vector<std::string> shownNames() const {
        std::vector<std::string> names;
        for (int row = 0; row < HighScoreScreen::kRows; ++row) {
            names.push_back(name(row)->text());
        }
        return names;
    }

    // Declared before the application and the screen, so the folder is destroyed after them.
    TempDir m_dir;
    LogCapture m_log;
    std::unique_ptr<KrelApplication> m_app;
    std::unique_ptr<HighScoreScreen> m_screen;
};

}  // namespace

// The folder holds no score file yet, so the screen falls back on its ten default entries, from
// 50000 points down to 5000 in steps of 5000.
TEST_F(HighScoreScreenTest, ShowsTheDefaultsInTenClosedRowsLaidOutInOrder) {
    EXPECT_TRUE(m_log.contains("Reading high scores from: " + HighScoreFile::defaultPath()));
    const std::vector<UiControl*>& children = m_screen->children();
    // The picture, the label and the return button make 3, and ten rows of two boxes make 20.
    ASSERT_EQ(23u, children.size());
    EXPECT_EQ(HighScoreScreen::kTablePicture, children[0]->getId());
    EXPECT_EQ(HighScoreScreen::kLabel, children[1]->getId());
    EXPECT_EQ(returnButton(), children[2]);
    for (int row = 0; row < HighScoreScreen::kRows; ++row) {
        SCOPED_TRACE(row);
        // Name and points boxes alternate after the three fixed children. Row 2, for example, has
        // children 7 and 8 with ids 8 and 9, lies at y = 113 - 82 = 31 and shows 40000.
        EXPECT_EQ(name(row), children[3 + 2 * row]);
        EXPECT_EQ(points(row), children[4 + 2 * row]);
        EXPECT_EQ(4 + 2 * row, name(row)->getId());
        EXPECT_EQ(5 + 2 * row, points(row)->getId());
        EXPECT_DOUBLE_EQ(-141.0, name(row)->getX());
        EXPECT_DOUBLE_EQ(246.0, points(row)->getX());
        EXPECT_DOUBLE_EQ(113.0 - 41.0 * row, name(row)->getY());
        EXPECT_DOUBLE_EQ(502.0, name(row)->getWidth());
        EXPECT_DOUBLE_EQ(280.0, points(row)->getWidth());
        EXPECT_DOUBLE_EQ(40.0, name(row)->getHeight());
        EXPECT_EQ(0, name(row)->getAlignment());
        EXPECT_EQ(1, points(row)->getAlignment());
        EXPECT_EQ(std::to_string(50000 - 5000 * row), points(row)->text());
        EXPECT_FALSE(points(row)->isEnabled());
        EXPECT_TRUE(points(row)->isReadOnly());
    }
    EXPECT_EQ("KREL MORVISH", name(0)->text());
    EXPECT_EQ("BARON GLIM", name(9)->text());
    EXPECT_TRUE(openRows().empty());
    EXPECT_TRUE(returnButton()->isEnabled());
    // The tenth row has 50000 - 45000 = 5000 points, the score a new entry has to beat.
    EXPECT_EQ(5000, m_screen->lowestScore());
}

TEST_F(HighScoreScreenTest, ATopScoreOpensRowZeroAndTheTypedNameIsStoredOnEnter) {
    // Lit beforehand to show that opening a row also takes the hover away from the return button,
    // not just its enabled state.
    returnButton()->setHover(true);
    m_screen->addScore(new Score("", 60000));
    EXPECT_EQ(std::vector<int>{0}, openRows());
    EXPECT_EQ(name(0), m_screen->focusedChild());
    EXPECT_FALSE(returnButton()->isEnabled());
    EXPECT_FALSE(returnButton()->isHover());
    EXPECT_EQ("60000", points(0)->text());
    EXPECT_EQ("KREL MORVISH", name(1)->text());  // every row moved down by one
    EXPECT_EQ("PIP TANNER", name(9)->text());

    chars("agent k");
    // Left puts the caret before the K, so the x lands between the space and the K. Letters are
    // typed small and shown as capitals.
    key(SK_LEFT);
    chars("x");
    EXPECT_EQ("AGENT XK", name(0)->text());
    // Enter stores the name and closes the row but does not leave the screen.
    chars("\r");
    EXPECT_EQ("AGENT XK", m_screen->getTable().entryAt(0)->name);
    EXPECT_TRUE(openRows().empty());
    EXPECT_EQ(nullptr, m_screen->focusedChild());
    EXPECT_TRUE(returnButton()->isEnabled());
    EXPECT_EQ(m_screen.get(), current());
}

// An equal score ranks after the older one, here in eleventh place. It stays in the table, whose
// size becomes 11, but has no row in which a name could be typed.
TEST_F(HighScoreScreenTest, AScoreEqualToTheTenthOpensNoRow) {
    m_screen->addScore(new Score("", 5000));
    EXPECT_TRUE(openRows().empty());
    EXPECT_EQ(nullptr, m_screen->focusedChild());
    EXPECT_TRUE(returnButton()->isEnabled());
    EXPECT_EQ("BARON GLIM", name(9)->text());
    EXPECT_EQ(11, m_screen->getTable().size());
}

TEST_F(HighScoreScreenTest, OnlyTheNewEntrysRowOpensBesideAnUnnamedEqualScore) {
    // The default 20000 is in row 6 (50000 - 6 x 5000), so the new one lands in row 7.
    m_screen->addScore(new Score("", 20000));
    ASSERT_EQ(std::vector<int>{7}, openRows());  // after the older 20000
    chars("\x1b");                               // Esc commits an empty name
    EXPECT_EQ("", m_screen->getTable().entryAt(7)->name);
    EXPECT_EQ(m_screen.get(), current());

    // Row 7 now holds an unnamed 20000 and this one goes to row 8. Were an empty name the sign of
    // an open row, row 7 would open again too.
    m_screen->addScore(new Score("", 20000));
    EXPECT_EQ(std::vector<int>{8}, openRows());
    EXPECT_EQ(name(8), m_screen->focusedChild());
    // A line feed commits just as a carriage return does.
    chars("otto\n");
    EXPECT_EQ("", m_screen->getTable().entryAt(7)->name);
    EXPECT_EQ("OTTO", m_screen->getTable().entryAt(8)->name);
}

TEST_F(HighScoreScreenTest, KeysWithoutAnOpenRowHoverAndUseTheReturnButton) {
    chars("a\r");  // nothing hovered: nothing happens
    EXPECT_EQ(m_screen.get(), current());
    key(SK_DOWN);
    EXPECT_TRUE(returnButton()->isHover());
    // Enter acts on the hovered return button, which leads to the main menu.
    chars("\r");
    EXPECT_EQ(m_app->getMainMenu(), current());

    // The screen is put back by hand, since the step before went to the main menu.
    m_app->setListener(m_screen.get());
    chars("\x1b");
    EXPECT_EQ(m_app->getMainMenu(), current());

    m_app->setListener(m_screen.get());
    // Cleared so that the hover checked next can come only from the joystick.
    returnButton()->setHover(false);
    joy(JC_UP);
    EXPECT_TRUE(returnButton()->isHover());
    joy(JC_BUTTON0 + 2);  // the third button is Enter
    EXPECT_EQ(m_app->getMainMenu(), current());
}

TEST_F(HighScoreScreenTest, DuringNameEntryKeysAndJoystickStayInTheBox) {
    m_screen->addScore(new Score("", 100000));
    key(SK_UP);
    key(SK_DOWN);
    EXPECT_FALSE(returnButton()->isHover());
    // The range takes in the directions and the buttons, among them JC_BUTTON0 + 2, which acts as
    // Enter elsewhere. If one got through, the name would be committed and the box would lose its
    // focus.
    for (std::int32_t code = JC_LEFT; code <= JC_BUTTON9; ++code) {
        joy(code);
    }
    // Also when the joystick reaches the screen itself.
    for (std::int32_t code = JC_LEFT; code <= JC_BUTTON9; ++code) {
        m_screen->onJoyButtonDown(code);
    }
    EXPECT_EQ("", name(0)->text());
    EXPECT_EQ(name(0), m_screen->focusedChild());
    EXPECT_FALSE(returnButton()->isHover());
    // The screen's own handlers pass input on to the open box as well.
    m_screen->onCharDown('q');
    // Home moves the caret to the front, so the z goes before the q already typed.
    m_screen->onKeyDown(SK_HOME);
    m_screen->onCharDown('z');
    EXPECT_EQ("ZQ", name(0)->text());

    // The return button cannot be clicked before the name is committed.
    returnButton()->onMouseMove(0.0, -300.0);
    // The events are sent straight to the button, past any choice of target by the screen, so the
    // button itself has to refuse them while it is disabled.
    returnButton()->onLeftButtonUp(0.0, -300.0);
    EXPECT_FALSE(returnButton()->isHover());
    EXPECT_EQ(m_screen.get(), current());

    chars("\x1b");  // the first Esc commits, the second leaves
    EXPECT_EQ(m_screen.get(), current());
    EXPECT_EQ("ZQ", m_screen->getTable().entryAt(0)->name);
    key(SK_DOWN);
    EXPECT_TRUE(returnButton()->isHover());
    chars("\x1b");
    EXPECT_EQ(m_app->getMainMenu(), current());
}

TEST_F(HighScoreScreenTest, ANameHoldsAsManyGlyphsAsTheBoxWidthAllows) {
    m_screen->addScore(new Score("", 100000));
    // The box is 502 units wide, of which 492 take text. A fiftieth dot would need 500 and is
    // dropped.
    chars(std::string(49, '.'));  // 49 x 10 = 490 of 492 units
    chars(".");
    EXPECT_EQ(std::string(49, '.'), name(0)->text());

    // Commits by hand, which closes the row, so that the next score opens row 0 with an empty box.
    m_screen->onTextBoxCommitted(name(0)->getId(), name(0)->text());
    m_screen->addScore(new Score("", 200000));
    // The width is that of the capital W, 31 units, although small letters are typed. The last 15
    // of the 30 are refused.
    chars(std::string(30, 'w'));  // 15 x 31 = 465; a 16th W would need 496
    EXPECT_EQ(std::string(15, 'W'), name(0)->text());
}

// Name boxes have the even ids 4 to 22 and points boxes the odd ids 5 to 23. Ids 3 and 24 lie just
// outside that range and -4 is far below it; none of them may close the open row or change its
// name.
TEST_F(HighScoreScreenTest, PointsBoxesAndStrayIdsAreIgnoredOnCommit) {
    m_screen->addScore(new Score("", 100000));
    m_screen->onTextBoxCommitted(points(0)->getId(), "X");
    m_screen->onTextBoxCommitted(3, "X");
    m_screen->onTextBoxCommitted(24, "X");
    m_screen->onTextBoxCommitted(-4, "X");
    EXPECT_EQ(std::vector<int>{0}, openRows());
    EXPECT_EQ("", m_screen->getTable().entryAt(0)->name);
}

TEST_F(HighScoreScreenTest, TheTableIsWrittenWhenTheScreenGoesAndReadAtTheNextStart) {
    m_screen->addScore(new Score("", -7));  // below the rows: dropped
    m_screen->addScore(new Score("", 47000));
    chars("\r");  // empty name
    m_screen->addScore(new Score("", 45000));
    chars("tie\r");
    makeScreen();  // the old screen writes, the new one reads
    EXPECT_TRUE(m_log.contains("Writing high scores to: " + HighScoreFile::defaultPath()));
    // The 47000 goes to row 1 and its empty name comes back from the file as one space. The 45000
    // goes below VESPA NOLL, who had 45000 first.
    EXPECT_EQ(
        (std::vector<std::string>{"KREL MORVISH", " ", "VESPA NOLL", "TIE", "DOCTOR QUILL", "LADY SABLE",
                                  "OTTO BRESK", "MISS HAVERLY", "CAPTAIN RUST", "THE FOREMAN"}),
        shownNames());
    // The old table held 13 entries, the ten defaults and three added ones. The file keeps the
    // best ten, so the -7 and the two lowest defaults are gone.
    EXPECT_EQ(10, m_screen->getTable().size());
}

TEST_F(HighScoreScreenTest, NegativePointsShowWithAMinusSign) {
    // Moving the screen out leaves m_screen empty, so makeScreen below has no old screen whose
    // table would overwrite the file made here.
    std::unique_ptr<HighScoreScreen> screen = std::move(m_screen);
    // A file with a negative entry at the bottom.
    HighScoreTable table;
    // Nine entries of 100 down to 92 points put the -250 in tenth place, the last row shown.
    for (int i = 0; i < 9; ++i) {
        table.add(new Score("A", 100 - i));
    }
    table.add(new Score("LOW", -250));
    m_app->setListener(nullptr);
    // The old screen writes its own table as it goes, so it has to be gone before the test writes
    // the file.
    screen.reset();
    ASSERT_EQ(0, HighScoreFile::write(HighScoreFile::defaultPath(), table));
    makeScreen();
    EXPECT_EQ("-250", points(9)->text());
    EXPECT_EQ("LOW", name(9)->text());
}

// The application has a high-score screen of its own besides the fixture's, and both use the same
// file.
TEST_F(HighScoreScreenTest, TheMainMenuLeadsToTheApplicationsTableAndBack) {
    HighScoreScreen* screen = m_app->getHighScoreScreen();
    ASSERT_NE(nullptr, screen);
    EXPECT_TRUE(m_app->isMenuScreen(screen));
    m_app->showMainMenu();
    m_app->getMainMenu()->getButton(MainMenuScreen::kHighScores)->onCharDown('\r');
    ASSERT_EQ(screen, current());
    EXPECT_EQ("KREL MORVISH", screen->getNameBox(0)->text());
    // Looking changes nothing and leaves every row closed.
    m_app->update(16);
    // Down lights the return button and Enter clicks it, which is possible because no row is open.
    current()->dispatchKeyDown(SK_DOWN);
    current()->dispatchCharDown('\r');
    EXPECT_EQ(m_app->getMainMenu(), current());
    for (int row = 0; row < HighScoreScreen::kRows; ++row) {
        EXPECT_FALSE(screen->getNameBox(row)->isEnabled());
    }

    // The table goes to the file when the application ends.
    screen->addScore(new Score("", 99999));
    // Made current by hand, because chars types into the listener, which is the main menu at this
    // point.
    m_app->setListener(screen);
    chars("winner\r");
    m_app->setListener(nullptr);
    // The fixture's screen goes first. It writes its own table, without the winner, to the same
    // file, so the application's screen has to write after it.
    m_screen.reset();
    m_app.reset();
    HighScoreTable table;
    HighScoreFile::read(HighScoreFile::defaultPath(), table);
    ASSERT_EQ(10, table.size());
    EXPECT_EQ("WINNER", table.entryAt(0)->name);
    EXPECT_EQ(99999, table.entryAt(0)->points);
    EXPECT_EQ("KREL MORVISH", table.entryAt(1)->name);
}

TEST_F(HighScoreScreenTest, ARunWithoutPlayRewritesTheSameEntriesWithNewFiller) {
    makeScreen();  // writes the defaults
    const std::string first = readFile(HighScoreFile::defaultPath());
    makeScreen();  // reads them, writes them again
    const std::string second = readFile(HighScoreFile::defaultPath());
    // The two files differ in their filler bytes alone; the decoded entries and the length stay
    // the same.
    EXPECT_NE(first, second);
    std::vector<Score> a;
    std::vector<Score> b;
    ASSERT_EQ(0, HighScoreFile::decode(first, a));
    ASSERT_EQ(0, HighScoreFile::decode(second, b));
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].name, b[i].name);
        EXPECT_EQ(a[i].points, b[i].points);
    }
    EXPECT_EQ(first.size(), second.size());
}

// The name is on disk as soon as it is entered: a program killed right after
// (before it ends and writes the table again) keeps it.
TEST_F(HighScoreScreenTest, ANameEnteredSurvivesAKillBeforeTheEnd) {
    // The child gets its own copy of the application and the screen, but shares the files on disk
    // with the parent.
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        m_screen->addScore(new Score("", 77000));
        chars("kept\r");
        // SIGKILL runs no destructor, so what the parent finds in the file was written when the
        // name was committed.
        raise(SIGKILL);
        // Reached only if the signal did not end the child; the parent's WIFSIGNALED check then
        // fails.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(SIGKILL, WTERMSIG(status));
    // Read before TearDown, when the parent's screen, which never saw this score, writes its own
    // table over the file.
    HighScoreTable table;
    HighScoreFile::read(HighScoreFile::defaultPath(), table);
    ASSERT_EQ(10, table.size());
    EXPECT_EQ("KEPT", table.entryAt(0)->name);
    EXPECT_EQ(77000, table.entryAt(0)->points);
}
