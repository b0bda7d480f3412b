#pragma once
// One area of a level: its size and gravity, three tile layers, nine decor
// layers with a backdrop, the collision barriers and every object that
// lives in it. The map owns its objects in one list per kind (in list order,
// which is the order of the level file's records), runs the frame of the
// world (Map::update), draws it from far to near, answers the terrain
// questions that moving objects and enemies ask, and saves its changing
// state. The window and its camera come from GphWindow at the point of use.
//
// The implementation is split by subject: Map.cpp (construction, small
// queries, helpers shared by the update phases), MapRead.cpp (the "<MAP>"
// block and its item and character records), MapCamera.cpp, MapUpdate.cpp
// (frame order, cut-scenes, platforms, hammers, obstacles), MapPlayer.cpp,
// MapActors.cpp (characters, spawned shots, projectiles), MapPickups.cpp
// (pick-ups, power-ups, exits), MapGrenades.cpp (thrown grenades, gas,
// effects), MapDraw.cpp, MapInput.cpp, MapTerrain.cpp, MapState.cpp. Helpers
// that serve one file stay local to that file.

#include <array>
#include <cstddef>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Base/Snd/SndEffectHandle.h"

class Barrier;
class Character;
struct CharacterRecord;
struct CharacterShape;
class CutScene;
class Door;
class Exit;
class GphAnimatedTexture;
class GphParticleSystem;
class GphRect;
class Grenade;
class Hammer;
class Hazard;
class Hint;
class Item;
class Layer;
class Level;
class Obstacle;
class Platform;
class Player;
class Projectile;
class Reaction;
class Snow;
class Sprite;
class Switch;
class TagRecord;

class Map {
public:
    // Contact kinds reported by collideWithTerrainAndCharacters.
    static constexpr int contactNone = 0;
    static constexpr int contactWall = 1;
    static constexpr int contactNoFloor = 2;
    // Decor layers 1 to 7 lie behind the action, 8 and 9 in front of it.
    static constexpr int decorLayerCount = 9;

    // Neither is owned. Creates the seven map sounds.
    Map(Level* level, Player* player);
    ~Map();
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    // --- Reading (MapRead.cpp) ---
    // Entered after "<MAP>", up to "</MAP>"; 0, or -1 after the first
    // failure (logged), when the stream ends or a value does not parse.
    int read(std::istream& in);

    // --- The frame (MapUpdate.cpp and the phase files) ---
    // One frame of ms milliseconds; frozen while a hint shows or the level
    // end countdown runs; a step of 0 ms or less does nothing.
    void update(int ms);

    // --- Camera (MapCamera.cpp) ---
    // Places the camera for the start of a level (clamped to the map; on a
    // map smaller than the view, at its left and bottom edges), starts its
    // follow at rest, and shifts the decor and rebuilds the snow accordingly.
    void initCamera(double x, double y);
    // Makes the map ready for the player arriving at (x, y) with the given
    // power-up times: camera, decor, projectiles, reactions, effects,
    // enemies near the arrival point.
    void enter(double x, double y, int xRayMs, int shoesMs, int armorMs, int phoneMs, int launcherMs);
    // After a load: finds again the door the player is walking into.
    void findDoorAtPlayer();
    // True when a snow flake is hidden behind the tiles in front of it.
    bool isSnowBlockedAt(const GphRect& flake) const;

    // --- Drawing (MapDraw.cpp) ---
    // The whole map from far to near; sets the drawn-once flag.
    void draw();

    // --- Input (MapInput.cpp) ---
    // Any character key: hides the hint on screen, if any.
    void dismissHint(char c);
    // A game key (SpecialKey code) went down: hides a hint, or launches a
    // jump (1), or sets one movement intent (4 to 7).
    void onActionDown(int key);
    void onActionUp(int key);
    // resetInput, then every character is told (MapEvent::Paused).
    void pause();
    // Clears the intents and stops every obstacle being pushed.
    void resetInput();

    // --- Saved games (MapState.cpp) ---
    // The map's block: cut-scene, decor positions, barriers, items, doors,
    // platforms, hammers, obstacles, the thrown grenades (a count, then each
    // one's lobbed flag and record), switches, characters, the remembered
    // camera, the five power-up timers, the end countdown and exit code, and
    // the walk into a door under way (door index or -1, start height).
    // 0, or the first failing record's result (nothing more is written).
    int saveState(std::ostream& out);
    // Onto a map just read again from the level file; 0, or -1 (logged) at
    // the first record that fails, whose tags differ from those the object
    // writes back, or a value out of range. The map is then only partly
    // restored and must be discarded. Re-applies the running x-ray, phone and
    // launcher; places neither the player nor the camera.
    int restoreState(std::istream& in);

