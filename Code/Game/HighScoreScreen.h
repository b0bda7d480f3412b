#pragma once
// The table of best scores, shown as ten rows of two text boxes (name and
// points) over the menu frame. Reached from the main menu just to look, and
// at the end of a game, when the application hands it the final score with an
// empty name: if that entry reaches the ten rows, its name box opens for
// typing until Enter or Esc commits the name.
//
// The table keeps every entry of the run; the shown rows are the first ten.
// It is read from "scores.dat" when the screen is made (start-up) and written
// back as soon as a name is entered and again when the screen goes (program
// end); see HighScoreFile.

#include <cstdint>
#include <string>

#include "Code/Game/HighScoreTable.h"
#include "Code/Game/MenuScreen.h"

class GameFont;
class Score;
class UiButton;
class UiIcon;
class UiTextBox;

class HighScoreScreen : public MenuScreen {
public:
    static constexpr int kRows = HighScoreTable::kShownRows;
    static constexpr std::int32_t kLabel = 1;
    static constexpr std::int32_t kTablePicture = 2;
    static constexpr std::int32_t kReturn = 3;
    static constexpr std::int32_t kFirstBox = 4;  // name of row i: 4 + 2 i, points: 5 + 2 i

    explicit HighScoreScreen(KrelApplication* app);
    ~HighScoreScreen() override;

    // Takes ownership. Inserts the entry and, when it lands in the ten rows,
    // opens its row for the name.
    void addScore(Score* score);
    // Shows the first ten entries in the rows.
    void refreshRows();
    // Points of the tenth entry; 0 while there are fewer.
    int lowestScore() const { return m_table.lowestScore(); }

    void readScores();
    void writeScores();
    // Forgets the table without writing it: the file stays as it was read
    // (a start that failed).
    void discardScores() { m_table.clear(); }

    void onCharDown(char c) override;
    void onKeyDown(std::int32_t key) override;
    // The menu mapping; while a name is typed the box gets (and ignores) it.
    void onJoyButtonDown(std::int32_t code) override;
    void onButtonClicked(std::int32_t id) override;
    void onTextBoxCommitted(std::int32_t id, const std::string& text) override;

    const HighScoreTable& getTable() const { return m_table; }
    UiTextBox* getNameBox(int row) const { return m_names[row]; }
    UiTextBox* getPointsBox(int row) const { return m_points[row]; }
    UiButton* getReturnButton() const { return m_returnButton; }
    GameFont* getFont() const { return m_font; }

private:
    void openRow(int row);

    GameFont* m_font = nullptr;
    HighScoreTable m_table;
    UiIcon* m_tablePicture = nullptr;
    UiIcon* m_label = nullptr;
    UiButton* m_returnButton = nullptr;
    UiTextBox* m_names[kRows] = {};
    UiTextBox* m_points[kRows] = {};
};
