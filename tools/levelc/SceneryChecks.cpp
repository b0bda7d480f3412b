#include "tools/levelc/SceneryChecks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Code/Common/PictureCells.h"
#include "Code/Krel/CharacterType.h"
#include "Code/Krel/ItemKind.h"
#include "tools/datagen/pictures/Canvas.h"
#include "tools/datagen/pictures/Painters.h"
#include "tools/levelc/LevelKinds.h"
#include "tools/levelc/MovementSim.h"
#include "tools/levelc/Reachability.h"

namespace levelc {

namespace {

using level_pictures::DecorSupport;

constexpr double kCell = level_pictures::kTile;
// The game's view and the box of a hint or cut-scene picture, centred on
// its place.
constexpr double kViewWidth = 800;
constexpr double kViewHeight = 600;
constexpr double kHintWidth = level_pictures::kHintWidth;
constexpr double kHintHeight = level_pictures::kHintHeight;
// The game keeps a hint's box this far inside the view's edges.
constexpr double kHintViewMargin = level_pictures::kHintViewMargin;
// A door's picture stands on its feet, this size (the door's own box is
// smaller); a switch's picture is a cell centred on its place.
constexpr double kDoorPictureWidth = 80;
constexpr double kDoorPictureHeight = 160;
constexpr double kSwitchSize = 40;
// The clear rim round a pick-up's icon in its cell (a coin's 40 px cell
// shows a 30 px coin), and the share of a figure's picture it may hide.
constexpr double kPickUpRim = 5;
constexpr double kHiddenShare = 0.2;
// Under the middle of a pick-up's icon (less this rim), this many painted
// pixels of a decor piece show as the piece behind it.
constexpr double kIconRim = 3;
constexpr int kCoveredPixels = 12;
// Crates rest this far below the surface they stand on.
constexpr double kCrateFootDepth = 10;
// A piece no taller than this lies flat along what it stands on.
constexpr double kFlatPiece = 20;
// How far from what holds it a piece may end (sunk into it, or short of it).
constexpr double kSupportSlack = 12;
// Pictures have clear margins: overlaps of this much or less do not show.
constexpr double kOverlapSlack = 8;
// A ledge is drawn as a plank this thick along the top of its cell; a
// pick-up crossing it by more than the slack looks stuck in it.
constexpr double kLedgePlank = 10;
constexpr double kPlankSlack = 3;
// A hint shows with the camera on the player who takes it: his middle is
// about this far above the middle of the hint's cell; what it speaks of lies
// at least this far inside the view's edges to be seen.
constexpr double kHintCameraRise = 30;
constexpr double kInViewMargin = 40;
// The way on past the map's side shows when the cells from an exit to the
// side are open, this many at most.
constexpr int kWayOnCells = 4;
// An EXIT sign points at an exit this far beside it, at most.
constexpr double kSignReach = 240;
// Samples along a box's edge or through it, at most this far apart.
constexpr double kSampleStep = 20;

// The highest a full jump would take the feet in frames of 30 ms: the jump
// launched at 700 px/s, each frame moving by the speed and then slowing by
// gravity, rises higher than in the world's 2 ms steps, so the head room
// checked with it keeps a margin.
double jumpRise(double gravity) {
    const double frame = 0.030;
    double speed = MovementSim::kJumpSpeed;
    double rise = 0;
    while (speed > 0) {
        rise += speed * frame;
        speed -= gravity * frame;
    }
    return rise;
}

int cellOf(double v) {
    return static_cast<int>(std::floor(v / kCell));
}

std::string whole(double v) {
    return std::to_string(static_cast<long>(std::lround(v)));
}

bool isSolid(Terrain t) {
    return t == Terrain::Ground || t == Terrain::Slippery;
}

// Anything a piece can stand on: ground, ice, ledges, slopes, spikes, water.
bool carries(Terrain t) {
    return t != Terrain::Air && t != Terrain::BackWall;
}

// Evenly spaced values from a to b, both included, at most kSampleStep apart.
std::vector<double> samples(double a, double b) {
    if (b <= a) {
        return {(a + b) / 2};
    }
    const int steps = std::max(1, static_cast<int>(std::ceil((b - a) / kSampleStep)));
    std::vector<double> values;
    for (int i = 0; i <= steps; ++i) {
        values.push_back(a + (b - a) * i / steps);
    }
    return values;
}

Box inset(const Box& box, double by) {
    const double x = std::min(by, box.width() / 4);
    const double y = std::min(by, box.height() / 4);
    return {box.left + x, box.right - x, box.top - y, box.bottom + y};
}

bool overlaps(const Box& a, const Box& b, double slack) {
    return std::min(a.right, b.right) - std::max(a.left, b.left) > slack &&
           std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > slack;
}

bool holds(const Box& box, double x, double y) {
    return box.left <= x && x <= box.right && box.bottom <= y && y <= box.top;
}

std::string cellName(double x, double y) {
    return "column " + std::to_string(cellOf(x)) + ", row " + std::to_string(cellOf(y));
}

// Where each decor piece's picture is painted, as the data tool paints it:
// a pick-up over the clear parts of a frame or a tree is not over it.
class DecorPictures {
public:
    // Whether the piece's picture is painted at (x, y), counted from its
    // top-left corner; a piece the painters do not know is painted all over.
    bool painted(const std::string& picture, int width, int height, int x, int y) {
        auto found = m_masks.find(picture);
        if (found == m_masks.end()) {
            pictures::Canvas canvas(width, height);
            std::vector<bool> mask(static_cast<std::size_t>(width * height), true);
            if (pictures::paintLevelPicture(picture, canvas)) {
                for (int py = 0; py < height; ++py) {
                    for (int px = 0; px < width; ++px) {
                        mask[static_cast<std::size_t>(py * width + px)] = canvas.painted(px, py);
                    }
                }
            }
            found = m_masks.emplace(picture, std::move(mask)).first;
        }
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return false;
        }
        return found->second[static_cast<std::size_t>(y * width + x)];
    }

private:
    std::map<std::string, std::vector<bool>> m_masks;
};

class SceneryCheck {
public:
    SceneryCheck(const LevelModel& level, const Reachability& reach, Diagnostics& diagnostics)
        : m_level(level), m_places(reach.reachedPlaces()), m_diagnostics(diagnostics) {}

    void run() {
        for (int m = 0; m < static_cast<int>(m_level.maps.size()); ++m) {
            const MapModel& map = m_level.maps[static_cast<std::size_t>(m)];
            headRoom(m, map);
            cutScene(m, map);
            decorSupport(map);
            mounts(map);
            overlapsOfDecor(map);
            decorOverWallFeatures(map);
            decorOnHammerClimbs(map);
            doorsUnderGround(map);
            pickUpsInWalks(map);
            pickUpsOnCrates(map);
            pickUpsOverScenery(map);
            backdrop(map);
            groundHeldFromBelow(map);
            ledgesRest(map);
            roofsOnWalls(map);
            hintsShowWhatTheyName(m, map);
            exitsShowAWayOut(map);
        }
    }

private:
    void error(int line, const std::string& message) { m_diagnostics.error(m_level.file, line, message); }
    void warning(int line, const std::string& message) { m_diagnostics.warning(m_level.file, line, message); }

    // The terrain at a point: ground below the map, air above it and beside
    // it (the map's side is nothing to stand on, hang from or be fixed to).
    static Terrain terrainAt(const MapModel& map, double x, double y) {
        const int column = cellOf(x);
        if (column < 0 || column >= map.grid.columns()) {
            return Terrain::Air;
        }
        return map.grid.at(column, cellOf(y));
    }

    // Whether back wall or ground shows behind the point: ledges, slopes,
    // spikes and water show what the nearest cell of their row shows.
    static bool walled(const MapModel& map, double x, double y) {
        const int column = cellOf(x);
        const int row = cellOf(y);
        auto behind = [&](Terrain t) { return t == Terrain::BackWall || isSolid(t); };
        const Terrain t = map.grid.at(column, row);
        if (t == Terrain::Air || behind(t)) {
            return behind(t);
        }
        for (int d = 1; d < map.grid.columns(); ++d) {
            for (int c : {column - d, column + d}) {
                if (c < 0 || c >= map.grid.columns()) {
                    continue;
                }
                const Terrain near = map.grid.at(c, row);
                if (near == Terrain::Air || behind(near)) {
                    return behind(near);
                }
            }
        }
        return false;
    }

    // A crate's top under the point (x, y), within the slack.
    static bool onCrate(const MapModel& map, double x, double y) {
        for (const CrateObject& crate : map.crates) {
            const double top = crate.feet.y - kCrateFootDepth + crate.size;
            if (std::fabs(crate.feet.x - x) <= crate.size / 2 && std::fabs(top - y) <= kSupportSlack) {
                return true;
            }
        }
        return false;
    }

