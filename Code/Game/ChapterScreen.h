#pragma once
// What the five chapter pages (PageScreen1 to PageScreen5) do alike as
// screens: the game screen shows a page while its chapter is current and no
// level runs, and hands it back every completed level. The frame (layout,
// buttons, check marks, keyboard, mouse, saved block) is ChapterPage's; this
// class routes the screen's input and drawing to it, and a derived page adds
// its chapter's rules: which buttons are open (applyUnlocks) and, when it
// differs from going round the ring, which button takes the hover after a
// completed level (hoverTarget).

#include <cstdint>
#include <iosfwd>
#include <string>

#include "Base/Ui/UiWindow.h"
#include "Code/Game/ChapterPage.h"

class GameScreen;
class KrelApplication;
class UiButton;

class ChapterScreen : public UiWindow {
public:
    // The page of chapter (1 to 5) with its frame; the derived page opens
    // its buttons (applyUnlocks) once it is made.
    ChapterScreen(KrelApplication* app, GameScreen* gameScreen, int chapter);
    ~ChapterScreen() override;

    void draw() override;
    // The page's block of a saved game; -1 (logged, page unchanged) when the
    // block is cut or holds a bad value.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;
    void onCharDown(char c) override;
    // Arrows move along the ring of buttons; with no ring button hovered the
    // previous button takes the hover.
    void onKeyDown(std::int32_t key) override;
    void onMouseMove(double x, double y) override;
    void onLeftButtonDown(double x, double y) override;
    void onLeftButtonUp(double x, double y) override;
    // A level button starts its level, next and previous turn the page.
    void onButtonClicked(std::int32_t id) override;

    // A level of the game ended through an exit with this code: marks it
    // done, moves the hover and opens what the chapter's rules open. A file
    // of another chapter changes nothing but the unlocks and the camera.
    void levelCompleted(const std::string& levelFile, int exitCode);
    // Enables exactly the buttons the chapter's rules open now.
    virtual void applyUnlocks() = 0;

    ChapterPage& getFrame() { return m_frame; }
    const ChapterPage& getFrame() const { return m_frame; }

protected:
    // The button that takes the hover once level (an index of the page) is
    // done; revealed when that completion revealed the secret level. The
    // next open button round the ring unless a chapter says otherwise.
    virtual UiButton* hoverTarget(int level, bool revealed) const;

    GameScreen* m_gameScreen;
    ChapterPage m_frame;
};
