#include "Base/App/FatalError.h"

#include <errno.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Base/App/Log.h"

namespace {

std::string& reportedLine() {
    static std::string line;
    return line;
}

// The line held by reportAtExit; empty when none is.
std::string& atExitLine() {
    static std::string line;
    return line;
}

void reportHeldLine() {
    if (!atExitLine().empty() && !FatalError::reported()) {
        FatalError::report(atExitLine());
    }
}

// The lines printed by say, as printed.
std::vector<std::string>& saidLines() {
    static std::vector<std::string> lines;
    return lines;
}

// The line as printed: with the log's place when there is a log.
std::string printedText(const std::string& line) {
    std::string text = line;
    if (Log::isOpen() && !Log::path().empty()) {
        text += " (details in " + Log::path() + ")";
    }
    return text;
}

void print(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, Log::escape(text).c_str());
    std::fflush(stderr);
}

}  // namespace

void FatalError::report(const std::string& line) {
    KM_LOG("Stopping: ", line);
    if (!reportedLine().empty()) {
        return;
    }
    const std::string text = printedText(line);
    reportedLine() = text;
    const std::vector<std::string>& said = saidLines();
    if (std::find(said.begin(), said.end(), text) == said.end()) {
        print(text);
    }
}

void FatalError::say(const std::string& line) {
    const std::string text = printedText(line);
    saidLines().push_back(text);
    print(text);
}

bool FatalError::reported() {
    return !reportedLine().empty();
}

const std::string& FatalError::text() {
    return reportedLine();
}

void FatalError::reset() {
    reportedLine().clear();
    saidLines().clear();
    atExitLine().clear();
}

void FatalError::reportAtExit(const std::string& line) {
    // The strings exist before the handler is registered, so that they are
    // destroyed only after it has run.
    reportedLine();
    saidLines();
    atExitLine() = line;
    static const bool registered = std::atexit(reportHeldLine) == 0;
    if (!registered) {
        atExitLine().clear();
    }
}
