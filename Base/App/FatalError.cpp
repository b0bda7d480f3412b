#include "Base/App/FatalError.h"

#include <errno.h>

#include <cstdio>

#include "Base/App/Log.h"

namespace {

std::string& reportedLine() {
    static std::string line;
    return line;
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
}
