/*
 * Replays a route's keys against the harness at a chosen frame rhythm and judges the outcome.
 * start resets the random source, the events and the counters and loads the level; after it, each
 * advance sends the keys due in the frame, steps, draws and counts the frame. start has to come
 * before the first advance. m_next walks the sorted events and m_timeMs is the start of the coming
 * frame, so the keys follow time and not the frame count.
 */
#include "tools/harness/RoutePlayer.h"

#include <sstream>

#include "Base/App/Random.h"
#include "Code/Krel/Player.h"
#include "tools/harness/WorldHarness.h"

// 0, or anything else outside 1 to 30, falls back to the route's own step.
RoutePlayer::RoutePlayer(WorldHarness& world, const Route& route, int stepMs)
    : RoutePlayer(world, route, FrameRhythm(stepMs >= 1 && stepMs <= Route::kMaxStepMs ? stepMs : route.stepMs)) {}

// World and route are kept by reference and must outlive the player.
RoutePlayer::RoutePlayer(WorldHarness& world, const Route& route, const FrameRhythm& rhythm)
    : m_world(world), m_route(route), m_rhythm(rhythm), m_startRhythm(rhythm) {
    m_frameMs = m_rhythm.next();
}

int RoutePlayer::start() {
    Random::clearScript();
    Random::restart(m_route.randomStart);
    m_world.clearEvents();
    m_next = 0;
    m_frame = 0;
    m_timeMs = 0;
    // Back to the unplayed copy, so a second start gives the same frame lengths.
    m_rhythm = m_startRhythm;
    m_frameMs = m_rhythm.next();
    m_over = false;
    m_lastLine = 0;
    // Loading does not set the harness's counters back, so summary subtracts these to count from
    // this start.
    m_startFrame = m_world.frame();
    m_startTimeMs = m_world.timeMs();
    if (m_world.load(m_route.level) != 0) {
        m_started = false;
        m_over = true;
        return -1;
    }
    m_started = true;
    m_world.draw();
    return 0;
}

bool RoutePlayer::advance() {
    if (m_over) {
        return false;
    }
    applyKeys();
    m_world.step(m_frameMs);
    m_world.draw();
    return finishFrame();
}

void RoutePlayer::applyKeys() {
    // Every key of the frame's span, the last one's release too: the game
    // hands on all the keys that came while a frame went by before playing it.
    const long end = m_timeMs + m_frameMs;
    // A frame starting at 1200 with 30 ms takes keys up to 1229; one at 1230 waits for the next.
    while (m_next < m_route.events.size() && m_route.events[m_next].timeMs < end) {
        const RouteEvent& event = m_route.events[m_next++];
        if (event.key >= 0) {
            event.press ? m_world.press(event.key) : m_world.release(event.key);
        } else {
            event.press ? m_world.pressChar(event.character) : m_world.releaseChar(event.character);
        }
        m_lastLine = event.line;
    }
}

bool RoutePlayer::finishFrame() {
    if (m_over) {
        return false;
    }
    ++m_frame;
    m_timeMs += m_frameMs;
    m_frameMs = m_rhythm.next();
    const bool gameOver = m_world.deaths() > 0 && m_world.player().getLives() <= 0;
    // A frame starting exactly at lastMs is still played, so a key at the limit gets through.
    if (m_world.isRetired() || gameOver || timeMs() > m_route.lastMs()) {
        m_over = true;
    }
    return !m_over;
}

std::string RoutePlayer::summary() const {
    std::ostringstream out;
    if (!m_started) {
        out << "the level " << m_route.level << " does not read";
        return out.str();
    }
    const int code = m_world.completedCode();
    if (m_world.isRetired() && code != 0) {
        long frame = 0;
        long at = 0;
        for (const WorldEvent& event : m_world.events()) {
            if (event.kind == WorldEvent::Kind::Completed) {
                // The harness raises its count before it updates the level, so an exit in the
                // first frame reads as frame 1.
                frame = event.frame - m_startFrame;
                at = event.timeMs - m_startTimeMs;
            }
        }
        out << "exit " << code << " at frame " << frame << " (" << at << " ms)";
    } else {
        out << "no exit by frame " << m_frame << " (" << timeMs() << " ms)";
        if (Map* map = m_world.map()) {
            (void)map;
            out << ", the player at " << static_cast<long>(m_world.player().getX()) << ", "
                << static_cast<long>(m_world.player().getY());
        }
    }
    out << ", " << m_world.deaths() << (m_world.deaths() == 1 ? " death" : " deaths");
    return out.str();
}

std::string RoutePlayer::verdict() const {
    if (!m_started) {
        return summary();
    }
    const int code = m_world.completedCode();
    const bool completed = m_world.isRetired() && code != 0;
    if (!completed || code != m_route.exitCode || m_world.deaths() != m_route.deaths) {
        std::ostringstream out;
        out << "expected exit " << m_route.exitCode << " with " << m_route.deaths
            << (m_route.deaths == 1 ? " death" : " deaths") << "; got " << summary();
        return out.str();
    }
    return "";
}
