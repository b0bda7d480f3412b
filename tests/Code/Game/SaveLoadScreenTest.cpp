// The save and load screens inside the whole application: made at start-up
// from the slot index, the keyboard and mouse, typing a name, cancelling,
// the index written after each save and at the end, loading a slot; faults of
// the disk and odd files (a disk that fills during a save, saved games,
// scores and options that are symbolic links or folders) and a game saved
// in a level whose file has changed since.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Base/App/JoystickCode.h"
#include "Base/App/SpecialKey.h"
#include "Base/Ui/UiButton.h"
#include "Base/Ui/UiIcon.h"
#include "Base/Ui/UiTextBox.h"
#include "Code/Game/HighScoreScreen.h"
#include "Code/Game/LoadScreen.h"
#include "Code/Game/OptionScreen.h"
#include "Code/Game/SaveGameFile.h"
#include "Code/Game/SaveScreen.h"
#include "Code/Game/SlotIndex.h"
#include "tests/Code/Game/SaveGameFixture.h"

namespace {

class SaveLoadScreenTest : public SaveGameFixture {
public:
    SaveScreen& saveScreen() const { return *m_app->getSaveScreen(); }
    LoadScreen& loadScreen() const { return *m_app->getLoadScreen(); }
    std::string indexPath() const { return SlotIndex::path(); }
    void type(const std::string& text) {
        for (char c : text) {
            current()->dispatchCharDown(c);
        }
    }
    void key(std::int32_t code) { current()->dispatchKeyDown(code); }
    // The texts of the five slots of a screen.
    std::vector<std::string> saveTexts() const {
        std::vector<std::string> texts;
        for (int slot = 1; slot <= 5; ++slot) {
            texts.push_back(saveScreen().getSlot(slot)->text());
        }
        return texts;
    }
    std::vector<std::string> loadTexts() const {
        std::vector<std::string> texts;
        for (int slot = 1; slot <= 5; ++slot) {
            texts.push_back(loadScreen().getSlot(slot)->text());
        }
        return texts;
    }
    // Which of the load screen's controls are hovered: "R" for the return
    // button, the slot number otherwise.
    std::string loadHover() const {
        std::string hovered;
        for (int slot = 1; slot <= 5; ++slot) {
            if (loadScreen().getSlot(slot)->isHover()) {
                hovered += std::to_string(slot);
            }
        }
        if (loadScreen().getReturnButton()->isHover()) {
            hovered += "R";
        }
        return hovered;
    }
    std::string saveHover() const {
        std::string hovered;
        for (int slot = 1; slot <= 5; ++slot) {
            if (saveScreen().getSlot(slot)->isHover()) {
                hovered += std::to_string(slot);
            }
        }
        if (saveScreen().getReturnToGameButton()->isHover()) {
            hovered += "G";
        }
        if (saveScreen().getReturnToMainMenuButton()->isHover()) {
            hovered += "M";
        }
        return hovered;
    }
    // From the main menu's save button, a slot chosen by a click and a name
    // typed and entered.
    void saveInto(int slot, const std::string& name) {
        m_app->showSaveScreen(true);
        ASSERT_EQ(&saveScreen(), current());
        saveScreen().getSlot(slot)->onLeftButtonUp(0.0, 0.0);
        ASSERT_EQ(slot, saveScreen().getTypingSlot());
        type(name);
        type("\r");
    }
    // The main menu's load button by the keys: down to it, Enter.
    void openLoadScreenByKeys() {
        m_app->showMainMenu();
        frame();
        UiButton* load = m_app->getMainMenu()->getButton(MainMenuScreen::kResume);
        for (int i = 0; i < 10 && !load->isHover(); ++i) {
            key(SK_DOWN);
        }
        ASSERT_TRUE(load->isHover());
        type("\n");
        ASSERT_EQ(&loadScreen(), current());
    }
    // Down on the load screen until the slot is hovered.
    void hoverLoadSlot(int slot) {
        for (int i = 0; i < 7 && loadHover() != std::to_string(slot); ++i) {
            key(SK_DOWN);
        }
        ASSERT_EQ(std::to_string(slot), loadHover());
    }
    // Restarts the application over the same folders, running `between`
    // while none runs.
    void restart(const std::function<void()>& between = {}) {
        m_app.reset();
        if (between) {
            between();
        }
        m_app = std::make_unique<KrelApplication>();
        m_app->init();
        ASSERT_NE(nullptr, m_app->getWindow());
    }
};

const std::vector<std::string> kAllEmpty(5, "[EMPTY]");

}  // namespace

TEST_F(SaveLoadScreenTest, WithoutAnIndexEverySlotIsEmptyAndNothingLoads) {
    ASSERT_NE(nullptr, m_app->getSaveScreen());
    ASSERT_NE(nullptr, m_app->getLoadScreen());
    EXPECT_TRUE(m_app->isMenuScreen(&saveScreen()));
    EXPECT_TRUE(m_app->isMenuScreen(&loadScreen()));
    EXPECT_EQ(kAllEmpty, saveTexts());
    EXPECT_EQ(kAllEmpty, loadTexts());
    EXPECT_TRUE(m_log.contains("Reading saved games list from: " + indexPath()));

    m_app->showMainMenu();
    m_app->getMainMenu()->getButton(MainMenuScreen::kResume)->onLeftButtonUp(0.0, 0.0);
    ASSERT_EQ(&loadScreen(), current());
    EXPECT_FALSE(loadScreen().getLoadingPicture()->isOnScreen());
    // Up and down keep to the return button; Enter or a click on an empty
    // slot does nothing.
    key(SK_DOWN);
    EXPECT_EQ("R", loadHover());
    key(SK_UP);
    EXPECT_EQ("R", loadHover());
    loadScreen().getSlot(2)->onLeftButtonUp(0.0, 0.0);
    loadScreen().getSlot(2)->setHover(true);
    loadScreen().getReturnButton()->setHover(false);
    type("\r");
    EXPECT_EQ(&loadScreen(), current());
    EXPECT_FALSE(m_log.contains("Failed to load save game file"));
    type("\x1b");
    EXPECT_EQ(m_app->getMainMenu(), current());

    // Nothing was saved: no index is written at the end.
    m_app.reset();
    EXPECT_FALSE(std::filesystem::exists(indexPath()));
    EXPECT_FALSE(m_log.contains("Writing saved games list"));
}