    // ---- Head room ---------------------------------------------------------

    // How far above the map's top a full jump from feet at (x, y) takes the
    // head, 0 when it stays inside or a ceiling stops it first.
    static double headAbove(const MapModel& map, double rise, double x, double y) {
        const double head = y + rise + kPlayerHeight;
        const double top = map.grid.height();
        if (head <= top + 0.5) {
            return 0;
        }
        for (const Barrier& ceiling : map.ceilings) {
            if (ceiling.holdsX(x) && ceiling.box.bottom >= y + kPlayerHeight - 1 &&
                ceiling.box.bottom < head) {
                return 0;
            }
        }
        return head - top;
    }

    void reportHeadRoom(const MapModel& map, int line, const std::string& from, double above, double rise) {
        const int rows = static_cast<int>(std::ceil(above / kCell));
        error(line, "a full jump from " + from + " takes the hero's head " + whole(above) +
                        " px above the top of map '" + map.name + "' (at gravity " + whole(map.gravity) +
                        " a jump rises about " + whole(rise) +
                        " px and the hero is 100 px tall), where the camera shows only his feet: give the "
                        "grid " +
                        std::to_string(rows) + " more row" + (rows == 1 ? "" : "s") +
                        " at its top (rows count from the bottom: nothing placed moves)");
    }

    void headRoom(int m, const MapModel& map) {
        const double rise = jumpRise(map.gravity);
        // The worst place of each floor, platform and crate the player gets
        // to, by its index.
        struct Worst {
            double above = 0;
            double first = 0;
            double last = 0;
        };
        std::vector<Worst> floors(map.floors.size());
        std::vector<Worst> platforms(map.platforms.size());
        std::vector<Worst> crates(map.crates.size());
        for (const Reachability::Place& place : m_places) {
            if (place.map != m) {
                continue;
            }
            Worst* worst = place.floor >= 0      ? &floors[static_cast<std::size_t>(place.floor)]
                           : place.platform >= 0 ? &platforms[static_cast<std::size_t>(place.platform)]
                           : place.crate >= 0    ? &crates[static_cast<std::size_t>(place.crate)]
                                                 : nullptr;
            if (worst == nullptr) {
                continue;
            }
            for (double x : samples(place.a, place.b)) {
                const double above = headAbove(map, rise, x, place.surface.surfaceAt(x));
                if (above <= 0) {
                    continue;
                }
                if (worst->above <= 0 || x < worst->first) {
                    worst->first = x;
                }
                worst->last = std::max(worst->last, x);
                worst->above = std::max(worst->above, above);
            }
        }
        for (std::size_t f = 0; f < floors.size(); ++f) {
            const Worst& worst = floors[f];
            if (worst.above > 0) {
                const Barrier& floor = map.floors[f];
                const int row = static_cast<int>(std::lround(floor.surfaceAt(worst.first) / kCell)) - 1;
                const int a = std::max(0, cellOf(worst.first));
                const int b = std::min(map.grid.columns() - 1, std::max(a, cellOf(worst.last - 0.5)));
                reportHeadRoom(map, map.grid.lineOfRow(row),
                               "the floor of row " + std::to_string(row) + ", columns " + std::to_string(a) +
                                   " to " + std::to_string(b),
                               worst.above, rise);
            }
        }
        for (std::size_t p = 0; p < platforms.size(); ++p) {
            if (platforms[p].above > 0) {
                reportHeadRoom(map, map.platforms[p].line, "the platform", platforms[p].above, rise);
            }
        }
        for (std::size_t c = 0; c < crates.size(); ++c) {
            if (crates[c].above > 0) {
                reportHeadRoom(map, map.crates[c].line, "the top of the crate", crates[c].above, rise);
            }
        }
    }

    // ---- Cut-scenes --------------------------------------------------------

    void cutScene(int m, const MapModel& map) {
        if (map.dialogues.empty()) {
            return;
        }
        // Where the camera is when the map first runs: on the player at the
        // level's start, on the feet of the door the player comes out at.
        struct Entry {
            Point camera;
            std::string how;
        };
        std::vector<Entry> entries;
        if (m_level.startMap == m) {
            entries.push_back({{m_level.start.x, m_level.start.y + kPlayerHeight / 2}, "the player's start"});
        }
        std::vector<int> doorsIn;
        for (const MapModel& other : m_level.maps) {
            for (const DoorObject& door : other.doors) {
                if (door.targetMap == m &&
                    std::find(doorsIn.begin(), doorsIn.end(), door.targetDoor) == doorsIn.end()) {
                    doorsIn.push_back(door.targetDoor);
                    const DoorObject& target = map.doors[static_cast<std::size_t>(door.targetDoor)];
                    entries.push_back({target.feet, "the door '" + target.name + "'"});
                }
            }
        }
        const double width = map.grid.width();
        const double height = map.grid.height();
        for (const DialogueObject& dialogue : map.dialogues) {
            const Box box{dialogue.centre.x - kHintWidth / 2, dialogue.centre.x + kHintWidth / 2,
                          dialogue.centre.y + kHintHeight / 2, dialogue.centre.y - kHintHeight / 2};
            for (const Entry& entry : entries) {
                const double cx = std::clamp(entry.camera.x, kViewWidth / 2,
                                             std::max(kViewWidth / 2, width - kViewWidth / 2));
                const double cy = std::clamp(entry.camera.y, kViewHeight / 2,
                                             std::max(kViewHeight / 2, height - kViewHeight / 2));
                const Box view{cx - kViewWidth / 2, cx + kViewWidth / 2, cy + kViewHeight / 2,
                               cy - kViewHeight / 2};
                const double beyond = std::max({view.left - box.left, box.right - view.right,
                                                box.top - view.top, view.bottom - box.bottom});
                if (beyond > 0.5) {
                    error(dialogue.line,
                          "the cut-scene picture's box (x " + whole(box.left) + " to " + whole(box.right) +
                              ", y " + whole(box.bottom) + " to " + whole(box.top) + ") reaches " +
                              whole(beyond) + " px out of the view the map starts with from " + entry.how +
                              " (x " + whole(view.left) + " to " + whole(view.right) + ", y " +
                              whole(view.bottom) + " to " + whole(view.top) + "): place it inside");
                    break;
                }
                if (beyond > 0.5 - kHintViewMargin) {
                    warning(dialogue.line,
                            "the cut-scene picture's box (x " + whole(box.left) + " to " + whole(box.right) +
                                ", y " + whole(box.bottom) + " to " + whole(box.top) + ") comes within " +
                                whole(-beyond) + " px of the edge of the view the map starts with from " +
                                entry.how + " (x " + whole(view.left) + " to " + whole(view.right) + ", y " +
                                whole(view.bottom) + " to " + whole(view.top) + "): keep it " +
                                whole(kHintViewMargin) + " px inside, as the game keeps a hint's box");
                    break;
                }
            }
        }
    }

    // ---- Decor held up -----------------------------------------------------

    void decorSupport(const MapModel& map) {
        for (const DecorObject& decor : map.decor) {
            const std::string what = "the decor '" + decor.piece + "'";
            const Box box = decor.box;
            if (decor.support == level_pictures::kOnWall) {
                const Box inner = inset(box, 4);
                bool good = true;
                for (double y : samples(inner.bottom, inner.top)) {
                    for (double x : samples(inner.left, inner.right)) {
                        if (good && !walled(map, x, y)) {
                            good = false;
                            error(decor.line, what + " hangs on a wall, but there is open sky behind it at " +
                                                  cellName(x, y) +
                                                  ": place it in front of back wall (:) or ground");
                        }
                    }
                }
                continue;
            }
            const bool stands = decor.support == level_pictures::kStands;
            const Box inner = inset(box, 8);
            const std::vector<double> xs = samples(inner.left, inner.right);
            // A piece it stands on or hangs from that is not made to hold it.
            const DecorObject* notMade = nullptr;
            auto heldBy = [&](const DecorObject& other) {
                if (!other.holds && notMade == nullptr) {
                    notMade = &other;
                }
                return other.holds;
            };
            auto held = [&](double x) {
                if (stands) {
                    if (carries(terrainAt(map, x, box.bottom - 1)) ||
                        carries(terrainAt(map, x, box.bottom - kSupportSlack)) ||
                        onCrate(map, x, box.bottom)) {
                        return true;
                    }
                    // Or on a piece right under it that holds it (the
                    // sections of a mast).
                    for (const DecorObject& other : map.decor) {
                        if (&other != &decor && other.box.left <= x && x <= other.box.right &&
                            std::fabs(other.box.top - box.bottom) <= kSupportSlack &&
                            other.box.bottom < box.bottom && heldBy(other)) {
                            return true;
                        }
                    }
                    return false;
                }
                for (double y : {box.top + 1, box.top + kSupportSlack}) {
                    const Terrain t = terrainAt(map, x, y);
                    if (isSolid(t) || t == Terrain::Ledge) {
                        return true;
                    }
                }
                // Or from a piece right above it that holds it (the links
                // of a chain).
                for (const DecorObject& other : map.decor) {
                    if (&other != &decor && other.box.left <= x && x <= other.box.right &&
                        std::fabs(other.box.bottom - box.top) <= kSupportSlack && other.box.top > box.top &&
                        heldBy(other)) {
                        return true;
                    }
                }
                return false;
            };
            const std::size_t count = static_cast<std::size_t>(std::count_if(xs.begin(), xs.end(), held));
            if (!held(box.centreX()) || 2 * count < xs.size()) {
                const double y = stands ? box.bottom - 1 : box.top + 1;
                error(decor.line, what + (stands ? " stands on nothing" : " hangs from nothing") + " at " +
                                      cellName(box.centreX(), y) + notMadeToHold(notMade) +
                                      (stands ? ": put it on ground, a ledge, a slope or water"
                                              : ": put ground (#) or a ledge along its top edge"));
            }
        }
    }

