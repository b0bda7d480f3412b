#pragma once
// Plays a route (Route.h) on the world harness: the level read as a game
// starts it, the random source at the route's start value, and then frame after
// frame the route's keys, one step of the route's length and a draw, as the
// game's loop does. The route tests, the route command and its window all
// stand on it.
//
//   WorldHarness world(buildFolder);
//   RoutePlayer player(world, route);
//   if (player.start() == 0) {
//       while (player.advance()) {}
//   }
//   player.verdict();    // "" when the route ended as it expects

#include <string>

#include "tools/harness/Route.h"

class WorldHarness;

class RoutePlayer {
public:
    RoutePlayer(WorldHarness& world, const Route& route);

    // Reads the route's level with the random source at the route's start value and
    // draws its first frame (a level takes keys once it has been drawn); 0,
    // or -1 when the level does not read.
    int start();

    // Plays one frame: the keys written for it, one step, one draw. False
    // once the route is over: the level completed, the last life lost, or
    // the route's last frame played.
    bool advance();

    // advance() in two halves, for a caller that steps and draws the frame
    // itself (the benchmark times them): applyKeys hands the level the keys
    // written for the frame; after the caller's step and draw, finishFrame
    // counts the frame and says, as advance does, whether the route goes on.
    void applyKeys();
    bool finishFrame();

    // The frame to be played next (0 before the first).
    long frame() const { return m_frame; }
    bool over() const { return m_over; }
    // The last key line applied, 0 before any.
    int lastLine() const { return m_lastLine; }

    // How the route ended, in words: "" when it ended as it expects (the
    // expected exit, the expected deaths); otherwise what happened instead.
    std::string verdict() const;
    // What happened, in one line: the exit and its frame, or where the route
    // stopped, and the deaths.
    std::string summary() const;

private:
    WorldHarness& m_world;
    const Route& m_route;
    std::size_t m_next = 0;
    long m_frame = 0;
    bool m_started = false;
    bool m_over = false;
    int m_lastLine = 0;
};
