#pragma once
// A route: the keys a player presses to get through a level, frame by frame,
// written as a small text file (data/levels/routes/<level>.route) that the route
// player replays on the world harness.
//
//   # Level 1-1 by the main way.
//   level   level1-1.xml      the level file, below Levels/
//   random  1                 the random source's state at the start (1)
//   step    30                the frame in milliseconds (30)
//   expect  exit main         the exit it ends at: main, secret or a code (main)
//   expect  deaths 0          the lives it loses on the way (0)
//   limit   3000              frames to give up after (the last key + 1500)
//
//   0       press   right     at frame 0 the right arrow goes down
//   +40     hold    jump 14   40 frames later jump goes down, up 14 frames on
//   +30     release right     30 frames after the line before
//   812     tap     up        down for one frame
//
// A frame is a number, or +N after the frame of the line before. Keys: left,
// right, up, down, jump (Ctrl), fire (Space), alt, cancel (Tab). Keys of a
// frame reach the level before that frame is played.

#include <cstdint>
#include <string>
#include <vector>

struct RouteEvent {
    long frame = 0;
    bool press = true;  // down, or up
    // A SpecialKey code, or -1 for the character below.
    int key = -1;
    char character = 0;
    int line = 0;  // where it is written, for messages
};

struct Route {
    std::string level;
    std::uint32_t randomStart = 1;
    int stepMs = 30;
    int exitCode = 1;
    int deaths = 0;
    // 0: the last key's frame + kDefaultRunOut.
    long limit = 0;
    // In frame order; at one frame, in the order written.
    std::vector<RouteEvent> events;

    static constexpr long kDefaultRunOut = 1500;
    static constexpr long kMaxFrames = 1000000;

    // The frame after which the player gives up.
    long lastFrame() const;

    // Reads a route text; false with "line N: what is wrong" in error.
    static bool parse(const std::string& text, Route& route, std::string& error);
    // Reads a route file; false with "FILE:N: what is wrong" in error.
    static bool load(const std::string& path, Route& route, std::string& error);

    // The key's name as routes write it ("jump"), or "?".
    static const char* keyName(const RouteEvent& event);
};
