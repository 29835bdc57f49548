#pragma once

#include "platform/math/Math.h"

namespace platform {

class Collider;
class Rigidbody;

// A contact that began, as seen from one of its two colliders (Component::OnCollisionEnter). The
// pointers are valid for the callback only.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body; null for a static collider
    Collider* thisCollider = nullptr;  // the collider of the receiving object that was touched
    int otherShape = 0;                // piece of the other collider touched (CompoundCollider child)
    int thisShape = 0;                 // piece of this collider touched
    Vector3 point{0.0f};               // world contact point, metres
    Vector3 normal{0.0f};              // unit, pointing from the other collider toward this one
    Vector3 impulse{0.0f};             // total impulse the other collider gave this one, N*s
};

}  // namespace platform
