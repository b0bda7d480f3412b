/*
 * Gives tests a scratch folder, a log capture, SDL video, a child process with fewer rights and
 * whole-file reads and writes. TempDir and LogCapture act in their constructors and destructors,
 * so scope decides how long they hold. LogCapture keeps one stream and splits it afresh on each
 * call, while runAsUser carries the body's text from child to parent through a pipe.
 */
#include "tests/support/TestSupport.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <SDL/SDL.h>

#include "Base/App/Log.h"

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/krel-test-XXXXXX";
    // mkdtemp replaces the X's in the buffer itself, so pattern holds the finished name
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

LogCapture::LogCapture() {
    Log::attach(&m_stream);
}

LogCapture::~LogCapture() {
    Log::attach(nullptr);
}

std::vector<std::string> LogCapture::lines() const {
    std::vector<std::string> result;
    std::istringstream in(m_stream.str());
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

std::vector<std::string> LogCapture::messages() const {
    std::vector<std::string> result;
    for (const std::string& line : lines()) {
        // Only the first two separators count: "a.cpp : 12 : x : y" gives "x : y". A line with
        // fewer than two is kept whole.
        const std::size_t first = line.find(" : ");
        const std::size_t second = first == std::string::npos ? first : line.find(" : ", first + 3);
        result.push_back(second == std::string::npos ? line : line.substr(second + 3));
    }
    return result;
}

bool LogCapture::contains(const std::string& fragment) const {
    return m_stream.str().find(fragment) != std::string::npos;
}

void LogCapture::clear() {
    m_stream.str(std::string());
    // The call above drops the text; this one only resets the stream's state flags.
    m_stream.clear();
}

bool startTestVideo() {
    setenv("LP_NUM_THREADS", "0", 1);
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            return true;
        }
        SDL_Delay(100);
    }
    return false;
}

std::string runAsUser(const std::function<std::string()>& body) {
    int answer[2];
    if (pipe(answer) != 0) {
        return "child: no pipe";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(answer[0]);
        std::string text;
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
            const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
            // The groups go first, because after setuid the process no longer has the right to
            // change them.
            if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) {
                text = "child: cannot become nobody";
            }
        }
        if (text.empty()) {
            // Never back into the test program: the child ends here.
            try {
                text = body();
            } catch (...) {
                text = "child: an exception";
            }
        }
        const bool written = write(answer[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        // Without the exit handlers: the leak checker runs in the parent.
        _exit(written ? 0 : 1);
    }
    // While the parent holds a write end, the read loop below would never see end of file.
    close(answer[1]);
    if (child < 0) {
        close(answer[0]);
        return "child: no fork";
    }
    std::string text;
    char buffer[256];
    ssize_t length = 0;
    // Reading comes before waitpid: a child whose text overfills the pipe blocks in write until
    // someone reads it.
    while ((length = read(answer[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(length));
    }
    close(answer[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Catches a child killed by a signal as well as one whose write fell short; whatever did
    // arrive goes into the message.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "child: ended without an answer (" + text + ")";
    }
    return text;
}

std::string readFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

bool makeNotAFile(const std::string& path, const std::string& what) {
    if (what == "folder") {
        return mkdir(path.c_str(), 0755) == 0;
    }
    if (what == "pipe") {
        return mkfifo(path.c_str(), 0644) == 0;
    }
    if (what == "device") {
        return symlink("/dev/zero", path.c_str()) == 0;
    }
    return false;
}
