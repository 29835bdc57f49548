#pragma once

#include "platform/scene/Ref.h"

namespace platform {

class SphereCollider;

// A capsule between two sphere colliders that keeps cloth particles out; with `second` absent (or
// destroyed), the first sphere alone. Cloth never pushes back on the spheres' bodies.
struct ClothSphereColliderPair {
    Ref<SphereCollider> first;
    Ref<SphereCollider> second;
};

}  // namespace platform