TEST_F(SaveLoadScreenTest, SavingIntoASlotWritesTheGameAndTheIndexAtOnce) {
    gameBetweenLevels();
    m_app->showMainMenu();
    frame();
    m_app->getMainMenu()->getButton(MainMenuScreen::kSave)->onLeftButtonUp(0.0, 0.0);
    ASSERT_EQ(&saveScreen(), current());
    EXPECT_FALSE(saveScreen().getReturnToGameButton()->isOnScreen());
    EXPECT_TRUE(saveScreen().getReturnToMainMenuButton()->isOnScreen());
    // Keys: the return stop, then slot 1, 2; Enter starts typing.
    key(SK_DOWN);
    EXPECT_EQ("GM", saveHover());
    key(SK_DOWN);
    key(SK_DOWN);
    EXPECT_EQ("2", saveHover());
    type("\n");
    ASSERT_EQ(2, saveScreen().getTypingSlot());
    UiTextBox* box = saveScreen().getSlot(2);
    EXPECT_EQ("", box->text());  // "[EMPTY]" is cleared for typing
    EXPECT_TRUE(saveScreen().getNameCaption()->isOnScreen());
    EXPECT_FALSE(saveScreen().getSaveCaption()->isOnScreen());
    EXPECT_FALSE(saveScreen().getSlot(1)->isEnabled());
    EXPECT_FALSE(saveScreen().getReturnToMainMenuButton()->isEnabled());
    // While typing, keys and the joystick go to the box only.
    key(SK_DOWN);
    saveScreen().dispatchJoyButtonDown(JC_BUTTON0 + 2);
    EXPECT_EQ(2, saveScreen().getTypingSlot());
    type("  the   bridge ");
    type("\r");

    EXPECT_EQ(0, saveScreen().getTypingSlot());
    EXPECT_EQ(&saveScreen(), current());
    EXPECT_EQ("the bridge", box->text());
    EXPECT_EQ("the bridge", loadScreen().getSlot(2)->text());
    EXPECT_TRUE(saveScreen().getSaveCaption()->isOnScreen());
    EXPECT_FALSE(saveScreen().getNameCaption()->isOnScreen());
    EXPECT_TRUE(saveScreen().getSlot(1)->isEnabled());
    EXPECT_TRUE(saveScreen().getReturnToMainMenuButton()->isEnabled());
    EXPECT_TRUE(std::filesystem::exists(SaveGameFile::path(2)));
    // The index is written at once, not only at the end.
    EXPECT_EQ("[EMPTY] @@@\nthe bridge @@@\n[EMPTY] @@@\n[EMPTY] @@@\n[EMPTY] @@@\n", readFile(indexPath()));

    // Esc leaves for the main menu; the next start reads the same names.
    type("\x1b");
    EXPECT_EQ(m_app->getMainMenu(), current());
    restart();
    EXPECT_EQ("the bridge", saveScreen().getSlot(2)->text());
    EXPECT_EQ("the bridge", loadScreen().getSlot(2)->text());
}

TEST_F(SaveLoadScreenTest, EmptyOrUnkeepableNamesAreSavedUntitled) {
    gameBetweenLevels();
    saveInto(1, "");
    EXPECT_EQ("UNTITLED", saveScreen().getSlot(1)->text());
    EXPECT_EQ("UNTITLED", loadScreen().getSlot(1)->text());
    saveInto(3, "   ");
    EXPECT_EQ("Untitled", saveScreen().getSlot(3)->text());
    EXPECT_EQ("UNTITLED", loadScreen().getSlot(3)->text());
    // The empty-slot mark would hide the game: it is untitled too.
    saveInto(4, "[EMPTY]");
    EXPECT_EQ("Untitled", saveScreen().getSlot(4)->text());
    EXPECT_EQ("UNTITLED", loadScreen().getSlot(4)->text());
    // The end mark of the index is a name like any other.
    saveInto(5, "A @@@ B");
    EXPECT_EQ("A @@@ B", saveScreen().getSlot(5)->text());
    restart();
    EXPECT_EQ((std::vector<std::string>{"UNTITLED", "[EMPTY]", "Untitled", "Untitled", "A @@@ B"}),
              loadTexts());
    EXPECT_EQ(loadTexts(), saveTexts());
}

TEST_F(SaveLoadScreenTest, EscWhileTypingCancelsAndKeepsTheSlot) {
    gameBetweenLevels();
    saveInto(2, "FIRST");
    const std::string game = readFile(SaveGameFile::path(2));
    const std::string index = readFile(indexPath());
    player().setScore(5);

    m_app->showSaveScreen(true);
    saveScreen().getSlot(2)->onLeftButtonUp(0.0, 0.0);
    type("\b\b\b\b\bSECOND");
    EXPECT_EQ("SECOND", saveScreen().getSlot(2)->text());
    type("\x1b");
    // Still on the save screen, nothing saved, the old name back.
    EXPECT_EQ(&saveScreen(), current());
    EXPECT_EQ(0, saveScreen().getTypingSlot());
    EXPECT_EQ("FIRST", saveScreen().getSlot(2)->text());
    EXPECT_EQ("FIRST", loadScreen().getSlot(2)->text());
    EXPECT_EQ(game, readFile(SaveGameFile::path(2)));
    EXPECT_EQ(index, readFile(indexPath()));
    EXPECT_TRUE(saveScreen().getSaveCaption()->isOnScreen());
    EXPECT_TRUE(saveScreen().getSlot(1)->isEnabled());
    EXPECT_TRUE(saveScreen().getReturnToMainMenuButton()->isEnabled());
    // An empty slot cancelled shows "[EMPTY]" again.
    saveScreen().getSlot(4)->onLeftButtonUp(0.0, 0.0);
    type("X\x1b");
    EXPECT_EQ("[EMPTY]", saveScreen().getSlot(4)->text());
    // A second Esc leaves the screen.
    type("\x1b");
    EXPECT_EQ(m_app->getMainMenu(), current());
    // A program ended while a name is typed keeps the old name too.
    m_app->showSaveScreen(true);
    saveScreen().getSlot(2)->onLeftButtonUp(0.0, 0.0);
    type("ZZ");
    m_app.reset();
    EXPECT_EQ(index, readFile(indexPath()));
}

