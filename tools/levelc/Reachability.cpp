/*
 * Builds a graph of standing places for a whole level, floods it from the player's start and
 * reports the goals left over. The constructor runs buildMap per map, filling a MovementSim and
 * appending to node and goal lists shared by the maps, so a node's id is its index in m_nodes. In
 * check(), edgesOf plays trajectories when a node is first visited and caches them, while
 * switches, crates and doors are judged afresh at each visit. Passes repeat until one changes
 * nothing, because a late switch can open an early edge. reachedPlaces reads the flags that
 * check() sets.
 */
#include "tools/levelc/Reachability.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "Code/Krel/ItemKind.h"

namespace levelc {

namespace {

constexpr double kCell = 40.0;
// Take-offs stay this far inside a stretch's ends: no pixel-exact jumps.
constexpr double kTakeOffInset = 8.0;
// Take-offs along a long stretch, this far apart.
constexpr double kTakeOffSpacing = 40.0;
// A moving platform's or pushed crate's spots, this far apart on its way.
constexpr double kSpotSpacing = 20.0;
// A landing point found by a trajectory belongs to a stretch within this.
constexpr double kLandingTolerance = 3.0;
// A platform's and a crate's floor, as the writer makes them.
constexpr double kObjectFloorThickness = 30.0;
constexpr double kCrateFootDepth = 10.0;

// Rounds to whole pixels for the error texts, halves away from zero: 163.33 becomes "163".
std::string number(double value) {
    std::ostringstream out;
    out << static_cast<long>(std::lround(value));
    return out.str();
}

}  // namespace

// One place to stand, from a to b along the barrier's surface. Either floor, platform or crate is
// set and the other two stay -1, and much of the code tells the kinds apart by that.
struct Reachability::Node {
    int map = 0;
    int floor = -1;  // the map's floor, or -1 for a platform's or crate's spot
    Barrier barrier;
    double a = 0;
    double b = 0;
    // Spots: the platform (or crate) they belong to, and whether this spot
    // is where it starts (there from the start, whatever else holds).
    int platform = -1;
    int crate = -1;
    bool first = false;
    int baseNode = -1;  // a crate's: the stretch it rests on
    // Set once edgesOf has played the trajectories. Until then edges and goals are empty, which
    // does not mean that nothing can be reached from here.
    bool edgesBuilt = false;
    std::vector<int> edges;
    // Indices into m_goals that some trajectory from this node touched. The same goal may appear
    // several times, which does no harm as it only sets a flag.
    std::vector<int> goals;
};

// What belongs to one map: nodesOfFloor is indexed like sim->floors(), platformNodes like the
// map's platforms, and goalOfTarget by the order of the addTarget calls. The values are ids into
// the level-wide lists.
struct Reachability::MapPart {
    std::unique_ptr<MovementSim> sim;
    std::vector<std::vector<int>> nodesOfFloor;
    std::vector<int> goalOfTarget;
    std::vector<std::vector<int>> platformNodes;
};

struct Reachability::Goal {
    int map = 0;
    int line = 0;
    std::string what;
    Target target;
    bool reached = false;
};

// The level is kept by reference and read again in check() and the error texts, so it must outlive
// this object. The reached flags are sized after the loop because each map adds nodes.
Reachability::Reachability(const LevelModel& level) : m_level(level) {
    for (int map = 0; map < static_cast<int>(level.maps.size()); ++map) {
        buildMap(map);
    }
    m_reached.assign(m_nodes.size(), 0);
}

// Defined here because destroying the vectors and unique_ptrs needs the complete Node, MapPart and
// Goal, which the header only declares.
Reachability::~Reachability() = default;

// Speed squared over twice the gravity: at 1800 this is 490000 / 3600, about 136 px.
double Reachability::jumpHeight(double gravity) {
    return MovementSim::kJumpSpeed * MovementSim::kJumpSpeed / (2.0 * gravity);
}

// Walking speed times the time in the air, which is twice the launch speed over gravity: at 1800
// that is 210 * 1400 / 1800, about 163 px.
double Reachability::jumpLength(double gravity) {
    return MovementSim::kWalkSpeed * 2.0 * MovementSim::kJumpSpeed / gravity;
}

// The order matters: solid barriers, goals and platform spots go into the sim first, then the
// floors are cut into stretches by asking the sim, and pushable crates come last because they need
// the stretch they rest on. Maps must be built in index order, since realNodeAt looks this one up
// in m_maps by its index.
void Reachability::buildMap(int mapIndex) {
    const MapModel& map = m_level.maps[static_cast<std::size_t>(mapIndex)];
    auto part = std::make_unique<MapPart>();
    part->sim = std::make_unique<MovementSim>(map.grid.width(), map.gravity);
    MovementSim& sim = *part->sim;
    for (const Barrier& wall : map.walls) {
        sim.addWall(wall);
    }
    for (const Barrier& floor : map.floors) {
        sim.addFloor(floor);
    }
    for (const Barrier& ceiling : map.ceilings) {
        sim.addCeiling(ceiling);
    }
    // Fixed crates are walls and floors like the grid's.
    for (const CrateObject& crate : map.crates) {
        if (crate.pushable) {
            continue;
        }
        // The box starts 10 px below the crate's feet: a crate of size 40 with feet at 200 spans
        // 190 to 230, and its floor reaches from 230 down to 200.
        const double half = crate.size / 2;
        const double bottom = crate.feet.y - kCrateFootDepth;
        Barrier box;
        box.box = {crate.feet.x - half, crate.feet.x + half, bottom + crate.size, bottom};
        sim.addWall(box);
        Barrier top;
        top.box = {box.box.left, box.box.right, box.box.top, box.box.top - kObjectFloorThickness};
        top.offset = kObjectFloorThickness;
        sim.addFloor(top);
    }
    for (const GridHazard& hazard : map.gridHazards) {
        sim.addHazard(hazard.box);
    }
    for (const HazardObject& hazard : map.hazards) {
        const double half = hazard.size / 2;
        sim.addHazard(
            {hazard.centre.x - half, hazard.centre.x + half, hazard.centre.y + half, hazard.centre.y - half});
    }
    // Goals: every exit and diamond.
    for (const ExitObject& exit : map.exits) {
        Goal goal;
        goal.map = mapIndex;
        goal.line = exit.line;
        goal.what = exit.code == 1 ? "the main exit" : exit.code == 2 ? "the secret exit" : "the exit";
        goal.target.box = exit.box;
        // Taken before the push, so it is the index the goal is about to get. This push and
        // addTarget must stay paired and in step, because edgesOf translates the sim's target
        // numbers through goalOfTarget.
        part->goalOfTarget.push_back(static_cast<int>(m_goals.size()));
        sim.addTarget(goal.target);
        m_goals.push_back(goal);
    }
    for (const ItemObject& item : map.items) {
        if (item.kind != ItemKind::Diamond) {
            continue;
        }
        Goal goal;
        goal.map = mapIndex;
        goal.line = item.line;
        goal.what = "the diamond";
        goal.target.pickUp = true;
        // An item is a single point, so the box has no extent and its left and top serve as the
        // item's x and y later on.
        goal.target.box = {item.centre.x, item.centre.x, item.centre.y, item.centre.y};
        part->goalOfTarget.push_back(static_cast<int>(m_goals.size()));
        sim.addTarget(goal.target);
        m_goals.push_back(goal);
    }
    // Spots of moving platforms along their routes (the way back of a
    // shuttle included), and of pushable crates along their floors.
    part->platformNodes.resize(map.platforms.size());
    for (std::size_t p = 0; p < map.platforms.size(); ++p) {
        const PlatformObject& platform = map.platforms[p];
        std::vector<Point> spots;
        // Appends the spots of one leg without its starting point, which the previous push already
        // holds. From (0, 0) to (100, 50) the way turns at (100, 0), while the way back turns at
        // (0, 50), so a return leg can yield spots the way out did not.
        auto addLeg = [&](Point from, Point to) {
            // Horizontal first, then vertical, as the platform moves.
            const Point corner{to.x, from.y};
            for (const auto& leg : {std::make_pair(from, corner), std::make_pair(corner, to)}) {
                const double length = std::hypot(leg.second.x - leg.first.x, leg.second.y - leg.first.y);
                // Rounding up keeps the spacing at 20 px or less: a 50 px leg gets 3 steps of
                // about 16.7 px. A leg of no length gets 0 steps, so the loop is skipped and the
                // division by steps never happens.
                const int steps = static_cast<int>(std::ceil(length / kSpotSpacing));
                for (int i = 1; i <= steps; ++i) {
                    const double t = static_cast<double>(i) / steps;
                    spots.push_back({leg.first.x + t * (leg.second.x - leg.first.x),
                                     leg.first.y + t * (leg.second.y - leg.first.y)});
                }
            }
        };
        // The starting spot must be first in the list, as index 0 is what marks a node as there
        // from the start. The platform needs at least one waypoint.
        spots.push_back(platform.waypoints.front());
        for (std::size_t w = 1; w < platform.waypoints.size(); ++w) {
            addLeg(platform.waypoints[w - 1], platform.waypoints[w]);
        }
        if (!platform.looping && !platform.oneWay) {
            addLeg(platform.waypoints.back(), platform.waypoints.front());
        }
        for (std::size_t i = 0; i < spots.size(); ++i) {
            Node node;
            node.map = mapIndex;
            node.platform = static_cast<int>(p);
            node.first = i == 0;
            const double half = platform.width / 2;
            node.barrier.box = {spots[i].x - half, spots[i].x + half, spots[i].y,
                                spots[i].y - kObjectFloorThickness};
            node.barrier.offset = kObjectFloorThickness;
            node.a = node.barrier.box.left;
            node.b = node.barrier.box.right;
            // The id is read before the push and handed to the sim with the floor, so a watched
            // floor reported by a trajectory is already a node id and needs no translation.
            const int id = static_cast<int>(m_nodes.size());
            part->platformNodes[p].push_back(id);
            sim.addWatched({node.barrier, id});
            m_nodes.push_back(node);
        }
    }
    // After the move, part is empty, so the rest of the method goes through built. The sim
    // reference stays good because the MovementSim itself is on the heap and does not move.
    m_maps.push_back(std::move(part));
    MapPart& built = *m_maps.back();
    // The barriers have to be sorted in before the scan below asks insideWall and touchesHazard
    // about them.
    sim.finish();

    // The map's own floors: the stretches where the player fits.
    const std::vector<Barrier>& floors = sim.floors();
    built.nodesOfFloor.resize(floors.size());
    // The scan stays inside the map's side edges, but lets the player's half width overlap them by
    // 3 px.
    const double minX = kPlayerHalfWidth - 3.0;
    const double maxX = map.grid.width() - kPlayerHalfWidth + 3.0;
    for (std::size_t f = 0; f < floors.size(); ++f) {
        const Barrier& floor = floors[f];
        // Stretches run between whole pixels inside the floor: one from 100.4 to 200.7 is scanned
        // from 101 to 200.
        const double from = std::max(std::ceil(floor.box.left), std::ceil(minX));
        const double to = std::min(std::floor(floor.box.right), std::floor(maxX));
        bool open = false;
        double start = 0;
        // Ends the open stretch and makes it a node. A floor can yield several: a wall across its
        // middle leaves one on each side, both listed under the same floor index.
        auto close = [&](double end) {
            Node node;
            node.map = mapIndex;
            node.floor = static_cast<int>(f);
            node.barrier = floor;
            node.a = start;
            node.b = end;
            built.nodesOfFloor[f].push_back(static_cast<int>(m_nodes.size()));
            m_nodes.push_back(node);
        };
        for (double x = from; x <= to; x += 1.0) {
            const double y = floor.surfaceAt(x);
            const bool fits = !sim.insideWall(x, y) && !sim.touchesHazard(x, y);
            if (fits && !open) {
                open = true;
                start = x;
            } else if (!fits && open) {
                open = false;
                // The current x no longer fits, so the stretch ends at the pixel before it.
                close(x - 1.0);
            }
        }
        if (open) {
            close(to);
        }
    }
    // Pushable crates: wherever the stretch they rest on lets them go.
    for (std::size_t c = 0; c < map.crates.size(); ++c) {
        const CrateObject& crate = map.crates[c];
        if (!crate.pushable) {
            continue;
        }
        // Looks among floor stretches only, so a crate resting on something else gets -1 and keeps
        // just its starting spot.
        const int base = realNodeAt(mapIndex, crate.feet.x, crate.feet.y, kLandingTolerance);
        const double top = crate.feet.y - kCrateFootDepth + crate.size;
        const double half = crate.size / 2;
        // The crate's own place comes first and so becomes the spot that needs no pushing. The far
        // end is added by itself because the 20 px steps may stop short of it.
        std::vector<double> xs{crate.feet.x};
        if (base >= 0) {
            const Node& stretch = m_nodes[static_cast<std::size_t>(base)];
            for (double x = stretch.a; x <= stretch.b; x += kSpotSpacing) {
                xs.push_back(x);
            }
            xs.push_back(stretch.b);
        }
        for (std::size_t i = 0; i < xs.size(); ++i) {
            Node node;
            node.map = mapIndex;
            node.crate = static_cast<int>(c);
            node.first = i == 0;
            node.baseNode = base;
            node.barrier.box = {xs[i] - half, xs[i] + half, top, top - kObjectFloorThickness};
            node.barrier.offset = kObjectFloorThickness;
            node.a = node.barrier.box.left;
            node.b = node.barrier.box.right;
            sim.addWatched({node.barrier, static_cast<int>(m_nodes.size())});
            m_nodes.push_back(node);
        }
    }
    // The crate spots were added after the first sorting, so they still have to be put into the
    // columns.
    sim.finish();
}

// Finds the floor stretch under the feet at (x, y), or -1. The tolerance applies to the height and
// to both ends of the stretch. Where several match, the lowest floor index wins. Spots of
// platforms and crates are not considered, as they are missing from nodesOfFloor.
int Reachability::realNodeAt(int map, double x, double y, double tolerance) const {
    const MapPart& part = *m_maps[static_cast<std::size_t>(map)];
    const std::vector<Barrier>& floors = part.sim->floors();
    for (std::size_t f = 0; f < floors.size(); ++f) {
        const Barrier& floor = floors[f];
        if (!floor.holdsX(x) || std::fabs(floor.surfaceAt(x) - y) > tolerance) {
            continue;
        }
        for (int id : part.nodesOfFloor[f]) {
            const Node& node = m_nodes[static_cast<std::size_t>(id)];
            if (node.a - tolerance <= x && x <= node.b + tolerance) {
                return id;
            }
        }
    }
    return -1;
}

bool Reachability::standsOnFloor(int map, double x, double y) const {
    return realNodeAt(map, x, y, 1.0) >= 0;
}

// Returns the nodes that trajectories from this one can get to, whether or not they are enabled
// now; the caller must test that. Leaving switches out is what lets the result be cached for good.
// It also fills node.goals, so those may be read only after this call. The reference stays valid
// because m_nodes does not grow after the constructor.
const std::vector<int>& Reachability::edgesOf(int id) {
    Node& node = m_nodes[static_cast<std::size_t>(id)];
    if (node.edgesBuilt) {
        return node.edges;
    }
    node.edgesBuilt = true;
    const MapPart& part = *m_maps[static_cast<std::size_t>(node.map)];
    const MovementSim& sim = *part.sim;
    // A platform's or crate's spot is not among the sim's floors, so it is passed in as the floor
    // to start from.
    const Barrier* extra = node.floor < 0 ? &node.barrier : nullptr;
    std::vector<int> edges;
    auto record = [&](const MovementSim::Outcome& outcome) {
        // Targets count before the test for death, so one touched on the way is kept however the
        // trajectory ends.
        for (int target : outcome.targets) {
            node.goals.push_back(part.goalOfTarget[static_cast<std::size_t>(target)]);
        }
        // A spot the way passed over could have caught the player, whatever
        // became of the rest of the way.
        for (int watched : outcome.watchedNodes) {
            edges.push_back(watched);
        }
        if (outcome.died) {
            return;
        }
        // A landing back on the extra floor has index -1 and adds nothing, and neither does a
        // trajectory cut off by the time limit.
        if (outcome.landed && outcome.floor >= 0) {
            const int landed = realNodeAt(node.map, outcome.x, outcome.y, kLandingTolerance);
            if (landed >= 0 && landed != id) {
                edges.push_back(landed);
            }
        }
    };

    std::vector<double> takeOffs;
    // A stretch of 16 px or less has no room for both insets, so its middle is the one take-off.
    // From 0 to 100 the take-offs are 8, 40, 80 and 92.
    if (node.b - node.a <= 2 * kTakeOffInset) {
        takeOffs.push_back((node.a + node.b) / 2);
    } else {
        takeOffs.push_back(node.a + kTakeOffInset);
        for (double x = node.a + kTakeOffSpacing; x < node.b - kTakeOffInset; x += kTakeOffSpacing) {
            takeOffs.push_back(x);
        }
        takeOffs.push_back(node.b - kTakeOffInset);
    }
    // Thirteen jumps per take-off: one straight up and six to each side. Early releases land short
    // of a full jump, and late starts rise beside a ledge before moving over it. With four
    // take-offs and the six walks below, a node costs 58 trajectories.
    std::vector<MovementSim::Keys> jumps;
    jumps.push_back({true, 0, 0, -1});
    for (int direction : {-1, 1}) {
        for (int untilMs : {-1, 120, 250, 400}) {
            jumps.push_back({true, direction, 0, untilMs});
        }
        for (int fromMs : {200, 400}) {
            jumps.push_back({true, direction, fromMs, -1});
        }
    }
    for (double x : takeOffs) {
        const double y = node.barrier.surfaceAt(x);
        for (const MovementSim::Keys& keys : jumps) {
            record(sim.play(x, y, keys, extra));
        }
    }
    // Walking off either end, keeping on, or letting go soon after.
    for (int direction : {-1, 1}) {
        const double x = direction < 0 ? node.a : node.b;
        for (int untilMs : {-1, 60, 200}) {
            MovementSim::Keys keys{false, direction, 0, untilMs};
            // Stops the walk when another floor takes over underfoot, so that floor is recorded as
            // a landing; -1 stands for the extra floor a spot starts on.
            keys.startFloor = node.floor >= 0 ? node.floor : -1;
            record(sim.play(x, node.barrier.surfaceAt(x), keys, extra));
        }
    }
    // A platform carries the player to each of its spots.
    if (node.platform >= 0) {
        for (int other : part.platformNodes[static_cast<std::size_t>(node.platform)]) {
            if (other != id) {
                edges.push_back(other);
            }
        }
    }
    // Many trajectories end on the same node, and sorting first is what lets unique drop the
    // repeats.
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    m_nodes[static_cast<std::size_t>(id)].edges = edges;
    return m_nodes[static_cast<std::size_t>(id)].edges;
}

// Marks and queues a node once; a second call does nothing, which keeps cycles in the graph from
// running forever.
void Reachability::reach(int id, std::vector<int>& queue) {
    if (m_reached[static_cast<std::size_t>(id)]) {
        return;
    }
    m_reached[static_cast<std::size_t>(id)] = 1;
    queue.push_back(id);
}

// Floods the graph to a fixed point. Reached flags and switch groups go from 0 to 1 and not back,
// so the passes must come to an end. With no start map or no floor under the start it returns
// early, leaving nothing reached and no errors added.
void Reachability::check(Diagnostics& diagnostics) {
    if (m_level.startMap < 0) {
        return;
    }
    const int start = realNodeAt(m_level.startMap, m_level.start.x, m_level.start.y, 1.0);
    if (start < 0) {
        return;  // the compiler has reported the start already
    }
    int maxId = 0;
    for (const MapModel& map : m_level.maps) {
        for (const SwitchObject& lever : map.switches) {
            maxId = std::max(maxId, lever.id);
        }
    }
    // Indexed directly by switch id, so the highest id needs its own slot: ids 2 and 5 give six
    // entries. Slot 0 stays unused.
    m_groupActive.assign(static_cast<std::size_t>(maxId + 1), 0);
    // Whether a switch of the group can be pulled (ids of no switch never are).
    auto active = [&](int id) {
        return id > 0 && id <= maxId && m_groupActive[static_cast<std::size_t>(id)] != 0;
    };

    // Where standing on a stretch lets the player do something.
    auto standingXs = [](const Node& node) {
        std::vector<double> xs;
        for (double x = node.a; x < node.b; x += 5.0) {
            xs.push_back(x);
        }
        xs.push_back(node.b);
        return xs;
    };
    // The first switch with this id decides, searching the maps in order. An id that no switch
    // carries counts as on, so such a platform runs from the start.
    auto initiallyOn = [&](int id) {
        for (const MapModel& map : m_level.maps) {
            for (const SwitchObject& lever : map.switches) {
                if (lever.id == id) {
                    return lever.on;
                }
            }
        }
        return true;
    };
    // Whether a node exists for the player at this moment. Later platform spots need the platform
    // running, and later crate spots need the player on the stretch the crate rests on. The answer
    // can turn from false to true between passes, so it must not be stored with the edges.
    auto enabled = [&](const Node& node) {
        if (node.platform >= 0) {
            if (node.first) {
                return true;
            }
            const int id = m_level.maps[static_cast<std::size_t>(node.map)]
                               .platforms[static_cast<std::size_t>(node.platform)]
                               .id;
            return id == 0 || initiallyOn(id) || active(id);
        }
        if (node.crate >= 0) {
            return node.first ||
                   (node.baseNode >= 0 && m_reached[static_cast<std::size_t>(node.baseNode)] != 0);
        }
        return true;
    };

    std::vector<int> queue;
    reach(start, queue);
    bool changed = true;
    while (changed) {
        changed = false;
        // Everything reached so far is looked at again: a switch pulled or a
        // crate's floor reached may have opened a way from it.
        queue.clear();
        for (std::size_t i = 0; i < m_nodes.size(); ++i) {
            if (m_reached[i]) {
                queue.push_back(static_cast<int>(i));
            }
        }
        while (!queue.empty()) {
            const int id = queue.back();
            queue.pop_back();
            for (int next : edgesOf(id)) {
                // The reached test comes first so that changed is set for new nodes only;
                // otherwise the outer loop would not end.
                if (!m_reached[static_cast<std::size_t>(next)] &&
                    enabled(m_nodes[static_cast<std::size_t>(next)])) {
                    reach(next, queue);
                    changed = true;
                }
            }
            const Node& node = m_nodes[static_cast<std::size_t>(id)];
            for (int goal : node.goals) {
                m_goals[static_cast<std::size_t>(goal)].reached = true;
            }
            const MapModel& map = m_level.maps[static_cast<std::size_t>(node.map)];
            // Besides what trajectories touched, goals, switches and doors are tried from standing
            // positions along the surface. A goal reached here does not set changed, since nothing
            // else depends on goals.
            for (const double x : standingXs(node)) {
                const double y = node.barrier.surfaceAt(x);
                for (Goal& goal : m_goals) {
                    if (goal.map != node.map || goal.reached) {
                        continue;
                    }
                    const Box& box = goal.target.box;
                    // A pick-up must be within 25 px sideways and between feet and head, with 10
                    // px to spare at both ends. An exit needs x inside its box and the body's
                    // height overlapping it.
                    if (goal.target.pickUp ? std::fabs(box.left - x) <= 25.0 && box.top + 10 >= y &&
                                                 box.top - 10 <= y + kPlayerHeight
                                           : box.left <= x && x <= box.right && y <= box.top &&
                                                 y + kPlayerHeight >= box.bottom) {
                        goal.reached = true;
                    }
                }
                for (const SwitchObject& lever : map.switches) {
                    const double half = 20.0;
                    // The switch is a 40 px square that must overlap the upper half of the body.
                    // The test for active keeps a switch already pulled from setting changed again
                    // in each pass.
                    if (std::fabs(lever.centre.x - x) <= half &&
                        lever.centre.y + half >= y + kPlayerHeight / 2 &&
                        lever.centre.y - half <= y + kPlayerHeight && lever.id > 0 && !active(lever.id)) {
                        m_groupActive[static_cast<std::size_t>(lever.id)] = 1;
                        changed = true;
                    }
                }
                for (const DoorObject& door : map.doors) {
                    const bool open = !door.locked || active(door.id);
                    // The door is in reach up to 40 px sideways, with the player's feet at most 30
                    // px above the door's and the head at most 90 px below them.
                    if (!open || std::fabs(door.feet.x - x) > 40.0 || door.feet.y + 30.0 < y ||
                        door.feet.y - 90.0 > y + kPlayerHeight) {
                        continue;
                    }
                    // Both indices are used directly, so the doors' targets must have been
                    // resolved to valid ones before check() runs.
                    const DoorObject& target = m_level.maps[static_cast<std::size_t>(door.targetMap)]
                                                   .doors[static_cast<std::size_t>(door.targetDoor)];
                    const int arrival = realNodeAt(door.targetMap, target.feet.x, target.feet.y, 1.0);
                    if (arrival >= 0 && !m_reached[static_cast<std::size_t>(arrival)]) {
                        reach(arrival, queue);
                        changed = true;
                    }
                }
            }
        }
    }

    for (const Goal& goal : m_goals) {
        if (!goal.reached) {
            diagnostics.error(m_level.file, goal.line,
                              goal.what + " cannot be reached from the player's start: " + explain(goal));
        }
    }
}

std::vector<Reachability::Place> Reachability::reachedPlaces() const {
    std::vector<Place> places;
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        if (m_reached[i]) {
            const Node& node = m_nodes[i];
            places.push_back({node.map, node.floor, node.platform, node.crate, node.barrier, node.a, node.b});
        }
    }
    return places;
}

