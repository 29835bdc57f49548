/*
 * Ties a collider component to the physics world. The first enable registers it and takes the
 * world pointer, later enables and disables only switch it, and destruction gives the registration
 * back. Without a world the setters just store their values, and AddCollider's entry picks them up
 * later.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

void Collider::SetTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    ShapesChanged();
}

void Collider::SetFriction(float friction) {
    friction_ = std::max(0.0f, friction);
    ShapesChanged();
}

void Collider::SetBounciness(float bounciness) {
    bounciness_ = std::clamp(bounciness, 0.0f, 1.0f);
    ShapesChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return world_ ? world_->AttachedBody(*this) : nullptr;
}

void Collider::ShapesChanged() {
    if (world_) world_->ColliderChanged(*this);
}

void Collider::OnEnable() {
    if (!world_) {
        world_ = &engine().physics();
        world_->AddCollider(*this);
    }
    world_->SetColliderEnabled(*this, true);
}

void Collider::OnDisable() {
    if (world_) world_->SetColliderEnabled(*this, false);
}

// With world_ null again, later calls such as ShapesChanged do nothing.
void Collider::OnDestroy() {
    if (world_) world_->RemoveCollider(*this);
    world_ = nullptr;
}

}  // namespace platform