    // The words for a piece where something rests, hangs or is fixed that
    // is not made to hold it (a lamp, a sign); none for no piece.
    static std::string notMadeToHold(const DecorObject* piece) {
        return piece == nullptr ? std::string() : " (" + decorName(*piece) + " there is not made to hold it)";
    }

    // "the decor 'lamp' (line 24)".
    static std::string decorName(const DecorObject& piece) {
        return "the decor '" + piece.piece + "' (line " + std::to_string(piece.line) + ")";
    }

    // ---- Hammers and turrets -----------------------------------------------

    void mounts(const MapModel& map) {
        for (const HammerObject& hammer : map.hammers) {
            const double x = hammer.feet.x;
            const double y = hammer.feet.y + hammer.size + hammer.rise + 2;
            const Terrain t = terrainAt(map, x, y);
            bool held = isSolid(t) || t == Terrain::Ledge;
            // A piece there holds it only when it is made to hold (a
            // chain, a frame); a lamp or a sign holds nothing.
            const DecorObject* there = nullptr;
            for (const DecorObject& decor : map.decor) {
                if (holds(decor.box, x, y) && (there == nullptr || decor.holds)) {
                    there = &decor;
                }
            }
            held = held || (there != nullptr && there->holds);
            if (!held) {
                error(hammer.line, "the hammer hangs from nothing at the top of its climb (" +
                                       cellName(x, y) + ")" + notMadeToHold(there) +
                                       ": put ground (#) or a ledge right above it, or a decor piece that "
                                       "carries it (a chain, a frame)");
            }
            // The weight climbs, and its chain hangs, through open air from
            // where it lands up to what holds it.
            bool crossed = false;
            const double top = hammer.feet.y + hammer.size + hammer.rise;
            for (double cy = hammer.feet.y + 2; cy < top - 1 && !crossed; cy += kCell / 4) {
                for (double cx : {x - hammer.size / 2 + 2, x, x + hammer.size / 2 - 2}) {
                    if (!crossed && isSolid(terrainAt(map, cx, cy))) {
                        crossed = true;
                        error(hammer.line, "the hammer's weight or chain crosses ground at " +
                                               cellName(cx, cy) +
                                               ": it needs open air from where it lands up to what holds it");
                    }
                }
            }
        }
        for (const CharacterObject& character : map.characters) {
            if (character.type != CharacterType::Turret) {
                continue;
            }
            const Box& box = character.box;
            const double cx = box.centreX();
            const double cy = box.centreY();
            bool fixed = onCrate(map, cx, box.bottom);
            const DecorObject* notMade = nullptr;
            for (double d : {1.0, kSupportSlack}) {
                fixed = fixed || carries(terrainAt(map, cx, box.bottom - d)) ||
                        isSolid(terrainAt(map, cx, box.top + d)) ||
                        isSolid(terrainAt(map, box.left - d, cy)) ||
                        isSolid(terrainAt(map, box.right + d, cy));
                // Or a decor piece made to hold it that it stands on, hangs
                // from or is fixed to (a mast, a frame).
                for (const DecorObject& decor : map.decor) {
                    const bool touches =
                        holds(decor.box, cx, box.bottom - d) || holds(decor.box, cx, box.top + d) ||
                        holds(decor.box, box.left - d, cy) || holds(decor.box, box.right + d, cy);
                    fixed = fixed || (touches && decor.holds);
                    notMade = touches && !decor.holds && notMade == nullptr ? &decor : notMade;
                }
            }
            if (!fixed) {
                error(character.line,
                      "the turret is fixed to nothing at " + cellName(cx, cy) + notMadeToHold(notMade) +
                          ": put it on ground or a crate, under a ceiling or against a wall, or on a decor "
                          "piece that carries it (a mast)");
            }
        }
    }

    // ---- Overlaps ----------------------------------------------------------

    void overlapsOfDecor(const MapModel& map) {
        for (std::size_t i = 0; i < map.decor.size(); ++i) {
            const DecorObject& decor = map.decor[i];
            const std::string what = "the decor '" + decor.piece + "'";
            for (const DoorObject& door : map.doors) {
                const Box picture{door.feet.x - kDoorPictureWidth / 2, door.feet.x + kDoorPictureWidth / 2,
                                  door.feet.y + kDoorPictureHeight, door.feet.y};
                // A door wholly inside a piece is that building's own door (a
                // hut's): the piece is drawn over it.
                const bool own = decor.box.left <= picture.left && picture.right <= decor.box.right &&
                                 decor.box.bottom <= picture.bottom + kSupportSlack &&
                                 picture.top <= decor.box.top;
                if (!own && overlaps(decor.box, picture, kOverlapSlack)) {
                    warning(decor.line, what + " overlaps the door '" + door.name + "' (line " +
                                            std::to_string(door.line) + "): place them apart");
                }
            }
            for (const SwitchObject& lever : map.switches) {
                const Box picture{lever.centre.x - kSwitchSize / 2, lever.centre.x + kSwitchSize / 2,
                                  lever.centre.y + kSwitchSize / 2, lever.centre.y - kSwitchSize / 2};
                if (!lever.hidden && overlaps(decor.box, picture, kOverlapSlack)) {
                    warning(decor.line, what + " overlaps the switch at line " + std::to_string(lever.line) +
                                            ": place them apart");
                }
            }
            // A piece standing in an exit's way, not one behind it from below
            // (the ferry the exit boards) nor the way out it is (a doorway).
            for (const ExitObject& exit : map.exits) {
                if (overlaps(decor.box, exit.box, kOverlapSlack) && !isWayOut(decor.piece) &&
                    decor.box.bottom >= exit.box.bottom - kSupportSlack) {
                    warning(decor.line, what + " stands in the way of the exit at line " +
                                            std::to_string(exit.line) + ": place it beside the exit");
                }
            }
            // A turret stays where it is fixed: one drawn over a piece (a
            // sign's post) looks bolted to it.
            for (const CharacterObject& character : map.characters) {
                // A piece that ends at the turret's foot carries it (a mast).
                const bool carriesIt = decor.box.top <= character.box.bottom + 2 * kSupportSlack;
                if (character.type == CharacterType::Turret && !carriesIt &&
                    overlaps(decor.box, character.box, kOverlapSlack) && covers(decor, character.box)) {
                    warning(decor.line, what + " is drawn behind the turret at line " +
                                            std::to_string(character.line) + ": place them apart");
                }
            }
            for (std::size_t j = i + 1; j < map.decor.size(); ++j) {
                const DecorObject& other = map.decor[j];
                if (overlaps(decor.box, other.box, kOverlapSlack)) {
                    warning(other.line, "the decor '" + other.piece + "' overlaps " + what + " (line " +
                                            std::to_string(decor.line) + "): place them apart");
                }
            }
        }
    }

