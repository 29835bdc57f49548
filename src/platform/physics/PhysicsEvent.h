#pragma once

#include "platform/math/Math.h"

namespace platform {

// A callback owed to both colliders of a pair (physics world slots), from A's side: normal toward A,
// impulse given to A.
struct PhysicsEvent {
    enum class Kind { CollisionEnter, TriggerExit, TriggerEnter, TriggerStay };

    Kind kind = Kind::CollisionEnter;
    int a = -1;
    int b = -1;
    int shapeA = 0;
    int shapeB = 0;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    Vector3 impulse{0.0f};
};

}  // namespace platform
