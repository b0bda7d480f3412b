// The program's entry point: prepares the user data folder, the log and the
// random source, then drives one KrelApplication through its whole life.
// A failure that stops the program (no SDL, no display, no window, an
// exception in the main loop) ends it with status 1 and one plain line on
// stderr (FatalError); a data folder that cannot be written is said once on
// stderr at start, and the game runs on without keeping anything.

#include <csignal>
#include <cstdio>
#include <ctime>
#include <new>
#include <string>
#include <vector>

#include "Base/App/FatalError.h"
#include "Base/App/Log.h"
#include "Base/App/PathManager.h"
#include "Base/App/Random.h"
#include "Base/App/SafeFile.h"
#include "Code/Game/GameOptions.h"
#include "Code/Game/HighScoreFile.h"
#include "Code/Game/KrelApplication.h"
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
void prepareDataFolder(const std::string& folder) {
    std::string reason;
    if (!PathManager::canWriteFolder(folder, reason)) {
        KM_LOG("The user data folder cannot be written: ", folder + " (" + reason + ")");
        std::fprintf(stderr,
                     "%s: cannot write in the data folder %s (%s): options, scores and saved games will "
                     "not be kept%s\n",
                     program_invocation_short_name, Log::escape(folder).c_str(), reason.c_str(),
                     Log::isOpen() ? "" : ", and there is no log");
        return;
    }
    SafeFile::removeLeftovers(folder, ownFiles());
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
    // A log that cannot be opened drops every line; start-up goes on.
    Log::open(dataFolder + PathManager::getSeparator() + "kmlog.txt");
    KM_LOG("Krel Morvish: Nightvane! version ", KREL_VERSION);
    prepareDataFolder(dataFolder);
    paths->setRoot("./");
    Random::restart(static_cast<std::uint32_t>(std::time(nullptr)));

    KrelApplication* app = new (std::nothrow) KrelApplication();
    KM_CHECK_NEW(app);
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
