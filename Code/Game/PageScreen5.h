#pragma once
// The page of chapter 5; the screen (input, drawing, saved block, completed
// levels) is ChapterScreen's, this class adds the chapter's own rules.
//
// Chapter 5: 5-1 opens first, then 5-2, 5-3 and 5-4; 5-5 opens once 5-3 is
// done; the summary page opens once 5-3 and 5-5 are done. The secret exit
// of 5-3 reveals the secret level 5-x, whose button grows over its
// placeholder.

#include <cstdint>

#include "Code/Game/ChapterScreen.h"

class UiButton;

class PageScreen5 : public ChapterScreen {
public:
    PageScreen5(KrelApplication* app, GameScreen* gameScreen);

    void applyUnlocks() override;
    // Grows a revealed secret button.
    void update(std::uint32_t ms) override;
    // Whether the secret level 5-x is done (the summary page's closing panel).
    bool isSecretLevelDone() const { return m_frame.isDone(ChapterPage::kSecret); }

protected:
    UiButton* hoverTarget(int level, bool revealed) const override;
};
