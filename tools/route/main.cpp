// routeplay: replays level routes (data/levels/routes/*.route) on the world harness.
//
//   routeplay --root build/test/ data/levels/routes/level1-1.route ...
//       plays each route without a window and says how it ended; the status
//       is 0 when every route ended as it expects.
//   routeplay --root build/test/ --trace 10 data/levels/routes/level1-1.route
//       also prints the player every 10 frames and every event, with the
//       platforms, obstacles, hammers and figures near it: for writing
//       routes.
//   routeplay --root build/test/ --window [--speed 0.5] [--stop-at 400 --hold 5] ROUTE
//       plays it in a real window, paced like the game, so a person can
//       watch (tools/route/watch.sh); --stop-at holds the picture of that
//       frame for --hold seconds (for a screenshot) and ends.
//   routeplay --cover data/levels
//       checks that every level source of the chapters (level*.level) has a
//       route in data/levels/routes to its main exit, and one to its secret
//       exit when it has one ("exit secret").

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Code/Common/Map.h"
#include "Code/Krel/Character.h"
#include "Code/Krel/Hammer.h"
#include "Code/Krel/Obstacle.h"
#include "Code/Krel/Platform.h"
#include "Code/Krel/Player.h"
#include "Code/Krel/Projectile.h"
#include "tools/harness/Route.h"
#include "tools/harness/RoutePlayer.h"
#include "tools/harness/WorldHarness.h"

namespace {

struct Options {
    std::string root = "./";
    long trace = 0;
    bool window = false;
    double speed = 1.0;
    long stopAt = -1;
    double hold = 3.0;
    std::string cover;
    std::vector<std::string> routes;
};

int usage() {
    std::cerr << "usage: routeplay [--root DIR] [--trace N] [--window [--speed F] [--stop-at FRAME "
                 "[--hold SECONDS]]] ROUTE...\n"
                 "       routeplay --cover LEVEL_SOURCE_FOLDER\n";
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

// Every chapter level in folder has its routes in folder/routes; 0, or 1
// with a line for each one missing (or a route that does not read).
int cover(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::map<std::string, std::set<int>> routed;  // level file -> exits routed
    for (const auto& entry : fs::directory_iterator(fs::path(folder) / "routes", error)) {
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
                          << (fs::path(folder) / "routes").string() << " with 'level " << file << "'"
                          << (code == 2 ? " and 'expect exit secret'" : "") << ")\n";
                ++missing;
            }
        }
    }
    if (error) {
        std::cerr << folder << ": " << error.message() << "\n";
        return 1;
    }
    std::cout << levels << " levels, " << missing << " routes missing\n";
    return missing == 0 ? 0 : 1;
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
    std::printf("frame %6ld  map %d  x %7.1f  y %7.1f  vy %7.1f  state %2d  line %d", player.frame(),
                map != nullptr ? map->getId() : 0, hero.getX(), hero.getY(), hero.getVerticalSpeed(),
                hero.getState(), player.lastLine());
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

// Plays one route; true when it ended as it expects.
bool play(const std::string& path, const Options& options) {
    Route route;
    std::string error;
    if (!Route::load(path, route, error)) {
        std::cerr << error << "\n";
        return false;
    }
    WorldHarness world(options.root, options.window);
    RoutePlayer player(world, route);
    if (player.start() != 0) {
        std::cout << path << ": " << player.summary() << "\n";
        return false;
    }
    const Uint32 frameMs = static_cast<Uint32>(route.stepMs / (options.speed > 0 ? options.speed : 1.0));
    std::size_t seenEvents = 0;
    Uint32 due = options.window ? SDL_GetTicks() : 0;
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
        const bool going = player.advance();
        if (options.trace > 0) {
            for (; seenEvents < world.events().size(); ++seenEvents) {
                const WorldEvent& event = world.events()[seenEvents];
                std::printf("frame %6ld  %s %s %d\n", player.frame(), eventName(event.kind),
                            event.text.c_str(), event.code);
                traceLine(player, world);
            }
        }
        if (options.window) {
            world.show();
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                quit = quit || event.type == SDL_QUIT ||
                       (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE);
            }
            due += frameMs;
            const Uint32 now = SDL_GetTicks();
            if (static_cast<Sint32>(due - now) > 0) {
                SDL_Delay(due - now);
            }
        }
        if (!going) {
            break;
        }
    }
    const std::string verdict = player.verdict();
    std::cout << path << ": " << player.summary()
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
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--speed" && (v = value()) != nullptr) {
            options.speed = std::atof(v);
        } else if (arg == "--stop-at" && (v = value()) != nullptr) {
            options.stopAt = std::atol(v);
        } else if (arg == "--hold" && (v = value()) != nullptr) {
            options.hold = std::atof(v);
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else {
            options.routes.push_back(arg);
        }
    }
    if (!options.cover.empty()) {
        return options.routes.empty() ? cover(options.cover) : usage();
    }
    if (options.routes.empty()) {
        return usage();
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
