#include "platform/animation/RigJointFollower.h"

#include "platform/animation/RigPoser.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform {

void RigJointFollower::LateUpdate() {
    if (!poser || !poser->rig()) return;
    const CharacterRig& rig = *poser->rig();
    const int index = rig.FindJoint(joint);
    if (index < 0) return;
    const Matrix4& model = poser->modelMatrices()[static_cast<std::size_t>(index)];
    const Vector3 local = rig.joints()[static_cast<std::size_t>(index)].boneEnd * alongBone;
    transform().SetLocalPosition(Vector3(model * glm::vec4(local, 1.0f)));
    transform().SetLocalRotation(glm::quat_cast(glm::mat3(model)));
}

}  // namespace platform
