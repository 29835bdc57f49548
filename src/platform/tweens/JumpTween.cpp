/*
 * Adds a lift in y, timed by linear progress, to the eased straight path, so the ease does not
 * warp the hops' timing.
 */
#include "platform/tweens/JumpTween.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/tweens/Interpolate.h"

namespace platform {

JumpTween::JumpTween(Tweens& owner, Transform& transform, const Vector3& end, float power, int hops,
                     float duration)
    : Tween(owner, transform.gameObject(), duration),
      transform_(&transform),
      end_(end),
      power_(power),
      hops_(std::max(hops, 1)) {}

void JumpTween::Begin() {
    start_ = transform_->position();
    // A relative end is an offset until the start is known here.
    if (relative()) end_ = AddRelative(start_, end_);
}

void JumpTween::Apply(float eased, double linear) {
    Vector3 position = Interpolate(start_, end_, eased);
    const double hop = linear * hops_;
    // Whole hops (the landing included) give exactly 0.
    const auto f = static_cast<float>(hop - std::floor(hop));
    // 4f(1 - f) peaks at 1 for f = 0.5: with two hops, linear 0.25 gives the full power_.
    position.y += power_ * 4.0f * f * (1.0f - f);
    transform_->SetPosition(position);
}

}  // namespace platform