TEST_F(SaveLoadScreenTest, AFailedSaveKeepsTheOldNameAndSaysSo) {
    gameBetweenLevels();
    saveInto(3, "KEEP");
    const std::string index = readFile(indexPath());
    // A folder where the new file should go: it cannot be replaced.
    std::filesystem::remove(SaveGameFile::path(3));
    std::filesystem::create_directories(SaveGameFile::path(3));
    saveInto(3, "LOST");
    EXPECT_EQ("KEEP", saveScreen().getSlot(3)->text());
    EXPECT_EQ("KEEP", loadScreen().getSlot(3)->text());
    EXPECT_TRUE(saveScreen().getNotSavedCaption()->isOnScreen());
    EXPECT_FALSE(saveScreen().getSaveCaption()->isOnScreen());
    EXPECT_EQ(index, readFile(indexPath()));
    EXPECT_TRUE(m_log.contains("Failed to write saved game: " + SaveGameFile::path(3)));
    // The caption goes when a name is typed again or the screen is opened again.
    m_app->showSaveScreen(true);
    EXPECT_TRUE(saveScreen().getSaveCaption()->isOnScreen());
    EXPECT_FALSE(saveScreen().getNotSavedCaption()->isOnScreen());
}

// A user data folder that cannot be written (here a file where its parent
// should be): F5 opens the save screen with the caption that no game can be
// saved there; a save tried all the same keeps the slot and the caption.
// Once the folder can be written again, the screen asks for a slot.
TEST_F(SaveLoadScreenTest, AFolderThatCannotBeWrittenSaysNoGameCanBeSavedThere) {
    gameBetweenLevels();
    saveInto(2, "BEFORE");
    m_app->resumeGame();
    game().startLevel("level1-1.xml");
    ASSERT_NE(nullptr, game().getLevel());
    frame();
    writeFile(m_data.file("a-file"), "x");
    PathManager::instance()->setApplicationDataFolder(m_data.file("a-file"));
    m_log.clear();
    game().dispatchKeyDown(18);  // F5
    ASSERT_EQ(&saveScreen(), current());
    EXPECT_TRUE(saveScreen().getCannotSaveCaption()->isOnScreen());
    EXPECT_FALSE(saveScreen().getSaveCaption()->isOnScreen());
    EXPECT_TRUE(m_log.contains("No game can be saved, the user data folder cannot be written: " +
                               m_data.file("a-file") + "/Hollerwick/zuvuvoduded (Not a directory)"));

    saveScreen().getSlot(2)->onLeftButtonUp(0.0, 0.0);
    EXPECT_TRUE(saveScreen().getNameCaption()->isOnScreen());
    type("AFTER\r");
    EXPECT_TRUE(saveScreen().getCannotSaveCaption()->isOnScreen());
    EXPECT_FALSE(saveScreen().getNotSavedCaption()->isOnScreen());
    EXPECT_EQ("BEFORE", saveScreen().getSlot(2)->text());
    EXPECT_EQ("BEFORE", loadScreen().getSlot(2)->text());

    PathManager::instance()->setApplicationDataFolder(m_data.path());
    type(std::string(1, 27));  // back to the level
    ASSERT_EQ(&game(), current());
    game().dispatchKeyDown(18);
    ASSERT_EQ(&saveScreen(), current());
    EXPECT_TRUE(saveScreen().getSaveCaption()->isOnScreen());
    EXPECT_FALSE(saveScreen().getCannotSaveCaption()->isOnScreen());
}

TEST_F(SaveLoadScreenTest, F5SavesFromALevelAndReturnsToIt) {
    newGame();
    game().startLevel("level1-1.xml");
    ASSERT_NE(nullptr, game().getLevel());
    frame();
    game().dispatchKeyDown(18);  // F5
    ASSERT_EQ(&saveScreen(), current());
    EXPECT_TRUE(saveScreen().getReturnToGameButton()->isOnScreen());
    EXPECT_FALSE(saveScreen().getReturnToMainMenuButton()->isOnScreen());
    EXPECT_TRUE(level().isPaused());
    saveScreen().getSlot(5)->onLeftButtonUp(0.0, 0.0);
    type("IN LEVEL\r");
    EXPECT_EQ("IN LEVEL", loadScreen().getSlot(5)->text());
    // Down from slot 5 to the return stop, Enter: back in the level.
    saveScreen().getSlot(5)->setHover(true);
    key(SK_DOWN);
    EXPECT_EQ("G", saveHover().substr(0, 1));
    key(SK_DOWN);
    EXPECT_EQ("1", saveHover());
    key(SK_UP);
    key(SK_UP);
    EXPECT_EQ("5", saveHover());
    key(SK_DOWN);
    type("\r");
    EXPECT_EQ(&game(), current());
    EXPECT_FALSE(level().isPaused());
    // F5 again, Esc: back in the level too.
    game().dispatchKeyDown(18);
    ASSERT_EQ(&saveScreen(), current());
    type("\x1b");
    EXPECT_EQ(&game(), current());
}

