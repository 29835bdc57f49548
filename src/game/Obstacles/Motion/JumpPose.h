#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Animator;
}

namespace VALMOR::Obstacles::Motion {

// Draws a jump clip of an animator on its object: while the animator's layer 0 plays the clip named
// `clip`, the object rises above its authored position along a parabola of `height` over one pass of
// the clip, and lands as the pass ends. Other clips leave it at rest.
class JumpPose final : public platform::Component {
public:
    platform::Ref<platform::Animator> animator;
    std::string clip = "Jump";
    float height = 1.0f;

    // Where the object stands when it is not jumping (local).
    const platform::Vector3& restPosition() const { return rest_; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    platform::Vector3 rest_{0.0f};
};

}  // namespace VALMOR::Obstacles::Motion
