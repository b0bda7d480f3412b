#include "Base/App/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Enough for a name that another copy replaces (a link taken away) at the
// same moment; a name that changes on every try is given up on.
constexpr int kTries = 8;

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
    m_path = folder + "/" + kFileName;
    bool givenBack = false;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const int fd = openLockFile(m_path);
        if (fd < 0 && errno == EACCES && !givenBack && openToOwner(m_path)) {
            givenBack = true;
            continue;
        }
        if (fd < 0 && errno == ELOOP) {
            // A symbolic link in the file's place: locking what it names
            // could create a file elsewhere. It goes; a new file is made.
            if (::unlink(m_path.c_str()) != 0 && errno != ENOENT) {
                m_reason = std::strerror(errno);
                return Result::Unavailable;
            }
            continue;
        }
        if (fd < 0) {
            m_reason = std::strerror(errno);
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
            m_fd = fd;
            return Result::Taken;
        }
        ::close(fd);
    }
    m_reason = "the lock file was replaced on every try";
    return Result::Unavailable;
}
