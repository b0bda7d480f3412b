#pragma once
// Whether the player can get from the start to every exit and diamond of a
// level. The places the player can stand are the nodes: stretches of each
// floor where the player fits (no wall through the body, no hazard at the
// feet), and the spots where a moving platform or a pushable crate can be.
// From each node the player is reached at, trajectories of the game's own
// movement rules (MovementSim) find the nodes it can jump or walk to; doors
// lead to their target's node; switches, once the player can pull them,
// open their doors and start their platforms. What the player cannot reach
// that the level needs is an error, with the nearest gap or ledge that is too
// far.
//
// The model is generous where timing decides (a platform is wherever its
// route allows, a crate wherever its floor goes) and strict where the jump
// decides (full jumps only, no spring shoes, short frames).

#include <memory>
#include <vector>

#include "tools/levelc/Diagnostics.h"
#include "tools/levelc/LevelModel.h"
#include "tools/levelc/MovementSim.h"

namespace levelc {

class Reachability {
public:
    explicit Reachability(const LevelModel& level);
    ~Reachability();

    // The jump's height and length (on level ground) at a gravity, as the
    // errors quote them.
    static double jumpHeight(double gravity);
    static double jumpLength(double gravity);

    // Whether the feet at (x, y) stand on a floor of the map (within 1 px of
    // its surface, where the player fits).
    bool standsOnFloor(int map, double x, double y) const;

    // Adds an error for every exit and diamond the player cannot reach.
    void check(Diagnostics& diagnostics);

    // After check(): the places the player gets to, each a stretch a to b
    // of a surface: a floor of the map (its index), or a spot of a moving
    // platform or a pushed crate (their index; floor -1).
    struct Place {
        int map = 0;
        int floor = -1;
        int platform = -1;
        int crate = -1;
        Barrier surface;
        double a = 0;
        double b = 0;
    };
    std::vector<Place> reachedPlaces() const;

private:
    struct Node;
    struct MapPart;
    struct Goal;

    int realNodeAt(int map, double x, double y, double tolerance) const;
    void buildMap(int map);
    const std::vector<int>& edgesOf(int node);
    void reach(int node, std::vector<int>& queue);
    std::string describeNode(const Node& node) const;
    std::string explain(const Goal& goal) const;

    const LevelModel& m_level;
    std::vector<std::unique_ptr<MapPart>> m_maps;
    std::vector<Node> m_nodes;
    std::vector<Goal> m_goals;
    std::vector<char> m_reached;
    std::vector<char> m_groupActive;  // by switch id: a switch of the group can be pulled
};

}  // namespace levelc
