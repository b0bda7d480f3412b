// krelbench: one run of each of the game's benchmarks (tools/bench.sh runs it
// several times and prints the table; docs/benchmarks.md says what each
// figure means). Every result is a line "name value" on stdout.
//
//   krelbench startup --game BUILD/krel
//       starts the game in its build folder with KREL_BENCH_FIRST_FRAME set
//       and reports the time from the start to its first swapped frame
//       (startup_ms).
//   krelbench load --root BUILD/ [--window]
//       reads every level file in BUILD/Levels into a level as a game starts
//       it, once each after an untimed pass over all of them (load_ms FILE
//       MS); --window with a real window, so the pictures are uploaded as
//       textures too.
//   krelbench largest --root BUILD/ ROUTE...
//       prints the route whose level is the largest (the area of its maps,
//       then its file size); a route to the main exit before the others.
//   krelbench update --root BUILD/ [--frames N] ROUTE
//       plays the route without a window; per frame, the time of the level's
//       update alone (update_median_us, update_p99_us).
//   krelbench frame --root BUILD/ [--frames N] ROUTE
//       plays the route in a real window: per frame, the route's keys, the
//       update, clearing, drawing and swapping (frame_median_ms,
//       frame_p99_ms), and the peak of the process's RssAnon
//       (rss_anon_peak_kb).
//   krelbench evenness
//       how evenly the hero runs from one drawn frame to the next on 60 and
//       144 Hz displays, the frames as the game's loop measures them (whole
//       ms of the tick counter), with the world's step and with other steps
//       for comparison: the largest difference between the hero's move in a
//       drawn frame and his run in the display's true frame time, and the
//       same for the camera's scroll (evenness_<HZ>hz_px for the world's
//       step; evenness_step HZ STEP HERO_PX CAMERA_PX for each step).
// --frames N stops after N frames (the smoke test); a route that does not
// end as it expects is reported (route_verdict) and makes the status 1.

#include <GL/gl.h>
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Base/App/SpecialKey.h"
#include "Base/Gph/GphCamera.h"
#include "Base/Gph/GphWindow.h"
#include "Base/Shp/ShpCoord.h"
#include "Code/Common/Level.h"
#include "Code/Common/Map.h"
#include "Code/Krel/Player.h"
#include "tools/harness/Route.h"
#include "tools/harness/RoutePlayer.h"
#include "tools/harness/WorldHarness.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
    std::string command;
    std::string root = "./";
    std::string game;
    bool window = false;
    long frames = -1;
    std::vector<std::string> routes;
};

int usage() {
    std::cerr << "usage: krelbench startup --game BUILD/krel\n"
                 "       krelbench load --root BUILD/ [--window]\n"
                 "       krelbench largest --root BUILD/ ROUTE...\n"
                 "       krelbench update|frame --root BUILD/ [--frames N] ROUTE\n"
                 "       krelbench evenness\n";
    return 2;
}

double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// The value at fraction q (0.5 the median, 0.99 the 99th percentile) of
// samples, by the nearest rank.
double quantile(std::vector<double> samples, double q) {
    if (samples.empty()) {
        return 0.0;
    }
    std::sort(samples.begin(), samples.end());
    std::size_t rank = static_cast<std::size_t>(q * static_cast<double>(samples.size()) + 0.999999);
    rank = std::clamp<std::size_t>(rank, 1, samples.size());
    return samples[rank - 1];
}

// The process's anonymous resident memory in kB ("RssAnon" of
// /proc/self/status), 0 when it cannot be read.
long rssAnonKb() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return 0;
    }
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "RssAnon:", 8) == 0) {
            kb = std::atol(line + 8);
            break;
        }
    }
    std::fclose(status);
    return kb;
}

bool startVideo() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "krelbench: no display: " << SDL_GetError() << "\n";
        return false;
    }
    SDL_WM_SetCaption("krelbench", nullptr);
    return true;
}

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Starts the game in its folder and reads the time of its first frame from
// its report (KrelApplication).
int startup(const Options& options) {
    const fs::path game = fs::absolute(options.game);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::perror("krelbench: pipe");
        return 1;
    }
    const long long started = monotonicNs();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("krelbench: fork");
        return 1;
    }
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        if (chdir(game.parent_path().c_str()) != 0) {
            _exit(127);
        }
        setenv("KREL_BENCH_FIRST_FRAME", "1", 1);
        execl(game.c_str(), game.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const std::string tag = "krel-first-frame ";
    const std::size_t at = output.find(tag);
    if (at == std::string::npos) {
        std::cerr << "krelbench: the game showed no frame (status " << status << ")\n";
        return 1;
    }
    const long long shown = std::atoll(output.c_str() + at + tag.size());
    std::printf("startup_ms %.3f\n", static_cast<double>(shown - started) / 1e6);
    return 0;
}

