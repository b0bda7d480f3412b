#pragma once
// The page of chapter 4: the game screen shows it while chapter 4 is current
// and no level runs, and hands it back every completed level. The frame
// (layout, buttons, check marks, keyboard, mouse, saved block) is
// ChapterPage's; this class adds the chapter's own rules.
//
// Chapter 4: 4-1 to 4-5 open at once; 4-6 and the next page open together
// once 4-2 and 4-5 are done.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "Base/Ui/UiWindow.h"
#include "Code/Game/ChapterPage.h"

class GameScreen;
class KrelApplication;

class PageScreen4 : public UiWindow {
public:
    PageScreen4(KrelApplication* app, GameScreen* gameScreen);
    ~PageScreen4() override;

    void draw() override;
    // The page's block of a saved game; -1 (logged, page unchanged) when the
    // block is cut or holds a bad value.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;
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

    ChapterPage& getFrame() { return m_frame; }
    const ChapterPage& getFrame() const { return m_frame; }

private:
    GameScreen* m_gameScreen;
    ChapterPage m_frame;
};
