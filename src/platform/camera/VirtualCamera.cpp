/*
 * Works out a virtual camera's pose by moving its own transform and then reading it back through
 * State. UpdateState chooses between framing and look-at, asking for the targets anew each time.
 * OnEnable and OnDisable enter the camera in the engine's registry and take it out.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/VirtualCameraFraming.h"
#include "platform/camera/VirtualCameraRegistry.h"
#include "platform/engine/Engine.h"

namespace platform {

namespace {

Transform* TransformOf(const Ref<GameObject>& object) {
    GameObject* found = object.get();
    return found ? &found->transform() : nullptr;
}

}  // namespace

void VirtualCamera::SetFollow(Transform* target) {
    // The object is kept rather than its transform; TransformOf finds the transform again at each
    // call and gives null once the object is gone.
    follow_ = target ? &target->gameObject() : nullptr;
}

void VirtualCamera::SetLookAt(Transform* target) {
    lookAt_ = target ? &target->gameObject() : nullptr;
}

Transform* VirtualCamera::follow() const {
    return TransformOf(follow_);
}

Transform* VirtualCamera::lookAt() const {
    return TransformOf(lookAt_);
}

VirtualCameraFraming* VirtualCamera::framing() {
    // Looked up until found: a search that finds nothing allocates nothing.
    if (!framing_) framing_ = gameObject().GetComponentInChildren<VirtualCameraFraming>();
    return framing_.get();
}

CameraState VirtualCamera::UpdateState(float deltaTime, float aspect) {
    Transform& own = transform();
    VirtualCameraFraming* frame = framing();
    // An enabled framing rules out look-at even when there is no follow target; a disabled one
    // lets look-at take over.
    if (frame && frame->enabled()) {
        if (const Transform* target = follow()) {
            own.SetPosition(frame->Place(own.position(), own.rotation(), lens.orthographicSize, aspect,
                                         *target, deltaTime));
        }
    } else if (const Transform* target = lookAt()) {
        const Vector3 toTarget = target->position() - own.position();
        // With the camera exactly on its target there is no direction to face, so the rotation
        // stays as it was.
        if (glm::dot(toTarget, toTarget) > 0.0f) own.SetRotation(math::LookRotation(toTarget));
    }
    return State();
}

CameraState VirtualCamera::State() const {
    const Transform& own = transform();
    return {own.position(), own.rotation(), lens.orthographicSize};
}

void VirtualCamera::OnEnable() {
    engine().virtualCameras().Add(*this);
}

void VirtualCamera::OnDisable() {
    engine().virtualCameras().Remove(*this);
}

}  // namespace platform