    // --- Terrain and contact queries (MapTerrain.cpp) ---
    // A mover passes its anchor (x, y), its box edges and the step it wants;
    // the queries may shorten, cancel or extend dx and dy (a moving floor
    // carries what stands on it) and never move anything.

    // Floor under the next position and nothing in the way (walls,
    // obstacles; with checkWallsToPlayer and not ignoreWallsToPlayer also a
    // wall between the mover and the player).
    bool collideWithTerrain(double x, double y, double left, double right, double top, double bottom,
                            bool ignoreWallsToPlayer, bool checkWallsToPlayer, bool canPushObstacles,
                            double& dx, double& dy) const;
    // As collideWithTerrain, also against the map's edges and other
    // characters near floor ends, walls and obstacles; contact tells why a
    // step was refused (contactWall, contactNoFloor, else contactNone).
    bool collideWithTerrainAndCharacters(double x, double y, double left, double right, double top,
                                         double bottom, bool ignoreWallsToPlayer, bool checkWallsToPlayer,
                                         bool canPushObstacles, double& dx, double& dy, int& contact) const;
    // Floors, ceilings and walls only, for flying and thrown bodies; true
    // when nothing was hit. With reportFlatLanding a flat floor ends the step
    // too (false, dy to the surface).
    bool collideWithBarriers(double x, double y, double left, double right, double top, double bottom,
                             bool reportFlatLanding, double& dx, double& dy) const;
    // No floor lies between the mover's bottom and the player.
    bool hasClearDropToPlayer(double x, double y, double left, double right, double top, double bottom) const;
    // Lands a falling mover on a floor (never on a non-bridge platform's).
    bool landOnFloor(double x, double y, double bottom, double& dx, double& dy) const;
    // No wall or ceiling stands between the mover and the player.
    bool hasLineOfSightToPlayer(double x, double y, double left, double right, double top,
                                double bottom) const;
    // Stops a gas particle at walls and under ceilings.
    void clipToWallsAndCeilings(double x, double y, double left, double right, double top, double bottom,
                                double& dx, double& dy) const;
    // A comrade within range that is downed behind the caller or shows a
    // reaction picture; alarm is only ever set, never cleared.
    bool findCharacterInRange(double x, double y, double range, bool facingLeft, bool& alarm) const;
    // Another character that cannot fly has its anchor inside the box.
    bool isOtherCharacterInBox(const Character* self, double left, double right, double top,
                               double bottom) const;
    // The floor an obstacle rests on: the first floor but its own that holds
    // its foot (its bottom plus the 10 px it sinks in) at its x; null while
    // nothing holds it. carry is the obstacle's sideways move of the frame,
    // which a slope under it follows.
    const Barrier* findObstacleSupport(const Obstacle& obstacle, double carry) const;
    // Moves whole units of value out toward zero (while above 1, or below -1
    // for value <= 0); value becomes the whole count and remainder what is
    // left, in (0, 1] or [-1, 0].
    static void splitWholeSteps(double& value, double& remainder);