TEST_F(SaveLoadScreenTest, TheLoadScreenSkipsEmptySlotsAndLoadsAChosenOne) {
    gameBetweenLevels();
    saveInto(1, "ONE");
    player().setScore(3333);
    saveInto(3, "THREE");
    saveInto(5, "FIVE");
    player().setScore(1);
    m_app->showLoadScreen();
    ASSERT_EQ(&loadScreen(), current());
    loadScreen().getSlot(1)->setHover(true);
    std::string path;
    for (int i = 0; i < 4; ++i) {
        key(SK_DOWN);
        path += loadHover() + " ";
    }
    EXPECT_EQ("3 5 R 1 ", path);
    key(SK_UP);
    EXPECT_EQ("R", loadHover());
    key(SK_UP);
    EXPECT_EQ("5", loadHover());
    key(SK_UP);
    EXPECT_EQ("3", loadHover());
    type("\n");
    EXPECT_EQ(&game(), current());
    EXPECT_EQ(3333, player().getScore());
    EXPECT_FALSE(loadScreen().getLoadingPicture()->isOnScreen());
    EXPECT_TRUE(m_log.contains("Loading game from: " + SaveGameFile::path(3)));

    // A slot whose file went: the load screen stays, the game as it was.
    std::filesystem::remove(SaveGameFile::path(5));
    game().dispatchCharDown(27);
    m_app->showLoadScreen();
    loadScreen().getSlot(5)->onLeftButtonUp(0.0, 0.0);
    EXPECT_EQ(&loadScreen(), current());
    EXPECT_EQ(3333, player().getScore());
    EXPECT_FALSE(loadScreen().getLoadingPicture()->isOnScreen());
    EXPECT_EQ(512.0, halfSize());
}

// A damaged index is shown as far as it names slots and kept as it is while
// nothing is saved. A new name whose write failed (the index's place taken
// by a folder for a moment) is written at the end, before the scores, with
// every other name as it was read.
TEST_F(SaveLoadScreenTest, ADamagedIndexIsKeptAndANameNotWrittenYetIsWrittenAtTheEnd) {
    const std::string damaged = "ONE @@@\nTWO  WORDS @@@\n@@@ " + std::string(300, 'x');
    restart([&]() { writeFile(indexPath(), damaged); });
    EXPECT_EQ((std::vector<std::string>{"ONE", "TWO WORDS", "[EMPTY]", "[EMPTY]", "[EMPTY]"}), loadTexts());
    EXPECT_EQ(loadTexts(), saveTexts());
    restart();
    EXPECT_EQ(damaged, readFile(indexPath()));

    gameBetweenLevels();
    std::filesystem::remove(indexPath());
    std::filesystem::create_directories(indexPath());
    saveInto(3, "NEW");
    EXPECT_TRUE(m_log.contains("Failed to write saved games list: " + indexPath()));
    EXPECT_EQ("NEW", loadScreen().getSlot(3)->text());
    std::filesystem::remove(indexPath());
    m_log.clear();
    m_app.reset();
    const std::string log = m_log.text();
    const std::size_t index = log.find("Writing saved games list to: " + indexPath());
    const std::size_t scores = log.find("Writing high scores to: ");
    ASSERT_NE(std::string::npos, index);
    ASSERT_NE(std::string::npos, scores);
    EXPECT_LT(index, scores);
    EXPECT_EQ("ONE @@@\nTWO  WORDS @@@\nNEW @@@ " + std::string(300, 'x'), readFile(indexPath()));
}

namespace {

// The names in a folder, sorted.
std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST_F(SaveLoadScreenTest, ADiskThatFillsDuringASaveKeepsTheOldGameAndName) {
    gameBetweenLevels();
    saveInto(2, "OLD");
    const std::string path = SaveGameFile::path(2);
    const std::string old = readFile(path);
    const std::string index = readFile(indexPath());
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const std::vector<std::string> files = entriesOf(folder);
    player().setScore(987654);

    // A child process whose files may not grow past 100 bytes: the save's
    // write stops part way (the first write call takes 100 bytes, the next
    // fails), as on a disk that fills. The signal a process gets for it is
    // ignored, as the game does.
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            _exit(100);
        }
        int failures = 0;
        saveInto(2, "NEW");
        failures += saveScreen().getSlot(2)->text() == "OLD" ? 0 : 1;
        failures += loadScreen().getSlot(2)->text() == "OLD" ? 0 : 2;
        failures += saveScreen().getNotSavedCaption()->isOnScreen() ? 0 : 4;
        failures += saveScreen().getSaveCaption()->isOnScreen() ? 8 : 0;
        failures += m_log.contains("Failed to write file: " + path) ? 0 : 16;
        failures += m_log.contains("File too large") ? 0 : 32;
        _exit(failures);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_EQ(old, readFile(path));
    EXPECT_EQ(index, readFile(indexPath()));
    // No part-written temporary file stays beside them.
    EXPECT_EQ(files, entriesOf(folder));
    // The same save without the limit goes through.
    saveInto(2, "NEW");
    EXPECT_EQ("OLDNEW", loadScreen().getSlot(2)->text());  // typed after the old name
    EXPECT_NE(old, readFile(path));
}

