#pragma once
// The page of chapter 4; the screen (input, drawing, saved block, completed
// levels) is ChapterScreen's, this class adds the chapter's own rules.
//
// Chapter 4: 4-1 to 4-5 open at once; 4-6 and the next page open together
// once 4-2 and 4-5 are done.

#include "Code/Game/ChapterScreen.h"

class PageScreen4 : public ChapterScreen {
public:
    PageScreen4(KrelApplication* app, GameScreen* gameScreen);

    void applyUnlocks() override;
};
