#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A box of `size` (full edge lengths, metres) around `centre`, aligned with the object's axes.
class BoxCollider final : public Collider {
public:
    BoxCollider() { shape_.kind = ColliderShape::Kind::Box; }

    const Vector3& centre() const { return shape_.centre; }
    void SetCentre(const Vector3& centre);
    const Vector3& size() const { return shape_.size; }
    void SetSize(const Vector3& size);

    std::span<const ColliderShape> shapes() const override { return {&shape_, 1}; }

private:
    ColliderShape shape_;
};

}  // namespace platform
