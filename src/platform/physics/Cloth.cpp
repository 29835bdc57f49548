/*
 * Simulates a tubular net hanging from a rim as particles joined by distance links. Hang places
 * the particles, measures the links and resets the motion; Step then moves the free particles,
 * re-pins the rim if it moved, and alternates between restoring link lengths and pushing particles
 * out of spheres. Particles sit in world space at index ring * segments + segment, so the first
 * `segments` entries are the pinned rim and loops over free particles start after them. A net that
 * stays quiet falls asleep until the rim, a nearby sphere or gravity disturbs it.
 */
#include "platform/physics/Cloth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

void Cloth::SetLayout(const Layout& layout) {
    layout_ = layout;
    // Two rings keep the division by rings - 1 in LocalRestPoint valid, and three segments are the
    // fewest that enclose an area.
    layout_.rings = std::max(2, layout.rings);
    layout_.segments = std::max(3, layout.segments);
    layout_.rimRadius = std::max(0.0f, layout.rimRadius);
    layout_.bottomRadius = std::max(0.0f, layout.bottomRadius);
    layout_.length = std::max(0.0f, layout.length);
    Hang();
}

void Cloth::Awake() {
    Hang();
}

void Cloth::OnEnable() {
    // If the transform changed since the count was last stored, the old world positions no longer
    // fit it, so the net starts afresh instead of being yanked across.
    if (transform().changeCount() != rimChange_) Hang();
    engine().physics().AddCloth(*this);
}

void Cloth::OnDisable() {
    engine().physics().RemoveCloth(*this);
}

// `down` runs from 0 at the rim to 1 at the bottom: with 5 rings, ring 2 gives 0.5, hence half the
// length and the mean of the two radii.
Vector3 Cloth::LocalRestPoint(int ring, int segment) const {
    const float down = static_cast<float>(ring) / static_cast<float>(layout_.rings - 1);
    const float radius = math::Lerp(layout_.rimRadius, layout_.bottomRadius, down);
    const float angle =
        2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / static_cast<float>(layout_.segments);
    return Vector3(radius * std::cos(angle), -layout_.length * down, radius * std::sin(angle));
}

// Rebuilds everything derived from the layout and the current transform, dropping any motion.
// Positions must be filled before AddLink runs, because it measures rest lengths from them.
void Cloth::Hang() {
    const int rings = layout_.rings;
    const int segments = layout_.segments;
    positions_.resize(static_cast<std::size_t>(rings * segments));
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s)
            positions_[static_cast<std::size_t>(r * segments + s)] =
                transform().TransformPoint(LocalRestPoint(r, s));
    }
    restLocal_.resize(positions_.size());
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s)
            restLocal_[static_cast<std::size_t>(r * segments + s)] = LocalRestPoint(r, s);
    }
    // Velocity is the difference between the two arrays, so equal arrays start the net at rest.
    previous_ = positions_;
    // Around each ring, down each column, and one diagonal per cell to resist shearing.
    links_.clear();
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const int here = r * segments + s;
            // The modulo closes the ring: with 12 segments, segment 11 links to segment 0.
            const int next = r * segments + (s + 1) % segments;
            if (r > 0) AddLink(here, next);
            if (r + 1 < rings) {
                AddLink(here, here + segments);
                AddLink(here, next + segments);
            }
        }
    }
    OrderLinks();
    const Vector3 centre = transform().position();
    reach_ = 0.0f;
    // The farthest particle from the transform's position gives the bounding radius that
    // SphereNear tests against.
    for (const Vector3& p : positions_) reach_ = std::max(reach_, glm::length(p - centre));
    pinnedAt_ = transform().localToWorld();
    rimChange_ = transform().changeCount();
    asleep_ = false;
    quietSteps_ = 0;
}

// Skips links between two rim particles, which cannot move. Otherwise the shares say how much of a
// correction each end takes: half each when both are free, all of it for the free end when the
// other is pinned.
void Cloth::AddLink(int a, int b) {
    const int pinned = layout_.segments;
    const bool aPinned = a < pinned;
    const bool bPinned = b < pinned;
    if (aPinned && bPinned) return;
    const float rest =
        glm::length(positions_[static_cast<std::size_t>(a)] - positions_[static_cast<std::size_t>(b)]);
    const float shareA = aPinned ? 0.0f : bPinned ? 1.0f : 0.5f;
    const float shareB = bPinned ? 0.0f : aPinned ? 1.0f : 0.5f;
    links_.push_back({a, b, rest, shareA, shareB});
}

