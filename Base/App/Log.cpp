#include "Base/App/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ext/stdio_filebuf.h>
#include <memory>
#include <ostream>

namespace {

// The log file: a stream over a descriptor opened without following links.
struct LogFile {
    std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> buffer;
    std::unique_ptr<std::ostream> stream;
    std::string path;
};

LogFile& logFile() {
    static LogFile file;
    return file;
}

std::ostream*& logStream() {
    static std::ostream* stream = nullptr;
    return stream;
}

// Opens the log for writing, truncated; -1 when it cannot be. A symbolic link
// in its place is removed first (replacedLink), so the log never lands in the
// file the link names.
int openWithoutLinks(const std::string& path, bool& replacedLink) {
    replacedLink = false;
    // Not blocking: a pipe in the log's place must not hold the start up.
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0 && errno == ELOOP && ::unlink(path.c_str()) == 0) {
        replacedLink = true;
        fd = ::open(path.c_str(), flags | O_EXCL, 0644);
    }
    if (fd < 0) {
        return -1;
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// The length of the UTF-8 sequence at text[i], or 0 when the bytes there are
// not one (a stray continuation byte, a cut sequence, an overlong form, a
// surrogate or a value above U+10FFFF).
std::size_t utf8Length(const std::string& text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    if (byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

bool needsEscape(const std::string& text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F) {
            return true;
        }
    }
    return false;
}

}  // namespace

int Log::open(const std::string& path) {
    close();
    bool replacedLink = false;
    const int fd = openWithoutLinks(path, replacedLink);
    if (fd < 0) {
        return -1;
    }
    LogFile& file = logFile();
    file.buffer = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, std::ios::out);
    file.stream = std::make_unique<std::ostream>(file.buffer.get());
    file.path = path;
    logStream() = file.stream.get();
    if (replacedLink) {
        KM_LOG("Replaced a symbolic link with a new log file: ", path);
    }
    return 0;
}

const std::string& Log::path() {
    return logFile().path;
}

void Log::close() {
    LogFile& file = logFile();
    if (file.stream) {
        file.stream->flush();
        file.stream.reset();
        // Closes the descriptor.
        file.buffer.reset();
        file.path.clear();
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

std::string Log::escape(const std::string& text) {
    if (!needsEscape(text)) {
        return text;
    }
    std::string escaped;
    escaped.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            escaped += text[i];
            ++i;
            continue;
        }
        const std::size_t length = byte >= 0x80 ? utf8Length(text, i) : 0;
        if (length > 0) {
            escaped.append(text, i, length);
            i += length;
            continue;
        }
        char code[5];
        std::snprintf(code, sizeof code, "\\x%02X", byte);
        escaped += code;
        ++i;
    }
    return escaped;
}

void Log::line(const char* file, int lineNo, const std::string& message) {
    std::ostream* out = logStream();
    if (out == nullptr) {
        return;
    }
    *out << relativePath(file) << " : " << lineNo << " : " << escape(message) << std::endl;
}

void newFailed(const char* file, int line) {
    Log::line(file, line, "New failed");
    std::fprintf(stderr, "%s: out of memory\n", program_invocation_short_name);
    std::exit(EXIT_FAILURE);
}
