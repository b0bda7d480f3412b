#pragma once
// The page of chapter 2; the screen (input, drawing, saved block, completed
// levels) is ChapterScreen's, this class adds the chapter's own rules.
//
// Chapter 2: all five levels open at once; the next page opens once 2-2 and
// 2-4 are done. The secret exit of 2-3 reveals 2-x at once at full size; that
// of 2-5 makes it grow over its placeholder.

#include <cstdint>

#include "Code/Game/ChapterScreen.h"

class PageScreen2 : public ChapterScreen {
public:
    PageScreen2(KrelApplication* app, GameScreen* gameScreen);

    void applyUnlocks() override;
    // Grows a revealed secret button.
    void update(std::uint32_t ms) override;
};
