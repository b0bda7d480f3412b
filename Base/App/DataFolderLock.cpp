#include "Base/App/DataFolderLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Enough for a name that another copy replaces (a link taken away) at the
// same moment; a name that changes on every try is given up on.
constexpr int kTries = 8;
// Another copy holds the folder's lock only while it removes an entry.
constexpr int kFolderLockTries = 100;
constexpr useconds_t kFolderLockRetryMicroseconds = 10000;

// Opens the lock file without following a link and without blocking on a
// pipe: for writing (created when missing), else, in a folder or on a file
// that cannot be written, an existing one for reading, which locks as well.
// -1 with errno set when neither opens.
int openLockFile(const std::string& path) {
    const int flags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
    if (fd >= 0 || (errno != EACCES && errno != EPERM && errno != EROFS)) {
        return fd;
    }
    const int writeError = errno;
    const int readOnly = ::open(path.c_str(), O_RDONLY | flags);
    if (readOnly < 0 && errno == ENOENT) {
        // Nothing to lock, and nothing may be made: say why it could not.
        errno = writeError;
    }
    return readOnly;
}

// A lock file of this user's whose mode keeps it closed to them (a chmod
// 000): its owner is given reading and writing back, so that the lock is
// taken on the very file a running copy may hold (it opened the file before
// its mode was taken away). True when the mode was changed; errno as it was.
bool openToOwner(const std::string& path) {
    const int error = errno;
    struct stat status;
    const bool mended = lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
                        status.st_uid == geteuid() &&
                        (status.st_mode & (S_IRUSR | S_IWUSR)) != (S_IRUSR | S_IWUSR) &&
                        fchmodat(AT_FDCWD, path.c_str(), (status.st_mode & 07777) | S_IRUSR | S_IWUSR,
                                 AT_SYMLINK_NOFOLLOW) == 0;
    errno = error;
    return mended;
}

// After a refused open: the name gives nothing now (the file refused was
// removed, or, in a folder that cannot be written, there never was one),
// or a file of this user's that it may open (one put in the place of the
// file refused).
bool worthAnotherTry(const std::string& path) {
    struct stat now;
    if (lstat(path.c_str(), &now) != 0) {
        return errno == ENOENT;
    }
    return S_ISREG(now.st_mode) && now.st_uid == geteuid() &&
           (now.st_mode & (S_IRUSR | S_IWUSR)) == (S_IRUSR | S_IWUSR);
}

// What removeIfStill found.
enum class Removal { Removed, Changed, Failed };

// Removes the entry at path when it is still the one seen, else leaves the
// name alone: another copy starting at the same moment may have replaced
// that entry already, by a file it has locked since. Copies remove one at a
// time under an exclusive flock on the folder itself, so that the check and
// the removal go together; a folder that cannot be opened for that is left
// to the check alone. A lock on the folder that is not had
// within moments (another program keeps one) gives Failed, with errno
// EWOULDBLOCK; a failed removal gives Failed with the system's errno.
Removal removeIfStill(const std::string& folder, const std::string& path, const struct stat& seen) {
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        int locked = -1;
        int error = 0;
        for (int attempt = 0; attempt < kFolderLockTries; ++attempt) {
            locked = flock(folderFd, LOCK_EX | LOCK_NB);
            error = errno;
            if (locked == 0 || (error != EWOULDBLOCK && error != EINTR)) {
                break;
            }
            usleep(kFolderLockRetryMicroseconds);
        }
        if (locked != 0) {
            // Without the folder's lock the check and the removal would not
            // go together: nothing is removed.
            ::close(folderFd);
            errno = error;
            return Removal::Failed;
        }
    }
    Removal result = Removal::Changed;
    struct stat now;
    // An inode number freed by a removal is soon given to a new file: the
    // owner, the kind and the time of the last change tell the two apart.
    if (lstat(path.c_str(), &now) == 0 && now.st_dev == seen.st_dev && now.st_ino == seen.st_ino &&
        now.st_uid == seen.st_uid && (now.st_mode & S_IFMT) == (seen.st_mode & S_IFMT) &&
        now.st_ctim.tv_sec == seen.st_ctim.tv_sec && now.st_ctim.tv_nsec == seen.st_ctim.tv_nsec) {
        result = ::unlink(path.c_str()) == 0 ? Removal::Removed
                 : errno == ENOENT           ? Removal::Changed
                                             : Removal::Failed;
    }
    const int error = errno;
    if (folderFd >= 0) {
        // Closing the folder lets its lock go.
        ::close(folderFd);
    }
    errno = error;
    return result;
}

