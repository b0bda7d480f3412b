/*
 * Shows the high-score table in pairs of text boxes and lets the player name a new entry. The
 * table is the source and the boxes are a copy: refreshRows fills row i from table position i, and
 * onTextBoxCommitted uses the same match to put a typed name back into its entry. While a name box
 * has the focus, keys and joystick buttons go to it alone and the return button is disabled, so
 * the name has to be committed before the player can leave.
 */
#include "Code/Game/HighScoreScreen.h"

#include <cstdio>
#include <new>

#include "Base/App/Log.h"
#include "Base/App/SpecialKey.h"
#include "Base/Ui/UiButton.h"
#include "Base/Ui/UiIcon.h"
#include "Base/Ui/UiTextBox.h"
#include "Code/Game/GameFont.h"
#include "Code/Game/HighScoreFile.h"
#include "Code/Game/KrelApplication.h"
#include "Code/Game/Score.h"

namespace {

constexpr double kNameX = -141.0;
constexpr double kPointsX = 246.0;
constexpr double kTopRowY = 113.0;
constexpr double kRowStep = 41.0;
constexpr double kNameWidth = 502.0;
constexpr double kPointsWidth = 280.0;
constexpr double kRowHeight = 40.0;

// The box comes back disabled and belongs to no screen yet: the caller adds it as a child and
// later removes and deletes it.
UiTextBox* makeBox(KrelApplication* app, std::int32_t id, double x, double y, double width, GameFont* font,
                   int alignment) {
    UiTextBox* box = new (std::nothrow)
        UiTextBox(app, id, "", "", x, y, MenuScreen::kDepth, width, kRowHeight, font, "", alignment, true);
    KM_CHECK_NEW(box);
    box->disable();
    return box;
}

}  // namespace

HighScoreScreen::HighScoreScreen(KrelApplication* app) : MenuScreen(app, "mainmenu.pcx") {
    m_font = new (std::nothrow) GameFont();
    KM_CHECK_NEW(m_font);
    m_tablePicture = new (std::nothrow)
        UiIcon(app, kTablePicture, "highscorescreen.pcx", 0.0, -68.0, kDepth, 1024.0, 512.0, true);
    KM_CHECK_NEW(m_tablePicture);
    own(m_tablePicture);
    m_label =
        new (std::nothrow) UiIcon(app, kLabel, "highscoreslabel.pcx", 0.0, 150.0, kDepth, 512.0, 32.0, false);
    KM_CHECK_NEW(m_label);
    own(m_label);
    m_returnButton = new (std::nothrow)
        UiButton(app, kReturn, "return_to_main_menu_button.pcx", "return_to_main_menu_button_lit.pcx", 0.0,
                 -300.0, kDepth, 512.0, 32.0, false);
    KM_CHECK_NEW(m_returnButton);
    own(m_returnButton);
    for (int row = 0; row < kRows; ++row) {
        // Rows go down from 113, so the tenth lies at 113 - 41 * 9 = -256.
        const double y = kTopRowY - kRowStep * row;
        m_names[row] = makeBox(app, kFirstBox + 2 * row, kNameX, y, kNameWidth, m_font, 0);
        m_names[row]->setUppercase(true);
        addChild(m_names[row]);
        m_points[row] = makeBox(app, kFirstBox + 2 * row + 1, kPointsX, y, kPointsWidth, m_font, 1);
        addChild(m_points[row]);
    }
    // Comes last because it writes into the boxes made above.
    readScores();
}

HighScoreScreen::~HighScoreScreen() {
    // An empty table means discardScores was called; writing it would replace the stored scores.
    // The write has to come before the clear below.
    if (!m_table.empty()) {
        writeScores();
    }
    m_table.clear();
    // The boxes go first, last first, while their font still exists; the
    // pictures and the button go with the menu frame.
    for (int row = kRows - 1; row >= 0; --row) {
        removeChild(m_points[row]);
        delete m_points[row];
        removeChild(m_names[row]);
        delete m_names[row];
    }
    delete m_font;
}

void HighScoreScreen::readScores() {
    HighScoreFile::read(HighScoreFile::defaultPath(), m_table);
    refreshRows();
}

void HighScoreScreen::writeScores() {
    HighScoreFile::write(HighScoreFile::defaultPath(), m_table);
}

void HighScoreScreen::refreshRows() {
    for (int row = 0; row < kRows; ++row) {
        const Score* entry = m_table.entryAt(row);
        if (entry == nullptr) {
            break;
        }
        char points[16];
        std::snprintf(points, sizeof points, "%d", entry->points);
        m_names[row]->setText(entry->name);
        m_names[row]->caretToEnd();
        m_points[row]->setText(points);
        m_points[row]->caretToEnd();
    }
}

void HighScoreScreen::addScore(Score* score) {
    // Against the default scores, 27000 lands at position 5, above the 25000 entry. A score of
    // 5000 goes below the older 5000 to position 10, outside the rows, so no box opens.
    const int position = m_table.add(score);
    refreshRows();
    // The new entry's own row opens, found by its place in the table: rows of
    // older entries with the same points (even unnamed ones) stay closed.
    if (position < kRows) {
        openRow(position);
    }
    // Enter then does nothing to the button until it is highlighted again.
    m_returnButton->setHover(false);
}

void HighScoreScreen::openRow(int row) {
    UiTextBox* box = m_names[row];
    box->setReadOnly(false);
    box->enable();
    box->caretToEnd();
    box->setFocus(true);
    // Stays so until onTextBoxCommitted enables it.
    m_returnButton->disable();
}

void HighScoreScreen::onCharDown(char c) {
    // This test comes first so that Enter and Esc reach the open box instead of pressing the
    // button or leaving the screen.
    if (UiControl* box = focusedChild()) {
        box->onCharDown(c);
        return;
    }
    if (c == 10 || c == 13) {
        if (m_returnButton->isHover()) {
            m_returnButton->onCharDown(c);
        }
    } else if (c == 27) {
        m_app->leaveHighScores();
    }
}

void HighScoreScreen::onKeyDown(std::int32_t key) {
    if (UiControl* box = focusedChild()) {
        box->onKeyDown(key);
        return;
    }
    // The button is the only choice here, so both directions highlight it.
    if (key == SK_UP || key == SK_DOWN) {
        m_returnButton->setHover(true);
    }
}

void HighScoreScreen::onJoyButtonDown(std::int32_t code) {
    if (UiControl* box = focusedChild()) {
        box->onJoyButtonDown(code);
        return;
    }
    MenuScreen::onJoyButtonDown(code);
}

void HighScoreScreen::onButtonClicked(std::int32_t id) {
    if (id == kReturn) {
        m_app->leaveHighScores();
    }
}

void HighScoreScreen::onTextBoxCommitted(std::int32_t id, const std::string& text) {
    // Name boxes have even offsets: id 14 gives offset 10 and row 5, while id 15 is that row's
    // points box.
    const int offset = id - kFirstBox;
    if (offset < 0 || offset % 2 != 0 || offset / 2 >= kRows) {
        return;  // a points box, or not one of the rows
    }
    const int row = offset / 2;
    UiTextBox* box = m_names[row];
    box->setFocus(false);
    box->disable();
    box->setReadOnly(true);
    if (Score* entry = m_table.entryAt(row)) {
        // The name can change in place because the table is sorted by points alone.
        entry->name = text;
    }
    m_returnButton->enable();
    // At once: a program that is killed or fails later keeps the name.
    writeScores();
}
