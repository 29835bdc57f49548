#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

// Several pieces posed in the object's frame acting as one collider (a rim of capsules). Contact
// reports name the piece touched by its index (Collision::thisShape / otherShape).
class CompoundCollider final : public Collider {
public:
    // Each returns the new piece's index.
    int AddSphere(const Vector3& centre, float radius);
    int AddCapsule(const Vector3& centre, const Quaternion& rotation, float radius, float height, int axis);
    void Clear();

    int shapeCount() const { return static_cast<int>(shapes_.size()); }
    std::span<const ColliderShape> shapes() const override { return shapes_; }

private:
    int Add(const ColliderShape& shape);

    std::vector<ColliderShape> shapes_;
};

}  // namespace platform
