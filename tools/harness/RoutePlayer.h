#pragma once
// Plays a route (Route.h) on the world harness: the level read as a game
// starts it, the random source at the route's start value, and then frame after
// frame the keys whose time has come, one step and a draw, as the game's loop
// does. The frames are the route's own step unless another step, or an uneven
// rhythm (FrameRhythm), is asked for: the same keys at the same times, at
// another frame rate. The route tests, the route command and its window all
// stand on it.
//
//   WorldHarness world(buildFolder);
//   RoutePlayer player(world, route);          // or (world, route, 5): 5 ms frames
//   RoutePlayer uneven(world, route, FrameRhythm(2, 30, 7));
//   if (player.start() == 0) {
//       while (player.advance()) {}
//   }
//   player.verdict();    // "" when the route ended as it expects

#include <string>

#include "tools/harness/FrameRhythm.h"
#include "tools/harness/Route.h"

class WorldHarness;

class RoutePlayer {
public:
    // stepMs: the frame to play in ms, 1 to Route::kMaxStepMs; 0 for the
    // route's own.
    RoutePlayer(WorldHarness& world, const Route& route, int stepMs = 0);
    // Frames of the rhythm's lengths.
    RoutePlayer(WorldHarness& world, const Route& route, const FrameRhythm& rhythm);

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

    // The length of the frame to be played next, in ms (between applyKeys and
    // finishFrame, the one being played).
    int stepMs() const { return m_frameMs; }
    // The frame to be played next (0 before the first), and its start in ms.
    long frame() const { return m_frame; }
    long timeMs() const { return m_timeMs; }
    // The frames' lengths: "17 ms", or "2-30 ms, seed 4".
    std::string rhythm() const { return m_rhythm.describe(); }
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
    FrameRhythm m_rhythm;
    FrameRhythm m_startRhythm;  // as made, for a start again
    int m_frameMs = 0;
    std::size_t m_next = 0;
    long m_startFrame = 0;   // the harness's frame count at the start
    long m_startTimeMs = 0;  // and its clock
    long m_frame = 0;
    long m_timeMs = 0;
    bool m_started = false;
    bool m_over = false;
    int m_lastLine = 0;
};