    // --- Small queries (Map.cpp) ---
    bool hasBeenDrawn() const { return m_drawnOnce; }
    int getId() const { return m_id; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    double gravity() const { return m_gravity; }
    // The last read's block gave "<GRAVITY>" (a map without it keeps 1.0).
    bool isGravityGiven() const { return m_gravityGiven; }
    // What "<GRAVITY>" sets; for tests that build a map in code.
    void setGravity(double gravity) { m_gravity = gravity; }
    // Files a tile layer as the background, edge or foreground layer by its
    // kind (replacing the earlier one); a layer of another kind is dropped.
    // For maps built in code.
    void setTileLayer(std::unique_ptr<Layer> layer);
    // The image of that id in the map's image table; null when absent.
    GphAnimatedTexture* findImage(int imageId) const;
    const std::map<int, std::unique_ptr<GphAnimatedTexture>>& getImages() const { return m_images; }
    // Files an image under its id; an id already present keeps its first
    // image and the new one is dropped (false).
    bool addImage(int imageId, std::unique_ptr<GphAnimatedTexture> image);
    // Appends every platform, then door, character and hammer whose sprite id
    // equals id; the list is not cleared first.
    void collectById(int id, std::vector<Sprite*>& found) const;
    // The first running power-up in the order x-ray, shoes, armor, phone,
    // launcher: its time left and full duration; none running: 0 and 15000.
    void getPowerUpTimer(int& value, int& maximum) const;
    // Items of kinds 0 to 5 read from the map, collected or not.
    int countTreasures() const;
    bool isShowingHint() const { return m_hint != nullptr; }
    // Nothing falls for ever: a body whose top lies more than fallOutDepth
    // below the map's bottom edge (y 0) has left the map. A living player
    // there dies as on a hazard; a thrown grenade there is removed.
    static constexpr double fallOutDepth = 1000.0;
    static bool hasFallenOut(double top) { return top < -fallOutDepth; }
    // No position in a saved game (of an object, the decor or the camera)
    // lies further than this from the origin: a value beyond it is damage.
    static constexpr double savedPositionLimit = 1.0e6;
    bool isForegroundOpaqueAt(int row, int column) const;

    // --- State for the game screen and the tests ---
    Level* getLevel() const { return m_level; }
    Player* getPlayer() const { return m_player; }
    GphRect* getBackdrop() const { return m_backdrop.get(); }
    Layer* getBackgroundTiles() const { return m_backgroundTiles.get(); }
    Layer* getEdgeTiles() const { return m_edgeTiles.get(); }
    Layer* getForegroundTiles() const { return m_foregroundTiles.get(); }
    // Layer 1 to 9; an empty list for any other number.
    const std::vector<std::unique_ptr<GphRect>>& getDecorLayer(int layer) const;
    const std::vector<std::unique_ptr<GphRect>>& getBackgroundObjects() const { return m_backgroundObjects; }
    const std::vector<std::unique_ptr<GphRect>>& getForegroundObjects() const { return m_foregroundObjects; }
    const std::vector<std::unique_ptr<Barrier>>& getWalls() const { return m_walls; }
    const std::vector<std::unique_ptr<Barrier>>& getFloors() const { return m_floors; }
    const std::vector<std::unique_ptr<Barrier>>& getCeilings() const { return m_ceilings; }
    const std::vector<Item*>& getAllItems() const { return m_allItems; }
    const std::vector<std::unique_ptr<Item>>& getItems() const { return m_items; }
    const std::vector<std::unique_ptr<Item>>& getPopups() const { return m_popups; }
    const std::vector<std::unique_ptr<Door>>& getDoors() const { return m_doors; }
    const std::vector<std::unique_ptr<Exit>>& getExits() const { return m_exits; }
    const std::vector<std::unique_ptr<Platform>>& getPlatforms() const { return m_platforms; }
    const std::vector<std::unique_ptr<Obstacle>>& getObstacles() const { return m_obstacles; }
    const std::vector<std::unique_ptr<Hammer>>& getHammers() const { return m_hammers; }
    const std::vector<std::unique_ptr<Hazard>>& getHazards() const { return m_hazards; }
    const std::vector<std::unique_ptr<Grenade>>& getGrenades() const { return m_grenades; }
    const std::vector<std::unique_ptr<Switch>>& getSwitches() const { return m_switches; }
    const std::vector<std::unique_ptr<Character>>& getCharacters() const { return m_characters; }
    const std::vector<std::unique_ptr<Projectile>>& getProjectiles() const { return m_projectiles; }
    const std::vector<std::unique_ptr<GphParticleSystem>>& getEffects() const { return m_effects; }
    const std::vector<std::unique_ptr<Reaction>>& getReactions() const { return m_reactions; }
    CutScene* getCutScene() const { return m_cutScene.get(); }
    Hint* getHint() const { return m_hint; }
    Snow* getForegroundSnow() const { return m_foregroundSnow.get(); }
    Snow* getIntermediateSnow() const { return m_intermediateSnow.get(); }
    Snow* getBackgroundSnow() const { return m_backgroundSnow.get(); }
    Door* getDoorEntered() const { return m_doorEntered; }
    double getRememberedCameraX() const { return m_rememberedCameraX; }
    double getRememberedCameraY() const { return m_rememberedCameraY; }
    double getCameraCarryY() const { return m_cameraCarryY; }
    // Index 0 to 6 for decor layers 1 to 7, 7 and 8 for layers 8 and 9.
    double getParallaxCarryX(int index) const;
    double getParallaxCarryY(int index) const;
    int getXRayTimer() const { return m_xRayTimer; }
    int getArmorTimer() const { return m_armorTimer; }
    int getShoesTimer() const { return m_shoesTimer; }
    int getPhoneTimer() const { return m_phoneTimer; }
    int getLauncherTimer() const { return m_launcherTimer; }
    int getEndCountdown() const { return m_endCountdown; }
    int getExitCode() const { return m_exitCode; }
    bool isIntentLeft() const { return m_intentLeft; }
    bool isIntentRight() const { return m_intentRight; }
    bool isIntentUp() const { return m_intentUp; }
    bool isIntentDown() const { return m_intentDown; }

private:
    // Outcome of the player step (phase B).
    enum class PlayerStep {
        Normal,
        // The dying player still falls: no throw and no camera this frame.
        Dying,
        // The player walked into a door and another map is current: only
        // Player::update runs after it.
        EnteredDoor,
        // The dying player fell out of view; the level was told and the
        // frame ends.
        DiedOutOfView,
    };
    // The player's box, taken once after the player step; every later test
    // of the frame uses it.
    struct PlayerBox {
        double x = 0.0;
        double y = 0.0;
        double left = 0.0;
        double right = 0.0;
        double top = 0.0;
        double bottom = 0.0;
    };

    // Reading (MapRead.cpp): records read by the map itself.
    // A tile layer element (the layer's opening token, its body, the
    // closing token); the layer replaces the one in slot.
    int readTiles(std::istream& in, int kind, std::unique_ptr<Layer>& slot);
    // A wall, floor or ceiling element into list.
    int readBarrier(std::istream& in, std::vector<std::unique_ptr<Barrier>>& list);
    // "<LAYER1_OBJECT>" to "<LAYER9_OBJECT>"; false for any other tag.
    bool readDecorLayer(TagRecord& record);
    int readImage(std::istream& in);
    int readSubImage(std::istream& in);
    int readAnimation(std::istream& in);
    // A decor rectangle into list at depth, drawn once when drawNow; a null
    // list stands for the backdrop, which is replaced.
    int readDecor(std::istream& in, std::vector<std::unique_ptr<GphRect>>* list, double depth, bool drawNow);
    int readSwitch(std::istream& in, bool noGraphic);
    int readItem(std::istream& in);
    int readCharacter(std::istream& in);
    // The sprite id, switch, attached objects, wander mode and map tag of a
    // character just made, as its record's shape says.
    void linkCharacter(Character& character, const CharacterShape& shape, const CharacterRecord& record);

    // Frame order (MapUpdate.cpp). Phase A: the hint and cut-scene gate, the
    // end countdown, platforms, hammers, hazards and falling obstacles.
    // True when the frame ends at the hint gate.
    bool updateHintGate();
    void updateMovingObjects(int ms, double dt, double g);
    void updateObstacles(double dt, double g);
    void takePlayerBox();

    // Phase B, the player (MapPlayer.cpp): movement, collisions, death,
    // doors, switches, recoil; cameraDy receives the player's vertical
    // displacement for the camera.
    PlayerStep updatePlayer(int ms, double dt, double g, double& cameraDy);
    // Switches and doors while the up intent is set.
    void handleUpAction();
    // The player's throw request becomes a thrown grenade.
    void createThrownGrenade(double g);

    // Phase C, the camera and the parallax decor (MapCamera.cpp).
    void updateCamera(double playerDy, double dt);
    void shiftDecor(double dx, double dy);
    void moveParallax(double cameraDx, double cameraDy);
    void rebuildSnow();

    // Phase D (MapActors.cpp): every character's update and reaction, its
    // one-shot requests, the collisions of thugs, dozers and carts, contact
    // harm and the hints of Agent and Ego2; then reactions and projectiles.
    void updateCharacters(int ms, double dt);
    // The one-shot requests of the character's type become knives, bullets,
    // bombs (aimed in steps of ms) and a thief's note.
    void takeCharacterRequests(Character& character, int ms);
    // A running dozer pushes the first obstacle it touches ahead of it, or
    // turns about when the obstacle's way is blocked.
    void pushObstacle(Character& dozer, double dt);
    // Contact harm of a harmful character; the hint of an Agent or Ego2.
    void touchPlayer(Character& character);
    // The hint joins the pop-ups, its icon faded out under the giver, and
    // shows its box at (boxX, boxY), moved into the view, as the hint on
    // screen.
    void showCharacterHint(std::unique_ptr<Hint> hint, const Character& giver, double boxX, double boxY);
    void updateReactions(int ms);
    void updateProjectiles(int ms, double dt);

    // Phase E (MapPickups.cpp): pop-ups, items, power-up countdowns, exits,
    // door lock pictures and obstacle sounds.
    void updatePickups(double dt);
    void applyPickUp(Item& item);
    void updatePowerUps(int ms);
    void updateExits();

    // Phase E (MapGrenades.cpp): thrown grenades, gas clouds, snow, effects.
    void updateGrenades(int ms, double dt, double g);
    void updateEffects(double dt);
    // setGassed, then every reaction of that character goes.
    void gasCharacter(Character& character);
    void removeReactionsOf(const Character& owner);

    // Shared by the phases (Map.cpp).
    // The one kill sequence: Player::die, vertical speed 630, the intents
    // cleared, Level::stopMusic.
    void killPlayer();
    // A map sound played at the camera: positioned at its (x, y, 0), stopped
    // and played again.
    void playAtCamera(SndEffectHandle& sound);
    // X-ray on: the foreground tiles half transparent and the foreground
    // objects and decor layers 8 and 9 at alpha 0.5; off: all opaque again.
    void setXRayEffect(bool on);
    // The phone: Robots disabled, Dozers stopped, Buzzookas switched off (or
    // all back on).
    void setMachinesSwitchedOff(bool off);
    // Shows the hint's box at (x, y, -12) and makes it the hint on screen;
    // a box still showing is hidden first.
    void showHint(Hint& hint, double x, double y);
    // Moves the centre of a hint's box (400 by 200) the least it takes to lie
    // wholly inside the camera's view, 16 px in from its edges.
    static void keepHintInView(double& x, double& y);
    // Shows an alarm picture that the view's edge would cut where it was
    // made moved the least it takes to lie whole in the view (4 px in from
    // the edges); one wholly out of view stays where it was made. Each step,
    // as the view moves.
    static void keepReactionInView(Reaction& reaction);

    // Drawing (MapDraw.cpp). One entry of the grouping by picture: the key
    // (an image or an animated texture, compared as an address) and the
    // object's position in its list.
    struct DrawGroupEntry {
        const void* key;
        std::size_t index;
    };
    // The depth-sorted pass: the player, the projectiles, the obstacles and
    // the characters in front of the scenery, each given its depth and drawn.
    void drawSortedActors();
    // Inserts a sprite into m_drawOrder by the placement rule; obstacles
    // compare anchor heights (byAnchorY), characters their bottom edges.
    void placeInDrawOrder(Sprite& sprite, bool byAnchorY);
    // Draws the items that show a current frame, grouped by its image.
    void drawItemsByImage(const std::vector<std::unique_ptr<Item>>& items);
    // Renders a decor layer grouped by animated texture.
    void renderDecorByTexture(const std::vector<std::unique_ptr<GphRect>>& layer);
    // Orders m_drawGroups by key, then by list position.
    void sortDrawGroups();

    // Terrain helpers (MapTerrain.cpp). Floor F supports a mover whose
    // bottom is at bottom at point px for a step dx.
    bool supports(const Barrier& floor, double bottom, double px, double dx) const;
    // Lands a mover on the first floor that supports it at px (skipping the
    // floors of platforms that are not bridges when bridgesOnly): dy snaps
    // onto the surface and dx takes the floor's last move. Null when none.
    const Barrier* landOnFirstFloor(double bottom, double px, bool bridgesOnly, double& dx, double& dy) const;
    // Whether the wall stands between the mover at x and the player and
    // overlaps the mover's box vertically.
    bool isWallToPlayer(const Barrier& wall, double x, double top, double bottom) const;
    // A character that cannot fly has its anchor between low and high (each
    // end included only when asked) and bottom <= its y < top.
    bool isCrowded(double low, bool lowIncluded, double high, bool highIncluded, double top,
                   double bottom) const;
    // The obstacle steps of both step tests: the first obstacle whose wall
    // holds nx decides; true when it blocks (dx is then 0). With
    // crowdingReach above 0, the obstacles before it are also tested for a
    // character crowding the face the mover walks toward within that reach.
    bool isStoppedByObstacle(double x, double nx, double top, double bottom, bool movingLeft,
                             bool canPushObstacles, double crowdingReach, double& dx) const;

    Level* m_level;
    Player* m_player;
    int m_id = 0;
    int m_width = 0;
    int m_height = 0;
    double m_gravity = 1.0;
    bool m_gravityGiven = false;
    // The file name token of image records, reused from record to record.
    std::string m_fileToken;
    std::unique_ptr<GphRect> m_backdrop;
    std::unique_ptr<Layer> m_backgroundTiles;
    std::unique_ptr<Layer> m_edgeTiles;
    std::unique_ptr<Layer> m_foregroundTiles;
    // Decor layers 1 to 9 at index 0 to 8.
    std::array<std::vector<std::unique_ptr<GphRect>>, decorLayerCount> m_decorLayers;
    std::vector<std::unique_ptr<GphRect>> m_backgroundObjects;
    std::vector<std::unique_ptr<GphRect>> m_foregroundObjects;
    std::vector<std::unique_ptr<Barrier>> m_walls;
    // Also the floor of every platform and obstacle.
    std::vector<std::unique_ptr<Barrier>> m_floors;
    // Also the ceiling of every platform.
    std::vector<std::unique_ptr<Barrier>> m_ceilings;
    // Every item read from the map, in file order; each is also in exactly
    // one of m_items and m_popups.
    std::vector<Item*> m_allItems;
    std::vector<std::unique_ptr<Item>> m_items;
    // Collected items rising and fading, and every hint that was shown.
    std::vector<std::unique_ptr<Item>> m_popups;
    std::vector<std::unique_ptr<Door>> m_doors;
    std::vector<std::unique_ptr<Exit>> m_exits;
    std::vector<std::unique_ptr<Platform>> m_platforms;
    std::vector<std::unique_ptr<Obstacle>> m_obstacles;
    std::vector<std::unique_ptr<Hammer>> m_hammers;
    // Also the hazard of every hammer.
    std::vector<std::unique_ptr<Hazard>> m_hazards;
    // Grenades the player has thrown.
    std::vector<std::unique_ptr<Grenade>> m_grenades;
    std::vector<std::unique_ptr<Switch>> m_switches;
    std::vector<std::unique_ptr<Character>> m_characters;
    // Knives, bullets and bombs in flight.
    std::vector<std::unique_ptr<Projectile>> m_projectiles;
    // GrenadeGas, Smoke and Sparks.
    std::vector<std::unique_ptr<GphParticleSystem>> m_effects;
    std::vector<std::unique_ptr<Reaction>> m_reactions;
    std::unique_ptr<CutScene> m_cutScene;
    // The hint or cut-scene picture on screen (it lives in m_popups).
    Hint* m_hint = nullptr;
    std::unique_ptr<Snow> m_foregroundSnow;
    std::unique_ptr<Snow> m_intermediateSnow;
    std::unique_ptr<Snow> m_backgroundSnow;
    std::map<int, std::unique_ptr<GphAnimatedTexture>> m_images;
    SndEffectHandle m_robotOnSound;
    SndEffectHandle m_powerDownSound;
    SndEffectHandle m_victorySound;
    SndEffectHandle m_victory2Sound;
    SndEffectHandle m_lockedSound;
    SndEffectHandle m_knifeDeflectionSound;
    SndEffectHandle m_bulletSound;
    double m_cameraCarryY = 0.0;
    // The player's y when the walk into a door began.
    double m_moveBackStartY = 0.0;
    Door* m_doorEntered = nullptr;
    // Where the camera stood when the player last left this map; 0: never.
    double m_rememberedCameraX = 0.0;
    double m_rememberedCameraY = 0.0;
    // The power-up timers, ms left; 0 is off.
    int m_xRayTimer = 0;
    int m_armorTimer = 0;
    int m_shoesTimer = 0;
    int m_phoneTimer = 0;
    int m_launcherTimer = 0;
    // 0 while the level runs; counts up once an exit or the goal is reached.
    int m_endCountdown = 0;
    int m_exitCode = 0;
    bool m_intentLeft = false;
    bool m_intentRight = false;
    bool m_intentUp = false;
    bool m_intentDown = false;
    bool m_drawnOnce = false;
    // Parallax fractions carried to the next frame, per decor layer 1 to 9.
    std::array<double, decorLayerCount> m_parallaxCarryX{};
    std::array<double, decorLayerCount> m_parallaxCarryY{};
    PlayerBox m_playerBox;
    // Working lists of the drawing, emptied and refilled on every draw so
    // that a steady frame allocates nothing.
    std::vector<Sprite*> m_drawOrder;
    std::vector<DrawGroupEntry> m_drawGroups;

    // Tests set up states that only a running frame would otherwise reach.
    friend class MapTestAccess;
};