    // A piece over the back wall's feature column (a pipe, a banner, a
    // tapestry) or over one of its windows hides part of it: the rest shows
    // round the piece as if the two were one. Only where the piece is
    // painted: the clear parts of a frame hide nothing.
    void decorOverWallFeatures(const MapModel& map) {
        for (const DecorObject& decor : map.decor) {
            // A flat piece along the floor (a plinth) hides no more of a
            // window than the floor's own edge, but it stands on the foot of
            // the tall feature, which reaches down to the floor.
            const bool flat = decor.box.height() <= kFlatPiece;
            // A piece of one cell (a chain's link, a mast's section, a run of
            // pipe) passes in front of a window or the feature column as a rope
            // would; a banner or a torch hides it.
            const bool rope = decor.box.width() <= kCell && decor.box.height() <= kCell;
            const Box inner = inset(decor.box, kOverlapSlack);
            bool reported = false;
            for (int column = cellOf(inner.left); column <= cellOf(inner.right) && !reported; ++column) {
                for (int row = cellOf(inner.bottom); row <= cellOf(inner.top) && !reported; ++row) {
                    const int variant = map.grid.backWallVariant(column, row);
                    // Where the piece is clear over the cell (between a
                    // frame's two rails) the wall's picture shows whole.
                    const Box cell{column * kCell, (column + 1) * kCell, (row + 1) * kCell, row * kCell};
                    const auto hides = [&] {
                        const Box under{std::max(cell.left, inner.left), std::min(cell.right, inner.right),
                                        std::min(cell.top, inner.top), std::max(cell.bottom, inner.bottom)};
                        return paintedPixels(decor, under) > kCoveredPixels;
                    };
                    if (((variant == TerrainGrid::kBackWallFeature && !rope) ||
                         (variant == TerrainGrid::kBackWallWindow && !flat && !rope)) &&
                        hides()) {
                        reported = true;
                        warning(decor.line,
                                "the decor '" + decor.piece + "' is drawn over the back wall's " +
                                    (variant == TerrainGrid::kBackWallFeature
                                         ? "pipe, banner or tapestry in column " + std::to_string(column)
                                         : "window at " + cellName(column * kCell + 1, row * kCell + 1)) +
                                    ": move it aside");
                    }
                }
            }
        }
    }

    // A hammer's weight climbs and drops in front of the back wall only: a
    // piece on the wall or the floor in its way would be crossed by it. The
    // piece that holds it (a frame) is not in its way.
    void decorOnHammerClimbs(const MapModel& map) {
        for (const HammerObject& hammer : map.hammers) {
            const double x = hammer.feet.x;
            const double top = hammer.feet.y + hammer.size + hammer.rise;
            const Box climb{x - hammer.size / 2, x + hammer.size / 2, top, hammer.feet.y};
            for (const DecorObject& decor : map.decor) {
                if (holds(decor.box, x, top + 2) || !overlaps(climb, decor.box, kOverlapSlack)) {
                    continue;
                }
                warning(hammer.line, "the hammer's weight crosses the decor '" + decor.piece + "' (line " +
                                         std::to_string(decor.line) + ") as it climbs: place them apart");
            }
        }
    }

    void doorsUnderGround(const MapModel& map) {
        for (const DoorObject& door : map.doors) {
            const Box picture =
                inset({door.feet.x - kDoorPictureWidth / 2, door.feet.x + kDoorPictureWidth / 2,
                       door.feet.y + kDoorPictureHeight, door.feet.y},
                      kOverlapSlack);
            bool reported = false;
            for (double y : samples(picture.bottom, picture.top)) {
                for (double x : samples(picture.left, picture.right)) {
                    if (!reported && isSolid(terrainAt(map, x, y))) {
                        reported = true;
                        warning(door.line, "the door '" + door.name + "' is drawn over the ground at " +
                                               cellName(x, y) + ": its picture is " +
                                               whole(kDoorPictureHeight) +
                                               " px tall; give it four cells of air or back wall");
                    }
                }
            }
        }
    }

    // Where a figure's body goes: its box swept along its walk, kept to the
    // floor it stands on; a figure that stays put, its box.
    static Box walkOf(const MapModel& map, const CharacterObject& character, const CharacterKindSpec& kind) {
        Box box = character.box;
        const bool walks = (kind.recipe == Recipe::Patrol || kind.recipe == Recipe::PatrolWithId ||
                            kind.recipe == Recipe::Thief) &&
                           character.type != CharacterType::ThugStayingPut && character.numbers.size() >= 2;
        if (!walks) {
            return box;
        }
        double left = character.numbers[0];
        double right = character.numbers[1];
        for (const Barrier& floor : map.floors) {
            if (floor.holdsX(character.position.x) &&
                std::fabs(floor.surfaceAt(character.position.x) - character.position.y) <= 1) {
                left = std::max(left, floor.box.left);
                right = std::min(right, floor.box.right);
                break;
            }
        }
        box.left = std::min(box.left, left);
        box.right = std::max(box.right, right);
        return box;
    }

    // A pick-up is drawn in front of the figures: where one passes, it hides
    // part of the figure. Only a pick-up that can hide a fair share of one
    // (a rat, a turret, a drop) is a fault; a tall figure shows around it.
    void pickUpsInWalks(const MapModel& map) {
        for (const CharacterObject& character : map.characters) {
            const CharacterKindSpec* kind = findCharacterKind(character.kindName);
            if (kind == nullptr || character.type == CharacterType::Copter ||
                character.type == CharacterType::Bird) {
                continue;
            }
            const Box walk = walkOf(map, character, *kind);
            const double bodyWidth = character.box.width();
            const double area = bodyWidth * character.box.height();
            for (const ItemObject& item : map.items) {
                const Box picture = pickUpBox(item);
                const double across =
                    std::min({picture.width(), bodyWidth,
                              std::min(picture.right, walk.right) - std::max(picture.left, walk.left)});
                const double up = std::min(picture.top, walk.top) - std::max(picture.bottom, walk.bottom);
                if (across > 0 && up > 0 && across * up >= kHiddenShare * area) {
                    warning(item.line,
                            "the pick-up lies where the " + character.kindName + " (line " +
                                std::to_string(character.line) + ") goes, x " + whole(walk.left) + " to " +
                                whole(walk.right) + " and y " + whole(walk.bottom) + " to " +
                                whole(walk.top) +
                                ": drawn in front of it, it hides the figure; move it out of the way");
                }
            }
        }
    }

    // A pick-up on a crate's face looks stuck to it: items are drawn in
    // front. (Where a pushed crate goes, the player takes what lies there.)
    void pickUpsOnCrates(const MapModel& map) {
        for (const CrateObject& crate : map.crates) {
            const double bottom = crate.feet.y - kCrateFootDepth;
            const Box box{crate.feet.x - crate.size / 2, crate.feet.x + crate.size / 2, bottom + crate.size,
                          bottom};
            for (const ItemObject& item : map.items) {
                if (overlaps(pickUpBox(item), box, kOverlapSlack)) {
                    warning(item.line, "the pick-up lies on the face of the crate at line " +
                                           std::to_string(crate.line) +
                                           ": put it above the crate or beside it");
                }
            }
        }
    }

    // Pick-ups are drawn in front of decor, doors, switches and exits: one
    // there looks stuck to a sign, a machine or a door frame. Two pick-ups in
    // one place show as one picture with another's edges round it.
    void pickUpsOverScenery(const MapModel& map) {
        for (std::size_t i = 0; i < map.items.size(); ++i) {
            const ItemObject& item = map.items[i];
            const Box picture = pickUpBox(item);
            std::string what;
            for (std::size_t j = 0; j < i && what.empty(); ++j) {
                if (overlaps(picture, pickUpBox(map.items[j]), kOverlapSlack)) {
                    what = "the pick-up at line " + std::to_string(map.items[j].line);
                }
            }
            for (const DecorObject& decor : map.decor) {
                if (what.empty() && overlaps(picture, decor.box, kOverlapSlack) && covers(decor, picture)) {
                    what = decorName(decor);
                }
            }
            for (const DoorObject& door : map.doors) {
                const Box frame{door.feet.x - kDoorPictureWidth / 2, door.feet.x + kDoorPictureWidth / 2,
                                door.feet.y + kDoorPictureHeight, door.feet.y};
                if (what.empty() && overlaps(picture, frame, kOverlapSlack)) {
                    what = "the door '" + door.name + "' (line " + std::to_string(door.line) + ")";
                }
            }
            for (const SwitchObject& lever : map.switches) {
                const Box box{lever.centre.x - kSwitchSize / 2, lever.centre.x + kSwitchSize / 2,
                              lever.centre.y + kSwitchSize / 2, lever.centre.y - kSwitchSize / 2};
                if (what.empty() && !lever.hidden && overlaps(picture, box, kOverlapSlack)) {
                    what = "the switch at line " + std::to_string(lever.line);
                }
            }
            for (const ExitObject& exit : map.exits) {
                if (what.empty() && overlaps(picture, exit.box, kOverlapSlack)) {
                    what = "the exit at line " + std::to_string(exit.line);
                }
            }
            // The back wall's pictures and the planks of ledges are scenery too.
            const Box inner = inset(picture, kOverlapSlack);
            for (int column = cellOf(inner.left); column <= cellOf(inner.right) && what.empty(); ++column) {
                for (int row = cellOf(inner.bottom); row <= cellOf(inner.top) && what.empty(); ++row) {
                    const int variant = map.grid.backWallVariant(column, row);
                    if (variant == TerrainGrid::kBackWallFeature) {
                        what = "the back wall's pipe, banner or tapestry in column " + std::to_string(column);
                    } else if (variant == TerrainGrid::kBackWallWindow) {
                        what = "the back wall's window at " + cellName(column * kCell + 1, row * kCell + 1);
                    }
                }
            }
            for (int column = cellOf(picture.left); column <= cellOf(picture.right) && what.empty();
                 ++column) {
                for (int row = cellOf(picture.bottom); row <= cellOf(picture.top) && what.empty(); ++row) {
                    const Box plank{column * kCell, (column + 1) * kCell, (row + 1) * kCell,
                                    (row + 1) * kCell - kLedgePlank};
                    if (map.grid.at(column, row) == Terrain::Ledge && overlaps(picture, plank, kPlankSlack)) {
                        what = "the plank of the ledge at " + cellName(column * kCell + 1, row * kCell + 1);
                    }
                }
            }
            if (!what.empty()) {
                warning(item.line, "the pick-up at " + cellName(item.centre.x, item.centre.y) +
                                       " is drawn over " + what + ": place it clear of it");
            }
        }
    }