// Reorders the links into runs in which no two share a particle, so corrections within a run do
// not depend on one another. Links 0-4, 4-8, 1-5 become 0-4, 1-5 and then 4-8. The first candidate
// of a run has nothing to clash with, so each pass places at least one link and the loop ends.
void Cloth::OrderLinks() {
    // In place and without scratch memory: a net is hung afresh in play, and has few links.
    std::size_t placed = 0;
    while (placed < links_.size()) {
        const std::size_t runStart = placed;
        for (std::size_t i = placed; i < links_.size(); ++i) {
            const Link candidate = links_[i];
            const bool shares =
                std::any_of(links_.begin() + static_cast<std::ptrdiff_t>(runStart),
                            links_.begin() + static_cast<std::ptrdiff_t>(placed), [&](const Link& l) {
                                return l.a == candidate.a || l.a == candidate.b || l.b == candidate.a ||
                                       l.b == candidate.b;
                            });
            // The link swapped out to i was already rejected for this run, so passing over it
            // loses nothing until the next run.
            if (!shares) std::swap(links_[placed++], links_[i]);
        }
    }
}

void Cloth::PinRim() {
    for (std::size_t i = 0; i < static_cast<std::size_t>(layout_.segments); ++i) {
        positions_[i] = transform().TransformPoint(restLocal_[i]);
        // Both arrays are set, so the rim's jump is not stored as velocity.
        previous_[i] = positions_[i];
    }
    pinnedAt_ = transform().localToWorld();
}

Vector3 Cloth::RestPoint(int ring, int segment) const {
    return transform().TransformPoint(
        restLocal_[static_cast<std::size_t>(ring * layout_.segments + segment)]);
}

bool Cloth::RimMoved() const {
    // The counter is the cheap test; the matrices are compared only when it differs, so a
    // transform rewritten with the same pose does not count as a move.
    return transform().changeCount() != rimChange_ && transform().localToWorld() != pinnedAt_;
}

bool Cloth::SphereNear() const {
    const Vector3 centre = transform().position();
    auto near = [&](const SphereCollider* sphere) {
        if (!sphere || !sphere->isActiveAndEnabled()) return false;
        // The margin wakes the net shortly before a ball can touch it. Squared distances avoid a
        // square root here.
        const float within = reach_ + sphere->radius() + kWakeMargin;
        const Vector3 offset = sphere->worldCentre() - centre;
        return glm::dot(offset, offset) < within * within;
    };
    for (const ClothSphereColliderPair& pair : sphereColliders_) {
        if (near(pair.first.get()) || near(pair.second.get())) return true;
    }
    return false;
}

// Pushes particles out of the capsule swept by a ball from `from` to `to` (radius interpolated).
void Cloth::KeepOut(const Capsule& capsule) {
    const Vector3& from = capsule.from;
    const Vector3 axis = capsule.to - from;
    const float axisLength2 = glm::dot(axis, axis);
    const auto pinned = static_cast<std::size_t>(layout_.segments);
    if (axisLength2 <= 0.0f) {
        // A lone sphere, as a ball is: the same test without the projection onto an axis.
        const float radius = capsule.fromRadius + kThickness;
        for (std::size_t i = pinned; i < positions_.size(); ++i) {
            const Vector3 out = positions_[i] - from;
            const float distance2 = glm::dot(out, out);
            if (distance2 < radius * radius) PushOut(positions_[i], from, out, distance2, radius);
        }
        return;
    }
    for (std::size_t i = pinned; i < positions_.size(); ++i) {
        Vector3& p = positions_[i];
        // Clamping to the segment makes the ends act as round caps. Halfway between radii 0.2 and
        // 0.4 the ball has radius 0.3, plus kThickness.
        const float t = std::clamp(glm::dot(p - from, axis) / axisLength2, 0.0f, 1.0f);
        const Vector3 centre = from + axis * t;
        const float radius = math::Lerp(capsule.fromRadius, capsule.toRadius, t) + kThickness;
        const Vector3 out = p - centre;
        const float distance2 = glm::dot(out, out);
        if (distance2 < radius * radius) PushOut(p, centre, out, distance2, radius);
    }
}

