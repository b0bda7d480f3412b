// The program's entry point: takes the user data folder for this copy of the
// game, prepares the log, finds the game's data and starts the random source,
// then drives one KrelApplication through its whole life.
// A failure that stops the program (no SDL, no display, no window, a picture
// the title or the menus need that cannot be read, an exception in the main
// loop) ends it with status 1 and one plain line on stderr (FatalError); a
// data folder that cannot be written is said once on stderr at start, and the
// game runs on without keeping anything; so is each other file of the game's
// data that cannot be read (DamagedData).

#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "Base/App/DamagedData.h"
#include "Base/App/DataFolderLock.h"
#include "Base/App/FatalError.h"
#include "Base/App/Log.h"
#include "Base/App/PathManager.h"
#include "Base/App/Random.h"
#include "Base/App/SafeFile.h"
#include "Code/Game/GameOptions.h"
#include "Code/Game/HighScoreFile.h"
#include "Code/Game/KrelApplication.h"
#include "Code/Game/MenuBackdrop.h"
#include "Code/Game/SaveGameFile.h"
#include "Code/Game/SlotIndex.h"

namespace {

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The files the game writes into its data folder (each through SafeFile),
// and the folder's write test.
std::vector<std::string> ownFiles() {
    std::vector<std::string> names = {fileNameOf(GameOptions::path()), fileNameOf(HighScoreFile::defaultPath()),
                                      fileNameOf(SlotIndex::path()), PathManager::kWriteTestName};
    for (int slot = 1; slot <= SaveGameFile::kSlots; ++slot) {
        names.push_back(SaveGameFile::fileName(slot));
    }
    return names;
}

// Whether the game can keep its files; says so on stderr once when not.
// Otherwise removes what saves cut off by a kill left behind.
bool prepareDataFolder(const std::string& folder) {
    std::string reason;
    if (!PathManager::canWriteFolder(folder, reason)) {
        KM_LOG("The user data folder cannot be written: ", folder + " (" + reason + ")");
        std::fprintf(stderr,
                     "%s: cannot write in the data folder %s (%s): options, scores and saved games will "
                     "not be kept%s\n",
                     program_invocation_short_name, Log::escape(folder).c_str(), reason.c_str(),
                     Log::isOpen() ? "" : ", and there is no log");
        return false;
    }
    SafeFile::removeLeftovers(folder, ownFiles());
    return true;
}

// Where the install puts the program and its data, below its prefix.
#ifndef KREL_INSTALL_PROGRAM_DIR
#define KREL_INSTALL_PROGRAM_DIR ""
#endif
#ifndef KREL_INSTALL_DATA_DIR
#define KREL_INSTALL_DATA_DIR ""
#endif

// Makes the first place that holds the game's data the resource root: the
// folder the program runs in, the program's own folder (a build), or the
// install's data folder found from the program's path. When none does, the
// one line that names them, and false.
bool findGameData(PathManager& paths) {
    std::error_code error;
    const std::string current = std::filesystem::current_path(error).string();
    const std::vector<PathManager::ResourcePlace> places =
        PathManager::resourcePlaces(error ? std::string() : current, PathManager::programPath(),
                                    KREL_INSTALL_PROGRAM_DIR, KREL_INSTALL_DATA_DIR);
    // The menus' backdrop: the first picture of every run.
    const std::string needed = "Textures/" + MenuBackdrop::pictures().front().first;
    if (paths.findRoot(places, needed) >= 0) {
        return true;
    }
    std::string looked;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (i > 0) {
            looked += i + 1 == places.size() ? " or " : ", ";
        }
        looked += places[i].shown + " (" + places[i].what + ")";
    }
    FatalError::report("cannot find the game's data (Textures/, Audio/, Levels/ and " + needed + ") in " +
                       looked + ": start the game with its launcher, or build or install it again");
    return false;
}

}  // namespace

int main() {
    // A file that may not grow any further (a size limit on the process)
    // fails the write, which keeps the old file, as a full disk does; the
    // signal would end the program instead.
    std::signal(SIGXFSZ, SIG_IGN);
    PathManager* paths = PathManager::instance();
    paths->setProductFolder("zuvuvoduded");
    const std::string dataFolder = paths->getUserDataFolder();
    // One copy at a time on the data folder: a second one ends here, before
    // it has touched any file of the first (the log included).
    DataFolderLock lock;
    const DataFolderLock::Result locked = lock.acquire(dataFolder);
    if (locked == DataFolderLock::Result::HeldByAnother) {
        FatalError::report("the game is already running with the data folder " + dataFolder +
                           ": one copy at a time can use it");
        PathManager::destroy();
        return 1;
    }
    // A log that cannot be opened drops every line; start-up goes on.
    Log::open(dataFolder + PathManager::getSeparator() + "kmlog.txt");
    KM_LOG("Krel Morvish: Nightvane! version ", KREL_VERSION);
    if (!findGameData(*paths)) {
        PathManager::destroy();
        Log::close();
        return 1;
    }
    if (!lock.replaced().empty()) {
        KM_LOG("The lock file was replaced by a new one: ", lock.path() + " was " + lock.replaced());
    }
    const bool writable = prepareDataFolder(dataFolder);
    if (locked == DataFolderLock::Result::Unavailable) {
        // Where nothing can be written two copies cannot spoil each other's
        // files; elsewhere a second copy would not be stopped: say so.
        KM_LOG("The user data folder cannot be locked: ", lock.path() + " (" + lock.reason() + ")");
        if (writable) {
            std::fprintf(stderr,
                         "%s: cannot lock the data folder %s (%s: %s): a second copy of the game would not "
                         "be stopped\n",
                         program_invocation_short_name, Log::escape(dataFolder).c_str(),
                         Log::escape(lock.path()).c_str(), lock.reason().c_str());
        }
    }
    Random::restart(static_cast<std::uint32_t>(std::time(nullptr)));

    // A file of the game's data that cannot be read is named on stderr; one
    // the title or the menus need ends the start.
    DamagedData::sayOnStderr(true);
    KrelApplication* app = new (std::nothrow) KrelApplication();
    KM_CHECK_NEW(app);
    app->setStopOnDamagedData(true);
    int status = 1;
    if (app->startUp() == 0) {
        app->run();
        app->tearDown();
        status = app->stoppedByError() ? 1 : 0;
    } else if (!FatalError::reported()) {
        FatalError::report("the game could not start");
    }
    delete app;
    PathManager::destroy();
    Log::close();
    return status;
}
