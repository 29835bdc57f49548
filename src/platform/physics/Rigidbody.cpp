/*
 * Holds a body's settings and forwards changes to its Bullet body while slot_ is set; before that,
 * setters only store their value, and velocities and pushes are dropped. The first enable
 * registers the body with the physics world, later ones only switch its simulation back on,
 * disabling switches it off, and destruction removes it. Explosions become impulses, which go
 * through AddForce and so share its checks.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

void Rigidbody::SetMass(float kilograms) {
    // Bullet treats zero mass as immovable, so zero and negative input become 0.0001 kg.
    mass_ = std::max(kilograms, 1e-4f);
    if (slot_ >= 0) world_->bullet().SetMass(slot_, mass_);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    // The world lists dynamic bodies separately, so the switch goes through it instead of straight
    // to Bullet.
    if (slot_ >= 0) world_->SetKinematic(*this, kinematic);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (slot_ >= 0) world_->bullet().SetUseGravity(slot_, useGravity);
}

void Rigidbody::SetInterpolation(bool interpolate) {
    interpolation_ = interpolate;
}

void Rigidbody::SetDrag(float perSecond) {
    drag_ = std::max(0.0f, perSecond);
    if (slot_ >= 0) world_->bullet().SetDrag(slot_, drag_, angularDrag_);
}

void Rigidbody::SetAngularDrag(float perSecond) {
    angularDrag_ = std::max(0.0f, perSecond);
    if (slot_ >= 0) world_->bullet().SetDrag(slot_, drag_, angularDrag_);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    // Applied at the start of the next step; a limit of 0 stops a dynamic body's spin there.
    maxAngularVelocity_ = std::max(0.0f, radiansPerSecond);
    if (slot_ >= 0) world_->bullet().SetMaxAngularVelocity(slot_, maxAngularVelocity_);
}

void Rigidbody::SetContinuousCollision(bool continuous) {
    continuous_ = continuous;
    if (slot_ >= 0) world_->bullet().SetContinuous(slot_, continuous);
}

Vector3 Rigidbody::velocity() const {
    return slot_ >= 0 ? world_->bullet().Velocity(slot_) : Vector3(0.0f);
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (slot_ >= 0 && !kinematic_) world_->bullet().SetVelocity(slot_, velocity);
}

Vector3 Rigidbody::angularVelocity() const {
    return slot_ >= 0 ? world_->bullet().AngularVelocity(slot_) : Vector3(0.0f);
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (slot_ >= 0 && !kinematic_) world_->bullet().SetAngularVelocity(slot_, angularVelocity);
}

Vector3 Rigidbody::position() const {
    return slot_ >= 0 ? world_->bullet().BodyPose(slot_).position : transform().position();
}

Quaternion Rigidbody::rotation() const {
    return slot_ >= 0 ? world_->bullet().BodyPose(slot_).rotation : transform().rotation();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (slot_ < 0 || kinematic_) return;
    // A force adds up until the next step spends it over its duration; an impulse changes the
    // velocity at once.
    if (mode == ForceMode::Force) {
        world_->bullet().ApplyForce(slot_, force);
    } else {
        world_->bullet().ApplyImpulse(slot_, force);
    }
}

void Rigidbody::AddTorqueImpulse(const Vector3& torqueImpulse) {
    if (slot_ >= 0 && !kinematic_) world_->bullet().ApplyTorqueImpulse(slot_, torqueImpulse);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier) {
    if (radius <= 0.0f) return;
    const Vector3 p = position();
    // Measured from the true centre to the body's origin: force 10, radius 4 and distance 1 give
    // 0.75, an impulse of 7.5.
    const float falloff = 1.0f - glm::length(p - centre) / radius;
    if (falloff <= 0.0f) return;
    const Vector3 away = p - (centre - math::kUp * upwardsModifier);
    const float length = glm::length(away);
    // A body exactly at the lowered centre is blown straight up.
    const Vector3 direction = length > 1e-6f ? away / length : math::kUp;
    AddImpulse(direction * (force * falloff));
}

void Rigidbody::OnEnable() {
    // A set world_ marks the body as registered, so enabling it again does not add it twice.
    if (!world_) {
        world_ = &engine().physics();
        world_->AddBody(*this);
    }
    world_->SetBodySimulated(*this, true);
}

void Rigidbody::OnDisable() {
    if (world_) world_->SetBodySimulated(*this, false);
}

void Rigidbody::OnDestroy() {
    if (world_) world_->RemoveBody(*this);
    world_ = nullptr;
}

}  // namespace platform
