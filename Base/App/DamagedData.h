#pragma once
// Files of the game's data that cannot be read: a picture, a sound or a level
// below the resource root. Each is named once, relative to the resource root
// and with why it cannot be read, in the log
//
//   ERROR! Game data cannot be read: Textures/title_overlay.pcx (missing)
//
// and, once the program asks for it (sayOnStderr), in one line on stderr in
// the form of FatalError's (FatalError::say):
//
//   krel: cannot read Textures/title_overlay.pcx (missing): the game's data is
//   damaged: make it again or install again (details in <log>)
//
// The loaders report what they cannot read; the program goes on without the
// file. Which files it cannot go on without is the application's to decide:
// it reports that file's line as its FatalError, which is not printed twice.
// After kMaxLines files one more line says that the log names the others.

#include <cstddef>
#include <string>
#include <vector>

class DamagedData {
public:
    enum class Kind { Picture, Sound, Level };
    struct File {
        Kind kind;
        // The path below the resource root.
        std::string shown;
        std::string why;
    };
    static constexpr std::size_t kMaxLines = 10;
    static const char* const kAdvice;  // "the game's data is damaged: make it again or install again"
    // The reason a reader gives for a file whose content ends before the
    // picture or the sound does.
    static const char* const kCutShort;  // "cut short"

    // Names the file at path (a path built on the resource root) and why it
    // cannot be read; a file already named is not named again.
    static void report(Kind kind, const std::string& path, const std::string& why);
    // report with why as its place tells (whyUnreadable), or, for a file
    // that opens, what its reader found wrong with its content (`content`,
    // such as "cut short"), else that it is not a picture or a sound the
    // game can read (a level: that it cannot be opened).
    static void reportUnreadable(Kind kind, const std::string& path, const std::string& content = "");
    // Why the file at path cannot be read as far as its place tells
    // ("missing", "empty", "a folder", "not a regular file", "too large", or
    // the system's reason when it cannot be opened: DataFile's words);
    // `otherwise` when it is a regular file that opens (then its content is
    // at fault). Nothing but a regular file is opened.
    static std::string whyUnreadable(const std::string& path, const std::string& otherwise);
    // The path with the resource root taken off its front.
    static std::string shown(const std::string& path);

    // The files named, in order.
    static const std::vector<File>& files();
    // The line that names a file: "cannot read <shown> (<why>): " + kAdvice.
    static std::string line(const File& file);

    // Whether report says each file on stderr (off until the program sets it:
    // tests of screens without their pictures stay quiet).
    static void sayOnStderr(bool on);
    // Forgets every file (tests).
    static void reset();
};
