/*
 * Holds the chapters' layouts and rules as one constant table and looks up a chapter's entry by
 * its number. Entries are filled by position, so a field inserted in the middle of ChapterLevel or
 * ChapterRules shifts the values after it. A level's place in its list fixes its button id, 5 plus
 * the index: 2-4 has index 3 and id 8. Its cell is set separately, so 1-x comes last with id 10
 * yet sits at the top left. Page 1's ring names five ids and its other three slots are zero, so
 * ringSize has to match the ids listed.
 */
#include "Code/Game/ChapterRules.h"

namespace {

// Cells of the level grid: rows at y 150 and -75, columns at x -250, 0, 250.
constexpr double kTop = 150.0;
// Cells are 200 high, so this row spans -175 to 25 and the top row 50 to 250, which keeps them
// clear of each other and of the objective at y -203.
constexpr double kBottom = -75.0;
constexpr double kLeft = -250.0;
constexpr double kMiddle = 0.0;
// A cell in this column spans 150 to 350, inside the view's half size of 400; columns 250 apart
// leave a gap of 50 between cells.
constexpr double kRight = 250.0;

constexpr SecretReveal kNo = SecretReveal::None;
// Growing from 10 to 200 at 400 units per second takes 190 / 400 = 0.475 seconds.
constexpr SecretReveal kGrows = SecretReveal::Growing;
// Page 2 uses both forms: 2-3 reveals its secret level this way, 2-5 with kGrows.
constexpr SecretReveal kFull = SecretReveal::FullSize;

// Button ids: levels 5 to 10, next 11, previous 12.
const ChapterRules kChapters[] = {
    {1,
     "page1_title.pcx",
     "page1_objective.pcx",
     "chapter0_button.pcx",
     {
         {"1-1", "level1-1.xml", "chapter1_button", kMiddle, kTop, false, false, kNo, false},
         {"1-2", "level1-2.xml", "chapter2_button", kRight, kTop, true, false, kNo, false},
         {"1-3", "level1-3.xml", "chapter3_button", kLeft, kBottom, true, false, kNo, false},
         {"1-4", "level1-4.xml", "chapter4_button", kMiddle, kBottom, true, false, kNo, true},
         {"1-5", "level1-5.xml", "chapter5_button", kRight, kBottom, true, false, kGrows, false},
         {"1-x", "level1-x.xml", "chapter6_button", kLeft, kTop, true, false, kNo, false},
     },
     false,
     false,
     {7, 8, 9, 11, 10},
     5},
    {2,
     "page2_title.pcx",
     "page2_objective.pcx",
     "chapter20_button.pcx",
     {
         {"2-1", "level2-1.xml", "chapter21_button", kMiddle, kTop, false, false, kNo, false},
         {"2-2", "level2-2.xml", "chapter22_button", kRight, kTop, true, true, kNo, false},
         {"2-3", "level2-3.xml", "chapter23_button", kLeft, kBottom, true, false, kFull, false},
         {"2-4", "level2-4.xml", "chapter24_button", kMiddle, kBottom, true, true, kNo, false},
         {"2-5", "level2-5.xml", "chapter25_button", kRight, kBottom, true, false, kGrows, false},
         {"2-x", "level2-x.xml", "chapter2x_button", kLeft, kTop, true, false, kNo, false},
     },
     true,
     true,
     {5, 6, 7, 8, 9, 12, 11, 10},
     8},
    {3,
     "page3_title.pcx",
     "page2_objective.pcx",
     nullptr,
     {
         {"3-1", "level3-1.xml", "chapter31_button", kLeft, kTop, false, false, kNo, false},
         {"3-2", "level3-2.xml", "chapter32_button", kMiddle, kTop, true, false, kNo, false},
         {"3-3", "level3-3.xml", "chapter33_button", kRight, kTop, true, true, kNo, false},
         {"3-4", "level3-4.xml", "chapter34_button", kLeft, kBottom, true, false, kNo, false},
         {"3-5", "level3-5.xml", "chapter35_button", kMiddle, kBottom, true, false, kNo, false},
         {"3-6", "level3-6.xml", "chapter36_button", kRight, kBottom, true, true, kNo, false},
     },
     true,
     true,
     {5, 6, 7, 8, 9, 10, 12, 11},
     8},
    {4,
     "page4_title.pcx",
     "page2_objective.pcx",
     nullptr,
     {
         {"4-1", "level4-1.xml", "chapter41_button", kLeft, kTop, false, false, kNo, false},
         {"4-2", "level4-2.xml", "chapter42_button", kMiddle, kTop, false, true, kNo, false},
         {"4-3", "level4-3.xml", "chapter43_button", kRight, kTop, true, false, kNo, false},
         {"4-4", "level4-4.xml", "chapter44_button", kLeft, kBottom, true, false, kNo, false},
         {"4-5", "level4-5.xml", "chapter45_button", kMiddle, kBottom, true, true, kNo, false},
         {"4-6", "level4-6.xml", "chapter46_button", kRight, kBottom, true, false, kNo, false},
     },
     true,
     true,
     {5, 6, 7, 8, 9, 10, 12, 11},
     8},
    {5,
     "page5_title.pcx",
     "page5_objective.pcx",
     "chapter50_button.pcx",
     {
         {"5-1", "level5-1.xml", "chapter51_button", kMiddle, kTop, false, false, kNo, false},
         {"5-2", "level5-2.xml", "chapter52_button", kRight, kTop, true, false, kNo, false},
         {"5-3", "level5-3.xml", "chapter53_button", kLeft, kBottom, true, false, kGrows, false},
         {"5-4", "level5-4.xml", "chapter54_button", kMiddle, kBottom, true, false, kNo, false},
         {"5-5", "level5-5.xml", "chapter55_button", kRight, kBottom, true, false, kNo, false},
         {"5-x", "level5-x.xml", "chapter5x_button", kLeft, kTop, true, false, kNo, false},
     },
     false,
     true,
     {5, 6, 7, 8, 9, 12, 11, 10},
     8},
};

}  // namespace

const ChapterRules* findChapterRules(int chapter) {
    for (const ChapterRules& rules : kChapters) {
        // Matches the chapter field, not the array position, so the order of entries is free. The
        // table lives as long as the program, which lets ChapterPage keep a reference to the
        // entry.
        if (rules.chapter == chapter) {
            return &rules;
        }
    }
    return nullptr;
}
