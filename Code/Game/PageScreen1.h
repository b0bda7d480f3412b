#pragma once
// The page of chapter 1; the screen (input, drawing, saved block, completed
// levels) is ChapterScreen's, this class adds the chapter's own rules.
//
// Chapter 1: 1-1 opens first, then 1-2, then 1-3, 1-4 and 1-5 in any order;
// completing 1-4 shows the next button. Leaving 1-5 through the secret exit
// reveals the secret level 1-x, whose button grows over its placeholder.
// Starting 1-2 also sets the handheld computer's objective picture.

#include <cstdint>

#include "Code/Game/ChapterScreen.h"

class UiButton;

class PageScreen1 : public ChapterScreen {
public:
    PageScreen1(KrelApplication* app, GameScreen* gameScreen);

    void applyUnlocks() override;
    // Grows a revealed secret button.
    void update(std::uint32_t ms) override;
    // Arrows move along the ring; with no ring button hovered 1-1 and 1-2
    // keep the hover, and with no button hovered at all an open 1-1 takes it.
    void onKeyDown(std::int32_t key) override;
    // As every page, but without a previous page, and starting 1-2 also
    // sets the objective picture.
    void onButtonClicked(std::int32_t id) override;
    // Whether level 1-1 is done: a game counts as started from then on.
    bool isFirstLevelDone() const { return m_frame.isDone(0); }

protected:
    UiButton* hoverTarget(int level, bool revealed) const override;
};
