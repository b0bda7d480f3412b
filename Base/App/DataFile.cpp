#include "Base/App/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// What a place that is not a regular file holds, in DamagedData's words.
const char* whatIsThere(const struct stat& status) {
    return S_ISDIR(status.st_mode) ? "a folder" : "not a regular file";
}

void say(std::string* why, const char* text) {
    if (why != nullptr) {
        *why = text;
    }
}

// The system's words for an error; safe on any thread (the loaders' preload
// thread reads files too).
void sayError(std::string* why, int error, const char* before = "") {
    if (why != nullptr) {
        char buffer[128];
        *why = std::string(before) + strerror_r(error, buffer, sizeof buffer);
    }
}

template <class Bytes>
bool readWhole(const std::string& path, Bytes& bytes, std::string* why) {
    bytes.clear();
    const int fd = DataFile::open(path, why);
    if (fd < 0) {
        return false;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        sayError(why, errno);
        ::close(fd);
        return false;
    }
    // The size the file has now (open has bounded it); one that grows
    // meanwhile is read to its end all the same, up to the bound.
    bytes.resize(std::min(static_cast<std::size_t>(status.st_size), DataFile::kMaxSize));
    std::size_t length = 0;
    for (;;) {
        if (length == bytes.size()) {
            if (bytes.size() >= DataFile::kMaxSize) {
                say(why, "too large");
                break;
            }
            bytes.resize(bytes.size() + 4096 < DataFile::kMaxSize ? bytes.size() + 4096 : DataFile::kMaxSize);
        }
        const ssize_t got = ::read(fd, &bytes[length], bytes.size() - length);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            sayError(why, errno, "cannot be read to its end: ");
            break;
        }
        if (got == 0) {
            ::close(fd);
            bytes.resize(length);
            return true;
        }
        length += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.clear();
    return false;
}

}  // namespace

int DataFile::open(const std::string& path, std::string* why) {
    // What the place holds is asked first, so that nothing but a regular
    // file is ever opened (opening a device can have effects of its own).
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            say(why, "missing");
        } else {
            sayError(why, errno);
        }
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        say(why, whatIsThere(status));
        return -1;
    }
    if (static_cast<std::size_t>(status.st_size) > kMaxSize) {
        say(why, "too large");
        return -1;
    }
    // Something else may take the file's place in between: the open does
    // not wait on a pipe, and what opened is asked again.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            say(why, "missing");
        } else {
            sayError(why, errno);
        }
        return -1;
    }
    if (fstat(fd, &status) != 0) {
        sayError(why, errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(status.st_mode) || static_cast<std::size_t>(status.st_size) > kMaxSize) {
        say(why, S_ISREG(status.st_mode) ? "too large" : whatIsThere(status));
        ::close(fd);
        return -1;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) {
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    return fd;
}

bool DataFile::read(const std::string& path, std::vector<unsigned char>& bytes, std::string* why) {
    return readWhole(path, bytes, why);
}

bool DataFile::read(const std::string& path, std::string& bytes, std::string* why) {
    return readWhole(path, bytes, why);
}