TEST_F(SaveLoadScreenTest, SavesScoresAndOptionsThatAreLinksAreReplacedNeverWrittenThrough) {
    TempDir outside;
    const std::string game = "a saved game of someone else\n";
    const std::string scores = "not a score file";
    const std::string options = "0 0 0 0 \n";
    writeFile(outside.file("save"), game);
    writeFile(outside.file("scores"), scores);
    writeFile(outside.file("config"), options);
    const std::string folder = std::filesystem::path(SaveGameFile::path(1)).parent_path().string();
    restart([&]() {
        for (const std::string& path : {GameOptions::path(), SaveGameFile::path(1), SaveGameFile::path(2),
                                        folder + "/scores.dat"}) {
            std::filesystem::remove(path);
        }
        std::filesystem::create_symlink(outside.file("save"), SaveGameFile::path(1));
        std::filesystem::create_symlink(outside.file("missing"), SaveGameFile::path(2));
        std::filesystem::create_symlink(outside.file("scores"), folder + "/scores.dat");
        std::filesystem::create_symlink(outside.file("config"), GameOptions::path());
    });
    // Read through the links: the options as the file says, the scores
    // refused as damaged (the defaults), the saved game refused.
    EXPECT_FALSE(m_app->getOptions().fullScreen);
    EXPECT_FALSE(m_app->getOptions().effects);
    EXPECT_TRUE(m_log.contains("Reading through a symbolic link: " + GameOptions::path()));
    EXPECT_TRUE(m_log.contains("Damaged high-score file, using the default scores: "));
    gameBetweenLevels();
    m_app->showLoadScreen();
    loadScreen().setSlotLabel(1, "LINKED");
    loadScreen().getSlot(1)->onLeftButtonUp(0.0, 0.0);
    EXPECT_EQ(&loadScreen(), current());

    // Written: each link is replaced by the file, never written through.
    saveInto(1, "ONE");
    saveInto(2, "TWO");
    EXPECT_EQ("ONE", loadScreen().getSlot(1)->text());
    EXPECT_EQ("TWO", loadScreen().getSlot(2)->text());
    m_app->showOptions();
    current()->dispatchCharDown(27);
    EXPECT_EQ(m_app->getMainMenu(), current());
    m_app.reset();  // the scores are written at the end
    for (const std::string& name : {std::string("save1.dat"), std::string("save2.dat"), std::string("scores.dat"),
                                    std::string("config.dat")}) {
        EXPECT_FALSE(std::filesystem::is_symlink(folder + "/" + name)) << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/" + name)) << name;
        EXPECT_TRUE(m_log.contains("Replacing a symbolic link with the file: " + folder + "/" + name)) << name;
    }
    EXPECT_EQ(game, readFile(outside.file("save")));
    EXPECT_EQ(scores, readFile(outside.file("scores")));
    EXPECT_EQ(options, readFile(outside.file("config")));
    EXPECT_EQ((std::vector<std::string>{"config", "save", "scores"}), entriesOf(outside.path()));
    // What was written there loads.
    restart();
    EXPECT_EQ("ONE", loadScreen().getSlot(1)->text());
    EXPECT_EQ(0, m_app->loadGame(SaveGameFile::path(1)));
}

TEST_F(SaveLoadScreenTest, SavesScoresAndOptionsThatAreFoldersFailWithoutHarm) {
    const std::string folder = std::filesystem::path(SaveGameFile::path(1)).parent_path().string();
    const std::vector<std::string> odd = {SaveGameFile::path(1), folder + "/scores.dat", GameOptions::path(),
                                          indexPath()};
    restart([&]() {
        for (const std::string& path : odd) {
            std::filesystem::remove(path);
            std::filesystem::create_directories(path);
            writeFile(path + "/keep", "kept");
        }
    });
    // Read at start-up: every folder is refused with a log line, the
    // defaults stand.
    for (const std::string& path : {odd[1], odd[2], odd[3]}) {
        EXPECT_TRUE(m_log.contains("Not a regular file, not read: " + path)) << path;
    }
    EXPECT_TRUE(m_app->getOptions() == GameOptions());
    EXPECT_EQ(kAllEmpty, loadTexts());
    gameBetweenLevels();
    m_app->showLoadScreen();
    loadScreen().setSlotLabel(1, "FOLDER");
    loadScreen().getSlot(1)->onLeftButtonUp(0.0, 0.0);
    EXPECT_EQ(&loadScreen(), current());
    EXPECT_TRUE(m_log.contains("Not a regular file, not read: " + SaveGameFile::path(1)));
    EXPECT_TRUE(m_log.contains("Failed to load save game file: " + SaveGameFile::path(1)));

    // Written: each write fails, logged; the game and the folders stay. A
    // save into another slot has the index written, which fails.
    saveInto(1, "ONE");
    EXPECT_TRUE(saveScreen().getNotSavedCaption()->isOnScreen());
    EXPECT_EQ("FOLDER", loadScreen().getSlot(1)->text());
    saveInto(2, "TWO");
    EXPECT_TRUE(m_log.contains("Failed to write saved games list: " + indexPath()));
    m_app->showOptions();
    current()->dispatchCharDown(27);
    EXPECT_EQ(m_app->getMainMenu(), current());
    EXPECT_TRUE(m_log.contains("Failed to write options to " + GameOptions::path()));
    m_app.reset();
    EXPECT_TRUE(m_log.contains("Failed to write high scores to: " + folder + "/scores.dat"));
    EXPECT_TRUE(m_log.contains("Failed to write saved games list: " + indexPath()));
    for (const std::string& path : odd) {
        EXPECT_EQ((std::vector<std::string>{"keep"}), entriesOf(path)) << path;
        EXPECT_EQ("kept", readFile(path + "/keep")) << path;
    }
    EXPECT_EQ((std::vector<std::string>{"config.dat", "save1.dat", "save2.dat", "save_index.txt", "scores.dat"}),
              entriesOf(folder));
}

