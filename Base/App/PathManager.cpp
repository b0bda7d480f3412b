/*
 * Finds the folder that holds the game's data, builds the per-user data folder and answers small
 * questions about files and folders. resourcePlaces turns what is known about the current folder
 * and the program's path into candidates; findRoot probes them with missingResources and stores
 * the winner in m_root, which existsUnderRoot puts before a name. The root therefore has to be
 * set, by findRoot or setRoot, before names are looked up under it. The root, the product folder
 * and the override of the application-data folder live in one instance that is made on first use.
 */
#include "Base/App/PathManager.h"

#include <SDL/SDL.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "Base/App/Log.h"

namespace {
PathManager* g_instance = nullptr;

// Far beyond what the system allows for a path.
constexpr std::size_t kLongestProgramPath = 1 << 20;

// Takes null because getenv returns null for an unset variable. A set but empty or relative value
// also fails, so the caller goes on to its next source.
bool isAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// Why a folder that is not there could not be made (createFolder says
// nothing): the first of its parents that is there tells, as a read-only
// file system or a folder without write permission. errno of the missing
// folder otherwise.
int whyMissing(const std::string& folder) {
    std::string parent = folder;
    for (;;) {
        const std::size_t slash = parent.find_last_of('/');
        if (slash == std::string::npos) {
            parent = ".";
        } else {
            // Keeps the slash when it is the first character, so "/a" becomes "/" and not an empty
            // string. "/a/b/c" is climbed as "/a/b", "/a", "/".
            parent.erase(slash == 0 ? 1 : slash);
        }
        struct stat status;
        if (stat(parent.c_str(), &status) == 0) {
            if (!S_ISDIR(status.st_mode)) {
                return ENOTDIR;
            }
            // A parent that could take a new folder explains nothing, so the plain "not there" is
            // the answer in that case.
            return access(parent.c_str(), W_OK | X_OK) != 0 ? errno : ENOENT;
        }
        // Climbing helps only while the parent itself is missing. "/" and "." have nothing above
        // them to try, and without this test the loop would not end there.
        if (errno != ENOENT || parent == "/" || parent == ".") {
            return errno;
        }
    }
}
}  // namespace

PathManager* PathManager::instance() {
    if (g_instance == nullptr) {
        g_instance = new (std::nothrow) PathManager();
        KM_CHECK_NEW(g_instance);
    }
    return g_instance;
}

void PathManager::destroy() {
    // Deleting null does nothing, so this may run before any instance() call. Pointers from
    // instance() and references from getRoot() or getProductFolder() are dead afterwards, and the
    // next instance() starts with empty settings.
    delete g_instance;
    g_instance = nullptr;
}

std::vector<PathManager::ResourcePlace> PathManager::resourcePlaces(const std::string& currentFolder,
                                                                    const std::string& program,
                                                                    const std::string& installProgramFolder,
                                                                    const std::string& installDataFolder) {
    std::vector<ResourcePlace> places;
    // Duplicates are found by the shown path, because the current folder is looked at as "." and
    // would not match its own absolute path. With currentFolder "/opt/g" and program
    // "/opt/g/krel", the second place is dropped.
    const auto add = [&places](const std::string& folder, const std::string& shown, const char* what) {
        for (const ResourcePlace& place : places) {
            if (place.shown == shown) {
                return;
            }
        }
        places.push_back({folder, shown, what});
    };
    add(".", currentFolder.empty() ? "." : currentFolder, "the current folder");
    const std::size_t slash = program.rfind('/');
    if (program.empty() || slash == std::string::npos) {
        return places;
    }
    // A program directly under the root, such as "/krel", has its slash at 0, where substr would
    // give an empty folder.
    const std::string programFolder = slash == 0 ? "/" : program.substr(0, slash);
    add(programFolder, programFolder, "the program's folder");
    // <prefix>/lib/games/krel/krel: the data is in <prefix>/share/games/krel.
    const std::string tail = "/" + installProgramFolder;
    // The tail's leading slash makes it match whole folder names only, so "/usr/mylib/games/krel"
    // does not end in "/lib/games/krel". The size test comes first to keep the subtraction from
    // wrapping. "/usr/lib/games/krel" has 19 characters and the tail 15, which leaves the prefix
    // "/usr".
    if (!installProgramFolder.empty() && !installDataFolder.empty() && programFolder.size() > tail.size() &&
        programFolder.compare(programFolder.size() - tail.size(), tail.size(), tail) == 0) {
        const std::string data =
            programFolder.substr(0, programFolder.size() - tail.size()) + "/" + installDataFolder;
        add(data, data, "the install's data folder");
    }
    return places;
}

std::string PathManager::missingResources(const std::string& folder, const std::string& neededFile) {
    std::string missing;
    const auto lacks = [&missing](const std::string& name) {
        missing += (missing.empty() ? "" : ", ") + name;
    };
    struct stat status;
    for (const char* name : {"Textures", "Audio", "Levels"}) {
        if (stat((folder + "/" + name).c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
            lacks(std::string(name) + "/");
        }
    }
    // The file is looked at only once all three folders are there, so the result names either
    // folders or the file, not both. An empty neededFile skips this step, which findRoot's second
    // pass relies on.
    if (missing.empty() && !neededFile.empty()) {
        const std::string path = folder + "/" + neededFile;
        if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || access(path.c_str(), R_OK) != 0) {
            lacks(neededFile);
        }
    }
    return missing;
}

