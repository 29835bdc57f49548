#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class RigJointFollower;
class Rigidbody;
}  // namespace platform

namespace content {

// Hands a body part of a rigged character between the rig and the physics: while its body is
// kinematic the rig poses the part, while it is dynamic the simulation alone moves it.
class RigFollowerHandover final : public platform::Component {
public:
    platform::Ref<platform::RigJointFollower> follower;
    platform::Ref<platform::Rigidbody> body;

protected:
    void Update() override;
};

}  // namespace content