TEST_F(SaveLoadScreenTest, AGameSavedInALevelThatChangedSinceLoadsOnItsChapterPage) {
    gameBetweenLevels();
    game().startLevel("level1-2.xml");
    ASSERT_NE(nullptr, game().getLevel());
    frame();
    game().dispatchKeyDown(5);  // right arrow: the hero runs over a treasure
    frames(40);
    game().dispatchKeyUp(5);
    frame();
    game().dispatchKeyDown(18);  // F5
    ASSERT_EQ(&saveScreen(), current());
    saveScreen().getSlot(4)->onLeftButtonUp(0.0, 0.0);
    type("IN 1-2\r");
    ASSERT_EQ("IN 1-2", loadScreen().getSlot(4)->text());
    const std::string saved = readFile(SaveGameFile::path(4));
    const std::vector<std::string> tokens = tokensOf(saved);
    const int score = player().getScore();
    const int lives = player().getLives();
    ASSERT_GT(score, 4321);  // the treasure counted
    // The game goes on elsewhere: a new game.
    type("\x1b");
    game().dispatchCharDown(27);
    m_app->startNewGame();
    ASSERT_EQ(0, player().getScore());

    // The level file is rebuilt with one more treasure.
    std::string changed = saveTestLevel("<ITEM> 0 1500 60 </ITEM>\n");
    writeLevel("level1-2.xml", changed);
    m_log.clear();
    m_app->showLoadScreen();
    loadScreen().getSlot(4)->onLeftButtonUp(0.0, 0.0);
    ASSERT_EQ(&game(), current());
    EXPECT_EQ(nullptr, game().getLevel());
    EXPECT_EQ(1, game().getChapter());
    EXPECT_EQ(game().getPage1(), game().getCurrentPage());
    EXPECT_TRUE(game().getPage1()->isFirstLevelDone());
    EXPECT_EQ(score, player().getScore());
    EXPECT_EQ(lives, player().getLives());
    EXPECT_EQ(7, player().getGrenades());
    EXPECT_EQ(0.0, cameraX());
    EXPECT_EQ(0.0, cameraY());
    EXPECT_EQ(400.0, halfSize());
    EXPECT_TRUE(m_log.contains("Saved game does not match the level file level1-2.xml")) << m_log.text();
    EXPECT_TRUE(m_log.contains("without the level: level1-2.xml")) << m_log.text();
    // Everything but the level comes back as saved: the file written now is
    // the saved one with "0" for the level's flag and block.
    const std::vector<std::string> now = tokensOf(written());
    const auto flag = std::find(tokens.begin(), tokens.end(), "level1-2.xml") - 1;
    ASSERT_EQ("1", *flag);
    const auto player = std::find(tokens.begin(), tokens.end(), "<PLAYER>");
    std::vector<std::string> expected(tokens.begin(), flag);
    expected.push_back("0");
    expected.insert(expected.end(), player, tokens.end());
    EXPECT_EQ(expected, now);
    // The level starts again from its page, on its new file.
    game().startLevel("level1-2.xml");
    ASSERT_NE(nullptr, game().getLevel());
    EXPECT_EQ(5, game().getPda()->getTotal());

    // The page is the level's chapter's, whatever chapter the file names.
    std::vector<std::string> other = tokens;
    other[0] = "3";
    writeFile(SaveGameFile::path(4), joinTokens(other));
    game().dispatchCharDown(27);
    ASSERT_EQ(0, m_app->loadGame(SaveGameFile::path(4)));
    EXPECT_EQ(1, game().getChapter());
    EXPECT_EQ(nullptr, game().getLevel());

    // A save damaged elsewhere is still refused, the game left as it was:
    // in a page block, in the player record, in the level block's end, or
    // cut inside the level's block.
    const std::size_t at = static_cast<std::size_t>(player - tokens.begin());
    const std::size_t damaged[] = {1, at - 1, at - 3, at + 2, tokens.size() - 1};
    const std::string before = written();
    for (const std::size_t index : damaged) {
        std::vector<std::string> bad = tokens;
        bad[index] = "#?";
        writeFile(SaveGameFile::path(4), joinTokens(bad));
        EXPECT_EQ(-1, m_app->loadGame(SaveGameFile::path(4))) << "token " << index << ": " << tokens[index];
        EXPECT_EQ(before, written()) << "token " << index;
    }
    const std::vector<std::string> cut(tokens.begin(), flag + 6);
    writeFile(SaveGameFile::path(4), joinTokens(cut));
    EXPECT_EQ(-1, m_app->loadGame(SaveGameFile::path(4)));
    EXPECT_EQ(before, written());
}

TEST_F(SaveLoadScreenTest, AFailedLoadKeepsTheEraseColourAndTheCameraOfTheGameInProgress) {
    // Level 2-1 has an erase colour of its own and a wider map. A game saved
    // there is damaged after its level (the player's tag), so its load reads
    // that level file and then fails, from the load screen's keys, over a
    // game in level 1-1 left for the menu.
    const auto withColour = [](const std::string& level, const char* colour) {
        return "<LEVEL>\n<ERASE_COLOR> " + std::string(colour) + " </ERASE_COLOR>\n" +
               level.substr(std::string("<LEVEL>\n").size());
    };
    std::string wide = saveTestLevel();
    wide.replace(wide.find("<MAP_WIDTH> 2400"), 16, "<MAP_WIDTH> 3200");
    writeLevel("level1-1.xml", withColour(saveTestLevel(), "0.1 0.2 0.3 1"));
    writeLevel("level2-1.xml", withColour(wide, "0.7 0.6 0.5 1"));

    newGame();
    game().startLevel("level2-1.xml");
    frame();
    game().dispatchKeyDown(SK_RIGHT);
    frames(60);
    game().dispatchKeyUp(SK_RIGHT);
    frame();
    game().dispatchCharDown(27);
    saveInto(2, "OTHER CHAPTER");
    std::vector<std::string> tokens = tokensOf(readFile(SaveGameFile::path(2)));
    const auto tag = std::find(tokens.begin(), tokens.end(), "<PLAYER>");
    ASSERT_NE(tokens.end(), tag);
    *tag = "<PLAYR>";
    writeFile(SaveGameFile::path(2), joinTokens(tokens));

    // The game in progress: level 1-1, left for the menu while the player
    // runs, the camera following him.
    newGame();
    game().startLevel("level1-1.xml");
    frame();
    game().dispatchKeyDown(SK_RIGHT);
    frames(70);
    game().dispatchCharDown(27);
    ASSERT_EQ(m_app->getMainMenu(), current());
    float before[4] = {};
    m_app->getWindow()->getClearColor(before[0], before[1], before[2], before[3]);
    ASSERT_FLOAT_EQ(0.1f, before[0]);
    const auto follow = [this]() {
        const GphCamera& c = camera();
        return std::vector<double>{c.getPosition()->x(), c.getPosition()->y(), c.getLastTargetX(),
                                   c.getLastTargetY(),   c.getStepX(),         c.getStepY(),
                                   c.getSpeedX(),        c.getFractionX(),     c.isLocked() ? 1.0 : 0.0};
    };
    const std::vector<double> followBefore = follow();
    ASSERT_NE(0.0, followBefore[6]);
    const std::string gameBefore = written();

    m_app->showLoadScreen();
    key(SK_DOWN);
    key(SK_DOWN);
    ASSERT_EQ("2", loadHover());
    type("\n");
    EXPECT_EQ(&loadScreen(), current());
    EXPECT_TRUE(m_log.contains("Loading game from: " + SaveGameFile::path(2)));
    EXPECT_TRUE(m_log.contains("Saved game not loaded"));
    float after[4] = {};
    m_app->getWindow()->getClearColor(after[0], after[1], after[2], after[3]);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(before[i], after[i]) << "component " << i;
    }
    EXPECT_EQ(followBefore, follow());
    EXPECT_EQ(gameBefore, written());
}

