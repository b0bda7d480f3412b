// routeplay: replays level routes (data/levels/routes/*.route) on the world harness.
//
//   routeplay --root build/test/ data/levels/routes/level1-1.route ...
//       plays each route without a window and says how it ended; the status
//       is 0 when every route ended as it expects.
//   routeplay --root build/test/ --step 5 ROUTE...
//       plays them at another frame step (1 to 30 ms): the same keys at the
//       same times, as a player whose game runs at that frame rate.
//   routeplay --root build/test/ --jitter 2-30 --seed 4 ROUTE...
//       plays them in frames of uneven length, as a display gives them: whole
//       ms drawn evenly from 2 to 30 by a generator started from the seed (1
//       when not given), not the game's random source. Works with --trace and
//       --window too.
//   routeplay --root build/test/ --step 5 --expect-failure ROUTE
//       for a route listed in data/levels/routes/not-yet-passing.txt: status 0
//       while it does not end as it expects (a crash still fails), 1 once it
//       does, so that its line is struck.
//   routeplay --root build/test/ --trace 10 data/levels/routes/level1-1.route
//       also prints the player every 10 frames and every event, with the
//       platforms, obstacles, hammers and figures near it, and what is at the
//       player when it is hit: for writing routes.
//   routeplay --root build/test/ --window [--speed 0.5] [--stop-at 400 --hold 5] ROUTE
//       plays it in a real window, paced like the game, so a person can
//       watch (tools/route/watch.sh); --stop-at holds the picture of that
//       frame for --hold seconds (for a screenshot) and ends.
//   routeplay --root build/release/ --window --shots DIR [--every 1500] ROUTE
//       plays it in a window as fast as it draws and writes the picture on
//       screen to DIR as PNG every 1500 ms of play and at each event (the level
//       left, a life lost, an objective or treasure taken): t0012345.png, the
//       play's ms in the name. For looking along a whole route.
//   routeplay --cover data/levels [--tests FILE]
//       checks that every level source of the chapters (level*.level) has a
//       route in data/levels/routes to its main exit, and one to its secret
//       exit when it has one ("exit secret"); that the list of routes not yet
//       passing names routes and steps that exist; and, given the names of
//       the tests the build registered (one a line), that every route is
//       replayed at 30, 17 and 5 ms and in the rhythms 16-17, 2-30 and
//       1-30 ms (route.<name>.<replay>: route.level1-1.17, route.level1-1.2-30).

#include <FreeImage.h>
#include <GL/gl.h>
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Code/Common/Map.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/Hammer.h"
#include "Code/Krel/Hazard.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Platform.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Projectile.h"
#include "tools/harness/FrameRhythm.h"
#include "tools/harness/Route.h"
#include "tools/harness/RoutePlayer.h"
#include "tools/harness/WorldHarness.h"

namespace {

struct Options {
    std::string root = "./";
    long trace = 0;
    int stepMs = 0;  // 0: the route's own
    int jitterLo = 0;  // 0: steady frames
    int jitterHi = 0;
    std::uint32_t seed = 1;
    bool expectFailure = false;
    std::string tests;
    bool window = false;
    double speed = 1.0;
    long stopAt = -1;
    double hold = 3.0;
    std::string shots;
    long everyMs = 1500;
    std::string cover;
    std::vector<std::string> routes;
};

int usage() {
    std::cerr
        << "usage: routeplay [--root DIR] [--step MS | --jitter LO-HI [--seed N]] [--expect-failure] [--trace N] "
           "[--window [--speed F] [--stop-at FRAME [--hold SECONDS]] [--shots DIR [--every MS]]] ROUTE...\n"
           "       routeplay --cover LEVEL_SOURCE_FOLDER [--tests FILE]\n";
    return 2;
}

// Whether a level source has a statement "exit secret ...".
bool hasSecretExit(const std::filesystem::path& source) {
    std::ifstream in(source);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        std::string which;
        if (words >> kind >> which && kind == "exit" && which == "secret") {
            return true;
        }
    }
    return false;
}

// The frames every route is replayed in (the names of its tests): steady, the
// longest frame the game plays, a 60 Hz display's and a fast machine's; and
// uneven, a 60 Hz display's measured frames, a loaded machine's stutter and
// the widest rhythm the game plays (any frame from 1 to 30 ms).
const char* const kReplays[] = {"30", "17", "5", "16-17", "2-30", "1-30"};