    // ---- What the backdrop shows -------------------------------------------

    // Below ground (a grid closed by ground along its top) or in a room with
    // walls of its own, the sky and the street do not show.
    void backdrop(const MapModel& map) {
        if (map.inside) {
            return;
        }
        bool closed = true;
        for (int column = 0; column < map.grid.columns(); ++column) {
            closed = closed && isSolid(map.grid.at(column, map.grid.rows() - 1));
        }
        if (closed || map.wallSet > 0) {
            const std::string why =
                closed ? "is closed above by ground all along its top row (below ground, or under its own "
                         "ceiling)"
                       : "has the walls of a room";
            warning(map.backdropLine > 0 ? map.backdropLine : map.line,
                    "map '" + map.name + "' " + why +
                        ", but its backdrop is the open sky: give it 'backdrop inside'");
        }
    }

    // Under the open sky ground and a building's walls are held from below.
    // A building's back wall stands on ground, on the grid's bottom or on a
    // piece made to hold (stilts), down its column through its own wall and
    // what lies in front of it (ledges, markers), or on a plank, spikes or
    // water under it; a run of wall along a row between two cells that stand
    // so (or ground that stands) rests on both its ends, as the wall over a
    // gateway does. A back wall hanging in the sky holds nothing up. A cell
    // of ground is held where it stands on the grid's bottom row, on a
    // building's back wall (a roof on the walls), on a piece made to hold (a
    // jetty on piles) or on held ground; a part reaching out sideways from
    // what holds it may do so by kReachOut cells at most, counted over every
    // row it climbs (a jetty, a slab on short pillars, a shelf of earth,
    // ground hanging from the top edge reach out further or are held by
    // nothing), but a run of ground along a row between two cells that stand
    // on what holds them is a span resting on both its ends, whatever its
    // length. A cave, a mine or a room ('backdrop inside') may hang what it
    // likes from its ceiling.
    static constexpr int kReachOut = 2;

    static bool groundCell(const TerrainGrid& grid, int column, int row) {
        const Terrain t = grid.at(column, row);
        return isSolid(t) || t == Terrain::SlopeUp || t == Terrain::SlopeDown;
    }

    // A cell of a building's back wall, or one that shows it behind it.
    static bool wallCell(const TerrainGrid& grid, int column, int row) {
        return !groundCell(grid, column, row) && grid.backWallVariant(column, row) >= 0;
    }