// Whether some process holds a flock on the file, as /proc/locks lists
// them ("1: FLOCK  ADVISORY  WRITE 1234 fe:00:10952800 0 EOF": the device's
// major and minor numbers in hex, the inode's number): a file another user
// holds that this user cannot open to try its lock. Lines of processes that
// wait for a lock ("1: -> FLOCK ...") hold none.
bool heldByAProcess(const struct stat& file) {
    std::FILE* locks = std::fopen("/proc/locks", "re");
    if (locks == nullptr) {
        return false;
    }
    char wanted[64];
    std::snprintf(wanted, sizeof wanted, "%02x:%02x:%lu", major(file.st_dev), minor(file.st_dev),
                  static_cast<unsigned long>(file.st_ino));
    bool held = false;
    char line[256];
    while (!held && std::fgets(line, sizeof line, locks) != nullptr) {
        char kind[16] = {};
        char place[64] = {};
        held = std::sscanf(line, "%*s %15s %*s %*s %*s %63s", kind, place) == 2 &&
               std::strcmp(kind, "FLOCK") == 0 && std::strcmp(place, wanted) == 0;
    }
    std::fclose(locks);
    return held;
}

// "a file of root (uid 0)", or with the uid alone when it has no name.
std::string fileOfUser(uid_t uid) {
    const passwd* user = getpwuid(uid);
    const std::string id = "uid " + std::to_string(uid);
    return user != nullptr && user->pw_name != nullptr
               ? "a file of " + std::string(user->pw_name) + " (" + id + ")"
               : "a file of " + id;
}

}  // namespace

DataFolderLock::~DataFolderLock() {
    release();
}

void DataFolderLock::release() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

DataFolderLock::Result DataFolderLock::acquire(const std::string& folder) {
    release();
    m_reason.clear();
    m_replaced.clear();
    m_path = folder + "/" + kFileName;
    bool givenBack = false;
    // Why a file that seemed open to this user was refused, should that be
    // the last word.
    std::string unopened;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const int fd = openLockFile(m_path);
        const int openError = fd < 0 ? errno : 0;
        if (openError == EACCES && !givenBack && openToOwner(m_path)) {
            givenBack = true;
            continue;
        }
        struct stat seen;
        if (openError == EACCES && lstat(m_path.c_str(), &seen) == 0 && S_ISREG(seen.st_mode) &&
            seen.st_uid != geteuid()) {
            // Another user's file that this user cannot open (left by a
            // copy run as that user with this user's home): nothing can
            // lock it. While a copy of that user holds it, that copy plays
            // with this folder; else, in a folder that lets it, a new file
            // of this user's takes its place.
            if (heldByAProcess(seen)) {
                return Result::HeldByAnother;
            }
            const Removal removal = removeIfStill(folder, m_path, seen);
            if (removal == Removal::Removed) {
                m_replaced = fileOfUser(seen.st_uid) + " that this user cannot open";
            }
            if (removal != Removal::Failed) {
                continue;
            }
            // The folder keeps it: what is said is that it cannot be opened.
        } else if (openError == EACCES && worthAnotherTry(m_path)) {
            // The file refused went meanwhile: another copy starting at the
            // same moment removed another user's file, and may have put its
            // own in its place. Tried again; should every try end so, the
            // refusal is what is said.
            unopened = std::strerror(openError);
            continue;
        }
        if (openError == ELOOP) {
            // A symbolic link in the file's place: locking what it names
            // could create a file elsewhere. It goes (unless it went
            // meanwhile); a new file is made.
            Removal removal = Removal::Changed;
            if (lstat(m_path.c_str(), &seen) == 0 && S_ISLNK(seen.st_mode)) {
                removal = removeIfStill(folder, m_path, seen);
            }
            if (removal == Removal::Failed) {
                m_reason = std::strerror(errno);
                return Result::Unavailable;
            }
            if (removal == Removal::Removed) {
                m_replaced = "a symbolic link";
            }
            continue;
        }
        if (fd < 0) {
            m_reason = std::strerror(openError);
            return Result::Unavailable;
        }
        struct stat opened;
        if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            m_reason = "not a regular file";
            return Result::Unavailable;
        }
        int locked = 0;
        do {
            locked = flock(fd, LOCK_EX | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) {
                return Result::HeldByAnother;
            }
            m_reason = std::strerror(error);
            return Result::Unavailable;
        }
        // The lock counts only on the file the name gives now: another copy
        // may have replaced it in between (a link it took away).
        struct stat named;
        if (lstat(m_path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino) {
            // A file of this process's user that others cannot read (made
            // under a strict umask, by a copy run with sudo, say) is opened
            // to reading by all: another user's copy locks it then, and is
            // stopped, rather than finding a file it can neither lock nor
            // tell is held.
            constexpr mode_t kReadable = S_IRUSR | S_IRGRP | S_IROTH;
            if (opened.st_uid == geteuid() && (opened.st_mode & kReadable) != kReadable) {
                fchmod(fd, (opened.st_mode & 07777) | kReadable);
            }
            m_fd = fd;
            return Result::Taken;
        }
        ::close(fd);
    }
    m_reason = unopened.empty() ? "the lock file was replaced on every try" : unopened;
    return Result::Unavailable;
}
