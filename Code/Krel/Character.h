#pragma once
// The base of every enemy and creature: a Sprite with links to its map and
// the player, a type code, hit points, speeds, detection ranges, an inset
// hit box, the flags the map's collision and gas rules ask for, a state with
// a facing, and a table of animations keyed by state. Each kind derives from
// it, fills the table in loadAnimations and overrides update and whatever
// else it needs. A character never creates other objects: it raises one-shot
// requests that the map update takes and carries out.
//
// The hooks below the state helpers have do-nothing defaults so that the
// world asks any character without knowing its kind; a kind overrides the
// ones it has.

#include <climits>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Base/App/Sprite.h"

class GphAnimatedTexture;
class GphRect;
class Map;
class Player;
class Reaction;
class Switch;

// What a map tells its characters about itself.
enum class MapEvent {
    // The player has arrived in the map (a level's restart, a door).
    Entered,
    // The level is paused.
    Paused,
    // The player leaves the map for another one.
    Left,
};

class Character : public Sprite {
public:
    // Stores each argument in the field of the same name (state also as the
    // home state) and applies the anchor; no position, size or graphic yet.
    Character(Map* map, Player* player, int type, double insetX, double insetY, int anchor,
              bool harmsOnContact, bool gasImmune, int hitPoints, double walkSpeed, double runSpeed,
              double nearRange, double sightRange, bool canFly, int idleTurn, int wanderMode, int state,
              bool facingLeft, bool ignoresGasCloud);
    // Detaches the texture from the graphic, then the graphic and the
    // animations go.
    ~Character() override;
    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;

    // The "<CHARACTER>" block: hit points, idle turn, wander mode, state,
    // facing, then the sprite record. read is entered after the opening tag
    // (or after the kind's own fields) and shows the read state's animation.
    // A state the creatures do not use fails the record (-1, logged), unless
    // it is the character's home state (the one its level record gave); a
    // state without an animation keeps the texture shown. On any failure
    // the character's own fields stay as they were.
    int read(std::istream& in) override;
    // -1 when the stream has failed.
    int write(std::ostream& out) override;
    // The body picture, when it has a texture to show.
    void draw() override;

    // Back to the home state turned to the present facing, and its
    // animation shown (not rewound).
    virtual void applyStateAnimation();
    // A new alarm picture that the caller owns, or null; null here.
    virtual std::unique_ptr<Reaction> createReaction();
    // The character's own step; must accept ms 0 and dt 0. Nothing here.
    virtual void update(int ms, double dt);
    // What the kind draws above its body (sleep Zs); nothing here.
    virtual void drawExtras();

    // --- State helpers ---
    // State 39 facing left, else 40; the kind's next update shows it.
    void setGassed();
    // State 32 facing left, else 33.
    void setDazed();
    // Gassed, dazed, slammed, knocked up or falling.
    bool isIncapacitated() const;
    // State 41 or 42: asleep, switched off, wrecked or gone.
    bool isAsleep() const;
    // Asleep for good: 41 from a left-facing downed state, else 42; depth
    // -204, one pixel down, no hit points left.
    void fallAsleep();
    // The hit box: the sprite box inset by insetX at each side and by insetY
    // from the top.
    double hitLeft() const;
    double hitRight() const;
    double hitTop() const;

    // --- Hooks for the world, overridden by the kinds that have them ---
    // One-shot requests: each returns its flag and clears it.
    virtual bool takeThrowRequest() { return false; }
    virtual bool takeFireFlag() { return false; }
    virtual bool takeFireRequest() { return false; }
    virtual bool takeShotRequest() { return false; }
    virtual bool takeExplosionRequest() { return false; }
    virtual bool takeDropFlag() { return false; }
    // Where a helicopter's gun is.
    virtual double gunX() const { return 0.0; }
    virtual double gunY() const { return 0.0; }
    // The phone switches machines off and on again.
    virtual void setSwitchedOff(bool /*off*/) {}
    virtual void setDisabled(bool /*disabled*/) {}
    virtual void setStopped(bool /*stopped*/) {}
    // A dozer throws a thug up into the air, or against a wall.
    virtual void knockUp(bool /*toRight*/) {}
    virtual void slamIntoWall() {}
    // The pictures and objective of a hint giver; empty for others.
    virtual const std::string& getText1() const;
    virtual const std::string& getText2() const;
    virtual const std::string& getText3() const;
    virtual bool isHintGiven() const { return false; }
    virtual void setHintGiven(bool /*given*/) {}
    virtual bool isLaunched() const { return false; }
    virtual void setLaunched(bool /*launched*/) {}
    // Objects linked to the character by the map reader.
    virtual void setAttachedSprites(std::vector<Sprite*> /*sprites*/) {}
    virtual void setSwitch(Switch* /*lever*/) {}
    // The map was entered, paused or left (a kind with a looping sound
    // stops it, one that keeps track of the player's visit starts afresh).
    virtual void onMapEvent(MapEvent /*event*/) {}

