#pragma once
// The hero's movement against a map's still barriers, by the rules of the
// game's player step: walking at 210 px/s, the jump launched at 700 px/s,
// gravity once per frame after the collisions, the fall held at 840 px/s,
// ceilings while rising, landing on floors while falling, walls, the map's
// side edges, the slide on slippery floors and the hazard strip of 15 px on
// each side of the feet. The reachability check plays short trajectories
// with it (a take-off, keys held for some frames) to learn where the player
// can get to.
//
// Frames are the world's step (Level::kWorldStepMs, 2 ms): the game steps
// its world in those whatever the display's frames, so the jump here is the
// game's at every frame rate (136.8 px up and 163.8 px across on level ground
// at gravity 1800) and so is the landing window under a surface (840 px/s
// times the step).

#include <vector>

#include "Code/Common/Level.h"
#include "tools/levelc/Geometry.h"

namespace levelc {

// A floor that a trajectory reports when it could land on it, without
// stopping there: the places a moving platform or a pushed crate can be.
struct WatchedFloor {
    Barrier floor;
    int node = -1;
};

// Something a trajectory may touch on the way: an exit's box, or a pick-up
// whose middle must come within the player's span.
struct Target {
    Box box;
    bool pickUp = false;  // box is then the item's point (left = right = x, top = bottom = y)
};

class MovementSim {
public:
    static constexpr int kFrameMs = Level::kWorldStepMs;
    static constexpr double kFrame = kFrameMs / 1000.0;
    static constexpr double kWalkSpeed = 210.0;
    static constexpr double kJumpSpeed = 700.0;
    static constexpr double kMaxFallSpeed = 840.0;
    static constexpr double kHazardHalfWidth = 15.0;
    static constexpr double kFloorSlack = 1.0;
    static constexpr double kSlideBraking = 40.0;  // px/s per second
    static constexpr double kFallOutDepth = 1000.0;

    MovementSim(double width, double gravity);

    // The barriers in the level file's list order.
    void addWall(const Barrier& wall);
    void addFloor(const Barrier& floor);
    void addCeiling(const Barrier& ceiling);
    void addHazard(const Box& hazard);
    void addWatched(const WatchedFloor& watched);
    void addTarget(const Target& target);
    // Sorts everything into columns; call once after the last add.
    void finish();

    double gravity() const { return m_gravity; }
    const std::vector<Barrier>& floors() const { return m_floors; }
    const std::vector<Barrier>& walls() const { return m_walls; }
    const std::vector<Box>& hazards() const { return m_hazards; }

    // Keys of one trajectory: jump at the start or not; hold the direction
    // (-1, 0, 1) from `moveFromMs` until `moveUntilMs` (-1: to the end), in
    // ms from the start.
    struct Keys {
        bool jump = false;
        int direction = 0;
        int moveFromMs = 0;
        int moveUntilMs = -1;
        // A walk stops once the ground rule takes another floor than this
        // one (an index into floors(), -1 for the extra floor).
        static constexpr int kAnyFloor = -3;
        int startFloor = kAnyFloor;
    };

    struct Outcome {
        // On a floor: the map's (an index into floors()) or the extra floor
        // (-1); a trajectory cut short by maxMs ends neither landed nor
        // dead.
        bool landed = false;
        int floor = -2;
        double x = 0;
        double y = 0;
        bool died = false;
        std::vector<int> watchedNodes;  // watched floors it could have landed on
        std::vector<int> targets;       // targets touched
    };

    // Plays a trajectory from (x, y) standing on a floor; with `extraFloor`
    // the start stands on that floor (a watched one). Ends on landing, on
    // death, when a walk stands still, or after maxMs.
    Outcome play(double x, double y, const Keys& keys, const Barrier* extraFloor, int maxMs = 4000) const;

    // Whether a harmful box lies in the strip around x between the feet at y
    // and the top of the player.
    bool touchesHazard(double x, double y) const;
    // The first wall whose open span holds x and that overlaps the player
    // standing with its feet at y.
    bool insideWall(double x, double y) const;

private:
    const std::vector<int>& column(const std::vector<std::vector<int>>& columns, double x) const;

    double m_width;
    double m_gravity;
    std::vector<Barrier> m_walls;
    std::vector<Barrier> m_floors;
    std::vector<Barrier> m_ceilings;
    std::vector<Box> m_hazards;
    std::vector<WatchedFloor> m_watched;
    std::vector<Target> m_targets;
    // For each 40 px column, the indices of the barriers that reach into it,
    // in list order.
    std::vector<std::vector<int>> m_wallColumns;
    std::vector<std::vector<int>> m_floorColumns;
    std::vector<std::vector<int>> m_ceilingColumns;
    std::vector<std::vector<int>> m_hazardColumns;
    std::vector<std::vector<int>> m_watchedColumns;
    std::vector<int> m_none;
};

}  // namespace levelc