TEST_F(SaveLoadScreenTest, SavedGamesOnDiskStayChoosableWhateverTheIndexLost) {
    // Five saved games, each with its own score. The index is then lost, or
    // cut to its first two names: every slot still loads from the load
    // screen's keys (a slot the index does not name shows an empty name),
    // and a new save, which writes the index again, keeps it so.
    gameBetweenLevels();
    for (int slot = 1; slot <= 5; ++slot) {
        player().setScore(1000 * slot);
        saveInto(slot, "SLOT " + std::to_string(slot));
    }
    const struct {
        const char* name;
        bool removed;
        const char* index;
        std::vector<std::string> labels;
    } cases[] = {
        {"no index", true, "", {"", "", "", "", ""}},
        {"an index cut to two lines", false, "SLOT 1 @@@\nSLOT 2 @@@\n", {"SLOT 1", "SLOT 2", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "as found" : "after another save");
            if (round == 0) {
                restart([&]() {
                    if (c.removed) {
                        std::filesystem::remove(indexPath());
                    } else {
                        writeFile(indexPath(), c.index);
                    }
                });
                EXPECT_EQ(c.labels, loadTexts());
                EXPECT_EQ(c.labels, saveTexts());
            }
            for (int slot = 1; slot <= 5; ++slot) {
                m_app->showLoadScreen();
                for (int i = 0; i < 7 && loadHover() != std::to_string(slot); ++i) {
                    key(SK_DOWN);
                }
                ASSERT_EQ(std::to_string(slot), loadHover());
                type("\n");
                ASSERT_EQ(&game(), current()) << "slot " << slot;
                EXPECT_EQ(1000 * slot, player().getScore());
                game().dispatchCharDown(27);
                ASSERT_EQ(m_app->getMainMenu(), current());
            }
            if (round == 0) {
                // Saving into slot 3 (the same game) writes the index; then
                // the program starts again over it.
                player().setScore(3000);
                saveInto(3, "THREE");
                restart();
                std::vector<std::string> labels = c.labels;
                labels[2] = "THREE";
                EXPECT_EQ(labels, loadTexts());
            }
        }
    }
}

// A slot whose game cannot be loaded, chosen by the keys: the load screen
// says so in its caption's place and stays usable (Enter tries again, the
// keys move on, another slot loads, Esc leaves); the game in progress, the
// view and every file stay as they were. The caption goes when another slot
// is tried or the screen is opened again.
TEST_F(SaveLoadScreenTest, ARefusedLoadIsSaidOnTheLoadScreenWhichStaysUsable) {
    writeLevel("level1-2.xml", "<LEVEL>\n<INITIAL_MAP> 1 </INITIAL_MAP>\n<MAP> <MAP_ID> x");
    // A level file outside the level folder that would load.
    writeFile(m_root.file("outside.xml"), saveTestLevel());
    gameInLevel();
    for (int slot = 1; slot <= 5; ++slot) {
        player().setScore(slot == 5 ? 5555 : 1);
        saveInto(slot, "SLOT " + std::to_string(slot));
    }
    std::vector<std::string> tokens = tokensOf(readFile(SaveGameFile::path(1)));
    const auto name = std::find(tokens.begin(), tokens.end(), "level1-1.xml");
    ASSERT_NE(tokens.end(), name);
    const auto withLevel = [&](const std::string& level) {
        std::vector<std::string> changed = tokens;
        changed[static_cast<std::size_t>(name - tokens.begin())] = level;
        return joinTokens(changed);
    };
    writeFile(SaveGameFile::path(1), "garbage, not a saved game\n");
    writeFile(SaveGameFile::path(2), withLevel("../outside.xml"));
    writeFile(SaveGameFile::path(3), withLevel("level1-2.xml"));
    std::filesystem::remove(SaveGameFile::path(4));
    // The caption says which file could not be read: the save's, or that of
    // the level a whole save was made in.
    const struct {
        int slot;
        const char* logged;
        bool level;
    } refused[] = {
        {1, "Failed to read the chapter of the saved game", false},
        {2, "Unknown level in saved game: ../outside.xml", false},
        {3, "Failed to restore save game for level: its file cannot be read: Levels/level1-2.xml", true},
        {4, "Failed to load save game file: ", false},
    };

    // The game in progress: level 1-1, left for the menu.
    m_app->resumeGame();
    player().setScore(77);
    game().dispatchCharDown(27);
    ASSERT_EQ(m_app->getMainMenu(), current());
    const std::string gameBefore = written();
    std::vector<std::string> files;
    for (int slot = 1; slot <= 5; ++slot) {
        files.push_back(std::filesystem::exists(SaveGameFile::path(slot)) ? readFile(SaveGameFile::path(slot))
                                                                          : "(none)");
    }
    files.push_back(readFile(indexPath()));
    const auto filesNow = [&]() {
        std::vector<std::string> now;
        for (int slot = 1; slot <= 5; ++slot) {
            now.push_back(std::filesystem::exists(SaveGameFile::path(slot))
                              ? readFile(SaveGameFile::path(slot))
                              : "(none)");
        }
        now.push_back(readFile(indexPath()));
        return now;
    };

    openLoadScreenByKeys();
    EXPECT_TRUE(loadScreen().getCaption()->isOnScreen());
    EXPECT_FALSE(loadScreen().getNotLoadedCaption()->isOnScreen());
    for (const auto& row : refused) {
        SCOPED_TRACE("slot " + std::to_string(row.slot));
        hoverLoadSlot(row.slot);
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Enter again on the same slot: refused again, said again.
            m_log.clear();
            type("\n");
            EXPECT_TRUE(m_log.contains(row.logged)) << m_log.text();
            ASSERT_EQ(&loadScreen(), current());
            EXPECT_EQ(!row.level, loadScreen().getNotLoadedCaption()->isOnScreen());
            EXPECT_EQ(row.level, loadScreen().getLevelNotReadCaption()->isOnScreen());
            EXPECT_FALSE(loadScreen().getCaption()->isOnScreen());
            EXPECT_FALSE(loadScreen().getLoadingPicture()->isOnScreen());
            EXPECT_EQ(std::to_string(row.slot), loadHover());
            EXPECT_EQ(512.0, halfSize());
            EXPECT_EQ(0.0, cameraX());
            frame();
        }
        EXPECT_EQ(gameBefore, written());
        EXPECT_EQ(files, filesNow());
        EXPECT_TRUE(m_app->isGameInProgress());
    }
    // Esc leaves; the screen opened again asks for a slot.
    type("\x1b");
    ASSERT_EQ(m_app->getMainMenu(), current());
    openLoadScreenByKeys();
    EXPECT_TRUE(loadScreen().getCaption()->isOnScreen());
    EXPECT_FALSE(loadScreen().getNotLoadedCaption()->isOnScreen());
    EXPECT_FALSE(loadScreen().getLevelNotReadCaption()->isOnScreen());
    // After a refusal the next slot down loads, and the game goes on there.
    hoverLoadSlot(4);
    type("\n");
    ASSERT_TRUE(loadScreen().getNotLoadedCaption()->isOnScreen());
    key(SK_DOWN);
    EXPECT_EQ("5", loadHover());
    type("\n");
    ASSERT_EQ(&game(), current());
    EXPECT_EQ(5555, player().getScore());
    EXPECT_NE(nullptr, game().getLevel());
    EXPECT_EQ(files, filesNow());
}

