#pragma once

#include <span>

#include "platform/physics/ColliderShape.h"
#include "platform/scene/Component.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;

// Base of the collider components. A collider belongs to the nearest enabled Rigidbody on its object
// or above it and moves with that body; without one it is static and follows its own transform when
// code moves it. It works in its object's position and rotation: scale does not resize it.
// A trigger reports OnTriggerEnter / Stay / Exit instead of colliding. Disabling it (or deactivating
// its object) ends its overlaps with one exit each; destroying it ends them without exits.
class Collider : public Component {
public:
    bool isTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);

    // Contact material. Bullet combines the two sides by multiplying: a bounce needs both bouncy.
    // A body of several colliders takes the material of its first solid one.
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }  // 0 (no bounce) to 1
    void SetBounciness(float bounciness);

    // The body this collider moves with, null when static or not in the simulation.
    Rigidbody* attachedRigidbody() const;

    // The collider's pieces in its object's frame.
    virtual std::span<const ColliderShape> shapes() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Subclasses call this after changing their shapes; the simulation rebuilds before its next step.
    void ShapesChanged();

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
    bool trigger_ = false;
    float friction_ = 0.5f;
    float bounciness_ = 0.0f;
};

}  // namespace platform
