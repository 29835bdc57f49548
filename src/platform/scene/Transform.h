#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent. The world pose is cached
// and recomputed on demand after a change anywhere above it.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }
    void SetLocalScale(const Vector3& scale);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    // Scale along the local axes as seen from the world; exact only without skewed parents.
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * math::kForward; }
    Vector3 up() const { return rotation() * math::kUp; }
    Vector3 right() const { return rotation() * math::kRight; }

    const Matrix4& localToWorld() const;
    // Kept with the world pose, so points brought into a still transform pay for one inverse.
    const Matrix4& worldToLocal() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

    // Turns +z toward a world point.
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = math::kUp);

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose (local values change); otherwise the local values stay.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const;
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    // Direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    Transform& root();

    // Grows whenever the world pose of this transform may have changed; colliders poll it to follow.
    std::uint64_t changeCount() const { return changeCount_; }

private:
    friend class SceneGraph;
    void MarkWorldDirty();
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_ = math::Identity();
    Vector3 localScale_{1.0f};

    mutable bool worldDirty_ = true;
    mutable Matrix4 localToWorld_{1.0f};
    mutable Quaternion worldRotation_ = math::Identity();
    std::uint64_t changeCount_ = 0;
    // Last: asked for far less often than the fields above, which stay together.
    mutable bool inverseStale_ = true;  // worldToLocal_ is not yet the inverse of localToWorld_
    mutable Matrix4 worldToLocal_{1.0f};
};

}  // namespace platform