std::vector<std::string> levelFiles(const std::string& root) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::path(root) / "Levels", error)) {
        if (entry.path().extension() == ".xml") {
            files.push_back(entry.path().filename().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

int load(const Options& options) {
    if (options.window && !startVideo()) {
        return 1;
    }
    int status = 0;
    {
        WorldHarness world(options.root, options.window);
        // One untimed pass first: the first level read in a process also
        // pays for what any game has done by then (libraries bound, the
        // allocator's pools grown).
        // Between two levels the game shows its pages for some frames, and
        // the driver frees the textures of a level only after a frame: so
        // here each level is followed by a swapped frame, untimed. Without
        // it the driver keeps every level's pictures and each load pays for
        // fresh memory, which no game does.
        auto betweenLevels = [&options]() {
            if (options.window) {
                SDL_GL_SwapBuffers();
            }
        };
        for (const std::string& file : levelFiles(options.root)) {
            if (world.load(file) == 0) {
                world.unload();
            }
            betweenLevels();
        }
        for (const std::string& file : levelFiles(options.root)) {
            const Clock::time_point begin = Clock::now();
            const int read = world.load(file);
            const Clock::time_point end = Clock::now();
            world.unload();
            betweenLevels();
            if (read != 0) {
                std::cerr << "krelbench: " << file << " does not read\n";
                status = 1;
                continue;
            }
            std::printf("load_ms %s %.3f\n", file.c_str(), microseconds(end - begin) / 1000.0);
        }
    }
    if (options.window) {
        SDL_Quit();
    }
    return status;
}

// The area of a level's maps in square pixels, -1 when it does not read.
double levelArea(WorldHarness& world, const std::string& file) {
    if (world.load(file) != 0) {
        return -1.0;
    }
    double area = 0.0;
    for (const auto& [id, map] : world.level().getMaps()) {
        (void)id;
        area += static_cast<double>(map->width()) * map->height();
    }
    world.unload();
    return area;
}

int largest(const Options& options) {
    WorldHarness world(options.root);
    std::string best;
    double bestArea = -1.0;
    std::uintmax_t bestBytes = 0;
    bool bestMain = false;
    for (const std::string& path : options.routes) {
        Route route;
        std::string error;
        if (!Route::load(path, route, error)) {
            std::cerr << error << "\n";
            continue;
        }
        const double area = levelArea(world, route.level);
        if (area < 0) {
            continue;
        }
        std::error_code ignored;
        const std::uintmax_t bytes = fs::file_size(fs::path(options.root) / "Levels" / route.level, ignored);
        const bool main = route.exitCode == 1;
        const bool better = area > bestArea || (area == bestArea && bytes > bestBytes) ||
                            (area == bestArea && bytes == bestBytes && main && !bestMain);
        if (better) {
            best = path;
            bestArea = area;
            bestBytes = bytes;
            bestMain = main;
        }
    }
    if (best.empty()) {
        return 1;
    }
    std::printf("%s\n", best.c_str());
    return 0;
}

// Plays the route, timing each frame: the update alone without a window, the
// whole frame with one.
int play(const Options& options, bool window) {
    if (options.routes.size() != 1) {
        return usage();
    }
    Route route;
    std::string error;
    if (!Route::load(options.routes.front(), route, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    if (window && !startVideo()) {
        return 1;
    }
    int status = 0;
    {
        WorldHarness world(options.root, window);
        RoutePlayer player(world, route);
        if (player.start() != 0) {
            std::cerr << "krelbench: " << player.summary() << "\n";
            return 1;
        }
        if (window) {
            std::printf("gl_renderer %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
            std::printf("gl_version %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        }
        std::vector<double> samples;
        samples.reserve(static_cast<std::size_t>(std::min<long>(route.lastFrame() + 1, 1000000)));
        long peakKb = rssAnonKb();
        bool going = true;
        while (going && (options.frames < 0 || player.frame() < options.frames)) {
            if (window) {
                const Clock::time_point begin = Clock::now();
                player.applyKeys();
                world.step(player.stepMs());
                world.show();
                const Clock::time_point end = Clock::now();
                samples.push_back(microseconds(end - begin));
                SDL_Event event;
                while (SDL_PollEvent(&event)) {
                }
                peakKb = std::max(peakKb, rssAnonKb());
            } else {
                player.applyKeys();
                const Clock::time_point begin = Clock::now();
                world.step(player.stepMs());
                const Clock::time_point end = Clock::now();
                samples.push_back(microseconds(end - begin));
                world.draw();
            }
            going = player.finishFrame();
        }
        std::printf("frames %zu\n", samples.size());
        if (window) {
            std::printf("frame_median_ms %.4f\n", quantile(samples, 0.5) / 1000.0);
            std::printf("frame_p99_ms %.4f\n", quantile(samples, 0.99) / 1000.0);
            std::printf("rss_anon_peak_kb %ld\n", peakKb);
        } else {
            std::printf("update_median_us %.3f\n", quantile(samples, 0.5));
            std::printf("update_p99_us %.3f\n", quantile(samples, 0.99));
        }
        if (options.frames < 0) {
            const std::string verdict = player.verdict();
            std::printf("route_verdict %s\n", verdict.empty() ? "as-expected" : verdict.c_str());
            status = verdict.empty() ? 0 : 1;
        }
    }
    if (window) {
        SDL_Quit();
    }
    return status;
}

// The hero's and the camera's largest departure, in px, from an even run on
// a display of hz frames a second, the world stepped in stepMs steps.
void measureEvenness(WorldHarness& world, int hz, int stepMs, double& heroPx, double& cameraPx) {
    heroPx = 0.0;
    cameraPx = 0.0;
    if (world.load("even.xml") != 0) {
        return;
    }
    world.level().setWorldStep(stepMs);
    world.draw();
    world.press(SK_RIGHT);
    const GphCamera* camera = GphWindow::getInstance()->getCamera();
    // The run's distance in one true display frame.
    const double even = 210.0 / hz;
    long lastTick = 0;
    double lastHero = world.player().getX();
    double lastCamera = camera->getPosition()->x();
    // Two seconds for the camera to take up the run, five measured.
    const int settle = 2 * hz;
    const int frames = 7 * hz;
    for (int k = 1; k <= frames; ++k) {
        // The tick counter the loop reads at the k-th swap.
        const long tick = static_cast<long>(k * 1000L / hz);
        world.step(static_cast<int>(tick - lastTick));
        lastTick = tick;
        const double hero = world.player().getX();
        const double scroll = camera->getPosition()->x();
        if (k > settle) {
            heroPx = std::max(heroPx, std::fabs(hero - lastHero - even));
            cameraPx = std::max(cameraPx, std::fabs(scroll - lastCamera - even));
        }
        lastHero = hero;
        lastCamera = scroll;
    }
    world.unload();
}

int evenness() {
    WorldHarness world;
    world.writeLevel("even.xml",
                     "<LEVEL>\n<PLAYER_X> 200 </PLAYER_X> <PLAYER_Y> 100 </PLAYER_Y> <CAMERA_X> 400 </CAMERA_X> "
                     "<CAMERA_Y> 300 </CAMERA_Y>\n<INITIAL_MAP> 1 </INITIAL_MAP>\n<MAP>\n<MAP_ID> 1 </MAP_ID> "
                     "<MAP_WIDTH> 4000 </MAP_WIDTH> <MAP_HEIGHT> 600 </MAP_HEIGHT> <GRAVITY> 1800 </GRAVITY>\n"
                     "<FLOOR> <BARRIER> <EDGES> 0 4000 100 0 </EDGES> <OFFSET> 100 </OFFSET> </BARRIER> </FLOOR>\n"
                     "</MAP>\n</LEVEL>\n");
    for (int hz : {60, 144}) {
        for (int stepMs : {1, 2, 5, 10, 17, 30}) {
            double hero = 0.0;
            double camera = 0.0;
            measureEvenness(world, hz, stepMs, hero, camera);
            std::printf("evenness_step %d %d %.3f %.3f\n", hz, stepMs, hero, camera);
            if (stepMs == Level::kWorldStepMs) {
                std::printf("evenness_%dhz_px %.3f\n", hz, hero);
                std::printf("evenness_%dhz_camera_px %.3f\n", hz, camera);
            }
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (argc < 2) {
        return usage();
    }
    options.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--root" && (v = value()) != nullptr) {
            options.root = v;
            if (options.root.back() != '/') {
                options.root += '/';
            }
        } else if (arg == "--game" && (v = value()) != nullptr) {
            options.game = v;
        } else if (arg == "--frames" && (v = value()) != nullptr) {
            options.frames = std::atol(v);
        } else if (arg == "--window") {
            options.window = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else {
            options.routes.push_back(arg);
        }
    }
    if (options.command == "startup" && !options.game.empty()) {
        return startup(options);
    }
    if (options.command == "load") {
        return load(options);
    }
    if (options.command == "largest" && !options.routes.empty()) {
        return largest(options);
    }
    if (options.command == "update") {
        return play(options, false);
    }
    if (options.command == "frame") {
        return play(options, true);
    }
    if (options.command == "evenness") {
        return evenness();
    }
    return usage();
}