// Turns a node into words for the level's writer. A surface at 200 is row 4, since 200 / 40 - 1 =
// 4, and a stretch from 85 to 200 covers columns 2 to 4. The max keeps a stretch of one point on a
// column border from ending before it begins.
std::string Reachability::describeNode(const Node& node) const {
    const MapModel& map = m_level.maps[static_cast<std::size_t>(node.map)];
    if (node.platform >= 0) {
        return "the platform '" + map.platforms[static_cast<std::size_t>(node.platform)].name + "'";
    }
    if (node.crate >= 0) {
        return "the crate at line " + std::to_string(map.crates[static_cast<std::size_t>(node.crate)].line);
    }
    const double surface = node.barrier.surfaceAt(node.a);
    const int row = static_cast<int>(std::lround(surface / kCell)) - 1;
    const int first = static_cast<int>(std::floor(node.a / kCell));
    const int last = std::max(first, static_cast<int>(std::ceil(node.b / kCell)) - 1);
    std::string text = "the floor of row " + std::to_string(row) + ", columns " + std::to_string(first) +
                       " to " + std::to_string(last);
    // A line number of 0 means there is none to quote, and the text goes without it.
    if (const int line = map.grid.lineOfRow(row)) {
        text += " (line " + std::to_string(line) + ")";
    }
    return text;
}

