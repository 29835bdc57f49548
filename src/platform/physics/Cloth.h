#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/ClothSphereColliderPair.h"
#include "platform/scene/Component.h"

namespace platform {

class PhysicsWorld;

// A hoop net: verlet particles in a tube of `rings` x `segments` hanging from a rim of `rimRadius`
// around the object's origin in its local x-z plane, narrowing to `bottomRadius` over `length`
// metres below (all in the object's local frame, scale included). The top ring is pinned to the
// rim and follows the transform. Each physics step it falls under the world's gravity, keeps its
// lengths over a few iterations and is pushed out of its sphere colliders; it never pushes back.
// A disabled cloth does not move; when enabled again after its rim moved, it is hung afresh.
// A net whose rim stays put, whose particles have come to rest and that no sphere collider comes near
// sleeps: its steps cost nothing until the rim moves, gravity changes or a sphere comes within reach.
class Cloth final : public Component {
public:
    struct Layout {
        float rimRadius = 0.25f;
        float bottomRadius = 0.15f;
        float length = 0.4f;
        int rings = 6;      // at least 2, the first pinned
        int segments = 12;  // at least 3
    };

    const Layout& layout() const { return layout_; }
    // Hangs the net afresh at rest under the rim.
    void SetLayout(const Layout& layout);
    // Passes over the lengths each step.
    static constexpr int kIterations = 4;
    // Part of the velocity lost per step, 0..1.
    static constexpr float kDamping = 0.05f;
    // How far particles are kept outside the sphere colliders, metres.
    static constexpr float kThickness = 0.01f;
    // A sphere this far beyond the hanging net's reach wakes it, metres: more than a fast ball
    // travels in a step, so the net is awake the step before the ball touches it.
    static constexpr float kWakeMargin = 0.5f;
    // A particle moving less than this in a step is at rest, metres.
    static constexpr float kRestMotion = 5e-5f;
    // Steps at rest, with nothing near, before the net sleeps.
    static constexpr int kStepsBeforeSleep = 10;

    bool asleep() const { return asleep_; }

    const std::vector<ClothSphereColliderPair>& sphereColliders() const { return sphereColliders_; }
    void SetSphereColliders(std::vector<ClothSphereColliderPair> pairs) {
        sphereColliders_ = std::move(pairs);
    }

    // World positions, ring by ring from the rim down: index ring * segments + segment.
    std::span<const Vector3> particles() const { return positions_; }
    // The same before the latest step, to draw the net between steps.
    std::span<const Vector3> previousParticles() const { return previous_; }
    // Where a particle hangs at rest under the rim as it is now, in world space: for the top ring,
    // where the rim holds it, between steps included.
    Vector3 RestPoint(int ring, int segment) const;
    // The same in the object's local frame, every particle in the order of particles().
    std::span<const Vector3> localRestPoints() const { return restLocal_; }
    int rings() const { return layout_.rings; }
    int segments() const { return layout_.segments; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // A length kept between particles `a` and `b`; each takes its share of a correction (none when
    // pinned, all of it when the other end is pinned).
    struct Link {
        int a;
        int b;
        float rest;
        float shareA;
        float shareB;
    };
    // A capsule to keep particles out of, in world space.
    struct Capsule {
        Vector3 from;
        float fromRadius;
        Vector3 to;
        float toRadius;
    };

    void Hang();
    void AddLink(int a, int b);
    // Orders the links in runs that share no particle: within a run no length waits on the one
    // before, so their square roots and divisions overlap.
    void OrderLinks();
    void PinRim();
    // True when the rim's world pose differs from the one the top ring was pinned at.
    bool RimMoved() const;
    bool SphereNear() const;
    void KeepOut(const Capsule& capsule);
    // Moves a particle `out` (at `distance2`) from `centre` onto the surface `radius` away.
    void PushOut(Vector3& p, const Vector3& centre, const Vector3& out, float distance2, float radius) const;
    void Step(float dt, const Vector3& gravity);
    // In the object's local frame.
    Vector3 LocalRestPoint(int ring, int segment) const;

    Layout layout_;
    std::vector<ClothSphereColliderPair> sphereColliders_;
    std::vector<Vector3> positions_;
    std::vector<Vector3> previous_;
    std::vector<Link> links_;
    std::vector<Vector3> restLocal_;  // every particle at rest in the local frame (the top ring first)
    Matrix4 pinnedAt_{1.0f};          // the rim's world pose the top ring was last pinned at
    std::uint64_t rimChange_ = 0;     // transform change count when last hung or stepped
    float reach_ = 0.0f;              // farthest a particle hangs from the rim's centre at rest, metres
    Vector3 gravity_{0.0f};           // gravity of the last step
    bool asleep_ = false;
    int quietSteps_ = 0;
};

}  // namespace platform
