#pragma once

#include <array>

#include "platform/math/Math.h"

namespace platform {

// One pose of a CharacterRig: per joint (in the rig's joint order) its local rotation as Euler
// degrees (applied z, then x, then y), zero at rest; and the root joint's displacement from its rest
// position. Fixed size, so posing every frame never allocates.
struct RigPose {
    static constexpr int kMaxJoints = 16;

    std::array<Vector3, kMaxJoints> angles{};
    Vector3 rootOffset{0.0f};  // metres, in the character's space
};

}  // namespace platform
