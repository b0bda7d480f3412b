#include "Base/App/FatalError.h"

#include <errno.h>

#include <cstdio>
#include <cstdlib>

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

}  // namespace

void FatalError::report(const std::string& line) {
    KM_LOG("Stopping: ", line);
    if (!reportedLine().empty()) {
        return;
    }
    std::string text = line;
    if (Log::isOpen() && !Log::path().empty()) {
        text += " (details in " + Log::path() + ")";
    }
    reportedLine() = text;
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, Log::escape(text).c_str());
    std::fflush(stderr);
}

bool FatalError::reported() {
    return !reportedLine().empty();
}

const std::string& FatalError::text() {
    return reportedLine();
}

void FatalError::reset() {
    reportedLine().clear();
    atExitLine().clear();
}

void FatalError::reportAtExit(const std::string& line) {
    // The strings exist before the handler is registered, so that they are
    // destroyed only after it has run.
    reportedLine();
    atExitLine() = line;
    static const bool registered = std::atexit(reportHeldLine) == 0;
    if (!registered) {
        atExitLine().clear();
    }
}
