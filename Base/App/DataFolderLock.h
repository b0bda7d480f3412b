#pragma once
// One copy of the game at a time on a user data folder: an advisory lock
// (flock) on the file kFileName in that folder. The kernel drops the lock
// with the process however it ends (a normal exit, a kill, a crash), so a
// copy that died leaves nothing that stops the next start: the file itself
// means nothing, is never written and stays in place.
//
//   DataFolderLock lock;
//   if (lock.acquire(folder) == DataFolderLock::Result::HeldByAnother) { ... }
//
// The file is opened without following a link (a symbolic link in its place
// is replaced by a new file), created when missing. A file of the user's own
// that its mode closes to them (chmod 000) is given reading and writing back
// and locked: the same file, so that a copy that opened it before its mode
// was taken away still stops this one; a file of the user's that others
// cannot read (a strict umask) is opened to reading by all, so that a copy
// of another user's can lock it too. Another user's file that this user
// cannot open (left by a copy run as root with this user's home) is
// HeldByAnother while a process holds a flock on it (/proc/locks lists it:
// that copy plays with this folder), else replaced, where the folder lets
// it be removed, by a new file of this user's, which is locked. A copy removes what is at the name only while it
// holds a flock on the folder itself and after seeing that it is still the
// entry it could not use, so that two copies starting at once never remove
// the file one of them has just made and locked. In a folder that cannot be
// written an existing file is still locked (read-only), so a second copy is
// recognised there too; without one the lock is Unavailable, and the game,
// which cannot keep anything there anyway, runs without it.

#include <string>

class DataFolderLock {
public:
    static constexpr const char* kFileName = "krel.lock";

    enum class Result {
        Taken,          // this process holds the lock until release or its end
        HeldByAnother,  // another process (or another lock object) holds it
        Unavailable,    // no lock can be had in this folder; reason() says why
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock on the folder without waiting. An object holds at most
    // one lock: a held one is released first.
    Result acquire(const std::string& folder);
    // Gives the lock up (closes the file); nothing when none is held.
    void release();
    bool held() const { return m_fd >= 0; }
    // The lock file's path (set by acquire).
    const std::string& path() const { return m_path; }
    // Why the last acquire gave Unavailable (the system's words); else empty.
    const std::string& reason() const { return m_reason; }
    // What the last acquire removed to make the lock file in its place, for
    // the log ("a symbolic link", "a file of root (uid 0) that this user
    // cannot open"); else empty.
    const std::string& replaced() const { return m_replaced; }

private:
    int m_fd = -1;
    std::string m_path;
    std::string m_reason;
    std::string m_replaced;
};
