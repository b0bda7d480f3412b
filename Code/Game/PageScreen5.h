#pragma once
// The page of chapter 5: the game screen shows it while chapter 5 is current
// and no level runs, and hands it back every completed level. The frame
// (layout, buttons, check marks, keyboard, mouse, saved block) is
// ChapterPage's; this class adds the chapter's own rules.
//
// Chapter 5: 5-1 opens first, then 5-2, 5-3 and 5-4; 5-5 opens once 5-3 is
// done; the summary page opens once 5-3 and 5-5 are done. The secret exit
// of 5-3 reveals the secret level 5-x, whose button grows over its
// placeholder.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "Base/Ui/UiWindow.h"
#include "Code/Game/ChapterPage.h"

class GameScreen;
class KrelApplication;
class UiButton;

class PageScreen5 : public UiWindow {
public:
    PageScreen5(KrelApplication* app, GameScreen* gameScreen);
    ~PageScreen5() override;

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
    // Whether the secret level 5-x is done (the summary page's closing panel).
    bool isSecretLevelDone() const { return m_frame.isDone(ChapterPage::kSecret); }

    ChapterPage& getFrame() { return m_frame; }
    const ChapterPage& getFrame() const { return m_frame; }

private:
    UiButton* hoverTarget(int level) const;

    GameScreen* m_gameScreen;
    ChapterPage m_frame;
};
