#pragma once

#include "platform/math/Math.h"

namespace platform {

// One touching point found in a physics step, between pieces of two colliders (by the physics
// world's collider slots). A point touches when the shapes overlap or the solver pushed on it.
struct ContactPoint {
    int colliderA = -1;
    int shapeA = 0;
    int colliderB = -1;
    int shapeB = 0;
    bool trigger = false;      // either collider is a trigger: nothing was solved
    bool penetrating = false;  // the shapes overlap; otherwise the solver acted on a predicted contact
    float distance = 0.0f;     // negative when overlapping, metres
    Vector3 point{0.0f};       // world, on B
    Vector3 normal{0.0f};      // world, from B toward A
    Vector3 impulse{0.0f};     // given to A in this step, N*s
};

}  // namespace platform
