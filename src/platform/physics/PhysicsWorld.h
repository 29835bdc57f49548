#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/math/Math.h"
#include "platform/physics/ContactPoint.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsEvent.h"
#include "platform/physics/Pose.h"
#include "platform/physics/ShapePiece.h"

namespace platform {

class BulletWorld;
class Cloth;
class Collider;
class Rigidbody;
class Transform;

// The engine's rigid-body simulation (Engine::physics()). Each fixed step it brings the simulation
// up to date with the scene (colliders and bodies that came or went, transforms moved by code),
// steps Bullet once, writes the poses of dynamic bodies back, steps the cloths, and then delivers
// that step's contact and trigger callbacks: collision begins, trigger exits, enters and stays,
// each in collider order, to both objects of every pair. Nothing is delivered from inside Bullet.
// Each frame, after the tweens, interpolating bodies get their draw pose.
class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Acceleration of every body that uses gravity, m/s^2; a project setting read afresh at each use.
    const Vector3& gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity) { gravity_ = gravity; }

    void PhysicsStep(Engine& engine, float dt) override;
    void Animate(Engine& engine, float dt) override;

    // Collision begins and trigger enters and exits delivered so far (stays are not counted): what
    // tells a step in which something touched from a steady one.
    std::uint64_t contactChangesDelivered() const { return contactChanges_; }
    // Times colliders were switched on or off, added, removed or moved to another body and the
    // world's shapes were rebuilt for it: what tells a frame in which an obstacle's volume came on.
    std::uint64_t attachmentChanges() const { return attachmentChanges_; }
    // Kinematic bodies and moved colliders Bullet keeps awake: those that moved lately.
    int awakeKinematicObjects() const;

private:
    friend class Rigidbody;
    friend class Collider;
    friend class Cloth;

    struct BodyEntry {
        Rigidbody* body = nullptr;
        bool simulated = false;           // in the scene's simulation (the component is enabled and active)
        bool shapesDirty = false;         // its solid colliders changed since the Bullet body was built
        int depth = 0;                    // transform depth: parents' poses are written before children's
        std::uint64_t writtenChange = 0;  // transform change count after the pose was last written or read
        Pose previous;                    // poses at the last two steps, for interpolation
        Pose current;
    };
    struct ColliderEntry {
        Collider* collider = nullptr;
        bool enabled = false;
        bool dirty = false;            // shapes, material or trigger flag changed since built
        int owner = -1;                // body slot it moves with, -1 when static
        bool part = false;             // a solid piece of its owner's Bullet body
        bool proxy = false;            // has its own Bullet object (static collider or trigger)
        std::uint64_t seenChange = 0;  // transform change count when the proxy was last placed
    };

    // Rigidbody.
    void AddBody(Rigidbody& body);
    void SetBodySimulated(Rigidbody& body, bool simulated);
    void RemoveBody(Rigidbody& body);
    void SetKinematic(Rigidbody& body, bool kinematic);
    BulletWorld& bullet() { return *bullet_; }
    // Collider.
    void AddCollider(Collider& collider);
    void SetColliderEnabled(Collider& collider, bool enabled);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    Rigidbody* AttachedBody(const Collider& collider) const;
    // Cloth.
    void AddCloth(Cloth& cloth);
    void RemoveCloth(Cloth& cloth);

    void Synchronize();
    void ResolveAttachments();
    void RebuildBody(int slot);
    void DetachColliders(int bodySlot);
    int FindOwner(const Collider& collider) const;
    void RefreshWriteOrder();
    void RefreshFollowers();
    void WriteBodyPoses();
    void Deliver(const PhysicsEvent& event);
    void DeliverTo(const PhysicsEvent& event, int self, int other, bool flip);
    void AppendPieces(int colliderSlot, const Pose& frame);

    static Pose PoseOf(const Transform& transform);

    std::unique_ptr<BulletWorld> bullet_;
    std::uint64_t contactChanges_ = 0;
    std::uint64_t attachmentChanges_ = 0;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    // What the Bullet world was last given; empty until the first step, so any setting (zero
    // included) reaches it.
    std::optional<Vector3> appliedGravity_;
    std::vector<BodyEntry> bodies_;
    std::vector<int> freeBodies_;
    std::vector<ColliderEntry> colliders_;
    std::vector<int> freeColliders_;
    std::vector<Cloth*> cloths_;
    std::vector<int> writeOrder_;  // simulated dynamic bodies, parents first
    // Colliders with their own Bullet object, polled each step: a static one follows its transform
    // when it changes, a trigger on a body is placed where the body has it.
    struct Follower {
        const Transform* transform = nullptr;
        const Transform* bodyTransform = nullptr;  // null for a static collider
        int slot = -1;
    };
    std::vector<Follower> followers_;
    bool attachmentsDirty_ = false;
    bool writeOrderDirty_ = false;
    bool followersDirty_ = false;

    // Reused every step.
    std::vector<ShapePiece> pieces_;
    std::vector<ContactPoint> touches_;
    std::vector<PhysicsEvent> events_;
    std::vector<PhysicsEvent>
        pendingExits_;  // ends of overlaps of colliders disabled since the last delivery
    ContactTracker tracker_;
};

}  // namespace platform
