#pragma once
// Helpers for tests: a temporary folder removed afterwards, and a capture of
// the process log.

#include <functional>
#include <sstream>
#include <string>
#include <vector>

// A fresh folder below the system's temporary folder, removed with its
// content when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Routes the process log into memory for its lifetime.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string text() const { return m_stream.str(); }
    std::vector<std::string> lines() const;
    // The message part of each line (after "file : line : ").
    std::vector<std::string> messages() const;
    bool contains(const std::string& fragment) const;
    void clear();

private:
    std::ostringstream m_stream;
};

// Starts SDL's video for a test that opens a real window. A busy X server may
// refuse a connection for a moment, so it is asked again for up to 5 s. Mesa
// renders on the calling thread: the leak checker's stop at exit is not safe
// with its worker threads running. False when video never came up.
bool startTestVideo();

// Runs `body` in a child process as an ordinary user, whom file permissions
// stop: the test's own user, or "nobody" when the tests run as root (as CI
// does), since root opens and writes whatever a mode says. Gives what the
// child's `body` returned; a text that starts with "child: " when the child
// could not become that user or ended without an answer. What the child
// works in must be open to that user (a TempDir given mode 0777, say).
std::string runAsUser(const std::function<std::string()>& body);

std::string readFile(const std::string& path);
// Puts what is not a regular file at path (nothing there yet): "folder", a
// folder; "pipe", a named pipe nobody writes; "device", a link to /dev/zero.
// False for any other word (nothing made) and when it cannot be made.
bool makeNotAFile(const std::string& path, const std::string& what);
void writeFile(const std::string& path, const std::string& content);
