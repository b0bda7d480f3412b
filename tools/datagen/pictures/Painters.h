#pragma once
// The painters of the picture generator, one group per kind of picture. Each
// paints the picture of the given name onto a canvas of its size and returns
// false when the name is not one of its own.

#include <cstddef>
#include <string>
#include <vector>

#include "tools/datagen/pictures/Canvas.h"
#include "tools/datagen/pictures/LevelPictures.h"

namespace pictures {

// Colours shared by the painters.
constexpr Rgb kGold = {246, 200, 70};
constexpr Rgb kGoldDark = {150, 110, 30};
constexpr Rgb kGoldLight = {255, 240, 150};
constexpr Rgb kTextLight = {236, 236, 224};  // words on dark plates and the font's ink
constexpr Rgb kOutline = {16, 16, 22};       // near-black edge of every figure

// A file name split into its stem, trailing frame number (0 when none) and
// facing ("left" anywhere in the stem).
struct NameParts {
    std::string stem;
    int number = 0;
    bool left = false;
};
NameParts splitName(const std::string& fileName);
// The number of numbered frames that share the stem in the picture list.
int framesOf(const std::string& stem);

// The words of a title or caption picture (its name without ".pcx"), or
// null; they are written at labelScale of the picture's height.
const char* labelWords(const std::string& stem);
int labelScale(int height);

bool paintSprite(const std::string& name, Canvas& canvas);
bool paintScreen(const std::string& name, Canvas& canvas);
bool paintAtlas(const std::string& name, Canvas& canvas);
// The game's icon (a face in sunglasses on blue), scaled to a square canvas
// of any size; "iconwin.bmp" is it at 32 x 32.
void paintGameIcon(Canvas& canvas);
// The pictures of LevelPictures.h.
bool paintLevelPicture(const std::string& name, Canvas& canvas);

// The words of a hint (400 x 200) or objective (200 x 100) picture keep this
// far from the picture's edge, the box's frame (6 px) included.
inline constexpr int kHintMargin = 16;
inline constexpr int kObjectiveMargin = 12;
// A row of such a picture: the heading ("HINT", "OBJECTIVE:") first, then
// each line, with its size (the pixel font's scale) and the top of its ink.
struct WordsRow {
    std::string text;
    int scale;
    double top;
};
// Lays out the words so that every row's ink, shadow included, keeps the
// margin: a line too wide is written a size smaller, a text too tall closes
// up its gaps. Empty when the words fit, else why they do not (rows are
// then not all laid out).
std::string layoutWords(const level_pictures::WordsSpec& words, bool hint, std::vector<WordsRow>& rows);
// The same for the picture of that name; empty for a name without words.
std::string wordsMisfit(const std::string& name);

inline bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}
inline bool contains(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

// The entry of a table whose `name` equals name, or null.
template <typename Entry, std::size_t N>
const Entry* findByName(const Entry (&table)[N], const std::string& name) {
    for (const Entry& entry : table) {
        if (name == entry.name) {
            return &entry;
        }
    }
    return nullptr;
}

// Shared looks of the interface pictures.
void paintPlate(Canvas& c, double x, double y, double w, double h, bool lit);
void paintSpeechBubble(Canvas& c, double x, double y, double w, double h, bool tailDown, bool thought);

}  // namespace pictures
