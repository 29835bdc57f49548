/*
 * Compares the collider pairs touching in this step with those of the step before and turns the
 * differences into events. Gather folds the step's points into one entry per pair, sorted by
 * slots; Update walks that list alongside the previous one, then keeps it for the next step. Both
 * lists must stay in the same pair order for the walk to match them.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>

namespace platform {

namespace {

// The one order of pairs: Gather sorts by it and Update's walk relies on it.
bool PairLess(int a0, int b0, int a1, int b1) {
    return std::tie(a0, b0) < std::tie(a1, b1);
}

// The enum's declaration order decides the order of events within a step, so reordering its values
// reorders the callbacks.
int KindOrder(PhysicsEvent::Kind kind) {
    return static_cast<int>(kind);
}

}  // namespace

void ContactTracker::Gather(std::vector<ContactPoint>& points) {
    for (ContactPoint& p : points) {
        // The lower slot becomes A, so a pair found as (7, 3) in one step and (3, 7) in the next
        // is still the same pair.
        if (p.colliderA > p.colliderB) {
            std::swap(p.colliderA, p.colliderB);
            std::swap(p.shapeA, p.shapeB);
            p.point += p.normal * p.distance;  // the same spot seen on the other surface
            p.normal = -p.normal;
            p.impulse = -p.impulse;
        }
    }
    // Puts a pair's points next to each other, so comparing with the last entry is enough to group
    // them.
    std::sort(points.begin(), points.end(), [](const ContactPoint& x, const ContactPoint& y) {
        return PairLess(x.colliderA, x.colliderB, y.colliderA, y.colliderB);
    });
    current_.clear();
    for (const ContactPoint& p : points) {
        if (current_.empty() || current_.back().a != p.colliderA || current_.back().b != p.colliderB) {
            // Infinitely far and not overlapping: the pair's first point is always the better one below.
            Pair pair;
            pair.a = p.colliderA;
            pair.b = p.colliderB;
            pair.trigger = p.trigger;
            pair.depth = std::numeric_limits<float>::infinity();
            current_.push_back(pair);
        }
        Pair& pair = current_.back();
        pair.impulse += p.impulse;
        // The deepest overlapping point speaks for the pair; predicted points only when none overlaps.
        const bool better = p.penetrating ? (!pair.penetrating || p.distance < pair.depth)
                                          : (!pair.penetrating && p.distance < pair.depth);
        // Points at 0.01 (predicted), then -0.002 and -0.005 (overlapping) each take over in turn
        // and the pair ends at -0.005. A predicted point after them changes nothing but the
        // impulse.
        if (better) {
            pair.depth = p.distance;
            pair.shapeA = p.shapeA;
            pair.shapeB = p.shapeB;
            pair.point = p.point;
            pair.normal = p.normal;
        }
        // Updated only after the choice above, which asks whether an earlier point overlapped.
        pair.penetrating = pair.penetrating || p.penetrating;
    }
}

PhysicsEvent ContactTracker::EventOf(PhysicsEvent::Kind kind, const Pair& pair) {
    PhysicsEvent e;
    e.kind = kind;
    e.a = pair.a;
    e.b = pair.b;
    e.shapeA = pair.shapeA;
    e.shapeB = pair.shapeB;
    e.point = pair.point;
    e.normal = pair.normal;
    e.impulse = pair.impulse;
    return e;
}

void ContactTracker::Update(std::vector<ContactPoint>& points, std::vector<PhysicsEvent>& events) {
    using Kind = PhysicsEvent::Kind;
    Gather(points);
    const std::size_t first = events.size();
    // A pair that ended: a trigger exits; a begin still held back is reported with what it had.
    auto end = [&](const Pair& pair) {
        if (pair.trigger) {
            events.push_back(EventOf(Kind::TriggerExit, pair));
        } else if (pair.held) {
            events.push_back(EventOf(Kind::CollisionEnter, pair));
        }
    };
    // Both lists are sorted, so one pass matches them: previous pairs that sort before the current
    // one have ended.
    auto before = previous_.begin();
    for (Pair& now : current_) {
        for (; before != previous_.end() && PairLess(before->a, before->b, now.a, now.b); ++before)
            end(*before);
        bool continuing = before != previous_.end() && before->a == now.a && before->b == now.b;
        // A collider that became or stopped being a trigger starts its pairs afresh.
        if (continuing && before->trigger != now.trigger) {
            end(*before++);
            continuing = false;
        }
        if (now.trigger) {
            events.push_back(EventOf(continuing ? Kind::TriggerStay : Kind::TriggerEnter, now));
        } else if (!continuing) {
            // Held for one step at most: the next step either reports the begin below or ends the
            // pair through end().
            now.held = !now.penetrating;
            if (!now.held) events.push_back(EventOf(Kind::CollisionEnter, now));
        } else if (before->held) {
            // The overlapping step names the piece and the point; if neither step overlaps, the
            // first one does. Held 0.5 N*s followed by 3 N*s is reported as 3.5.
            Pair report = now.penetrating ? now : *before;
            report.impulse = before->impulse + now.impulse;
            events.push_back(EventOf(Kind::CollisionEnter, report));
        }
        if (continuing) ++before;
    }
    for (; before != previous_.end(); ++before) end(*before);
    // Sorts only what this call appended; events already in the vector keep their place.
    std::sort(events.begin() + static_cast<std::ptrdiff_t>(first), events.end(),
              [](const PhysicsEvent& x, const PhysicsEvent& y) {
                  return std::make_tuple(KindOrder(x.kind), x.a, x.b) <
                         std::make_tuple(KindOrder(y.kind), y.a, y.b);
              });
    std::swap(previous_, current_);
}

// Between updates the live pairs are in previous_; current_ holds stale ones that the next Gather
// clears.
void ContactTracker::Remove(int collider, bool endOverlaps, std::vector<PhysicsEvent>& exits) {
    std::erase_if(previous_, [&](const Pair& pair) {
        if (pair.a != collider && pair.b != collider) return false;
        if (endOverlaps && pair.trigger) exits.push_back(EventOf(PhysicsEvent::Kind::TriggerExit, pair));
        return true;
    });
}

}  // namespace platform