    void groundHeldFromBelow(const MapModel& map) {
        if (map.inside) {
            return;
        }
        const TerrainGrid& grid = map.grid;
        const int columns = grid.columns();
        const int rows = grid.rows();
        auto index = [&](int column, int row) { return static_cast<std::size_t>(row * columns + column); };
        // Row by row from the bottom: which cells of wall stand on what holds
        // them, and how far each ground cell reaches out sideways from what
        // holds it (climbing onto the cell above costs nothing, a step along
        // the row one).
        constexpr int kFar = 1 << 20;
        std::vector<int> reach(static_cast<std::size_t>(columns * rows), kFar);
        std::vector<bool> wallHeld(reach.size(), false);
        // A piece made to hold (a pile, a post, stilts) standing up to the
        // foot of the cell.
        auto onPiece = [&](int column, int row) {
            const double middle = (column + 0.5) * kCell;
            for (const DecorObject& decor : map.decor) {
                if (decor.holds && decor.support == level_pictures::kStands && decor.box.left <= middle &&
                    middle <= decor.box.right && std::fabs(decor.box.top - row * kCell) <= kSupportSlack) {
                    return true;
                }
            }
            return false;
        };
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                if (!wallCell(grid, column, row)) {
                    continue;
                }
                const Terrain below = grid.at(column, row - 1);
                bool held = row == 0 || below == Terrain::Ledge || below == Terrain::Spikes ||
                            below == Terrain::Water;
                if (row > 0 && wallCell(grid, column, row - 1)) {
                    held = wallHeld[index(column, row - 1)];
                } else if (row > 0 && groundCell(grid, column, row - 1)) {
                    held = reach[index(column, row - 1)] <= kReachOut;
                }
                wallHeld[index(column, row)] = held || onPiece(column, row);
            }
            // What each ground cell stands on: the bottom, held ground, a
            // building's wall (whether that is held is its own fault), a
            // piece made to hold.
            for (int column = 0; column < columns; ++column) {
                if (!groundCell(grid, column, row)) {
                    continue;
                }
                if (row == 0 || wallCell(grid, column, row - 1) || onPiece(column, row)) {
                    reach[index(column, row)] = 0;
                } else if (groundCell(grid, column, row - 1)) {
                    reach[index(column, row)] = reach[index(column, row - 1)];
                }
            }
            // A span between two cells that stand rests on both its ends.
            int foot = -1;
            for (int column = 0; column < columns; ++column) {
                if (!groundCell(grid, column, row)) {
                    foot = -1;
                } else if (reach[index(column, row)] == 0) {
                    for (int c = foot + 1; foot >= 0 && c < column; ++c) {
                        reach[index(c, row)] = 0;
                    }
                    foot = column;
                }
            }
            // Reaching out along the row, both ways.
            for (int column = 1; column < columns; ++column) {
                if (groundCell(grid, column, row) && groundCell(grid, column - 1, row)) {
                    reach[index(column, row)] =
                        std::min(reach[index(column, row)], reach[index(column - 1, row)] + 1);
                }
            }
            for (int column = columns - 2; column >= 0; --column) {
                if (groundCell(grid, column, row) && groundCell(grid, column + 1, row)) {
                    reach[index(column, row)] =
                        std::min(reach[index(column, row)], reach[index(column + 1, row)] + 1);
                }
            }
            // Wall along the row between two cells that stand (wall held from
            // below, or ground that stands) rests on both its ends: the wall
            // over a gateway through a building.
            foot = -1;
            for (int column = 0; column < columns; ++column) {
                const bool wall = wallCell(grid, column, row);
                const bool stands = wall ? wallHeld[index(column, row)]
                                         : groundCell(grid, column, row) && reach[index(column, row)] == 0;
                if (stands) {
                    for (int c = foot + 1; foot >= 0 && c < column; ++c) {
                        wallHeld[index(c, row)] = true;
                    }
                    foot = column;
                } else if (!wall) {
                    foot = -1;
                }
            }
        }
        // Each piece of wall held by nothing, once.
        forEachPiece(
            grid,
            [&](int column, int row) { return wallCell(grid, column, row) && !wallHeld[index(column, row)]; },
            [&](const Piece& piece) {
                warning(grid.lineOfRow(piece.bottom),
                        "the back wall at " + piece.where(map) +
                            " hangs in the open sky: no ground under it down to the grid's bottom row; a "
                            "building stands on the ground (its walls down to a floor, or on posts or piles, "
                            "decor made to hold, under both its ends), or give the map 'backdrop inside' (a "
                            "cave, a mine, a room)");
            });
        // Each piece of ground held too far out or not at all, once.
        forEachPiece(
            grid,
            [&](int column, int row) {
                return groundCell(grid, column, row) && reach[index(column, row)] > kReachOut;
            },
            [&](const Piece& piece) {
                const std::string how =
                    piece.touchesHeld
                        ? " reaches out more than " + std::to_string(kReachOut) +
                              " cells past the ground or wall that holds it, into the open sky"
                        : " is held by nothing under the open sky: no ground under it down to the "
                          "grid's bottom row, no building's back wall (:) under it";
                warning(
                    grid.lineOfRow(piece.bottom),
                    "the ground at " + piece.where(map) + how +
                        "; stand it on ground (a pillar, a pier), on posts or piles (decor made to hold) or "
                        "on a building's wall, or give the map 'backdrop inside' (a cave, a mine, a room)");
            });
    }

    // The cells a piece of terrain covers, and whether it meets cells of the
    // same kind that are not in it.
    struct Piece {
        int left = 0;
        int right = 0;
        int bottom = 0;
        int top = 0;
        bool touchesHeld = false;

        std::string where(const MapModel& map) const { return cellsName(map, left, right, bottom, top); }
    };

    // "columns 3 to 5, row 2 of map 'quay'" (one column or row named alone).
    static std::string cellsName(const MapModel& map, int left, int right, int bottom, int top) {
        return "column" +
               (right > left ? "s " + std::to_string(left) + " to " + std::to_string(right)
                             : " " + std::to_string(left)) +
               (top > bottom ? ", rows " + std::to_string(bottom) + " to " + std::to_string(top)
                             : ", row " + std::to_string(bottom)) +
               " of map '" + map.name + "'";
    }

    // Calls report once for each piece of cells that are faulty (neighbours
    // side by side or one above the other), noting whether it meets a cell
    // of its own kind (wall or ground) that is not.
    template <class Faulty, class Report>
    static void forEachPiece(const TerrainGrid& grid, Faulty faulty, Report report) {
        const int columns = grid.columns();
        const int rows = grid.rows();
        auto index = [&](int column, int row) { return static_cast<std::size_t>(row * columns + column); };
        auto kind = [&](int column, int row) {
            return groundCell(grid, column, row) ? 1 : wallCell(grid, column, row) ? 2 : 0;
        };
        std::vector<bool> seen(static_cast<std::size_t>(columns * rows), false);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                if (seen[index(column, row)] || !faulty(column, row)) {
                    continue;
                }
                Piece piece{column, column, row, row, false};
                std::vector<GridCell> todo{{column, row}};
                seen[index(column, row)] = true;
                while (!todo.empty()) {
                    const GridCell cell = todo.back();
                    todo.pop_back();
                    piece.left = std::min(piece.left, cell.column);
                    piece.right = std::max(piece.right, cell.column);
                    piece.bottom = std::min(piece.bottom, cell.row);
                    piece.top = std::max(piece.top, cell.row);
                    const GridCell around[] = {{cell.column + 1, cell.row},
                                               {cell.column - 1, cell.row},
                                               {cell.column, cell.row + 1},
                                               {cell.column, cell.row - 1}};
                    for (const GridCell& n : around) {
                        if (n.column < 0 || n.column >= columns || n.row < 0 || n.row >= rows ||
                            kind(n.column, n.row) != kind(column, row)) {
                            continue;
                        }
                        if (!faulty(n.column, n.row)) {
                            piece.touchesHeld = true;
                        } else if (!seen[index(n.column, n.row)]) {
                            seen[index(n.column, n.row)] = true;
                            todo.push_back(n);
                        }
                    }
                }
                report(piece);
            }
        }
    }

    // Under the open sky a ledge (a plank on brackets) rests on something,
    // and no part of it reaches out further than a shelf does from what
    // holds it. A cell of the plank is held by a crate or a piece made to
    // hold (a post, a pile, a stack of crates) reaching up to the plank
    // itself, or by the back wall of a building behind it; ground under its
    // cell ends 30 px under the plank and holds it only at the grid's bottom
    // row. Ground or a crate beside an end holds the plank there, at the
    // end's edge (the map's side is no ground). Between two holds a plank
    // spans any length; past the last one it reaches out kLedgeReach cells
    // at most, as ground does past what holds it.
    static constexpr int kLedgeReach = 2;

    void ledgesRest(const MapModel& map) {
        if (map.inside) {
            return;
        }
        const TerrainGrid& grid = map.grid;
        for (int row = 0; row < grid.rows(); ++row) {
            for (int column = 0; column < grid.columns();) {
                if (grid.at(column, row) != Terrain::Ledge) {
                    ++column;
                    continue;
                }
                int last = column;
                while (last + 1 < grid.columns() && grid.at(last + 1, row) == Terrain::Ledge) {
                    ++last;
                }
                const double plank = (row + 1) * kCell - kLedgePlank;
                // What holds each cell of the plank, whether a piece drawn over
                // it hides it, and a piece under it that is not made to hold it
                // (a lamp, a sign).
                std::vector<bool> held;
                std::vector<bool> hidden;
                const DecorObject* notMade = nullptr;
                const DecorObject* shortOf = nullptr;
                bool overGround = false;
                for (int c = column; c <= last; ++c) {
                    const double middle = (c + 0.5) * kCell;
                    const Box strip{c * kCell, (c + 1) * kCell, plank + kLedgePlank, plank};
                    bool covered = false;
                    for (const DecorObject& decor : map.decor) {
                        covered = covered || (overlaps(decor.box, strip, 0) &&
                                              2 * paintedPixels(decor, strip) > kCell * kLedgePlank);
                    }
                    hidden.push_back(covered);
                    bool cell = row == 0 || grid.backWallVariant(c, row) >= 0;
                    for (const CrateObject& crate : map.crates) {
                        const double top = crate.feet.y - kCrateFootDepth + crate.size;
                        cell = cell || (std::fabs(crate.feet.x - middle) <= crate.size / 2 &&
                                        top <= plank + kSupportSlack && top >= plank - kSupportSlack);
                    }
                    const DecorObject* shortHere = nullptr;
                    for (const DecorObject& decor : map.decor) {
                        const bool below = decor.support == level_pictures::kStands &&
                                           decor.box.left <= middle && middle <= decor.box.right &&
                                           decor.box.top <= plank + kSupportSlack;
                        const bool under = below && decor.box.top >= plank - kSupportSlack;
                        cell = cell || (under && decor.holds);
                        if (under && !decor.holds && notMade == nullptr) {
                            notMade = &decor;
                        }
                        // A post that stops short of the plank (by less than a cell).
                        if (below && !under && decor.holds && decor.box.top > plank - kCell - kLedgePlank &&
                            (shortHere == nullptr || decor.box.top > shortHere->box.top)) {
                            shortHere = &decor;
                        }
                    }
                    if (!cell && shortHere != nullptr) {
                        shortOf = shortHere;
                    }
                    overGround = overGround || (!cell && groundCell(grid, c, row - 1));
                    held.push_back(cell);
                }
                // Ground or a crate beside an end, within the map: a hold
                // outside the plank, so every cell of it reaches out past it.
                const double left = column * kCell;
                const double right = (last + 1) * kCell;
                auto besideCrate = [&](double x) {
                    for (const CrateObject& crate : map.crates) {
                        const double bottom = crate.feet.y - kCrateFootDepth;
                        if ((std::fabs(crate.feet.x + crate.size / 2 - x) <= kSupportSlack ||
                             std::fabs(crate.feet.x - crate.size / 2 - x) <= kSupportSlack) &&
                            bottom + crate.size >= plank - kSupportSlack && bottom <= plank) {
                            return true;
                        }
                    }
                    return false;
                };
                const bool heldLeft = (column > 0 && groundCell(grid, column - 1, row)) || besideCrate(left);
                const bool heldRight =
                    (last + 1 < grid.columns() && groundCell(grid, last + 1, row)) || besideCrate(right);
                const std::string where = "the ledge at " + cellsName(map, column, last, row, row);
                // A piece under it that is not made to hold it, or what stops
                // short of it.
                const std::string pieceUnder =
                    notMadeToHold(notMade) +
                    (overGround
                         ? " (the ground under it ends " + whole(kCell - kLedgePlank) + " px below the plank)"
                         : std::string()) +
                    (shortOf == nullptr ? std::string()
                                        : " (" + decorName(*shortOf) + " under it ends " +
                                              whole(plank - shortOf->box.top) + " px below the plank)");
                // The cells that show before the first hold and past the last.
                const std::size_t count = held.size();
                const auto shown = [&](std::size_t from, std::size_t to) {
                    return static_cast<int>(std::count(hidden.begin() + static_cast<std::ptrdiff_t>(from),
                                                       hidden.begin() + static_cast<std::ptrdiff_t>(to),
                                                       false));
                };
                const std::size_t firstHeld =
                    static_cast<std::size_t>(std::find(held.begin(), held.end(), true) - held.begin());
                const std::size_t pastLastHeld =
                    count -
                    static_cast<std::size_t>(std::find(held.rbegin(), held.rend(), true) - held.rbegin());
                if (shown(0, count) == 0) {
                    // Drawn over whole by a piece: nothing of it shows.
                } else if (!heldLeft && !heldRight && firstHeld == count) {
                    warning(
                        grid.lineOfRow(row),
                        where + " floats in the open sky" + pieceUnder +
                            ": let one of its ends meet ground (#) or a crate, put a post or a pile under it "
                            "(decor made to hold, standing up to its plank), or a building's back wall (:) "
                            "behind it");
                } else {
                    // Only the part of the plank that shows reaches out: one
                    // that goes on behind a boat is seen to end at it.
                    const int before = heldLeft ? 0 : shown(0, firstHeld);
                    const int after = heldRight ? 0 : shown(pastLastHeld, count);
                    const int out = std::max(before, after);
                    if (out > kLedgeReach) {
                        const bool leftEnd = before >= after;
                        warning(
                            grid.lineOfRow(row),
                            where + " reaches out " + std::to_string(out) +
                                " cells past what holds it, to its " + (leftEnd ? "left" : "right") +
                                " end at column " + std::to_string(leftEnd ? column : last) + pieceUnder +
                                "; a plank held at one end reaches out " + std::to_string(kLedgeReach) +
                                " cells at most: put a post or a pile under it (decor made to hold, standing "
                                "up to its plank) nearer that end, or let the end meet ground (#)");
                    }
                }
                column = last + 1;
            }
        }
    }

    // Ground on top of a building's back wall is the building's roof (or an
    // upper floor, a balcony): out in the open it is drawn with the look's
    // roof tiles ('-'), not as the look's ground (a meadow, a quay's stone).
    // A slope there is a roof too, and slopes have no roof tiles: a roof
    // that climbs is written in steps of roof.
    void roofsOnWalls(const MapModel& map) {
        if (map.inside) {
            return;
        }
        const TerrainGrid& grid = map.grid;
        auto slope = [&](int c, int row) {
            const Terrain t = grid.at(c, row);
            return t == Terrain::SlopeUp || t == Terrain::SlopeDown;
        };
        for (int row = 1; row < grid.rows(); ++row) {
            for (int column = 0; column < grid.columns();) {
                auto unroofed = [&](int c) {
                    return ((isSolid(grid.at(c, row)) && !grid.isRoof(c, row)) || slope(c, row)) &&
                           grid.at(c, row - 1) == Terrain::BackWall;
                };
                if (!unroofed(column)) {
                    ++column;
                    continue;
                }
                int last = column;
                bool slopes = slope(column, row);
                while (last + 1 < grid.columns() && unroofed(last + 1)) {
                    ++last;
                    slopes = slopes || slope(last, row);
                }
                warning(grid.lineOfRow(row),
                        std::string(slopes ? "the slope" : "the ground") + " at " +
                            cellsName(map, column, last, row, row) +
                            " lies on a building's back wall: it is the building's roof (or an upper floor), "
                            "drawn as the look's ground; write it as roof ('-')" +
                            (slopes ? ", in steps where it climbs (a slope has no roof tiles)" : ""));
                column = last + 1;
            }
        }
    }

    // ---- Hints and exits ---------------------------------------------------

    // A hint speaks of something drawn in the map (about=): the player who
    // takes it looks for that in the view round him, or where its words
    // send him ("AHEAD", "UP", "BELOW", "ON THE LEFT"...). Each thing it
    // names is looked for on its own: every side of the view it lies beyond
    // needs its word, so a thing ahead and up is not found by "AHEAD" alone,
    // and a word for one thing's side does not send the player to another
    // thing on another side. A thing in another map lies on no side of this
    // view: any word that sends the player on will do.
    void hintsShowWhatTheyName(int m, const MapModel& map) {
        (void)m;
        for (const ItemObject& item : map.items) {
            if (item.kind != ItemKind::Hint) {
                continue;
            }
            if (!item.hasAbout) {
                warning(item.line,
                        "the hint does not say what it speaks of: name it with about=NAME, a marker "
                        "or a cell (about=A+B for more; about=nothing for a lesson on the keys)");
                continue;
            }
            // The camera is on the player who takes the hint, kept inside the map.
            const double cx = std::clamp(item.centre.x, kViewWidth / 2,
                                         std::max(kViewWidth / 2, map.grid.width() - kViewWidth / 2));
            const double cy = std::clamp(item.centre.y + kHintCameraRise, kViewHeight / 2,
                                         std::max(kViewHeight / 2, map.grid.height() - kViewHeight / 2));
            const Box view =
                inset({cx - kViewWidth / 2, cx + kViewWidth / 2, cy + kViewHeight / 2, cy - kViewHeight / 2},
                      kInViewMargin);
            const std::vector<std::string> words = hintWords(item.picture);
            for (const HintSubject& subject : item.about) {
                std::vector<Where> untold;
                if (subject.elsewhere) {
                    const bool said = saysWhere(words, Where::Ahead) || saysWhere(words, Where::Behind) ||
                                      saysWhere(words, Where::Up) || saysWhere(words, Where::Down);
                    if (!said) {
                        untold = {Where::Ahead, Where::Behind, Where::Up, Where::Down};
                    }
                } else {
                    std::vector<Where> sides;
                    if (subject.point.x > view.right) {
                        sides.push_back(Where::Ahead);
                    } else if (subject.point.x < view.left) {
                        sides.push_back(Where::Behind);
                    }
                    if (subject.point.y > view.top) {
                        sides.push_back(Where::Up);
                    } else if (subject.point.y < view.bottom) {
                        sides.push_back(Where::Down);
                    }
                    for (Where side : sides) {
                        if (!saysWhere(words, side)) {
                            untold.push_back(side);
                        }
                    }
                }
                if (untold.empty()) {
                    continue;
                }
                const std::string thing =
                    subject.name.empty() ? "the cell " + subject.what : "'" + subject.name + "'";
                warning(item.line, "the hint '" + item.picture + "' speaks of " + thing + " at " +
                                       (subject.elsewhere ? std::string("another map")
                                                          : cellName(subject.point.x, subject.point.y)) +
                                       ", out of the view where it shows (x " + whole(view.left) + " to " +
                                       whole(view.right) + ", y " + whole(view.bottom) + " to " +
                                       whole(view.top) + "), and its words do not say where to look (" +
                                       whereWords(untold) +
                                       "): move the hint nearer or say where in its text");
            }
        }
    }

    enum class Where { Ahead, Behind, Up, Down };

    // The words of a hint's picture, in capitals, without punctuation.
    static std::vector<std::string> hintWords(const std::string& picture) {
        std::vector<std::string> words;
        for (const level_pictures::WordsSpec& hint : level_pictures::kHintPictures) {
            if (picture != hint.name) {
                continue;
            }
            for (const char* line : hint.lines) {
                std::string word;
                for (const char* c = line; c != nullptr && *c != '\0'; ++c) {
                    if (std::isalnum(static_cast<unsigned char>(*c)) != 0) {
                        word += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
                    } else if (!word.empty()) {
                        words.push_back(word);
                        word.clear();
                    }
                }
                if (!word.empty()) {
                    words.push_back(word);
                }
            }
        }
        return words;
    }

    static const std::vector<std::string>& wordsFor(Where way) {
        static const std::vector<std::string> ahead{"AHEAD", "RIGHT", "END", "FAR", "BEYOND", "PAST", "NEXT"};
        static const std::vector<std::string> behind{"LEFT", "BEHIND", "BACK"};
        static const std::vector<std::string> up{"UP", "ABOVE", "TOP", "HIGH", "OVERHEAD", "ROOF"};
        static const std::vector<std::string> down{"BELOW", "DOWN", "UNDER", "BENEATH", "FLOOR"};
        switch (way) {
            case Where::Ahead:
                return ahead;
            case Where::Behind:
                return behind;
            case Where::Up:
                return up;
            case Where::Down:
                return down;
        }
        return ahead;
    }

    // Whether the words send the player that way. A key's name in a phrase
    // that names a key is the key, not a place: "PRESS UP", "PULL IT WITH
    // UP", "HOLD LEFT OR RIGHT", "THE DOWN KEY".
    static bool saysWhere(const std::vector<std::string>& words, Where way) {
        const std::vector<bool> keys = keyNames(words);
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::vector<std::string>& these = wordsFor(way);
            if (std::find(these.begin(), these.end(), words[i]) == these.end() || keys[i]) {
                continue;
            }
            return true;
        }
        return false;
    }

    // Which of the words name a key: an arrow key's name after a word that
    // presses one ("PRESS", "HOLD", "TAP", "WITH") or before "KEY" or
    // "ARROW", and one joined to such a name by "OR" or "AND".
    static std::vector<bool> keyNames(const std::vector<std::string>& words) {
        static const std::vector<std::string> names{"UP", "DOWN", "LEFT", "RIGHT"};
        static const std::vector<std::string> before{"PRESS", "HOLD", "TAP", "WITH"};
        static const std::vector<std::string> after{"KEY", "KEYS", "ARROW", "ARROWS"};
        const auto in = [](const std::vector<std::string>& list, const std::string& word) {
            return std::find(list.begin(), list.end(), word) != list.end();
        };
        const std::size_t count = words.size();
        std::vector<bool> keys(count, false);
        for (std::size_t i = 0; i < count; ++i) {
            keys[i] = in(names, words[i]) &&
                      ((i > 0 && in(before, words[i - 1])) || (i + 1 < count && in(after, words[i + 1])));
        }
        const auto joined = [&](std::size_t i, std::size_t other) {
            const std::string& between = words[std::min(i, other) + 1];
            return in(names, words[i]) && keys[other] && (between == "OR" || between == "AND");
        };
        for (std::size_t i = 2; i < count; ++i) {
            keys[i] = keys[i] || joined(i, i - 2);
        }
        for (std::size_t i = count; i-- > 0;) {
            keys[i] = keys[i] || (i + 2 < count && joined(i, i + 2));
        }
        return keys;
    }

    static std::string whereWords(const std::vector<Where>& ways) {
        std::string text;
        for (Where way : ways) {
            const std::vector<std::string>& words = wordsFor(way);
            text += (text.empty() ? "" : "; ") + std::string(way == Where::Ahead    ? "to the right: "
                                                             : way == Where::Behind ? "to the left: "
                                                             : way == Where::Up     ? "above: "
                                                                                    : "below: ");
            for (std::size_t i = 0; i < words.size(); ++i) {
                text += (i > 0 ? ", " : "") + words[i];
            }
        }
        return text;
    }

    static bool isWayOut(const std::string& piece) {
        for (const char* way : level_pictures::kWayOutPieces) {
            if (piece == way) {
                return true;
            }
        }
        return false;
    }

    // An exit is a way out a person takes, drawn at it: a door, a shaft, a
    // ladder, a boat (a decor piece that is one), or the way on along a
    // floor past the map's side. Open water or open sky is no way out: the
    // way on past the side runs over a floor (ground, a ledge, a slope),
    // not over water or spikes, and nothing but a ladder or a shaft's cage
    // leads up off the map. An EXIT sign points at an exit near it along a
    // way the player can follow, not through rock.
    void exitsShowAWayOut(const MapModel& map) {
        for (const ExitObject& exit : map.exits) {
            const Box near{exit.box.left - kCell, exit.box.right + kCell, exit.box.top + kCell,
                           exit.box.bottom - kCell};
            bool shown = false;
            for (const DecorObject& decor : map.decor) {
                shown = shown || (isWayOut(decor.piece) && overlaps(decor.box, near, kOverlapSlack));
            }
            // The way goes on off the map: open cells from the exit to the
            // map's side (a few at most), over a floor a person walks on.
            auto open = [&](int column, int row) {
                const Terrain t = map.grid.at(column, row);
                return t == Terrain::Air || t == Terrain::BackWall;
            };
            auto walked = [&](int column, int row) {
                const Terrain t = map.grid.at(column, row);
                return isSolid(t) || t == Terrain::Ledge || t == Terrain::SlopeUp || t == Terrain::SlopeDown;
            };
            const int bottomRow = cellOf(exit.box.bottom + 1);
            const int topRow = cellOf(exit.box.top - 1);
            const int leftColumn = cellOf(exit.box.left + 1);
            const int rightColumn = cellOf(exit.box.right - 1);
            for (int side : {0, map.grid.columns() - 1}) {
                const int from = side == 0 ? side : rightColumn + 1;
                const int to = side == 0 ? leftColumn - 1 : side;
                if (to - from + 1 > kWayOnCells) {
                    continue;
                }
                bool clear = true;
                for (int column = from; column <= to; ++column) {
                    for (int row = bottomRow; row <= topRow; ++row) {
                        clear = clear && open(column, row);
                    }
                }
                // The floor runs from under the exit to the side.
                for (int column = std::min(from, leftColumn); column <= std::max(to, rightColumn); ++column) {
                    clear = clear && walked(column, bottomRow - 1);
                }
                shown = shown || clear;
            }
            if (!shown) {
                warning(exit.line,
                        "the exit at " + cellName(exit.box.left + 1, exit.box.bottom + 1) +
                            " shows no way out: draw one at it (a decor piece that is a door, a "
                            "shaft, a lift or a boat: " +
                            wayOutPieces() +
                            "), or let the way go on along a floor past the map's side (open water "
                            "or open sky is no way out)");
            }
        }
        for (const DecorObject& decor : map.decor) {
            const bool right = decor.piece == "exit";
            if (!right && decor.piece != "exitleft") {
                continue;
            }
            const Box reach{decor.box.left - kSignReach, decor.box.right + kSignReach,
                            decor.box.top + kSignReach / 2, decor.box.bottom - kSignReach / 2};
            bool pointed = false;
            bool walled = false;
            for (const ExitObject& exit : map.exits) {
                if (!overlaps(exit.box, reach, 0) || (right ? exit.box.centreX() <= decor.box.centreX()
                                                            : exit.box.centreX() >= decor.box.centreX())) {
                    continue;
                }
                // The way from the sign's foot to the exit's, at a walking
                // player's middle, crosses no ground.
                const double fromX = decor.box.centreX();
                const double toX = right ? exit.box.left : exit.box.right;
                const double fromY = decor.box.bottom + kPlayerHeight / 2;
                const double toY = exit.box.bottom + kPlayerHeight / 2;
                bool clear = true;
                for (double x : samples(std::min(fromX, toX), std::max(fromX, toX))) {
                    const double y = std::fabs(toX - fromX) < 1
                                         ? toY
                                         : fromY + (toY - fromY) * (x - fromX) / (toX - fromX);
                    clear = clear && !isSolid(terrainAt(map, x, y));
                }
                pointed = pointed || clear;
                walled = walled || !clear;
            }
            if (!pointed) {
                warning(decor.line,
                        "the EXIT sign at " + cellName(decor.box.centreX(), decor.box.bottom + 1) +
                            " points " + (right ? "right" : "left") +
                            (walled ? " along a way that ends in ground before the exit it is near"
                                    : " at no exit within " + whole(kSignReach) + " px") +
                            ": " +
                            (right ? "use 'exitleft' for an exit on its left, "
                                   : "use 'exit' for an exit on its right, ") +
                            "or move it beside the exit it names, on the way to it");
            }
        }
    }

    static std::string wayOutPieces() {
        std::string text;
        for (const char* way : level_pictures::kWayOutPieces) {
            text += (text.empty() ? "" : ", ") + std::string(way);
        }
        return text;
    }

    // Whether the piece's painted pixels show under a fair part of the
    // pick-up's picture (its middle, without the clear rim).
    bool covers(const DecorObject& decor, const Box& pickUp) {
        return paintedPixels(decor, inset(pickUp, kIconRim)) > kCoveredPixels;
    }

    // How many of the piece's painted pixels lie in the box (map pixels).
    int paintedPixels(const DecorObject& decor, const Box& area) {
        const int width = static_cast<int>(std::lround(decor.box.width()));
        const int height = static_cast<int>(std::lround(decor.box.height()));
        int count = 0;
        for (int y = static_cast<int>(std::floor(area.bottom)); y < static_cast<int>(std::ceil(area.top));
             ++y) {
            for (int x = static_cast<int>(std::floor(area.left)); x < static_cast<int>(std::ceil(area.right));
                 ++x) {
                const int px = x - static_cast<int>(std::lround(decor.box.left));
                const int py = static_cast<int>(std::lround(decor.box.top)) - 1 - y;
                count += m_pictures.painted(decor.picture, width, height, px, py) ? 1 : 0;
            }
        }
        return count;
    }

    // A pick-up's picture, centred on its place: its cell in the items
    // picture, less the clear rim round the icon.
    static Box pickUpBox(const ItemObject& item) {
        const double cell = item.kind == ItemKind::ExtraLife ? picture_cells::kItemExtraLife.width
                            : item.kind == ItemKind::Armor   ? picture_cells::kItemArmor.width
                            : item.kind == ItemKind::GrenadeLauncher
                                ? picture_cells::kItemGrenadeLauncher.width
                                : picture_cells::kItemCoin.width;
        const double half = cell / 2 - kPickUpRim;
        return {item.centre.x - half, item.centre.x + half, item.centre.y + half, item.centre.y - half};
    }

    const LevelModel& m_level;
    const std::vector<Reachability::Place> m_places;
    DecorPictures m_pictures;
    Diagnostics& m_diagnostics;
};

}  // namespace

void checkScenery(const LevelModel& level, const Reachability& reach, Diagnostics& diagnostics) {
    SceneryCheck(level, reach, diagnostics).run();
}

}  // namespace levelc
