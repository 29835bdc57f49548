#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A capsule around `centre` along one of the object's axes (`direction`: 0 x, 1 y, 2 z). `height`
// runs end to end, caps included; a height below the diameter gives a ball.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() {
        shape_.kind = ColliderShape::Kind::Capsule;
        shape_.radius = 0.5f;
        shape_.height = 2.0f;
    }

    const Vector3& centre() const { return shape_.centre; }
    void SetCentre(const Vector3& centre);
    float radius() const { return shape_.radius; }
    void SetRadius(float radius);
    float height() const { return shape_.height; }
    void SetHeight(float height);
    int direction() const { return shape_.axis; }
    void SetDirection(int axis);

    std::span<const ColliderShape> shapes() const override { return {&shape_, 1}; }

private:
    ColliderShape shape_;
};

}  // namespace platform