// Picks the reached floor closest to the goal, then the unreached floor that is closer still and
// easiest to get to from there. Platforms and crates are left out of both searches.
std::string Reachability::explain(const Goal& goal) const {
    const MapModel& map = m_level.maps[static_cast<std::size_t>(goal.map)];
    const Point aim{goal.target.box.centreX(),
                    goal.target.pickUp ? goal.target.box.top : goal.target.box.bottom};
    // Measured from the point of the stretch nearest in x to the aim, so a goal straight above a
    // long floor counts its height alone.
    auto distance = [&](const Node& node) {
        const double x = std::clamp(aim.x, node.a, node.b);
        return std::hypot(x - aim.x, node.barrier.surfaceAt(x) - aim.y);
    };
    const Node* nearest = nullptr;
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        const Node& node = m_nodes[i];
        if (node.map == goal.map && node.floor >= 0 && m_reached[i] &&
            (nearest == nullptr || distance(node) < distance(*nearest))) {
            nearest = &node;
        }
    }
    if (nearest == nullptr) {
        // A map is entered at the start or through a door, and both put the player on a floor
        // stretch, so finding no reached floor here means the map was not entered.
        return "the player never gets into map '" + map.name + "' (no door the player can use leads there)";
    }
    std::string text = "the player gets no nearer than " + describeNode(*nearest);
    // The stretch nearest to there that is nearer to the goal.
    const Node* next = nullptr;
    // Holds the combined distance across and up or down, not the gap alone, which is why the gap
    // is worked out again for the text.
    double nextGap = std::numeric_limits<double>::max();
    double nextRise = 0;
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        const Node& node = m_nodes[i];
        if (node.map != goal.map || node.floor < 0 || m_reached[i] || distance(node) >= distance(*nearest)) {
            continue;
        }
        // One of the two differences is positive when the stretches lie apart; when they overlap
        // sideways, the gap is 0. From 0 to 100 and 180 to 300 it is 80.
        const double gap = std::max({0.0, node.a - nearest->b, nearest->a - node.b});
        const bool right = node.a >= nearest->b;
        const double from = right ? nearest->b : nearest->a;
        const double to = right ? node.a : node.b;
        const double rise = node.barrier.surfaceAt(to) - nearest->barrier.surfaceAt(from);
        const double cost = std::hypot(gap, rise);
        if (cost < nextGap) {
            next = &node;
            nextGap = cost;
            nextRise = rise;
        }
    }
    if (next != nullptr) {
        const double gap = std::max({0.0, next->a - nearest->b, nearest->a - next->b});
        text += "; the next floor, " + describeNode(*next) + ", is " + number(gap) + " px across and " +
                number(std::fabs(nextRise)) + " px " + (nextRise >= 0 ? "up" : "down") +
                " from there, and a jump at gravity " + number(map.gravity) + " reaches about " +
                number(jumpHeight(map.gravity)) + " px up and " + number(jumpLength(map.gravity)) +
                " px across";
        // When both numbers are within a jump's reach, distance does not explain the failure, so
        // the text points to other causes. A drop has a negative rise and passes the height test.
        if (gap <= jumpLength(map.gravity) && nextRise <= jumpHeight(map.gravity)) {
            text += " (look for a ceiling, a wall or a hazard in the way, or too short a run-up)";
        }
    }
    return text;
}

}  // namespace levelc
