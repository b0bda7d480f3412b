#pragma once
// The four options of the program, kept in "config.dat" in the user data
// folder as one line: full screen, score box, music, sound effects, each
// written as "1" or "0" followed by a blank, then a line end.
//
// Reading takes the four values in that order and stops at the first one that
// is missing or is not 0 or 1: that flag and every later one keep their
// default (on); the flags before it keep what was read. A file that cannot be
// opened, or is not a regular file, leaves all four on; either way a file
// that is there but does not give four flags is named in one log line. Only
// its first kMaxFileSize bytes are looked at. Writing replaces the file
// atomically.

#include <cstddef>
#include <iosfwd>
#include <string>

class GameOptions {
public:
    bool fullScreen = true;
    bool scoreBox = true;
    bool music = true;
    bool effects = true;

    // Far more than the one line the writer gives.
    static constexpr std::size_t kMaxFileSize = 4096;

    // user data folder + separator + "config.dat"
    static std::string path();

    // Reads the flags from a stream (see above); never fails. flagsRead, when
    // given, receives how many of the four were read.
    static GameOptions read(std::istream& in, int* flagsRead = nullptr);
    // Reads the file at `path`; all options on when it cannot be opened.
    static GameOptions readFile(const std::string& path);

    // The file's one line, e.g. "1 1 1 1 \n".
    std::string format() const;
    // Writes the file through SafeFile; 0, or -1 (the old file untouched).
    int writeFile(const std::string& path) const;

    bool operator==(const GameOptions& other) const {
        return fullScreen == other.fullScreen && scoreBox == other.scoreBox && music == other.music &&
               effects == other.effects;
    }
};
