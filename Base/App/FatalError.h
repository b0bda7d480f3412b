#pragma once
// The one plain line a player reads on the error output when the program
// cannot start or cannot go on: what failed and what to try. The details stay
// in the log, whose place the line names when a log is open. Only the first
// report of a process is printed, so a failure that several layers notice
// still gives one line.
//
//   FatalError::report("no graphical display; start the game in a desktop session");
// prints
//   krel: no graphical display; start the game in a desktop session (details in /.../kmlog.txt)

#include <string>

class FatalError {
public:
    // Prints the line on stderr (first report only) and logs it. A line
    // already said (say) is taken as the report without being printed again.
    static void report(const std::string& line);
    // Prints a line in the same form for a fault the program goes on after
    // (the caller logs it); it may become the report later.
    static void say(const std::string& line);
    static bool reported();
    // The printed line without the program's name; empty before a report.
    static const std::string& text();
    // Forgets the report, the lines said and any line held for the exit
    // (tests).
    static void reset();

    // Holds a line for a step during which a library may end the process on
    // its own (Xlib exits on an X error, such as a display refusing the
    // OpenGL context the game asks for): should the process exit before
    // clearAtExit, the line is reported then, unless another report came
    // first. An empty line clears it too.
    static void reportAtExit(const std::string& line);
    static void clearAtExit() { reportAtExit(std::string()); }
};
