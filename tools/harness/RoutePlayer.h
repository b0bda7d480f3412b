#pragma once
// Plays a route (Route.h) on the world harness: the level read as a game
// starts it, the random source at the route's start value, and then frame after
// frame the keys whose time has come, one step and a draw, as the game's loop
// does. The step is the route's own unless another is asked for: the same
// keys at the same times, at another frame rate. The route tests, the route
// command and its window all stand on it.
//
//   WorldHarness world(buildFolder);
//   RoutePlayer player(world, route);          // or (world, route, 5): 5 ms frames
//   if (player.start() == 0) {
//       while (player.advance()) {}
//   }
//   player.verdict();    // "" when the route ended as it expects

#include <string>

#include "tools/harness/Route.h"

class WorldHarness;

class RoutePlayer {
public:
    // stepMs: the frame to play in ms, 1 to Route::kMaxStepMs; 0 for the
    // route's own.
    RoutePlayer(WorldHarness& world, const Route& route, int stepMs = 0);

    // Reads the route's level with the random source at the route's start value and
    // draws its first frame (a level takes keys once it has been drawn); 0,
    // or -1 when the level does not read.
    int start();

    // Plays one frame: the keys whose time falls before its end, one step,
    // one draw. False
    // once the route is over: the level completed, the last life lost, or
    // the route's last frame played.
    bool advance();

    // advance() in two halves, for a caller that steps and draws the frame
    // itself (the benchmark times them): applyKeys hands the level the keys
    // of the frame; after the caller's step of stepMs() and draw, finishFrame
    // counts the frame and says, as advance does, whether the route goes on.
    void applyKeys();
    bool finishFrame();

    // The frame played, in ms.
    int stepMs() const { return m_stepMs; }
    // The frame to be played next (0 before the first), and its start in ms.
    long frame() const { return m_frame; }
    long timeMs() const { return m_frame * m_stepMs; }
    bool over() const { return m_over; }
    // The last key line applied, 0 before any.
    int lastLine() const { return m_lastLine; }

    // How the route ended, in words: "" when it ended as it expects (the
    // expected exit, the expected deaths); otherwise what happened instead.
    std::string verdict() const;
    // What happened, in one line: the exit and its frame and time, or where
    // the route stopped, and the deaths.
    std::string summary() const;

private:
    WorldHarness& m_world;
    const Route& m_route;
    int m_stepMs;
    std::size_t m_next = 0;
    long m_startFrame = 0;  // the harness's frame count at the start
    long m_frame = 0;
    bool m_started = false;
    bool m_over = false;
    int m_lastLine = 0;
};
