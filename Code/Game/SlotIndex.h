#pragma once
// "save_index.txt": the names of the five saved-game slots, one line per slot
// in order, each the slot's name, a blank and "@@@":
//
//   BEFORE THE BRIDGE @@@
//   [EMPTY] @@@
//   ...
//
// Reading takes whitespace-separated words; a name is the words up to the
// next "@@@", joined by single blanks (so runs of blanks inside a name and
// leading or trailing blanks do not come back). "[EMPTY]" marks a slot that
// holds no game. A word of three or more '@' alone inside a name is written
// with one '@' more and read back with one less, so no name can end its slot
// early. Names after the fifth are ignored; only the first kMaxFileSize
// bytes of a file are looked at.
//
// Only what the save screen can have written is taken, each fault with a log
// line; a slot the index does not name reads "[EMPTY]":
// - a control character (a zero byte among them) makes the rest of the file
//   no list of names: the slots from the name it is in on are not named;
// - a name with a character the game font cannot show (outside printable
//   ASCII), or wider in that font than a slot's text (kMaxNameWidth), is not
//   taken; the names after it are;
// - a last name without its "@@@" (a cut file) is not taken.
//
// The screens take their labels from readSlots: the index's names, except
// that a slot whose saved game is on disk is never "[EMPTY]" (a lost, short
// or damaged index names it not): it shows an empty name and can be chosen.

#include <array>
#include <string>

class SlotIndex {
public:
    static constexpr int kSlots = 5;
    // The longest typed name kept (typing stops far below it).
    static constexpr std::size_t kMaxLabelLength = 199;
    static constexpr std::size_t kMaxFileSize = 64 * 1024;
    // The width of a slot's text in the game font: the slot box (512) less
    // its margins (5 each side), as typing is bounded.
    static constexpr unsigned kMaxNameWidth = 502;
    static const char* const kEmpty;      // "[EMPTY]"
    static const char* const kEndOfName;  // "@@@"

    using Labels = std::array<std::string, kSlots>;

    // <user data folder>/save_index.txt
    static std::string path();
    // Five "[EMPTY]".
    static Labels emptyLabels();

    // The names in the index text.
    static Labels parse(const std::string& text);
    // The index text of five names.
    static std::string format(const Labels& labels);
    // The file's names; five "[EMPTY]" when it cannot be opened.
    static Labels readFile(const std::string& path);
    // The file's names, each "[EMPTY]" whose slot has a saved game file
    // ("save1.dat" ... in the user data folder) made empty.
    static Labels readSlots(const std::string& path);
    // Replaces the file atomically; 0, or -1 (logged) with the old file kept.
    static int writeFile(const std::string& path, const Labels& labels);

    // A character a name may hold: printable ASCII, which the game font
    // shows (the blank as a blank).
    static bool isNameCharacter(char c);
    // The width of a text in the game font's cells.
    static unsigned nameWidth(const std::string& name);

    // A typed name as the index will give it back: its words joined by single
    // blanks. Empty when nothing is left or the name is the empty-slot mark.
    static std::string normalizeName(const std::string& typed);
};
