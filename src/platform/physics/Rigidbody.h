#pragma once

#include "platform/physics/ForceMode.h"
#include "platform/scene/Component.h"

namespace platform {

class PhysicsWorld;

// A simulated body made of the colliders on its object and below it (down to the next Rigidbody).
// Its centre of mass is the object's origin. While dynamic, the simulation writes the object's pose
// after every step, or with interpolation, once a frame, a pose between the last two steps (then
// position() is the one to read for the simulation's own); moving the transform from code teleports
// it. While kinematic, the transform drives the body and contacts
// feel the velocity of that motion. Velocities, forces and impulses act only once the body has been
// in the simulation (its object active and the component enabled); before that they are ignored.
class Rigidbody final : public Component {
public:
    float mass() const { return mass_; }
    void SetMass(float kilograms);
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    // Draw pose between the last two steps (one step behind) instead of the latest step's pose.
    bool interpolation() const { return interpolation_; }
    void SetInterpolation(bool interpolate);
    // Velocity lost per second: each step keeps 1 - drag * step of it (none below zero).
    float drag() const { return drag_; }
    void SetDrag(float perSecond);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float perSecond);
    // Spin is clamped to this before every step, radians per second.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    // Sweeps the body's motion each step it moves fast, so it never passes through a thin collider or
    // a trigger between two steps (on by default). Off for what only has to look right, such as
    // debris, which then costs no sweeps.
    bool continuousCollision() const { return continuous_; }
    void SetContinuousCollision(bool continuous);

    // Metres per second; a kinematic body reports the velocity of its last move.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    // Pose at the latest physics step (not the interpolated draw pose).
    Vector3 position() const;
    Quaternion rotation() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddImpulse(const Vector3& impulse) { AddForce(impulse, ForceMode::Impulse); }
    // Change of angular momentum, N*m*s.
    void AddTorqueImpulse(const Vector3& torqueImpulse);
    // An impulse of up to `force` N*s pushing away from `centre`, falling off linearly to nothing at
    // `radius`; the push direction is taken as if the centre lay `upwardsModifier` metres lower.
    void AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool interpolation_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool continuous_ = true;
};

}  // namespace platform
