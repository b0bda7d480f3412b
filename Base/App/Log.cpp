#include "Base/App/Log.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>

namespace {

std::ofstream& logFile() {
    static std::ofstream file;
    return file;
}

std::ostream*& logStream() {
    static std::ostream* stream = nullptr;
    return stream;
}

}  // namespace

int Log::open(const std::string& path) {
    close();
    logFile().open(path, std::ios::out | std::ios::trunc);
    if (!logFile().is_open()) {
        return -1;
    }
    logStream() = &logFile();
    return 0;
}

void Log::close() {
    if (logFile().is_open()) {
        logFile().close();
    }
    logStream() = nullptr;
}

void Log::attach(std::ostream* stream) {
    close();
    logStream() = stream;
}

bool Log::isOpen() {
    return logStream() != nullptr;
}

const char* Log::relativePath(const char* file) {
    if (file == nullptr) {
        return "";
    }
    static const char root[] = KREL_SOURCE_ROOT;
    const std::size_t rootLength = sizeof(root) - 1;
    if (std::strncmp(file, root, rootLength) == 0) {
        return file + rootLength;
    }
    return file;
}

void Log::line(const char* file, int lineNo, const std::string& message) {
    std::ostream* out = logStream();
    if (out == nullptr) {
        return;
    }
    *out << relativePath(file) << " : " << lineNo << " : " << message << std::endl;
}

void newFailed(const char* file, int line) {
    Log::line(file, line, "New failed");
    std::exit(EXIT_FAILURE);
}
