#pragma once

#include "platform/math/Math.h"
#include "platform/tweens/Tween.h"

namespace platform {

class Transform;

// A world-space jump of a transform to an end position: the straight way follows the ease, and each
// of `hops` equal parts of the duration adds a parabolic lift of `power` metres at its middle.
// Lands exactly on the end position.
class JumpTween final : public Tween {
public:
    JumpTween(Tweens& owner, Transform& transform, const Vector3& end, float power, int hops, float duration);

private:
    void Begin() override;
    void Apply(float eased, double linear) override;

    Transform* transform_;  // of the linked object: the tween dies before it
    Vector3 start_{0.0f};
    Vector3 end_;
    float power_;
    int hops_;
};

}  // namespace platform