// The list of route replays that do not yet end as they expect, in the
// routes folder: "NAME STEP" a line, '#' comments.
const char* const kNotYetPassing = "not-yet-passing.txt";

bool isReplay(const std::string& replay) {
    for (const char* r : kReplays) {
        if (replay == r) {
            return true;
        }
    }
    return false;
}

// Reads the list; each bad line is reported and counted in problems.
std::set<std::pair<std::string, std::string>> readNotYetPassing(const std::filesystem::path& file,
                                                                const std::set<std::string>& routes,
                                                                int& problems) {
    std::set<std::pair<std::string, std::string>> listed;
    std::ifstream in(file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::size_t hash = line.find('#');
        std::istringstream words(line.substr(0, hash));
        std::string name;
        std::string step;
        std::string more;
        if (!(words >> name)) {
            continue;
        }
        const std::string where = file.string() + ":" + std::to_string(number) + ": ";
        if (!(words >> step) || (words >> more)) {
            std::cerr << where << "a line is a route's name and a replay: level1-2 17\n";
            ++problems;
            continue;
        }
        if (routes.count(name) == 0) {
            std::cerr << where << "no route " << name << ".route\n";
            ++problems;
        } else if (!isReplay(step)) {
            std::cerr << where << "routes are replayed at 30, 17 and 5 ms and at 16-17, 2-30 and 1-30 ms, not " << step
                      << "\n";
            ++problems;
        } else if (!listed.insert({name, step}).second) {
            std::cerr << where << name << " at " << step << " ms is listed twice\n";
            ++problems;
        }
    }
    return listed;
}

// Every chapter level in folder has its routes in folder/routes, the list of
// routes not yet passing names routes and steps that exist, and (with the
// build's test names) every route is replayed at every step; 0, or 1 with a
// line for each thing missing (or a route that does not read).
int cover(const std::string& folder, const std::string& testsFile) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path routesFolder = fs::path(folder) / "routes";
    std::map<std::string, std::set<int>> routed;  // level file -> exits routed
    std::set<std::string> names;                  // the routes, by file stem
    for (const auto& entry : fs::directory_iterator(routesFolder, error)) {
        if (entry.path().extension() != ".route") {
            continue;
        }
        Route route;
        std::string message;
        if (!Route::load(entry.path().string(), route, message)) {
            std::cerr << message << "\n";
            return 1;
        }
        routed[route.level].insert(route.exitCode);
        names.insert(entry.path().stem().string());
    }
    int missing = 0;
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const fs::path& source = entry.path();
        const std::string stem = source.stem().string();
        if (source.extension() != ".level" || stem.compare(0, 5, "level") != 0) {
            continue;
        }
        ++levels;
        const std::string file = stem + ".xml";
        std::vector<std::pair<int, const char*>> wanted = {{1, "main"}};
        if (hasSecretExit(source)) {
            wanted.push_back({2, "secret"});
        }
        for (const auto& [code, name] : wanted) {
            if (routed[file].count(code) == 0) {
                std::cerr << source.string() << ": no route to the " << name << " exit (a route in "
                          << routesFolder.string() << " with 'level " << file << "'"
                          << (code == 2 ? " and 'expect exit secret'" : "") << ")\n";
                ++missing;
            }
        }
    }
    if (error) {
        std::cerr << folder << ": " << error.message() << "\n";
        return 1;
    }
    int problems = 0;
    const auto listed = readNotYetPassing(routesFolder / kNotYetPassing, names, problems);
    int unreplayed = 0;
    if (!testsFile.empty()) {
        std::ifstream in(testsFile);
        if (!in) {
            std::cerr << testsFile << ": cannot read the file\n";
            return 1;
        }
        std::set<std::string> tests;
        std::string line;
        while (std::getline(in, line)) {
            tests.insert(line);
        }
        for (const std::string& name : names) {
            for (const char* step : kReplays) {
                const std::string test = "route." + name + "." + step;
                if (tests.count(test) == 0) {
                    std::cerr << name << ".route: not replayed at " << step << " ms (no test " << test
                              << ")\n";
                    ++unreplayed;
                }
            }
        }
    }
    std::cout << levels << " levels, " << names.size() << " routes, " << missing << " routes missing, "
              << listed.size() << " replays not yet passing (" << kNotYetPassing << ")";
    if (!testsFile.empty()) {
        std::cout << ", " << unreplayed << " replays missing";
    }
    std::cout << "\n";
    return missing == 0 && problems == 0 && unreplayed == 0 ? 0 : 1;
}

