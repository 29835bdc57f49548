#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/physics/ContactPoint.h"
#include "platform/physics/Pose.h"
#include "platform/physics/ShapePiece.h"

namespace platform {

// The Bullet side of the physics world, addressed by the physics world's slots: bodies by body slot,
// a collider's own simulated object (static colliders and triggers) by collider slot. Solid
// colliders of a body are pieces of the body instead. Nothing here calls game code.
class BulletWorld {
public:
    struct BodySettings {
        float mass = 1.0f;
        bool kinematic = false;
        bool useGravity = true;
        float drag = 0.0f;
        float angularDrag = 0.0f;
        float maxAngularVelocity = 7.0f;
        bool continuous = true;
    };
    struct Material {
        float friction = 0.5f;
        float bounciness = 0.0f;
    };

    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    void SetGravity(const Vector3& gravity);

    // A body starts outside the world; SetBodyShapes puts it in.
    void CreateBody(int body, const BodySettings& settings, const Pose& pose);
    void DestroyBody(int body);
    // Rebuilds the body from its solid pieces (posed in the body's frame; none is allowed) and puts it
    // in the world.
    void SetBodyShapes(int body, std::span<const ShapePiece> pieces, const Material& material);
    void RemoveBodyFromWorld(int body);

    void SetMass(int body, float mass);
    // `pose` is where a body that turns dynamic starts (its transform); a body that turns kinematic
    // stays where the simulation has it.
    void SetKinematic(int body, bool kinematic, const Pose& pose);
    void SetUseGravity(int body, bool useGravity);
    void SetDrag(int body, float drag, float angularDrag);
    void SetMaxAngularVelocity(int body, float radiansPerSecond);
    void SetContinuous(int body, bool continuous);

    Vector3 Velocity(int body) const;
    void SetVelocity(int body, const Vector3& velocity);
    Vector3 AngularVelocity(int body) const;
    void SetAngularVelocity(int body, const Vector3& angularVelocity);
    void ApplyForce(int body, const Vector3& force);
    void ApplyImpulse(int body, const Vector3& impulse);
    void ApplyTorqueImpulse(int body, const Vector3& torqueImpulse);

    Pose BodyPose(int body) const;
    // A dynamic body jumps there, keeping its velocity.
    void Teleport(int body, const Pose& pose);
    // A kinematic body moves there through the next step, with the velocity of that motion.
    void MoveKinematic(int body, const Pose& pose);

    // A collider's own object: a static collider (ownerBody -1) or a trigger, which may move with a
    // body (ownerBody) at `pose` in that body's frame, or else sits at `pose` in the world.
    void SetProxy(int collider, std::span<const ShapePiece> pieces, bool trigger, int ownerBody,
                  const Material& material, const Pose& pose);
    void RemoveProxy(int collider);
    // A static proxy moved by its transform; from its first move on it is kinematic.
    void MoveProxy(int collider, const Pose& world);
    // A proxy moving with its body, at `relative` in the body's frame.
    void PlaceAttachedProxy(int collider, const Pose& relative);

    // Kinematic objects (bodies and moved colliders) the last step kept awake.
    int AwakeKinematicObjects() const;

    // One step of `dt` seconds. `touches` is refilled with every touching point of the step,
    // including the triggers that fast bodies swept through.
    void Step(float dt, std::vector<ContactPoint>& touches);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