// A slot index of names the game could not have written (a national letter
// in UTF-8 or Latin-1, bytes after a zero byte, a binary file, a name too
// wide): each slot shows what the font can of its name, bounded to its box,
// a slot with a saved game stays choosable and loads, and the file keeps
// every byte until a slot is saved into; then only that slot's name is new.
// Names typed on the save screen always read back: the widest the box takes,
// and characters the font has no cell for are not typed.
TEST_F(SaveLoadScreenTest, OddNamesAreShownBoundedAndKeptByteForByte) {
    gameBetweenLevels();
    saveInto(2, "TWO");
    const std::string binary(
        "\x7f"
        "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0\x90\x11\xff\xfe",
        28);
    const struct {
        const char* name;
        std::string index;
        std::vector<std::string> labels;
        const char* logged;
    } rows[] = {
        {"UTF-8 and Latin-1", "Caf\xc3\xa9 run @@@\nJos\xe9 @@@\n",
         {"Caf? run", "Jos?", "[EMPTY]", "[EMPTY]", "[EMPTY]"}, "cannot show, shown with '?': slot 2"},
        {"names after a zero byte", std::string("ONE @@@\n\0\0\0TWO @@@\nTHREE @@@\n", 29),
         {"ONE", "?TWO", "THREE", "[EMPTY]", "[EMPTY]"}, "cannot show, shown with '?': slot 2"},
        {"binary", binary, {"[EMPTY]", "", "[EMPTY]", "[EMPTY]", "[EMPTY]"},
         "Saved games list ends inside a name, not taken: slot 1"},
        {"text of another kind", std::string(300, 'y') + " @@@ \xe2\x82\xac @@@ THREE @@@",
         {std::string(20, 'y'), "?", "THREE", "[EMPTY]", "[EMPTY]"}, "too wide for its slot, its start shown: slot 1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        restart([&]() { writeFile(indexPath(), row.index); });
        EXPECT_TRUE(m_log.contains(row.logged)) << m_log.text();
        EXPECT_EQ(row.labels, loadTexts());
        for (const std::string& text : loadTexts()) {
            EXPECT_LE(SlotIndex::nameWidth(text), SlotIndex::kMaxNameWidth) << text;
        }
        // Slot 2 holds a game: it is chosen by the keys and loads.
        openLoadScreenByKeys();
        hoverLoadSlot(2);
        type("\n");
        ASSERT_EQ(&game(), current());
        EXPECT_EQ(4321, player().getScore());
        // Nothing saved: the index is on disk as it was, after the end too.
        restart();
        EXPECT_EQ(row.index, readFile(indexPath()));
    }
    // Saving into slot 3 of the first index gives that slot its name; the
    // other names stay byte for byte. Saving into slot 1 without changing
    // the name it shows keeps the name the index holds.
    restart([&]() { writeFile(indexPath(), rows[0].index); });
    gameBetweenLevels();
    saveInto(3, "NEW");
    EXPECT_EQ("Caf\xc3\xa9 run @@@\nJos\xe9 @@@\nNEW @@@\n[EMPTY] @@@\n[EMPTY] @@@\n", readFile(indexPath()));
    saveInto(1, "");
    EXPECT_EQ("Caf\xc3\xa9 run @@@\nJos\xe9 @@@\nNEW @@@\n[EMPTY] @@@\n[EMPTY] @@@\n", readFile(indexPath()));
    EXPECT_EQ("Caf? run", saveScreen().getSlot(1)->text());
    restart();
    EXPECT_EQ("Caf\xc3\xa9 run @@@\nJos\xe9 @@@\nNEW @@@\n[EMPTY] @@@\n[EMPTY] @@@\n", readFile(indexPath()));

    // Typed: a character of a national keyboard is dropped; a name as wide
    // as the box takes is kept whole and reads back.
    restart([&]() { std::filesystem::remove(indexPath()); });
    gameBetweenLevels();
    saveInto(1, std::string("M\xdc") + "LLER");
    EXPECT_EQ("MLLER", saveScreen().getSlot(1)->text());
    const std::string wide(20, 'W');
    saveInto(4, wide);
    const std::string kept = saveScreen().getSlot(4)->text();
    EXPECT_EQ(std::string(16, 'W'), kept);
    m_log.clear();
    restart();
    EXPECT_EQ("MLLER", loadScreen().getSlot(1)->text());
    EXPECT_EQ(kept, loadScreen().getSlot(4)->text());
    EXPECT_FALSE(m_log.contains("Name in saved games list")) << m_log.text();
}