const char* eventName(WorldEvent::Kind kind) {
    switch (kind) {
        case WorldEvent::Kind::Completed:
            return "completed";
        case WorldEvent::Kind::Died:
            return "died";
        case WorldEvent::Kind::Objective:
            return "objective";
        case WorldEvent::Kind::Treasure:
            return "treasure";
    }
    return "?";
}

// Lists the objects near the player that a route has to time: platforms
// (p), pushable obstacles (o), hammers (h), figures (f) and shots and
// bombs in flight (s), each at its x and bottom.
template <class List>
void traceNear(const List& list, char tag, double x) {
    for (const auto& object : list) {
        if (object->getX() > x - 800 && object->getX() < x + 800) {
            std::printf(" %c %.0f,%.0f", tag, object->getX(), object->getBottom());
        }
    }
}

void traceLine(const RoutePlayer& player, WorldHarness& world) {
    const Player& hero = world.player();
    const Map* map = world.map();
    std::printf("frame %6ld  %7ld ms  map %d  x %7.1f  y %7.1f  vy %7.1f  state %2d  line %d", player.frame(),
                player.timeMs(), map != nullptr ? map->getId() : 0, hero.getX(), hero.getY(),
                hero.getVerticalSpeed(), hero.getState(), player.lastLine());
    if (map != nullptr) {
        std::printf("  near");
        traceNear(map->getPlatforms(), 'p', hero.getX());
        traceNear(map->getObstacles(), 'o', hero.getX());
        traceNear(map->getHammers(), 'h', hero.getX());
        traceNear(map->getCharacters(), 'f', hero.getX());
        traceNear(map->getProjectiles(), 's', hero.getX());
    }
    std::printf("\n");
}

// The figures' names as level sources write them, by type number.
const char* figureName(int type) {
    static const char* const kNames[] = {
        "wolf",   "thug",   "rat",        "agent",  "knifethrower", "robot",     "dozer",
        "giant",  "goat",   "bird",       "cart",   "turret",       "buzzooka",  "icicle",
        "gunner", "drop",   "bombshelle", "knight", "thief",        "scientist", "scientistchair",
        "copter", "thief2", "thief3",     "guard",
    };
    return type >= 0 && type < static_cast<int>(sizeof(kNames) / sizeof(kNames[0])) ? kNames[type] : "figure";
}

// The shots and bombs in flight within 100 px of the player: a shot that
// hits is gone in the same frame, so the hit names those of the frame before.
std::vector<std::pair<double, double>> shotsNear(WorldHarness& world) {
    std::vector<std::pair<double, double>> shots;
    const Player& hero = world.player();
    if (const Map* map = world.map()) {
        for (const auto& shot : map->getProjectiles()) {
            if (std::abs(shot->getX() - hero.getX()) < 100.0 &&
                std::abs(shot->getY() - hero.getY()) < 200.0) {
                shots.emplace_back(shot->getX(), shot->getBottom());
            }
        }
    }
    return shots;
}

// What is at the player as it is hit: hazards (saws, spikes, water, a
// hammer's) within 20 px of its box, figures within 20 px, shots and bombs
// within 60 px (or, gone with the hit, those near it a frame before); or a
// fall out of the map.
void traceHit(const RoutePlayer& player, WorldHarness& world,
              const std::vector<std::pair<double, double>>& before) {
    const Player& hero = world.player();
    const Map* map = world.map();
    std::printf("frame %6ld  %7ld ms  hit at x %.1f y %.1f:", player.frame(), player.timeMs(), hero.getX(),
                hero.getY());
    auto near = [&](const auto& object, double margin) {
        return object.getRight() > hero.getLeft() - margin && object.getLeft() < hero.getRight() + margin &&
               object.getTop() > hero.getBottom() - margin && object.getBottom() < hero.getTop() + margin;
    };
    int found = 0;
    if (map != nullptr) {
        for (const auto& hazard : map->getHazards()) {
            if (near(*hazard, 20.0)) {
                std::printf(" hazard %.0f..%.0f,%.0f..%.0f", hazard->getLeft(), hazard->getRight(),
                            hazard->getBottom(), hazard->getTop());
                ++found;
            }
        }
        for (const auto& figure : map->getCharacters()) {
            if (near(*figure, 20.0)) {
                std::printf(" %s %.0f,%.0f", figureName(figure->getType()), figure->getX(),
                            figure->getBottom());
                ++found;
            }
        }
        for (const auto& shot : map->getProjectiles()) {
            if (near(*shot, 60.0)) {
                std::printf(" shot %.0f,%.0f", shot->getX(), shot->getBottom());
                ++found;
            }
        }
        if (found == 0 && Map::hasFallenOut(hero.getTop())) {
            std::printf(" fell out of the map");
            ++found;
        }
    }
    for (std::size_t i = 0; found == 0 && i < before.size(); ++i) {
        std::printf(" shot %.0f,%.0f (a frame before; gone with the hit)", before[i].first, before[i].second);
    }
    if (found == 0 && before.empty()) {
        std::printf(" nothing near");
    }
    std::printf("\n");
}

