#pragma once
// A route: the keys a player presses to get through a level, in time, written
// as a small text file (data/levels/routes/<level>.route) that the route
// player replays on the world harness at any frame step.
//
//   # Level 1-1 by the main way.
//   level   level1-1.xml      the level file, below Levels/
//   random  1                 the random source's state at the start (1)
//   step    30                the route's frame in milliseconds (30)
//   expect  exit main         the exit it ends at: main, secret or a code (main)
//   expect  deaths 0          the lives it loses on the way (0)
//   limit   3000              frames to give up after (the last key + 1500)
//
//   0       press   right     at frame 0 the right arrow goes down
//   +40     hold    jump 14   40 frames later jump goes down, up 14 frames on
//   +30     release right     30 frames after the line before
//   812     tap     up        down for one frame
//   24500ms press   left      at 24.5 s
//   +450ms  hold    jump 300ms
//
// A time is a frame number (that many frames of the route's own step, so
// frame 40 at step 30 is 1200 ms), a time in milliseconds (1200ms), or +N /
// +Nms after the line before; a hold lasts N frames or Nms, a tap one frame
// of the route's step; the limit is frames or ms. Keys: left, right, up,
// down, jump (Ctrl), fire (Space), alt, cancel (Tab). Played at a step of S
// ms, frame n (the time from n x S to (n + 1) x S) gets every key whose time
// falls before its end, in time order, before it is played: as the game's
// loop hands on the keys that came while the last frame went by, so a key
// pressed and let go within one long frame reaches the level down and up.

#include <cstdint>
#include <string>
#include <vector>

struct RouteEvent {
    // When the key goes down or up, in ms from the level's start.
    long timeMs = 0;
    bool press = true;  // down, or up
    // A SpecialKey code, or -1 for the character below.
    int key = -1;
    char character = 0;
    int line = 0;  // where it is written, for messages
};

struct Route {
    std::string level;
    std::uint32_t randomStart = 1;
    // The route's own frame: its frame numbers and hold lengths count these.
    int stepMs = 30;
    int exitCode = 1;
    int deaths = 0;
    // The time to give up after, in ms; 0: the last key + kDefaultRunOut
    // frames of the route's step.
    long limitMs = 0;
    // In time order; at one time, in the order written.
    std::vector<RouteEvent> events;

    static constexpr int kMaxStepMs = 30;  // the longest frame the game plays
    static constexpr long kDefaultRunOut = 1500;
    static constexpr long kMaxFrames = 1000000;
    static constexpr long kMaxMs = kMaxFrames * kMaxStepMs;

    // The time after which the player gives up, in ms.
    long lastMs() const;
    // The frame of the route's own step after which the player gives up.
    long lastFrame() const { return lastMs() / stepMs; }

    // Reads a route text; false with "line N: what is wrong" in error.
    static bool parse(const std::string& text, Route& route, std::string& error);
    // Reads a route file; false with "FILE:N: what is wrong" in error.
    static bool load(const std::string& path, Route& route, std::string& error);

    // The key's name as routes write it ("jump"), or "?".
    static const char* keyName(const RouteEvent& event);
};
