#pragma once
// A level played without a window or a sound card, one fixed frame at a time:
// the world's tests, the route replays of the shipped levels and the
// benchmarks all stand on it.
//
//   WorldHarness world;                          // headless window, sound recorder
//   world.writeLevel("test.xml", levelText);     // into the resource root's Levels/
//   world.load("test.xml");                      // 0 on success
//   world.press(SpecialKey::SK_RIGHT);
//   world.steps(20);                             // 20 frames of 30 ms
//   world.player().getX(); world.events();       // read back
//
// The resource root is a temporary folder of its own unless a root is given
// (the build folder, for the shipped levels and their pictures). Random is
// restarted at a fixed state; tests may script its values. Only one harness
// may exist at a time: it owns the process-wide window and sound backend.
// With a real window (the route command's --window) the same frames are also
// drawn on screen; SDL's video must have been started.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Code/Common/LevelListener.h"

class GphWindow;
class Level;
class Map;
class Player;
class SndRecorder;

// One event the level reported, in the order they came.
struct WorldEvent {
    enum class Kind { Completed, Died, Objective, Treasure };
    Kind kind;
    // The level file (Completed) or the picture (Objective).
    std::string text;
    // The exit code (Completed).
    int code = 0;
    // The frame during which it came (0 before the first step), and the
    // harness's clock at that frame's end.
    long frame = 0;
    long timeMs = 0;
};

class WorldHarness : public LevelListener {
public:
    // root: the resource root ("" for a temporary folder made and removed by
    // the harness); it must end in "/" when given. realWindow: an OpenGL
    // window on the display in place of the headless one.
    explicit WorldHarness(const std::string& root = "", bool realWindow = false);
    ~WorldHarness() override;
    WorldHarness(const WorldHarness&) = delete;
    WorldHarness& operator=(const WorldHarness&) = delete;

    const std::string& root() const { return m_root; }
    // Writes text as Levels/<fileName> below the resource root.
    void writeLevel(const std::string& fileName, const std::string& text);
    // Makes a new level and reads the file into it (the camera placed, the
    // objective shown, the music started, as a game starts a level); 0, or
    // -1 with no level left behind.
    int load(const std::string& fileName);
    // Drops the level (the player stays).
    void unload();

    // Puts the player's feet at (x, y) in the current map, the camera on it.
    void placePlayer(double x, double y);

    // Keys, as the game screen hands them to the level: SpecialKey codes
    // (1 jump, 2 fire, 3 cancel, 4 to 7 the arrows) and characters.
    void press(int key);
    void release(int key);
    void pressChar(char c);
    void releaseChar(char c);
    // A key press of one frame: down, one step, up.
    void tap(int key, int ms = 30);

    // One frame of ms milliseconds through Level::update; nothing once the
    // level has completed (the game screen retires a completed level). The
    // level steps its map by its own clock (Level::kWorldStepMs steps, the
    // rest carried over), as in the game.
    void step(int ms = 30);
    // For tests of the map's rules at a given frame length: each step(ms)
    // then runs exactly one map frame of ms (1 to 30), the level's step set
    // to it.
    void setMapFramePerStep(bool on) { m_mapFramePerStep = on; }
    void steps(int count, int ms = 30);
    // Steps until done() is true or maxFrames have run; true when it was.
    template <class Done>
    bool stepUntil(Done done, int maxFrames, int ms = 30) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            step(ms);
        }
        return done();
    }
    // Draws the current map once (nothing reaches OpenGL headless). With a
    // real window, show() clears the frame, draws it and swaps the buffers,
    // calling beforeSwap (when given) while the drawn frame is still in the
    // back buffer.
    void draw();
    void show(const std::function<void()>& beforeSwap = {});

    long frame() const { return m_frame; }
    // The sum of every step's ms so far.
    long timeMs() const { return m_timeMs; }
    Level& level() const { return *m_level; }
    bool hasLevel() const { return m_level != nullptr; }
    // The level reported its completion and is no longer stepped.
    bool isRetired() const { return m_retired; }
    // The current map; null without a level.
    Map* map() const;
    Player& player() const { return *m_player; }
    SndRecorder& sounds() const { return *m_recorder; }
    // How many times a sound file (its name below Audio/) was played.
    int plays(const std::string& name) const;
    const std::vector<WorldEvent>& events() const { return m_events; }
    void clearEvents() { m_events.clear(); }
    // The last exit code reported, 0 when none.
    int completedCode() const;
    int deaths() const;

    // LevelListener: the events are recorded; a death with lives left
    // restarts the level as the game screen does, the last life is recorded
    // only; a completion retires the level.
    void levelCompleted(const std::string& fileName, int exitCode) override;
    void playerDied() override;
    void setObjective(const std::string& picture) override;
    void treasureFound() override;

    // Whether a death with lives left restarts the level (on by default).
    void setRestartOnDeath(bool restart) { m_restartOnDeath = restart; }

private:
    std::string m_root;
    bool m_ownRoot = false;
    std::unique_ptr<SndRecorder> m_recorder;
    GphWindow* m_window = nullptr;
    std::unique_ptr<Player> m_player;
    std::unique_ptr<Level> m_level;
    std::vector<WorldEvent> m_events;
    long m_frame = 0;
    long m_timeMs = 0;
    bool m_restartOnDeath = true;
    bool m_mapFramePerStep = false;
    bool m_retired = false;
};
