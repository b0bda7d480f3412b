#pragma once
// "scores.dat": the shown rows of the high-score table between runs. A binary
// file in which every name and score lies among random filler bytes and every
// stored byte is shifted by an offset that depends on its position:
//
//   4762 filler
//   per entry, best first:
//     1     name length L + 0x41
//     L     name byte j + 0x21 + 2 j        (modulo 256)
//     4388  filler
//     1     digit count D + 0x36            (the points written as "%d")
//     D     digit byte k + 0x4E + k         (modulo 256)
//     8302  filler
//   5771 filler
//
// Filler bytes are Random::next() % 255, fresh at every write. The reader
// accepts only files the writer can produce (ten entries, names of at most
// kMaxNameLength bytes, 1 to 11 digits of a number that fits an int, nothing
// missing and nothing extra); anything else counts as damaged and gives the
// ten default entries, as a missing file does. Writing goes through
// SafeFile::write, so an old file is never left half-replaced.

#include <string>
#include <vector>

#include "Code/Game/Score.h"

class HighScoreTable;

class HighScoreFile {
public:
    static constexpr int kEntries = 10;
    static constexpr int kLeadFiller = 4762;
    static constexpr int kNameFiller = 4388;
    static constexpr int kEntryFiller = 8302;
    static constexpr int kTrailFiller = 5771;
    // The longest name the entry box takes (its width over the narrowest glyph).
    static constexpr int kMaxNameLength = 49;
    static constexpr int kMaxDigits = 11;  // "-2147483648"

    // The stored bytes of the first kEntries entries of the table, with new
    // filler drawn from the random source.
    static std::string encode(const HighScoreTable& table);
    // Decodes a whole file into exactly kEntries entries, in file order.
    // Returns 0, or -1 for bytes the writer cannot have produced (entries is
    // then left empty). A stored empty name comes back as a single space.
    static int decode(const std::string& bytes, std::vector<Score>& entries);

    // Fills the table from the file, or with the defaults when the file is
    // missing or damaged (the damage is logged).
    static void read(const std::string& path, HighScoreTable& table);
    // Writes the table's shown entries. Returns 0, or -1 (logged) when the
    // file cannot be written; the old file then stays as it was.
    static int write(const std::string& path, const HighScoreTable& table);
    // The ten default entries, 50000 down to 5000.
    static void addDefaults(HighScoreTable& table);

    // <user data folder>/scores.dat
    static std::string defaultPath();
};
