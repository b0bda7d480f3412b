#pragma once
// The page of chapter 3; the screen (input, drawing, saved block, completed
// levels) is ChapterScreen's, this class adds the chapter's own rules.
//
// Chapter 3: 3-1 opens first, then 3-2 to 3-6 in any order; the next page
// opens once 3-3 and 3-6 are done.

#include "Code/Game/ChapterScreen.h"

class PageScreen3 : public ChapterScreen {
public:
    PageScreen3(KrelApplication* app, GameScreen* gameScreen);

    void applyUnlocks() override;
};
