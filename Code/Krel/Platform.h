#pragma once
// A moving piece of floor: a picture with a floor barrier on top and maybe a
// ceiling barrier under it, carried along its waypoints at 105 px/s, the
// horizontal leg before the vertical one, losing no time at a corner or a
// waypoint whatever the frame. It loops, runs once (one-way) or shuttles back; a bridge
// is drawn behind the edge tiles and enemies may stand on it. Its active
// flag is the sprite's visible flag, which switches set and clear.
//
// The barriers are the platform's until the map takes them into its floors
// and ceilings (takeFloorBarrier, takeCeilingBarrier); the platform keeps
// pointing at them and moves them with itself.

#include <iosfwd>
#include <memory>
#include <vector>

#include "Base/Shp/ShpCoord.h"
#include "Code/Krel/MapPiece.h"

class Barrier;
class Map;

class Platform : public MapPiece {
public:
    // No waypoints, flags cleared, no barriers. map is not owned.
    explicit Platform(Map* map);
    ~Platform() override;

    // "<PLATFORM>" the current waypoint (flag and coordinate), the sprite
    // record, "</PLATFORM>". read is entered after the opening tag.
    int read(std::istream& in) override;
    int write(std::ostream& out) override;
    // The body of a level file's "<PLATFORM>" record up to "</PLATFORM>";
    // 0, or -1 after logging the cause.
    int readLevel(std::istream& in);

    // One step along the waypoints while active, moving both barriers by
    // the same amount and recording it as their last move.
    void update(double dt);
    // Advances the picture's animation (shared through the map's images).
    void animate(int ms);

    Barrier* getFloorBarrier() const { return m_floor; }
    Barrier* getCeilingBarrier() const { return m_ceiling; }
    // The platform owns a barrier set here until the map takes it.
    void setFloorBarrier(std::unique_ptr<Barrier> floor);
    void setCeilingBarrier(std::unique_ptr<Barrier> ceiling);
    // Hands the barrier over to the map; the getter still points at it.
    std::unique_ptr<Barrier> takeFloorBarrier();
    std::unique_ptr<Barrier> takeCeilingBarrier();
    // Depth -209 for a bridge, -203 otherwise.
    void setBridge(bool bridge);
    bool isBridge() const { return m_bridge; }
    void setLooping(bool looping) { m_looping = looping; }
    bool isLooping() const { return m_looping; }
    void setOneWay(bool oneWay) { m_oneWay = oneWay; }
    bool isOneWay() const { return m_oneWay; }
    void setWaypoints(const std::vector<ShpCoord>& waypoints);
    void addWaypoint(const ShpCoord& waypoint);
    // Erases the first waypoint exactly equal to it.
    void removeWaypoint(const ShpCoord& waypoint);
    bool hasWaypoints() const { return !m_waypoints.empty(); }
    const std::vector<ShpCoord>& getWaypoints() const { return m_waypoints; }
    // Index of the waypoint it heads for; -1 for none (past the last).
    int getCurrentWaypoint() const { return m_current; }

private:
    // The picture of that image of the map's table at 75 ms a frame; -1
    // (logged) when the map has no such image.
    int attachPicture(int imageId);
    // The pairs of a "<WAYPOINTS>" element after its count, and its closing
    // token; the first waypoint becomes the current one.
    int readWaypoints(std::istream& in, int count);
    // Moves step px along the route, horizontal leg first toward each
    // waypoint: round the L's corner and past waypoints within the step, so
    // no time is lost at them whatever the frame; then the next waypoint, or
    // the end of the route (a loop jumps back to its start).
    void travel(double step);
    // The sprite and both barriers, recording the move in the barriers.
    void moveBy(double dx, double dy);

    Barrier* m_floor = nullptr;
    Barrier* m_ceiling = nullptr;
    std::unique_ptr<Barrier> m_ownedFloor;
    std::unique_ptr<Barrier> m_ownedCeiling;
    std::vector<ShpCoord> m_waypoints;
    int m_current = -1;
    bool m_looping = false;
    bool m_oneWay = false;
    bool m_bridge = false;
};
