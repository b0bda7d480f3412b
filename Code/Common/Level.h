#pragma once
// One playable level: the maps of one level file, the map the player is in,
// the level music, the start positions and the objective. The game screen
// makes a level for each level it starts or loads, drives it once a frame,
// hands it the drawing and the keys, and deletes it. The level passes these
// on to its current map and relays the map's events to its listener. The
// window, camera and clear colour come from GphWindow at the point of use.

#include <ios>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

class LevelListener;
class Map;
class Player;
class SndMusic;
class Sprite;

class Level {
public:
    // listener receives the level's events; neither is owned.
    Level(LevelListener* listener, Player* player);
    // Deletes every map, then stops the music without fading and deletes it.
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // Reads "Levels/" + fileName below the resource root and builds every
    // map; on success makes the initial map current (placing the camera when
    // placeCamera is set). showObjective passes "<OBJECTIVE>" on to the
    // listener. 0, or -1 after logging the cause.
    // The initial map must be one of the level's maps.
    int read(const std::string& fileName, bool placeCamera, bool showObjective);
    // The same from a stream holding the file's text; fileName is kept as
    // the level's name.
    int read(std::istream& in, const std::string& fileName, bool placeCamera, bool showObjective);
    // After a failed read: the offset in the file where reading stopped (for
    // a missing initial map, just after its "<INITIAL_MAP>" value); -1 when
    // unknown.
    std::streamoff getErrorOffset() const { return m_errorOffset; }
    // The world's clock: the current map is stepped in steps of exactly
    // kWorldStepMs, as many as the frame's time holds, and what is left over
    // (less than a step) is carried into the next frame. So the same keys at
    // the same times play the same game whatever the frames' lengths. The
    // steps stop for the rest of a frame once the level is over (completed,
    // or the last life lost). Nothing runs, and no time is gathered, while
    // the level is not started or paused.
    void update(int ms);
    static constexpr int kWorldStepMs = 2;
    static constexpr int kLongestFrameMs = 30;
    // The map's step, kWorldStepMs unless set; a value outside 1 to
    // kLongestFrameMs is held to it. The time gathered so far is kept only
    // while it is less than a step. The benchmark measures other steps with
    // it; tests of the map's rules at a given frame set it to that frame.
    void setWorldStep(int ms);
    int getWorldStep() const { return m_worldStepMs; }
    // Time gathered toward the next step, 0 to getWorldStep() - 1.
    int getPendingMs() const { return m_pendingMs; }
    // Completed, or the last life lost: no more steps.
    bool isOver() const { return m_over; }
    void draw();
    void startMusic();
    // Not started any more; the music stops without fading.
    void stop();
    // Stops the music without fading; the level stays started.
    void stopMusic();
    // Pauses the music and the current map (which drops its movement intents).
    void pause();
    void resume();
    bool isShowingHint() const;
    // The running power-up of the current map; 0 and 0 without a map.
    void getPowerUpTimer(int& value, int& maximum) const;
    // Treasure items over all maps, collected or not.
    int countTreasures() const;
    void resetInput();

    // Keys, dropped until the current map has been drawn once. A key pressed
    // while a hint shows reaches the map (which dismisses the hint) but not
    // the player, and its release is swallowed too.
    void keyDown(char c);
    void keyUp(char c);
    void specialKeyDown(int key);
    void specialKeyUp(int key);

    // After a lost life: the initial map again, the player respawned there
    // with every power-up off, the music on.
    void restart();
    // Makes map mapId current and enters it at (x, y) with the power-up times;
    // an unknown id changes nothing.
    void switchMap(int mapId, double x, double y, int xRayMs, int shoesMs, int armorMs, int phoneMs,
                   int launcherMs);
    void findDoorAtPlayer();

    // Events of the map update, passed on to the listener. complete stops the
    // music first.
    void setObjective(const std::string& picture);
    void playerDied();
    void complete(int exitCode);
    void treasureFound();

    // Appends the objects with that id from the maps in ascending id order,
    // stopping after the first map that made the list non-empty.
    void findObjects(int id, std::vector<Sprite*>& found);

    // The level's share of a saved game: file name, the version of the level
    // file (a checksum of its bytes), every map's state, the current map id.
    // The caller writes the camera position after it, then at least one
    // blank. -1 (logged) without a current map or for a level not read from
    // its file.
    int saveState(std::ostream& out);
    // On a new level: reads the file name (which must be a level file name),
    // reads that level file again, checks its version, then every map's
    // state, the current map id and the camera position, which goes to the
    // window's camera with its follow at rest. 0, or -1 (logged) on failure:
    // the level then holds no map, and the stream is failed. kChangedFile
    // (logged, no map, the stream failed after the version) when the only
    // fault found is that the level file is no longer the saved version: the
    // name was a level file name, the saved version well formed and the file
    // read; the rest of the saved level was not looked at. kFileNotRead
    // (logged with the file's name, no map, the stream failed) when the name
    // was a level file name but that file cannot be read.
    int restoreState(std::istream& in);
    static constexpr int kChangedFile = -2;
    static constexpr int kFileNotRead = -3;
    // A file name the game may read from its level folder: no folder part
    // ("/", "\" or ".."), no blank or control character, ending ".xml".
    static bool isLevelFileName(const std::string& name);

    const std::string& getFileName() const { return m_fileName; }
    // The checksum of the level file's bytes as last read by file name;
    // empty for a level read from a stream.
    const std::string& getFileVersion() const { return m_fileVersion; }
    Map* getCurrentMap() const { return m_currentMap; }
    // Null for an id the level does not hold.
    Map* findMap(int id) const;
    const std::map<int, std::unique_ptr<Map>>& getMaps() const { return m_maps; }
    Player* getPlayer() const { return m_player; }
    bool isStarted() const { return m_started; }
    bool isPaused() const { return m_paused; }
    double getCameraStartX() const { return m_cameraStartX; }
    double getCameraStartY() const { return m_cameraStartY; }
    double getPlayerStartX() const { return m_playerStartX; }
    double getPlayerStartY() const { return m_playerStartY; }
    int getInitialMapId() const { return m_initialMapId; }
    SndMusic* getMusic() const { return m_music.get(); }

private:
    // The value of m_heldSpecialKey while no special key is held.
    static constexpr int noSpecialKey = 25;

    // Keys reach the level only once the current map has been drawn.
    bool acceptsKeys() const;

    LevelListener* m_listener;
    std::string m_fileName;
    std::string m_fileVersion;
    std::map<int, std::unique_ptr<Map>> m_maps;
    Map* m_currentMap = nullptr;
    Player* m_player;
    std::unique_ptr<SndMusic> m_music;
    bool m_started = false;
    bool m_paused = false;
    bool m_over = false;
    int m_worldStepMs = kWorldStepMs;
    int m_pendingMs = 0;
    double m_cameraStartX = 0.0;
    double m_cameraStartY = 0.0;
    double m_playerStartX = 0.0;
    double m_playerStartY = 0.0;
    int m_initialMapId = 1;
    bool m_keyHeldForHint = false;
    // Which kind of key the swallowed one is: only the last key pressed
    // during a hint counts, a character or a special key (any code, 25 too).
    bool m_heldIsSpecial = false;
    char m_heldCharacter = 0;
    int m_heldSpecialKey = noSpecialKey;
    std::streamoff m_errorOffset = -1;
};