void Cloth::PushOut(Vector3& p, const Vector3& centre, const Vector3& out, float distance2,
                    float radius) const {
    // The root is taken here, after the callers' squared test, so only particles that are inside
    // pay for it.
    const float distance = std::sqrt(distance2);
    // A particle exactly on the axis leaves sideways, away from the rim's centre line.
    const Vector3 direction = distance > 1e-6f ? out / distance : transform().right();
    p = centre + direction * radius;
}

void Cloth::Step(float dt, const Vector3& gravity) {
    // These tests run before gravity_, pinnedAt_ and rimChange_ are updated, since each compares
    // against the last step's values or the current net.
    const bool rimMoved = RimMoved();
    const bool sphereNear = SphereNear();
    const bool gravityChanged = gravity != gravity_;
    gravity_ = gravity;
    if (asleep_ && !rimMoved && !sphereNear && !gravityChanged) {
        // Remembering the count spares the next step the matrix comparison when the pose turned
        // out to be unchanged.
        rimChange_ = transform().changeCount();
        return;
    }
    asleep_ = false;
    const Vector3 fall = gravity * (dt * dt);
    const float keep = 1.0f - kDamping;
    for (std::size_t i = static_cast<std::size_t>(layout_.segments); i < positions_.size(); ++i) {
        const Vector3 current = positions_[i];
        // Verlet step: the last displacement, slightly damped, stands in for velocity. With
        // gravity -10 and dt 0.02, `fall` adds 0.004 downward to each step's movement.
        positions_[i] += (current - previous_[i]) * keep + fall;
        previous_[i] = current;
    }
    // The top ring stays where it was pinned while the rim stays put.
    if (rimMoved) PinRim();
    const std::size_t firstFree = static_cast<std::size_t>(layout_.segments);
    Vector3* const p = positions_.data();
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        for (const Link& l : links_) {
            const Vector3 delta = p[l.b] - p[l.a];
            const float length = glm::length(delta);
            // Coincident ends give no direction to correct along, and dividing by their distance
            // would fail.
            if (length <= 1e-9f) continue;
            // A link of rest length 1.0 stretched to 1.2 yields a correction of 0.2; with equal
            // shares each end moves 0.1 toward the other. Later links see the moved ends, so
            // several iterations are needed to settle.
            const Vector3 correction = delta * ((length - l.rest) / length);
            p[l.a] += correction * l.shareA;
            p[l.b] -= correction * l.shareB;
        }
        // Spheres come after the links in each iteration, because restoring lengths can pull a
        // particle back inside a ball.
        for (const ClothSphereColliderPair& pair : sphereColliders_) {
            const SphereCollider* first = pair.first.get();
            if (!first || !first->isActiveAndEnabled()) continue;
            const SphereCollider* second = pair.second.get();
            const Vector3 a = first->worldCentre();
            if (second && second->isActiveAndEnabled()) {
                KeepOut({a, first->radius(), second->worldCentre(), second->radius()});
            } else {
                // Equal ends make a zero-length axis, which sends KeepOut down its lone-sphere
                // branch.
                KeepOut({a, first->radius(), a, first->radius()});
            }
        }
    }
    rimChange_ = transform().changeCount();

    float motion2 = 0.0f;
    for (std::size_t i = firstFree; i < positions_.size(); ++i) {
        const Vector3 moved = positions_[i] - previous_[i];
        // The fastest particle decides, so one that still moves keeps the whole net awake.
        // previous_ holds the positions from before this step, so link and sphere corrections
        // count as motion too.
        motion2 = std::max(motion2, glm::dot(moved, moved));
    }
    const bool quiet = !rimMoved && !sphereNear && !gravityChanged && motion2 < kRestMotion * kRestMotion;
    // Any disturbed step restarts the count, so a brief pause, such as the turning point of a
    // swing, need not put the net to sleep.
    quietSteps_ = quiet ? quietSteps_ + 1 : 0;
    asleep_ = quietSteps_ >= kStepsBeforeSleep;
}

}  // namespace platform
