/*
 * Plays a player's movement through a map frame by frame, under one set of held keys, and reports
 * a landing, a death or neither, with the targets and watched floors met on the way. Barriers,
 * hazards and targets are added first; finish then sorts all but the targets into columns 40 wide,
 * so that a step looks only at what lies near it. Anything but a target added after finish goes
 * unnoticed until finish runs again. play keeps the state of a run in local variables, so one
 * prepared map serves many runs.
 */
#include "tools/levelc/MovementSim.h"

#include <algorithm>
#include <cmath>

namespace levelc {

namespace {

// finish and column must divide by the same width. A lookup reads a single column, so a barrier
// has to be listed in each column it overlaps.
constexpr double kColumn = 40.0;

// Whether a reported displacement flips the sign of the kept one (the
// player then keeps 0, so a slide never reverses).
double kept(double stored, double reported) {
    // A stored 0 has no sign to flip, so from rest either direction is kept.
    const bool flips = (stored < 0.0 && reported > 0.0) || (stored > 0.0 && reported < 0.0);
    return flips ? 0.0 : reported;
}

}  // namespace

MovementSim::MovementSim(double width, double gravity) : m_width(width), m_gravity(gravity) {}

void MovementSim::addWall(const Barrier& wall) {
    m_walls.push_back(wall);
}
// The position in this list is the floor's number: play reports it as outcome.floor and compares
// it with keys.startFloor.
void MovementSim::addFloor(const Barrier& floor) {
    m_floors.push_back(floor);
}
void MovementSim::addCeiling(const Barrier& ceiling) {
    m_ceilings.push_back(ceiling);
}
void MovementSim::addHazard(const Box& hazard) {
    m_hazards.push_back(hazard);
}
void MovementSim::addWatched(const WatchedFloor& watched) {
    m_watched.push_back(watched);
}
// Targets are not sorted into columns; play tests them all in each frame and reports them by their
// position in this list.
void MovementSim::addTarget(const Target& target) {
    m_targets.push_back(target);
}

// Rebuilds all columns from scratch, so it may be called again after more additions.
void MovementSim::finish() {
    // One more column than the width needs, so that the right edge has its own: a width of 800
    // gives 21 columns, and x = 800 falls in column 20.
    const int count = static_cast<int>(std::ceil(m_width / kColumn)) + 1;
    auto sort = [count](std::vector<std::vector<int>>& columns, int index, double left, double right) {
        if (columns.empty()) {
            columns.resize(static_cast<std::size_t>(count));
        }
        // What lies outside the map goes into the first or last column, and column clamps its
        // lookups in the same way. Edges at 70 and 130 give columns 1 to 3.
        const int first = std::clamp(static_cast<int>(std::floor(left / kColumn)), 0, count - 1);
        const int last = std::clamp(static_cast<int>(std::floor(right / kColumn)), 0, count - 1);
        for (int c = first; c <= last; ++c) {
            columns[static_cast<std::size_t>(c)].push_back(index);
        }
    };
    m_wallColumns.assign(static_cast<std::size_t>(count), {});
    m_floorColumns.assign(static_cast<std::size_t>(count), {});
    m_ceilingColumns.assign(static_cast<std::size_t>(count), {});
    m_hazardColumns.assign(static_cast<std::size_t>(count), {});
    m_watchedColumns.assign(static_cast<std::size_t>(count), {});
    for (std::size_t i = 0; i < m_walls.size(); ++i) {
        // Indices enter each column in ascending order, so where barriers overlap, the searches
        // that stop at the first match find the one added first.
        sort(m_wallColumns, static_cast<int>(i), m_walls[i].box.left, m_walls[i].box.right);
    }
    for (std::size_t i = 0; i < m_floors.size(); ++i) {
        sort(m_floorColumns, static_cast<int>(i), m_floors[i].box.left, m_floors[i].box.right);
    }
    for (std::size_t i = 0; i < m_ceilings.size(); ++i) {
        sort(m_ceilingColumns, static_cast<int>(i), m_ceilings[i].box.left, m_ceilings[i].box.right);
    }
    for (std::size_t i = 0; i < m_hazards.size(); ++i) {
        // touchesHazard tests a body with width but reads only the column of its centre, so the
        // hazard is listed that much wider on both sides.
        sort(m_hazardColumns, static_cast<int>(i), m_hazards[i].left - kHazardHalfWidth,
             m_hazards[i].right + kHazardHalfWidth);
    }
    for (std::size_t i = 0; i < m_watched.size(); ++i) {
        sort(m_watchedColumns, static_cast<int>(i), m_watched[i].floor.box.left,
             m_watched[i].floor.box.right);
    }
}

const std::vector<int>& MovementSim::column(const std::vector<std::vector<int>>& columns, double x) const {
    // A value that is not finite cannot be converted to int. Before finish there are no columns,
    // and lookups fall back to m_none too.
    if (columns.empty() || !std::isfinite(x)) {
        return m_none;
    }
    const int c =
        std::clamp(static_cast<int>(std::floor(x / kColumn)), 0, static_cast<int>(columns.size()) - 1);
    return columns[static_cast<std::size_t>(c)];
}

bool MovementSim::touchesHazard(double x, double y) const {
    const double top = y + kPlayerHeight;
    for (int i : column(m_hazardColumns, x)) {
        const Box& h = m_hazards[static_cast<std::size_t>(i)];
        // The comparisons are strict: a body that only touches the hazard's edge is not hit.
        if (h.right > x - kHazardHalfWidth && h.left < x + kHazardHalfWidth && h.top > y && h.bottom < top) {
            return true;
        }
    }
    return false;
}

// Tests the centre line of the body, not its width. A player stopped exactly at a wall's side, or
// standing level with its top, does not count as inside.
bool MovementSim::insideWall(double x, double y) const {
    const double top = y + kPlayerHeight;
    for (int i : column(m_wallColumns, x)) {
        const Box& w = m_walls[static_cast<std::size_t>(i)].box;
        if (w.left < x && x < w.right && y < w.top && top > w.bottom) {
            return true;
        }
    }
    return false;
}

// Each frame picks the step from the keys, corrects it against floors, ceilings and walls, checks
// hazards, then moves and looks at targets. extraFloor may be null; it counts as floor -1, and -2
// stands for no floor. On death the outcome's position is not filled in.
MovementSim::Outcome MovementSim::play(double startX, double startY, const Keys& keys,
                                       const Barrier* extraFloor, int maxMs) const {
    Outcome outcome;
    const double dt = kFrame;
    const double g = m_gravity * dt;
    double x = startX;
    double y = startY;
    double vy = 0.0;
    bool airborne = false;
    double keptX = 0.0;
    if (keys.jump) {
        vy = kJumpSpeed;
        airborne = true;
    }

    // Only for a floor that was found: -2 would also lead to extraFloor, which may be null.
    auto floorAt = [&](int index) -> const Barrier& {
        return index < 0 ? *extraFloor : m_floors[static_cast<std::size_t>(index)];
    };
    // The ground rule: the first floor holding the feet at p whose surface is
    // not below where the feet would be after following its slope.
    auto groundFloor = [&](double p, double bottom, double dx) {
        for (int i : column(m_floorColumns, p)) {
            const Barrier& f = m_floors[static_cast<std::size_t>(i)];
            // On a slope of 0.5 a step of 4 from height 100 asks for a surface of at least 102,
            // less the slack. Listed floors are tried before extraFloor.
            if (f.box.bottom <= bottom && bottom <= f.box.top && f.holdsX(p) &&
                f.surfaceAt(p) + kFloorSlack >= bottom + f.slope * dx) {
                return i;
            }
        }
        if (extraFloor != nullptr) {
            const Barrier& f = *extraFloor;
            if (f.box.bottom <= bottom && bottom <= f.box.top && f.holdsX(p) &&
                f.surfaceAt(p) + kFloorSlack >= bottom + f.slope * dx) {
                return -1;
            }
        }
        return -2;
    };
    auto findWall = [&](double p, double bottom, double top, bool leftInclusive) -> const Barrier* {
        for (int i : column(m_wallColumns, p)) {
            const Barrier& w = m_walls[static_cast<std::size_t>(i)];
            // Going right, a step that ends exactly on the wall's left side is already a hit;
            // going left, the same spot is past the wall. Feet level with the wall's top pass over
            // it.
            const bool afterLeft = leftInclusive ? w.box.left <= p : w.box.left < p;
            if (afterLeft && p < w.box.right && bottom < w.box.top && top > w.box.bottom) {
                return &w;
            }
        }
        return nullptr;
    };
    std::vector<char> watchedSeen(m_watched.size(), 0);
    std::vector<char> targetSeen(m_targets.size(), 0);
    // Ceilings while rising, a landing while falling, then gravity.
    auto airborneRule = [&](double p, double bottom, double top, double slack, double& dy, int& landedOn) {
        if (vy > 0.0) {
            for (int i : column(m_ceilingColumns, p)) {
                const Box& c = m_ceilings[static_cast<std::size_t>(i)].box;
                if (c.bottom >= top && c.bottom <= top + dy && c.left <= p && p <= c.right) {
                    // The gravity step at the end takes g off again, leaving a speed of 0, so the
                    // fall begins in the next frame. The shortened dy also limits the rest of the
                    // loop, so the lowest ceiling in reach decides.
                    vy = g;
                    dy = c.bottom - top;
                }
            }
        }
        if (vy <= 0.0) {
            const double feet = bottom + dy;
            auto lands = [&](const Barrier& f) {
                if (!(f.box.bottom <= feet && feet <= f.box.top && f.holdsX(p))) {
                    return false;
                }
                const double surface = f.surfaceAt(p);
                // The second condition bounds how far the feet may be lifted: no more than one
                // frame of the fastest fall.
                return feet <= surface + slack && surface - bottom <= kMaxFallSpeed * dt;
            };
            // Watched floors are noted, once per run, but do not stop the fall. They come before
            // the real floors, whose loop ends the fall.
            for (int i : column(m_watchedColumns, p)) {
                if (!watchedSeen[static_cast<std::size_t>(i)] &&
                    lands(m_watched[static_cast<std::size_t>(i)].floor)) {
                    watchedSeen[static_cast<std::size_t>(i)] = 1;
                    outcome.watchedNodes.push_back(m_watched[static_cast<std::size_t>(i)].node);
                }
            }
            for (int i : column(m_floorColumns, p)) {
                const Barrier& f = m_floors[static_cast<std::size_t>(i)];
                if (lands(f)) {
                    airborne = false;
                    // As with the ceiling, the gravity step brings this to exactly 0, which the
                    // walking branch relies on when it compares dy with 0.0.
                    vy = g;
                    dy = f.surfaceAt(p) - bottom;
                    landedOn = i;
                    break;
                }
            }
            if (landedOn == -2 && extraFloor != nullptr && lands(*extraFloor)) {
                airborne = false;
                vy = g;
                dy = extraFloor->surfaceAt(p) - bottom;
                landedOn = -1;
            }
        }
        if (vy > -kMaxFallSpeed) {
            vy = std::max(vy - g, -kMaxFallSpeed);
        }
    };

    for (int time = 0; time < maxMs; time += kFrameMs) {
        // A negative moveUntilMs means that the key is held to the end of the run.
        const int direction =
            time >= keys.moveFromMs && (keys.moveUntilMs < 0 || time < keys.moveUntilMs) ? keys.direction : 0;
        const double bottom = y;
        const double top = y + kPlayerHeight;
        const bool wasAirborne = airborne;
        int landedOn = -2;
        int standingOn = -2;
        double dx = 0.0;
        double dy = 0.0;
        double probe = x;
        if (direction != 0) {
            dx = direction * kWalkSpeed * dt;
            dy = vy * dt;
            // The probe keeps the full step even when the map's edge cancels dx below, so floors
            // and hazards are tested one step ahead.
            probe = x + dx;
            if (direction < 0 ? x <= kPlayerHalfWidth : x >= m_width - kPlayerHalfWidth) {
                dx = 0.0;
            }
            if (airborne) {
                airborneRule(probe, bottom, top, 0.0, dy, landedOn);
            } else if (dy == 0.0) {
                standingOn = groundFloor(probe, bottom, dx);
                if (standingOn != -2) {
                    dy = floorAt(standingOn).surfaceAt(probe) - bottom;
                } else {
                    // The player still takes this frame's sideways step at the same height;
                    // falling starts in the next frame.
                    airborne = true;
                }
            }
            if (dx != 0.0) {
                if (const Barrier* wall = findWall(probe, bottom, top, direction > 0)) {
                    // The step is cut to end at the wall: from 100 with a left side at 102, dx
                    // becomes 2. The next frame yields 0, which ends a walk on the ground.
                    dx = direction < 0 ? wall->box.right - x : wall->box.left - x;
                }
            }
        } else if (airborne) {
            // Without a direction dx stays 0, so the player rises or falls straight, whatever the
            // speed before.
            dy = vy * dt;
            airborneRule(x, bottom, top, kFloorSlack, dy, landedOn);
        } else {
            standingOn = groundFloor(x, bottom, 0.0);
            if (standingOn != -2) {
                const Barrier& f = floorAt(standingOn);
                dy = f.surfaceAt(x) - bottom;
                if (f.slippery && keptX != 0.0) {
                    // keptX is a distance per frame and not a speed, so the braking is multiplied
                    // by the frame time twice.
                    const double decay = kSlideBraking * dt * dt;
                    dx = keptX + (keptX > 0.0 ? -decay : decay);
                }
            } else {
                airborne = true;
            }
            if (dx != 0.0) {
                if (const Barrier* wall = findWall(x + dx, bottom, top, true)) {
                    dx = dx > 0.0 ? wall->box.left - x : wall->box.right - x;
                }
            }
        }
        // Uses the probe and the height before the move, so a deadly step ends the run before x
        // and y change.
        if (touchesHazard(probe, bottom)) {
            outcome.died = true;
            return outcome;
        }
        x += dx;
        y += dy;
        keptX = kept(keptX, dx);
        for (std::size_t i = 0; i < m_targets.size(); ++i) {
            if (targetSeen[i]) {
                continue;
            }
            const Target& t = m_targets[i];
            bool touched = false;
            if (t.pickUp) {
                // Only the left and top of a pick-up's box are used, as a point. It must lie at
                // least the margin inside the body's sides, so a player standing still has to be
                // closer to it than a moving one; in height it may be up to 10 beyond head or
                // feet.
                const double margin = airborne || direction != 0 ? 10.0 : 25.0;
                touched = t.box.left - margin >= x - kPlayerHalfWidth &&
                          t.box.left + margin <= x + kPlayerHalfWidth && t.box.top + 10.0 >= y &&
                          t.box.top - 10.0 <= y + kPlayerHeight;
            } else {
                touched = t.box.left <= x && x <= t.box.right && y <= t.box.top &&
                          y + kPlayerHeight >= t.box.bottom;
            }
            if (touched) {
                targetSeen[i] = 1;
                outcome.targets.push_back(static_cast<int>(i));
            }
        }
        if (y + kPlayerHeight < -kFallOutDepth) {
            outcome.died = true;
            return outcome;
        }
        // Checked before the ground rule, because a landing is reported with landedOn; standingOn
        // is still -2 in such a frame.
        if (wasAirborne && !airborne) {
            outcome.landed = true;
            outcome.floor = landedOn;
            outcome.x = x;
            outcome.y = y;
            return outcome;
        }
        // On the ground: done when on another floor than the start's, when
        // standing still, or when walking against a wall or the map's edge.
        const bool otherFloor =
            keys.startFloor != Keys::kAnyFloor && standingOn != -2 && standingOn != keys.startFloor;
        if (!airborne && (otherFloor || direction == 0 || dx == 0.0)) {
            outcome.landed = true;
            outcome.floor = standingOn;
            outcome.x = x;
            outcome.y = y;
            return outcome;
        }
    }
    // Time ran out in the air or in mid-walk, so neither a landing nor a death has been recorded;
    // targets and nodes met so far are still in the outcome.
    return outcome;
}

}  // namespace levelc
