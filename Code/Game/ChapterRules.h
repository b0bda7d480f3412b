#pragma once
// What the five chapter pages differ in, as data: the pictures of each page,
// its six level buttons (level file, picture base name, cell, whether the
// button has a locked picture), which completions count towards the next
// chapter, which level and exit reveal the secret level and how, and the
// cyclic order in which the arrow keys move the hover.
//
// The order in which levels open and where the hover goes after a completion
// are rules of their own page class (PageScreen1 to PageScreen5).

#include <cstdint>

// How completing a level through the secret exit shows the secret button.
enum class SecretReveal {
    None,      // it does not
    Growing,   // shown at 10 by 10 over the placeholder, growing to full size
    FullSize,  // shown at its current size, the placeholder hidden
};

struct ChapterLevel {
    const char* name;      // "1-1", ..., "1-x"
    const char* file;      // the level file, as started and as handed back
    const char* baseName;  // pictures: base + ".pcx", "_lit.pcx", "_disabled.pcx"
    double x;              // centre of its cell
    double y;
    bool disabledPicture;  // whether a locked picture exists
    bool counted;          // completing it raises the completion counter
    SecretReveal reveal;   // what completing it with the secret exit does
    bool showsNext;        // completing it shows the next button (page 1)
};

struct ChapterRules {
    static constexpr int kLevels = 6;
    static constexpr int kMaxRing = 8;

    int chapter;
    const char* title;
    const char* objective;
    const char* placeholder;       // the secret cell's picture; null without a secret level
    ChapterLevel levels[kLevels];  // button ids 5 to 10; on pages with a secret, id 10 is it
    bool hasCounter;
    bool hasPrevious;
    std::int32_t ring[kMaxRing];  // button ids in right-arrow order
    int ringSize;

    bool hasSecret() const { return placeholder != nullptr; }
};

// The rules of chapter 1 to 5; null for any other number.
const ChapterRules* findChapterRules(int chapter);