int PathManager::findRoot(const std::vector<ResourcePlace>& places, const std::string& neededFile) {
    for (std::size_t i = 0; i < places.size(); ++i) {
        const ResourcePlace& place = places[i];
        const std::string missing = missingResources(place.folder, neededFile);
        if (missing.empty()) {
            // The root ends in a slash because names are appended to it directly.
            m_root = place.folder == "." ? "./" : place.folder + "/";
            KM_LOG("Game data found in ", place.shown + " (" + place.what + ")");
            return static_cast<int>(i);
        }
        KM_LOG("No game data in ", place.shown + " (" + place.what + "), missing " + missing);
    }
    // No place is whole: the first with the data's folders is the game's
    // data, damaged (what it lacks is named when it is read).
    for (std::size_t i = 0; i < places.size(); ++i) {
        const ResourcePlace& place = places[i];
        // Without a neededFile this pass would repeat the question the first one has already
        // answered with no for each place.
        if (!neededFile.empty() && missingResources(place.folder, "").empty()) {
            m_root = place.folder == "." ? "./" : place.folder + "/";
            KM_LOG("Game data found in ", place.shown + " (" + place.what + "), without a readable " + neededFile);
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string PathManager::programPath() {
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) {
            return std::string();
        }
        // readlink cuts a long path without an error and adds no terminating null. A length equal
        // to the buffer's may therefore be a cut path, and only a shorter one is taken as whole;
        // otherwise the buffer is doubled and the link read again.
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        }
        if (buffer.size() >= kLongestProgramPath) {
            return std::string();
        }
        buffer.resize(buffer.size() * 2);
    }
}

// The root is kept as given. No slash is added, so the caller supplies one at the end.
void PathManager::setRoot(const std::string& root) {
    m_root = root;
}

const std::string& PathManager::getRoot() const {
    return m_root;
}

void PathManager::setProductFolder(const std::string& productFolder) {
    m_productFolder = productFolder;
}

const std::string& PathManager::getProductFolder() const {
    return m_productFolder;
}

void PathManager::setApplicationDataFolder(const std::string& folder) {
    m_applicationDataFolder = folder;
}

std::string PathManager::defaultApplicationDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (isAbsolute(xdg)) {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    if (isAbsolute(home)) {
        return std::string(home) + "/.local/share";
    }
    const passwd* entry = getpwuid(getuid());
    // The entry lies in storage that the C library may reuse, so the folder is copied into a
    // string at once.
    if (entry != nullptr && isAbsolute(entry->pw_dir)) {
        return std::string(entry->pw_dir) + "/.local/share";
    }
    return std::string();
}

std::string PathManager::getUserDataFolder() const {
    const std::string base =
        m_applicationDataFolder.empty() ? defaultApplicationDataFolder() : m_applicationDataFolder;
    if (base.empty()) {
        return ".";
    }
    std::string folder = base + getSeparator() + "Hollerwick";
    // A failure here does not show in the result: the path is returned even when the folder could
    // not be made. canWriteFolder is the way to find out.
    createFolder(folder);
    folder += getSeparator() + m_productFolder;
    createFolder(folder);
    return folder;
}

std::string PathManager::getSeparator() {
    return "/";
}

int PathManager::createFolder(const std::string& path) {
    // Walk the path and create each missing component, like `mkdir -p`.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        // EEXIST is the normal case for the upper folders and the walk goes on. After another
        // error the deeper folders could not be made either.
        if (!part.empty() && mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            break;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    return 0;
}

bool PathManager::existsUnderRoot(const std::string& name) {
    return fileExists(instance()->getRoot() + name);
}

bool PathManager::acceptResourceName(const std::string& name) {
    bool leaves = !name.empty() && name[0] == '/';
    // Whole parts are compared, so "a/../b" is refused while "a..b" passes. start may equal the
    // size, after a trailing slash or for an empty name, and that empty part is harmless.
    for (std::size_t start = 0; !leaves && start <= name.size();) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        leaves = name.compare(start, end - start, "..") == 0;
        start = end + 1;
    }
    if (leaves) {
        KM_LOG("Name outside the resource folder refused: ", name);
    }
    return !leaves;
}

bool PathManager::canWriteFolder(const std::string& folder, std::string& reason) {
    reason.clear();
    struct stat status;
    if (stat(folder.c_str(), &status) != 0) {
        reason = std::strerror(errno == ENOENT ? whyMissing(folder) : errno);
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        reason = std::strerror(ENOTDIR);
        return false;
    }
    // Making a real file also catches what permission bits do not show, such as a full disk.
    // mkstemp overwrites the X's in place, hence the writable, null-terminated copy.
    std::string pattern = folder + "/" + kWriteTestName + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    close(fd);
    unlink(name.data());
    return true;
}

bool PathManager::fileExists(const std::string& path) {
    // Asked without opening: a named pipe in the place would hold an open.
    return ::access(path.c_str(), R_OK) == 0;
}

// The result is 0 in every case, so it does not tell whether the file is gone.
int PathManager::deleteFile(const std::string& path) {
    if (fileExists(path)) {
        std::remove(path.c_str());
    }
    return 0;
}

void PathManager::getScreenSize(int& width, int& height) {
    width = 0;
    height = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    // Once a video mode is set, SDL reports that mode's size here, not the desktop's.
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info != nullptr) {
        width = info->current_w;
        height = info->current_h;
    }
}
