// The program's entry point: prepares the user data folder, the log and the
// random source, then drives one KrelApplication through its whole life.
// Exits with status 1 when start-up fails (no SDL, no window).

#include <csignal>
#include <ctime>
#include <new>
#include <string>

#include "Base/App/Log.h"
#include "Base/App/PathManager.h"
#include "Base/App/Random.h"
#include "Code/Game/KrelApplication.h"

int main() {
    // A file that may not grow any further (a size limit on the process)
    // fails the write, which keeps the old file, as a full disk does; the
    // signal would end the program instead.
    std::signal(SIGXFSZ, SIG_IGN);
    PathManager* paths = PathManager::instance();
    paths->setProductFolder("zuvuvoduded");
    // A log that cannot be opened drops every line; start-up goes on.
    Log::open(paths->getUserDataFolder() + PathManager::getSeparator() + "kmlog.txt");
    paths->setRoot("./");
    Random::restart(static_cast<std::uint32_t>(std::time(nullptr)));

    KrelApplication* app = new (std::nothrow) KrelApplication();
    KM_CHECK_NEW(app);
    int status = 1;
    if (app->startUp() == 0) {
        app->run();
        app->tearDown();
        status = 0;
    }
    delete app;
    PathManager::destroy();
    Log::close();
    return status;
}
