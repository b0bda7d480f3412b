#pragma once
// The page of chapter 1: the game screen shows it while chapter 1 is current
// and no level runs, and hands it back every completed level. The frame
// (layout, buttons, check marks, keyboard, mouse, saved block) is
// ChapterPage's; this class adds the chapter's own rules.
//
// Chapter 1: 1-1 opens first, then 1-2, then 1-3, 1-4 and 1-5 in any order;
// completing 1-4 shows the next button. Leaving 1-5 through the secret exit
// reveals the secret level 1-x, whose button grows over its placeholder.
// Starting 1-2 also sets the handheld computer's objective picture.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "Base/Ui/UiWindow.h"
#include "Code/Game/ChapterPage.h"

class GameScreen;
class KrelApplication;
class UiButton;

class PageScreen1 : public UiWindow {
public:
    PageScreen1(KrelApplication* app, GameScreen* gameScreen);
    ~PageScreen1() override;

    void draw() override;
    // The page's block of a saved game; -1 (logged, page unchanged) when the
    // block is cut or holds a bad value.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;
    // Grows a revealed secret button.
    void update(std::uint32_t ms) override;
    void onCharDown(char c) override;
    void onKeyDown(std::int32_t key) override;
    void onMouseMove(double x, double y) override;
    void onLeftButtonDown(double x, double y) override;
    void onLeftButtonUp(double x, double y) override;
    void onButtonClicked(std::int32_t id) override;

    // A level of the game ended through an exit with this code: marks it
    // done, moves the hover and opens what the chapter's rules open. A file
    // of another chapter changes nothing but the unlocks and the camera.
    void levelCompleted(const std::string& levelFile, int exitCode);
    // Enables exactly the buttons the chapter's rules open now.
    void applyUnlocks();
    // Whether level 1-1 is done: a game counts as started from then on.
    bool isFirstLevelDone() const { return m_frame.isDone(0); }

    ChapterPage& getFrame() { return m_frame; }
    const ChapterPage& getFrame() const { return m_frame; }

private:
    UiButton* hoverTarget(int level, bool revealed) const;

    GameScreen* m_gameScreen;
    ChapterPage m_frame;
};