    // --- Accessors ---
    Map* getMap() const { return m_map; }
    Player* getPlayer() const { return m_player; }
    // The body rectangle (also the Sprite graphic); null until the kind makes it.
    GphRect* getRect() const { return m_graphic.get(); }
    int getType() const { return m_type; }
    bool harmsOnContact() const { return m_harmsOnContact; }
    void setHarmsOnContact(bool value) { m_harmsOnContact = value; }
    bool isGasImmune() const { return m_gasImmune; }
    void setGasImmune(bool value) { m_gasImmune = value; }
    int getHitPoints() const { return m_hitPoints; }
    void setHitPoints(int value) { m_hitPoints = value; }
    // Adds a signed amount; the sum stops at the ends of int.
    void addHitPoints(int amount);
    double getWalkSpeed() const { return m_walkSpeed; }
    void setWalkSpeed(double value) { m_walkSpeed = value; }
    double getRunSpeed() const { return m_runSpeed; }
    void setRunSpeed(double value) { m_runSpeed = value; }
    double getNearRange() const { return m_nearRange; }
    void setNearRange(double value) { m_nearRange = value; }
    double getSightRange() const { return m_sightRange; }
    void setRangeB(double value) { m_sightRange = value; }
    bool canFly() const { return m_canFly; }
    void setCanFly(bool value) { m_canFly = value; }
    int getIdleTurn() const { return m_idleTurn; }
    void setIdleTurn(int value) { m_idleTurn = value; }
    int getWanderMode() const { return m_wanderMode; }
    void setWanderMode(int value) { m_wanderMode = value; }
    int getState() const { return m_state; }
    // Stores the state only; the kind's update picks the animation.
    void setState(int state) { m_state = state; }
    int getHomeState() const { return m_homeState; }
    bool isFacingLeft() const { return m_facingLeft; }
    bool isFacingRight() const { return !m_facingLeft; }
    void faceLeft() { m_facingLeft = true; }
    void faceRight() { m_facingLeft = false; }
    bool ignoresGasCloud() const { return m_ignoresGasCloud; }
    int getMapTag() const { return m_mapTag; }
    void setMapTag(int tag) { m_mapTag = tag; }
    // The animation of a state; null when the table has none.
    GphAnimatedTexture* findAnimation(int state) const;
    // Whether the kind has a picture to show in a state: the state's own
    // animation here; a kind that shows another state's picture in it (a
    // firing gunner stands) says so.
    virtual bool hasPictureFor(int state) const { return findAnimation(state) != nullptr; }

protected:
    // Fills the animation table; called once by the kind's constructor.
    virtual void loadAnimations() = 0;
    // Inserts an animation under a state; an id already present keeps its
    // first animation (the new one is dropped).
    void addAnimation(int state, std::unique_ptr<GphAnimatedTexture> animation);
    // Shows a state's animation, rewound to its first frame when rewind is
    // set; false, and the texture left alone (logged), when the table has
    // none.
    bool showState(int state, bool rewind);
    // Sets the state and shows its animation as showState does.
    bool enterState(int state, bool rewind);
    // As enterState for a state the table has an animation for; for any
    // other state nothing changes (nothing is logged either): false.
    bool turnTo(int state, bool rewind);
    // The state itself when knowsState takes it, else standing in the
    // facing: what a kind is made in from its level record.
    static int settledState(int state, bool facingLeft, bool (*knowsState)(int));
    // The end of a kind's read: hit points held to 0 .. maxHitPoints, and a
    // state knowsState refuses entered as standing in the facing (shown, not
    // rewound).
    void settleReadState(bool (*knowsState)(int), int maxHitPoints = INT_MAX);
    // Advances the texture shown by ms; nothing without a texture or time.
    void advanceAnimation(int ms);
    // Makes the graphic (length = width, width = height, at the position,
    // showing the animation, not owning it), attaches it and draws it once.
    // A null animation (the state has none) is logged; nothing is drawn
    // until a state with an animation is shown.
    void createGraphic(double x, double y, double z, GphAnimatedTexture* animation);
    // The body of a kind, for its constructor: the anchor (most kinds stand
    // on their bottom middle), the animation table (loadAnimations), the box
    // (Sprite's setSize, square), the graphic at the position showing the
    // animation of pictureState (createGraphic), and the position set.
    void makeBody(double x, double y, double z, int pictureState, double height, double width,
                  int anchor = SpriteAnchorBottomMiddle);

    Map* m_map;
    Player* m_player;
    std::unique_ptr<GphRect> m_graphic;
    int m_type;
    std::map<int, std::unique_ptr<GphAnimatedTexture>> m_animations;
    bool m_harmsOnContact;
    bool m_gasImmune;
    int m_hitPoints;
    double m_walkSpeed;
    double m_runSpeed;
    double m_nearRange;
    double m_sightRange;
    double m_insetX;
    double m_insetY;
    bool m_canFly;
    int m_idleTurn;
    int m_wanderMode;
    int m_state;
    int m_homeState;
    bool m_facingLeft;
    bool m_ignoresGasCloud;
    int m_mapTag = -1;
};
