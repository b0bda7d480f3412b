/*
 * Collects the data files that could not be read and announces each once. A loader calls report,
 * or reportUnreadable when the reason must first be worked out by whyUnreadable; both end in one
 * process-wide list, the log and, if switched on, stderr. The list is keyed by the shortened path
 * from shown, so the same file reached twice is recognised.
 */
#include "Base/App/DamagedData.h"

#include <sys/stat.h>
#include <unistd.h>

#include "Base/App/DataFile.h"
#include "Base/App/FatalError.h"
#include "Base/App/Log.h"
#include "Base/App/PathManager.h"

const char* const DamagedData::kAdvice = "the game's data is damaged: make it again or install again";
const char* const DamagedData::kCutShort = "cut short";

namespace {

struct State {
    std::vector<DamagedData::File> files;
    bool sayOnStderr = false;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void DamagedData::report(Kind kind, const std::string& path, const std::string& why) {
    State& s = state();
    const std::string name = shown(path);
    for (const File& file : s.files) {
        if (file.shown == name) {
            return;
        }
    }
    s.files.push_back({kind, name, why});
    KM_LOG("ERROR! Game data cannot be read: ", name + " (" + why + ")");
    if (!s.sayOnStderr) {
        return;
    }
    // The count includes files recorded while stderr was off. Files 1 to 10 get their own line,
    // the 11th triggers the general one, and later ones go only to the log.
    if (s.files.size() <= kMaxLines) {
        FatalError::say(line(s.files.back()));
    } else if (s.files.size() == kMaxLines + 1) {
        FatalError::say(std::string("more files of the game's data cannot be read, the log names each: ") +
                        kAdvice);
    }
}

void DamagedData::reportUnreadable(Kind kind, const std::string& path, const std::string& content) {
    const char* otherwise = kind == Kind::Picture ? "not a picture the game can read"
                            : kind == Kind::Sound ? "not a sound the game can read"
                                                  : "cannot be opened";
    report(kind, path, whyUnreadable(path, content.empty() ? otherwise : content));
}

std::string DamagedData::whyUnreadable(const std::string& path, const std::string& otherwise) {
    std::string why;
    const int fd = DataFile::open(path, &why);
    if (fd < 0) {
        return why;
    }
    // The file opened, so its place is fine; only a size of 0 still explains the failure, ahead of
    // the caller's reason.
    struct stat status {};
    const bool empty = fstat(fd, &status) == 0 && status.st_size == 0;
    ::close(fd);
    return empty ? "empty" : otherwise;
}

std::string DamagedData::shown(const std::string& path) {
    const std::string& root = PathManager::instance()->getRoot();
    // The path must be longer than the root, so the root itself is not shortened to nothing.
    if (!root.empty() && path.size() > root.size() && path.compare(0, root.size(), root) == 0) {
        return path.substr(root.size());
    }
    if (path.compare(0, 2, "./") == 0) {
        return path.substr(2);
    }
    return path;
}

const std::vector<DamagedData::File>& DamagedData::files() {
    return state().files;
}

std::string DamagedData::line(const File& file) {
    return "cannot read " + file.shown + " (" + file.why + "): " + kAdvice;
}

void DamagedData::sayOnStderr(bool on) {
    state().sayOnStderr = on;
}

// Leaves the stderr switch as it is.
void DamagedData::reset() {
    state().files.clear();
}
