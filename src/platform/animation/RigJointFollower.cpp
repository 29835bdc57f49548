/*
 * Copies one joint's matrix from the poser into this object's local transform. The joint's index
 * is looked up again only when the poser or the joint name changes, and the last result is kept to
 * tell whether there is anything to do.
 */
#include "platform/animation/RigJointFollower.h"

#include "platform/animation/RigPoser.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform {

void RigJointFollower::LateUpdate() {
    const RigPoser* source = poser.get();
    if (!source || !source->rig()) return;
    const CharacterRig& rig = *source->rig();
    if (source != appliedPoser_ || joint != appliedJoint_) {
        appliedPoser_ = source;
        appliedJoint_ = joint;
        jointIndex_ = rig.FindJoint(joint);
        // Differs from the current count whatever that is, even at 0 where it wraps, so a new
        // poser with an equal count is not skipped.
        appliedPose_ = source->poseChanges() - 1;  // applied afresh below
    }
    if (jointIndex_ < 0) return;
    Transform& t = transform();
    if (source->poseChanges() == appliedPose_ && alongBone == appliedAlong_ &&
        t.localPosition() == appliedPosition_ && t.localRotation() == appliedRotation_) {
        return;
    }
    const Matrix4& model = source->modelMatrices()[static_cast<std::size_t>(jointIndex_)];
    const Vector3 local = rig.joints()[static_cast<std::size_t>(jointIndex_)].boneEnd * alongBone;
    t.SetLocalPositionAndRotation(Vector3(model * glm::vec4(local, 1.0f)), glm::quat_cast(glm::mat3(model)));
    appliedPose_ = source->poseChanges();
    appliedAlong_ = alongBone;
    // Read back from the transform, so the exact comparison above is with the values it really
    // holds.
    appliedPosition_ = t.localPosition();
    appliedRotation_ = t.localRotation();
}

}  // namespace platform
