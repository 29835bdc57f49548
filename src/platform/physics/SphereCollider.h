#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A ball of `radius` metres around `centre` (in the object's frame).
class SphereCollider final : public Collider {
public:
    SphereCollider() { shape_.kind = ColliderShape::Kind::Sphere; }

    const Vector3& centre() const { return shape_.centre; }
    void SetCentre(const Vector3& centre);
    float radius() const { return shape_.radius; }
    void SetRadius(float radius);

    // The ball's centre in the world.
    Vector3 worldCentre() const;

    std::span<const ColliderShape> shapes() const override { return {&shape_, 1}; }

private:
    ColliderShape shape_;
};

}  // namespace platform
