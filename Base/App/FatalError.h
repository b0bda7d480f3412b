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
    // Prints the line on stderr (first report only) and logs it.
    static void report(const std::string& line);
    static bool reported();
    // The printed line without the program's name; empty before a report.
    static const std::string& text();
    // Forgets the report (tests).
    static void reset();
};
