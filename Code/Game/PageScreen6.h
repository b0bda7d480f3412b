#pragma once
// The summary page, shown after chapter 5 (chapter number 6). It starts no
// levels and keeps no progress: it shows the game's closing pictures, one of
// which tells whether the secret level 5-x was completed, and two buttons:
// previous goes back to chapter 5, next ends the game (the game-over road
// to the high-score table, whatever lives are left).
//
// Layout (game view, depth -10): page picture 800 by 800; title 400 by 40
// at (0, 276); first panel 400 by 200 at (125, 150) beside its picture at
// (-250, 150); closing panel 400 by 200 at (-125, -75) beside the second
// picture at (250, -75); previous and next 80 by 40 at (-340, -261) and
// (340, -261). The closing panel is made by setSummary, which the game
// screen calls every time it turns to this page, and is drawn last.

#include <cstdint>
#include <memory>
#include <vector>

#include "Base/Ui/UiWindow.h"

class GameScreen;
class GphAnimatedTexture;
class GphRect;
class KrelApplication;
class UiButton;
class UiIcon;

class PageScreen6 : public UiWindow {
public:
    static constexpr std::int32_t kPreviousId = 2;
    static constexpr std::int32_t kNextId = 3;
    static constexpr std::int32_t kTitleId = 4;
    static constexpr std::int32_t kFirstPictureId = 5;
    static constexpr std::int32_t kFirstPanelId = 6;
    static constexpr std::int32_t kSecondPictureId = 7;
    static constexpr std::int32_t kClosingPanelId = 8;

    PageScreen6(KrelApplication* app, GameScreen* gameScreen);
    ~PageScreen6() override;

    // Replaces the closing panel: "summary3.pcx" when 5-x was completed,
    // otherwise "summary2.pcx".
    void setSummary(KrelApplication* app, bool secretLevelDone);
    void enableButtons();

    // Enter activates the hovered button (previous first).
    void onCharDown(char c) override;
    // Left and right move the hover between the two buttons.
    void onKeyDown(std::int32_t key) override;
    void onMouseMove(double x, double y) override;
    void onLeftButtonDown(double x, double y) override;
    void onLeftButtonUp(double x, double y) override;
    // Previous: back to chapter 5; next: the end of the game.
    void onButtonClicked(std::int32_t id) override;

    UiButton* getPreviousButton() const { return m_previous.get(); }
    UiButton* getNextButton() const { return m_next.get(); }
    UiIcon* getClosingPanel() const { return m_closingPanel.get(); }

private:
    GameScreen* m_gameScreen;
    std::unique_ptr<GphAnimatedTexture> m_pageTexture;
    std::unique_ptr<GphRect> m_pageRect;
    std::unique_ptr<UiIcon> m_title;
    std::unique_ptr<UiIcon> m_firstPanel;
    std::unique_ptr<UiIcon> m_firstPicture;
    std::unique_ptr<UiIcon> m_closingPanel;
    std::unique_ptr<UiIcon> m_secondPicture;
    std::unique_ptr<UiButton> m_previous;
    std::unique_ptr<UiButton> m_next;
    std::vector<UiButton*> m_buttons;  // previous, next
};
