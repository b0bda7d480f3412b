#pragma once
// The process log: one text file for the whole process. A line is
//   <source file> " : " <line> " : " <message><value>
// with the source path relative to the source root, ended by an end of line
// that flushes. The message is written as text: control characters and bytes
// that are not UTF-8 (a damaged file's content, say) appear as \xNN, so a line
// is always one readable line. Write lines with KM_LOG from anywhere:
//   KM_LOG("Unknown tag: ", token);
//   KM_LOG("Initialized.");
// When no log is open every line is silently dropped.
//
// A log that cannot be opened (a folder or a named pipe in its place) or
// cannot be written (a full disk) says so once on stderr, since it cannot say
// it itself; a folder that cannot hold it is left to the data folder's own
// check to say. Lines a write could not take are held back (up to 64 KiB;
// lines beyond are counted as lost) and written before the next line, so the
// log goes on as soon as it can be written again, with a line that says it
// could not be for a while.

#include <iosfwd>
#include <sstream>
#include <string>

class Log {
public:
    // Opens (truncates) the log file; returns 0, or -1 when it cannot be opened
    // (the log then stays closed and drops every line; one line on stderr
    // says why, unless the file is not there at all: its folder's fault). A
    // link in its place, symbolic or hard, is replaced by a new file, never
    // written through; anything else that is not a regular file is left
    // alone (a named pipe is never waited on) and the log stays closed.
    static int open(const std::string& path);
    // The file opened by open; empty when none is.
    static const std::string& path();
    // Closes the log file (after a last try at lines held back) or detaches
    // a stream set with attach.
    static void close();
    // Sends every line to the given stream (tests); nullptr detaches it.
    static void attach(std::ostream* stream);
    static bool isOpen();

    // Writes one line; `file` is reduced to its path below the source root.
    static void line(const char* file, int line, const std::string& message);

    // Strips the source root from a compiler-recorded file path.
    static const char* relativePath(const char* file);
    // The text with control characters and bytes outside UTF-8 as \xNN.
    static std::string escape(const std::string& text);

    template <class Value>
    static void line(const char* file, int lineNo, const char* message, const Value& value) {
        std::ostringstream text;
        text << message << value;
        line(file, lineNo, text.str());
    }
    static void line(const char* file, int lineNo, const char* message) {
        line(file, lineNo, std::string(message));
    }
};

#define KM_LOG(...) ::Log::line(__FILE__, __LINE__, __VA_ARGS__)

// Ends the process after a failed allocation of something the program cannot
// do without: logs "New failed", says so on stderr and exits with status 1
// (exit handlers run).
[[noreturn]] void newFailed(const char* file, int line);

// Checks the result of a nothrow new at the call site.
#define KM_CHECK_NEW(pointer)                \
    do {                                     \
        if ((pointer) == nullptr) {          \
            ::newFailed(__FILE__, __LINE__); \
        }                                    \
    } while (0)
