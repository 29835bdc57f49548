/*
 * Keeps a tree of local poses and derives world poses from them lazily. The local setters change
 * values and mark the subtree dirty; a later world read rebuilds the dirty ancestors first, then
 * caches its own result. World-space setters convert into the parent's space and go through the
 * local ones. Reparenting relinks both sides, marks the subtree dirty and then informs the owner's
 * scene graph.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneGraph.h"

namespace platform {

// Counts before the early return, so two position changes with no read between them still add 2 to
// this transform's changeCount_.
void Transform::MarkWorldDirty() {
    ++changeCount_;
    // Cleaning a transform cleans its ancestors first, so below a dirty transform everything is
    // already dirty (and was counted as changed when it became so).
    if (worldDirty_) return;
    worldDirty_ = true;
    for (Transform* child : children_) child->MarkWorldDirty();
}

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    localRotation_ = glm::normalize(rotation);
    MarkWorldDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    MarkWorldDirty();
}

// Marks dirty once, so changeCount_ grows by 1, not by the 2 that separate setters would add.
void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    localPosition_ = position;
    localRotation_ = glm::normalize(rotation);
    MarkWorldDirty();
}

namespace {

// Translation * rotation * scale, written out: the products with the zeros and ones of the
// translation and scale matrices add nothing, so they are left out.
Matrix4 LocalMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    // Columns are scaled, so scale applies before rotation. With no rotation, scale (2, 3, 4) and
    // position (5, 6, 7), local (1, 0, 0) lands on (7, 6, 7).
    return {Vector4(r[0] * scale.x, 0.0f), Vector4(r[1] * scale.y, 0.0f), Vector4(r[2] * scale.z, 0.0f),
            Vector4(position, 1.0f)};
}

}  // namespace

const Matrix4& Transform::localToWorld() const {
    if (worldDirty_) {
        const Matrix4 local = LocalMatrix(localPosition_, localRotation_, localScale_);
        if (parent_) {
            // This call also refreshes the parent's worldRotation_, which the next line reads
            // directly, so it has to come first.
            localToWorld_ = math::AffineProduct(parent_->localToWorld(), local);
            worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        } else {
            localToWorld_ = local;
            worldRotation_ = localRotation_;
        }
        worldDirty_ = false;
        inverseStale_ = true;
    }
    return localToWorld_;
}

const Matrix4& Transform::worldToLocal() const {
    // Must run before the flag is tested: rebuilding the world matrix is what sets inverseStale_.
    const Matrix4& world = localToWorld();
    if (inverseStale_) {
        worldToLocal_ = glm::inverse(world);
        inverseStale_ = false;
    }
    return worldToLocal_;
}

Vector3 Transform::position() const {
    return Vector3(localToWorld()[3]);
}

Quaternion Transform::rotation() const {
    localToWorld();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    const Matrix4& m = localToWorld();
    // Column lengths carry no sign, so a mirrored scale of -2 reads back as 2.
    return {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))};
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent times local, hence the inverse on the left; quaternion products do
    // not commute.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    if (parent_) {
        SetLocalPositionAndRotation(parent_->InverseTransformPoint(position),
                                    glm::inverse(parent_->rotation()) * rotation);
    } else {
        SetLocalPositionAndRotation(position, rotation);
    }
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorld() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocal() * Vector4(world, 1.0f));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 dir = worldTarget - position();
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
    // itself as parent.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose is read while the old parent is still linked; after detaching it could no
    // longer be recovered.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
    }
    if (worldPositionStays) {
        if (parent_) {
            const Vector3 parentScale = parent_->lossyScale();
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
            // World scale 2 under a parent scale of 4 gives local 0.5. The floor of 1e-6 keeps a
            // parent flattened to zero from causing a division by zero.
            localScale_ = worldScale / glm::max(parentScale, Vector3(1e-6f));
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    MarkWorldDirty();
    owner_->graph().RefreshActivity(*owner_);
    // Runs only under a new parent; a transform detached to the top level gets no scene change
    // here.
    if (parent_) owner_->graph().MoveToScene(*owner_, parent_->gameObject().sceneId());
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // A failed descent moves on to the next sibling: with two children named A, "A/B" finds B
        // under the second when the first has none.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace platform
