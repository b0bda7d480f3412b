#include "Base/App/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "Base/App/FatalError.h"

namespace {

// Bytes held back while the log cannot be written (a full disk): far more
// than a start-up writes, little enough to keep in memory.
constexpr std::size_t kMaxHeldBack = 64 * 1024;

// The log file: a descriptor opened without following links. Lines go out
// with one write each; what a failed write leaves (a line cut short by a full
// disk, the lines after it) is held back and written before the next line,
// so the log writes again as soon as it can.
struct LogFile {
    int fd = -1;
    std::string path;
    std::string heldBack;
    // Lines dropped because the held-back bytes were at their limit.
    std::size_t lost = 0;
    // The reason of the failed write, 0 while writing works.
    int failure = 0;
    // The failure has been said on stderr (once per log).
    bool told = false;
};

LogFile& logFile() {
    static LogFile file;
    return file;
}

std::ostream*& logStream() {
    static std::ostream* stream = nullptr;
    return stream;
}

// One line on stderr about the log: the log cannot say it itself.
void tellStderr(const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, Log::escape(text).c_str());
    std::fflush(stderr);
}

// Why the path cannot be the log: what is in its place when that is not a
// file, else the system's reason. Empty when nothing is there: then the
// folder cannot hold the log, and whoever checks the data folder says so.
std::string whyNotOpened(const std::string& path, int error) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) {
        return std::string();
    }
    if (S_ISDIR(status.st_mode)) {
        return "a folder is in its place";
    }
    if (S_ISFIFO(status.st_mode)) {
        return "a named pipe is in its place";
    }
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
        return "a device or socket is in its place";
    }
    return std::strerror(error);
}

// Opens the log for writing, truncated; -1, with errno set, when it cannot
// be. A link in its place is removed first, so the log never lands in a file
// of another name: a symbolic link (the file it names stays as it was) or a
// second name of a file (a hard link: the file keeps its content under its
// other names). replaced says which it was, or stays null.
int openWithoutLinks(const std::string& path, const char*& replaced) {
    replaced = nullptr;
    // Not blocking: a pipe in the log's place must not hold the start up.
    // Truncated only once it is known to be the log's own file.
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0 && errno == ELOOP && ::unlink(path.c_str()) == 0) {
        replaced = "a symbolic link";
        fd = ::open(path.c_str(), flags | O_EXCL, 0644);
    }
    if (fd < 0) {
        return -1;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        // What is in its place tells why (whyNotOpened).
        errno = EINVAL;
        return -1;
    }
    if (status.st_nlink > 1) {
        ::close(fd);
        if (::unlink(path.c_str()) != 0) {
            return -1;
        }
        replaced = "a hard link";
        fd = ::open(path.c_str(), flags | O_EXCL, 0644);
        if (fd < 0) {
            return -1;
        }
    }
    if (ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Writes what is held back; false when the log still cannot take it.
bool writeHeldBack(LogFile& file) {
    std::size_t written = 0;
    while (written < file.heldBack.size()) {
        const ssize_t count =
            ::write(file.fd, file.heldBack.data() + written, file.heldBack.size() - written);
        if (count > 0) {
            written += static_cast<std::size_t>(count);
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else {
            file.failure = count < 0 ? errno : EIO;
            break;
        }
    }
    file.heldBack.erase(0, written);
    return file.heldBack.empty();
}

// The log could not be written for a while and now can: a line says so,
// with the lines lost meanwhile.
std::string resumedLine(const LogFile& file) {
    std::string text = std::string(Log::relativePath(__FILE__)) + " : " + std::to_string(__LINE__) +
                       " : The log could not be written for a while (" + std::strerror(file.failure) + ")";
    if (file.lost > 0) {
        text += "; " + std::to_string(file.lost) + " lines were lost";
    }
    return text + "\n";
}

// Keeps a line for the next write, or counts it as lost when too much is
// held back already. While writing works the line is taken whatever its
// length: it goes out at once, and only what a failing write leaves of it
// stays.
void hold(LogFile& file, const std::string& text) {
    if (file.failure == 0 || file.heldBack.size() + text.size() <= kMaxHeldBack) {
        file.heldBack += text;
    } else {
        ++file.lost;
    }
}

// One complete line, its end of line included, to the log file.
void writeToFile(LogFile& file, const std::string& text) {
    if (file.failure != 0) {
        // What was held back goes first; once it is out, a line about the
        // gap comes before the new line.
        if (!writeHeldBack(file)) {
            hold(file, text);
            return;
        }
        file.heldBack = resumedLine(file);
        file.lost = 0;
        file.failure = 0;
    }
    hold(file, text);
    if (!writeHeldBack(file) && !file.told) {
        file.told = true;
        tellStderr("cannot write the log " + file.path + " (" + std::strerror(file.failure) +
                   "); it is written again once it can be");
    }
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
    const char* replaced = nullptr;
    const int fd = openWithoutLinks(path, replaced);
    if (fd < 0) {
        const std::string reason = whyNotOpened(path, errno);
        if (!reason.empty()) {
            tellStderr("cannot open the log " + path + " (" + reason + "): the game runs without a log");
        }
        return -1;
    }
    LogFile& file = logFile();
    file.fd = fd;
    file.path = path;
    if (replaced != nullptr) {
        KM_LOG((std::string("Replaced ") + replaced + " with a new log file: " + path).c_str());
    }
    return 0;
}

const std::string& Log::path() {
    return logFile().path;
}

void Log::close() {
    LogFile& file = logFile();
    if (file.fd >= 0) {
        // The last chance for lines held back.
        if (!file.heldBack.empty()) {
            writeHeldBack(file);
        }
        ::close(file.fd);
    }
    file = LogFile();
    logStream() = nullptr;
}

void Log::attach(std::ostream* stream) {
    close();
    logStream() = stream;
}

bool Log::isOpen() {
    return logStream() != nullptr || logFile().fd >= 0;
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
    // A build folder inside the source tree is given its sources as
    // "../../Base/...": those lead back to the source root.
    while (std::strncmp(file, "../", 3) == 0) {
        file += 3;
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
    LogFile& log = logFile();
    if (out == nullptr && log.fd < 0) {
        return;
    }
    std::string text = relativePath(file);
    text += " : ";
    text += std::to_string(lineNo);
    text += " : ";
    text += escape(message);
    text += '\n';
    if (out != nullptr) {
        *out << text << std::flush;
    } else {
        writeToFile(log, text);
    }
}

void newFailed(const char* file, int line) {
    Log::line(file, line, "New failed");
    FatalError::report("out of memory");
    std::exit(EXIT_FAILURE);
}
