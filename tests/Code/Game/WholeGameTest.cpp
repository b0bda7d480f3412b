// A whole game on the game's own level files: from a new game through the
// five chapter pages to the summary page and the high-score screen. Each
// level is started by a click on its page's button, read from the build's
// Levels/ with its pictures, played for a moment and then left through the
// exit the table names; the table is an order a player can take, so every
// button it clicks must be open by then (a done level's button closes).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Base/App/PathManager.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Snd/SndManager.h"
#include "Base/Snd/SndRecorder.h"
#include "Base/Ui/UiButton.h"
#include "Code/Common/Level.h"
#include "Code/Game/GameOptions.h"
#include "Code/Game/GameScreen.h"
#include "Code/Game/HighScoreScreen.h"
#include "Code/Game/KrelApplication.h"
#include "Code/Game/MainMenuScreen.h"
#include "Code/Game/PageScreen6.h"
#include "Code/Krel/Player.h"
#include "tests/Code/Game/PageTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// One step of the game: a level of the current page left through an exit
// (1 the main exit, 2 the secret one), or the page's next button.
struct Step {
    const char* level;  // "1-3", or nullptr for the next button
    int exitCode;
};

constexpr Step kNext = {nullptr, 0};

// clang-format off
const Step kWholeGame[] = {
    {"1-1", 1}, {"1-2", 1}, {"1-3", 1}, {"1-4", 1}, {"1-5", 2}, {"1-x", 1}, kNext,
    {"2-1", 1}, {"2-2", 1}, {"2-3", 2}, {"2-x", 1}, {"2-4", 1}, {"2-5", 1}, kNext,
    {"3-1", 1}, {"3-2", 1}, {"3-3", 1}, {"3-4", 1}, {"3-5", 1}, {"3-6", 1}, kNext,
    {"4-1", 1}, {"4-2", 1}, {"4-3", 1}, {"4-4", 1}, {"4-5", 1}, {"4-6", 1}, kNext,
    {"5-1", 1}, {"5-2", 1}, {"5-3", 2}, {"5-x", 1}, {"5-4", 1}, {"5-5", 1}, kNext,
};
// clang-format on

// Frames each level is played before its exit is taken.
constexpr int kFramesPerLevel = 20;

class WholeGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        GphWindow::setHeadless(true);
        PathManager* paths = PathManager::instance();
        paths->setProductFolder("zuvuvoduded");
        paths->setApplicationDataFolder(m_data.path());
        paths->setRoot("./");  // the build folder, with the game's data
        writeFile(GameOptions::path(), "0 1 1 1 \n");
        m_recorder = std::make_unique<SndRecorder>();
        m_app = std::make_unique<KrelApplication>();
        m_app->init();
        ASSERT_NE(nullptr, m_app->getWindow());
        m_app->showMainMenu();
        m_app->getMainMenu()->getButton(MainMenuScreen::kStart)->onLeftButtonUp(0.0, 0.0);
        ASSERT_EQ(&game(), m_app->getListener());
    }
    void TearDown() override {
        m_app.reset();
        m_recorder.reset();
        SndManager::reset();
        PathManager::instance()->setApplicationDataFolder("");
        GphWindow::setHeadless(false);
    }

    GameScreen& game() const { return *m_app->getGameScreen(); }
    ChapterPage& page() const {
        switch (game().getChapter()) {
            case 1:
                return game().getPage1()->getFrame();
            case 2:
                return game().getPage2()->getFrame();
            case 3:
                return game().getPage3()->getFrame();
            case 4:
                return game().getPage4()->getFrame();
            default:
                return game().getPage5()->getFrame();
        }
    }
    void click(double x, double y) {
        game().onMouseMove(x, y);
        game().onLeftButtonDown(x, y);
        game().onLeftButtonUp(x, y);
    }
    void clickButton(UiButton* button) { click(button->getX(), button->getY()); }

    TempDir m_data;
    LogCapture m_log;
    std::unique_ptr<SndRecorder> m_recorder;
    std::unique_ptr<KrelApplication> m_app;
};

}  // namespace

TEST_F(WholeGameTest, ANewGameGoesThroughEveryLevelToTheSummaryAndTheHighScores) {
    for (const Step& step : kWholeGame) {
        const int chapter = game().getChapter();
        if (step.level == nullptr) {
            SCOPED_TRACE("next on page " + std::to_string(chapter));
            ASSERT_TRUE(page().getNextButton()->isOnScreen()) << doneLevels(page());
            clickButton(page().getNextButton());
            ASSERT_EQ(chapter + 1, game().getChapter());
            continue;
        }
        const std::string name = step.level;
        SCOPED_TRACE(name + " exit " + std::to_string(step.exitCode));
        ASSERT_TRUE(std::filesystem::exists("Levels/" + levelFile(name)));
        const std::int32_t id = buttonId(page(), name);
        ASSERT_GE(id, 0);
        UiButton* button = page().getButton(id);
        ASSERT_TRUE(button->isOnScreen() && button->isEnabled()) << "open: " << enabledButtons(page());

        clickButton(button);
        ASSERT_NE(nullptr, game().getLevel()) << m_log.text();
        EXPECT_EQ(levelFile(name), game().getLevel()->getFileName());
        for (int frame = 0; frame < kFramesPerLevel; ++frame) {
            m_app->update(30);
        }
        ASSERT_NE(nullptr, game().getLevel()) << "the level ended by itself";
        game().levelCompleted(game().getLevel()->getFileName(), step.exitCode);
        m_app->update(30);
        ASSERT_EQ(nullptr, game().getLevel());
        ASSERT_EQ(chapter, game().getChapter());
        EXPECT_NE(std::string::npos, (" " + doneLevels(page()) + " ").find(" " + name + " "));
        if (step.exitCode == 2) {
            EXPECT_TRUE(page().isSecretShown());
        }
    }
    EXPECT_FALSE(m_log.contains("Failed")) << m_log.text();
    EXPECT_FALSE(m_log.contains("rror")) << m_log.text();
    EXPECT_TRUE(game().getPage5()->isSecretLevelDone());

    // The summary's next button ends the game: the high-score screen follows.
    ASSERT_EQ(6, game().getChapter());
    PageScreen6& summary = *game().getPage6();
    clickButton(summary.getNextButton());
    EXPECT_EQ(static_cast<UiWindow*>(m_app->getHighScoreScreen()), m_app->getListener());
    EXPECT_FALSE(m_app->isGameInProgress());
}
