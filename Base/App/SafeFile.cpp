/*
 * Replaces whole files through a temporary neighbour, reads regular files up to a limit and clears
 * away temporaries that interrupted writes left. write and removeLeftovers share one naming rule:
 * the suffix write hands to mkstemp is the one isTemporaryOf recognises, so both must change
 * together. removeLeftovers cannot tell an abandoned temporary from one in use, so it must not run
 * while a write to one of its names is under way.
 */
#include "Base/App/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Base/App/Log.h"

namespace {

bool writeAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t written = ::write(fd, content.data() + done, content.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // One call may take only part of the content, so the next starts where this one stopped.
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The suffix that write's temporary files carry (mkstemp's six characters).
const char kTemporaryMark[] = ".tmp-";
constexpr std::size_t kTemporaryRandom = 6;

bool isTemporaryOf(const std::string& entry, const std::string& name) {
    const std::size_t markLength = sizeof kTemporaryMark - 1;
    // The length is tested first, which keeps both compares inside the entry. For "save.dat" it
    // must be 8 + 5 + 6 = 19, as in "save.dat.tmp-Ab12Cd".
    if (entry.size() != name.size() + markLength + kTemporaryRandom ||
        entry.compare(0, name.size(), name) != 0 ||
        entry.compare(name.size(), markLength, kTemporaryMark) != 0) {
        return false;
    }
    for (std::size_t i = name.size() + markLength; i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

int SafeFile::write(const std::string& path, const std::string& content) {
    struct stat before;
    // lstat looks at the link itself. This only logs; the rename below is what replaces the link.
    if (lstat(path.c_str(), &before) == 0 && S_ISLNK(before.st_mode)) {
        KM_LOG("Replacing a symbolic link with the file: ", path);
    }
    // The temporary lies in the target's folder because rename cannot move a file between file
    // systems.
    std::string pattern = path + kTemporaryMark + std::string(kTemporaryRandom, 'X');
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        KM_LOG("Failed to create file: ", pattern);
        KM_LOG("       System error: ", std::strerror(errno));
        return -1;
    }
    const std::string temporary(name.data());
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // an incomplete file.
    const bool written = writeAll(fd, content) && fsync(fd) == 0;
    // Saved at once, because the close may overwrite errno.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        KM_LOG("Failed to write file: ", path);
        KM_LOG("       System error: ", std::strerror(written ? errno : writeError));
        std::remove(temporary.c_str());
        return -1;
    }
    // mkstemp creates the file readable by its owner only; saved files are
    // ordinary user files.
    chmod(temporary.c_str(), 0644);
    // The rename swaps the files in one step, so another process opening the path finds either the
    // old content or the new.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        KM_LOG("Failed to replace file: ", path);
        KM_LOG("       System error: ", std::strerror(errno));
        std::remove(temporary.c_str());
        return -1;
    }
    // The new name is an entry of the folder, which needs its own sync to survive a power cut. A
    // failure is ignored, since the file is already in place.
    const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        fsync(folder);
        ::close(folder);
    }
    return 0;
}

int SafeFile::read(const std::string& path, std::size_t limit, std::string& content) {
    content.clear();
    // Not blocking: opening a pipe would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int openError = errno;
        if (openError != ENOENT) {
            KM_LOG("Failed to open file: ", path);
            KM_LOG("       System error: ", std::strerror(openError));
        }
        // Logging may change errno, and the caller needs it to tell a missing file from other
        // failures.
        errno = openError;
        return -1;
    }
    struct stat status;
    // The open descriptor is asked, not the path, so the answer holds for the very file that is
    // read below.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        KM_LOG("Not a regular file, not read: ", path);
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    struct stat link;
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        KM_LOG("Reading through a symbolic link: ", path);
    }
    std::string bytes;
    char buffer[64 * 1024];
    while (bytes.size() < limit) {
        // With a limit of 100000 the requests are at most 65536 and then 34464 bytes. A longer
        // file is cut without an error, so a caller that must notice passes one byte more than it
        // accepts.
        const std::size_t wanted = std::min(sizeof buffer, limit - bytes.size());
        const ssize_t got = ::read(fd, buffer, wanted);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int readError = errno;
            KM_LOG("Failed to read file: ", path);
            KM_LOG("       System error: ", std::strerror(readError));
            ::close(fd);
            errno = readError;
            return -1;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    // Handed over only after a full success, so a failed read leaves content empty.
    content = std::move(bytes);
    return 0;
}

int SafeFile::removeLeftovers(const std::string& folder, const std::vector<std::string>& names) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return 0;
    }
    // Names are gathered first and removed after closedir, because whether readdir still returns
    // entries removed during the scan is not defined.
    std::vector<std::string> leftovers;
    while (const dirent* entry = readdir(dir)) {
        const std::string entryName = entry->d_name;
        for (const std::string& name : names) {
            if (isTemporaryOf(entryName, name)) {
                leftovers.push_back(entryName);
                // One match is enough; a name given twice would otherwise list the entry twice.
                break;
            }
        }
    }
    closedir(dir);
    int removed = 0;
    for (const std::string& entryName : leftovers) {
        const std::string path = folder + "/" + entryName;
        struct stat status;
        // Files and links only (a link itself, never what it names).
        if (lstat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) {
            continue;
        }
        if (::unlink(path.c_str()) == 0) {
            KM_LOG("Removed the temporary file of a write that did not finish: ", path);
            ++removed;
        } else {
            KM_LOG("Failed to remove the temporary file of an unfinished write: ", path);
            KM_LOG("       System error: ", std::strerror(errno));
        }
    }
    return removed;
}