// Writes the frame just drawn (800 x 600, still in the back buffer) to DIR/tNNNNNNN[-SUFFIX].png.
void writeShot(const std::string& folder, long timeMs, const char* suffix) {
    const int width = 800;
    const int height = 600;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // FreeImage keeps rows bottom first, as OpenGL reads them, in blue-green-red order.
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) {
        std::swap(pixels[i], pixels[i + 2]);
    }
    FIBITMAP* picture = FreeImage_ConvertFromRawBits(pixels.data(), width, height, width * 3, 24, FI_RGBA_RED_MASK,
                                                     FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK, FALSE);
    char name[64];
    std::snprintf(name, sizeof name, "t%07ld%s%s.png", timeMs, *suffix != '\0' ? "-" : "", suffix);
    const std::string path = folder + "/" + name;
    if (picture == nullptr || FreeImage_Save(FIF_PNG, picture, path.c_str(), 0) == 0) {
        std::cerr << "routeplay: cannot write " << path << "\n";
    }
    if (picture != nullptr) {
        FreeImage_Unload(picture);
    }
}

// Plays one route; true when it ended as it expects.
bool play(const std::string& path, const Options& options) {
    Route route;
    std::string error;
    if (!Route::load(path, route, error)) {
        std::cerr << error << "\n";
        return false;
    }
    WorldHarness world(options.root, options.window);
    const FrameRhythm rhythm = options.jitterLo > 0
                                   ? FrameRhythm(options.jitterLo, options.jitterHi, options.seed)
                                   : FrameRhythm(options.stepMs > 0 ? options.stepMs : route.stepMs);
    RoutePlayer player(world, route, rhythm);
    if (player.start() != 0) {
        std::cout << path << ": " << player.summary() << "\n";
        return false;
    }
    const double pace = options.speed > 0 ? options.speed : 1.0;
    std::size_t seenEvents = 0;
    std::vector<std::pair<double, double>> shotsBefore;
    Uint32 due = options.window ? SDL_GetTicks() : 0;
    const bool shooting = options.window && !options.shots.empty();
    long nextShotMs = 0;
    std::size_t shotEvents = 0;
    // Made once, not at every frame; empty without --shots.
    std::function<void()> takeShot;
    if (shooting) {
        takeShot = [&]() {
            if (world.events().size() > shotEvents) {
                writeShot(options.shots, player.timeMs(), eventName(world.events().back().kind));
                shotEvents = world.events().size();
            } else if (player.timeMs() >= nextShotMs) {
                writeShot(options.shots, player.timeMs(), "");
            }
            while (nextShotMs <= player.timeMs()) {
                nextShotMs += options.everyMs;
            }
        };
    }
    bool quit = false;
    while (!quit) {
        if (options.window && options.stopAt >= 0 && player.frame() >= options.stopAt) {
            std::cout << "holding at frame " << player.frame() << std::endl;
            const Uint32 until = SDL_GetTicks() + static_cast<Uint32>(options.hold * 1000);
            while (SDL_GetTicks() < until) {
                world.show();
                SDL_PumpEvents();
                SDL_Delay(30);
            }
            break;
        }
        if (options.trace > 0 && player.frame() % options.trace == 0) {
            traceLine(player, world);
        }
        const bool wasDying = world.player().isDying();
        if (options.trace > 0 && !wasDying) {
            shotsBefore = shotsNear(world);
        }
        const bool going = player.advance();
        if (options.trace > 0 && !wasDying && world.player().isDying()) {
            traceHit(player, world, shotsBefore);
        }
        if (options.trace > 0) {
            for (; seenEvents < world.events().size(); ++seenEvents) {
                const WorldEvent& event = world.events()[seenEvents];
                std::printf("frame %6ld  %7ld ms  %s %s %d\n", player.frame(), player.timeMs(),
                            eventName(event.kind), event.text.c_str(), event.code);
                traceLine(player, world);
            }
        }
        if (options.window) {
            world.show(takeShot);
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                quit = quit || event.type == SDL_QUIT ||
                       (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE);
            }
            // Each frame shown for as long as it plays, the next one's keys
            // and step to come.
            due += static_cast<Uint32>(player.stepMs() / pace);
            const Uint32 now = SDL_GetTicks();
            if (!shooting && static_cast<Sint32>(due - now) > 0) {
                SDL_Delay(due - now);
            }
        }
        if (!going) {
            break;
        }
    }
    if (options.trace > 0) {
        traceLine(player, world);  // where it ended
    }
    const std::string verdict = player.verdict();
    const std::string at = " at " + player.rhythm();
    if (options.expectFailure) {
        if (verdict.empty()) {
            std::cout << path << at << ": " << player.summary()
                      << ": ends as expected now: strike its line from " << kNotYetPassing << "\n";
            return false;
        }
        std::cout << path << at << ": " << player.summary() << ": not yet passing, as listed in "
                  << kNotYetPassing << " (" << verdict << ")\n";
        return true;
    }
    std::cout << path << at << ": " << player.summary()
              << (verdict.empty() ? ": as expected" : ": FAILED, " + verdict) << "\n";
    return verdict.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--root" && (v = value()) != nullptr) {
            options.root = v;
            if (options.root.back() != '/') {
                options.root += '/';
            }
        } else if (arg == "--trace" && (v = value()) != nullptr) {
            options.trace = std::atol(v);
        } else if (arg == "--cover" && (v = value()) != nullptr) {
            options.cover = v;
        } else if (arg == "--tests" && (v = value()) != nullptr) {
            options.tests = v;
        } else if (arg == "--step" && (v = value()) != nullptr) {
            const std::string text = v;
            options.stepMs = text.find_first_not_of("0123456789") == std::string::npos && text.size() <= 2
                                 ? std::atoi(v)
                                 : 0;
            if (options.stepMs < 1 || options.stepMs > Route::kMaxStepMs) {
                std::cerr << "routeplay: --step takes the frame's milliseconds, 1 to " << Route::kMaxStepMs
                          << "\n";
                return 2;
            }
        } else if (arg == "--jitter" && (v = value()) != nullptr) {
            if (!FrameRhythm::parseRange(v, options.jitterLo, options.jitterHi)) {
                std::cerr << "routeplay: --jitter takes the shortest and longest frame in ms, LO-HI, 1 to "
                          << Route::kMaxStepMs << "\n";
                return 2;
            }
        } else if (arg == "--seed" && (v = value()) != nullptr) {
            const std::string text = v;
            if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
                std::cerr << "routeplay: --seed takes a whole number\n";
                return 2;
            }
            options.seed = static_cast<std::uint32_t>(std::atol(v));
        } else if (arg == "--expect-failure") {
            options.expectFailure = true;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--speed" && (v = value()) != nullptr) {
            options.speed = std::atof(v);
        } else if (arg == "--stop-at" && (v = value()) != nullptr) {
            options.stopAt = std::atol(v);
        } else if (arg == "--hold" && (v = value()) != nullptr) {
            options.hold = std::atof(v);
        } else if (arg == "--shots" && (v = value()) != nullptr) {
            options.shots = v;
        } else if (arg == "--every" && (v = value()) != nullptr) {
            options.everyMs = std::atol(v);
            if (options.everyMs < 1) {
                return usage();
            }
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else {
            options.routes.push_back(arg);
        }
    }
    if (options.jitterLo > 0 && options.stepMs > 0) {
        return usage();
    }
    if (!options.tests.empty() && options.cover.empty()) {
        return usage();
    }
    if (!options.cover.empty()) {
        return options.routes.empty() ? cover(options.cover, options.tests) : usage();
    }
    if (options.routes.empty() || (!options.shots.empty() && !options.window)) {
        return usage();
    }
    if (!options.shots.empty()) {
        std::error_code made;
        std::filesystem::create_directories(options.shots, made);
    }
    if (options.window) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::cerr << "routeplay: no display: " << SDL_GetError() << "\n";
            return 1;
        }
        SDL_WM_SetCaption("routeplay", nullptr);
    }
    bool good = true;
    for (const std::string& route : options.routes) {
        good = play(route, options) && good;
    }
    if (options.window) {
        SDL_Quit();
    }
    return good ? 0 : 1;
}
