#pragma once

#include <utility>

#include "platform/math/Math.h"
#include "platform/tweens/Tween.h"
#include "platform/tweens/TweenFunctions.h"

namespace platform {

// The punch's swing at progress f (0..1), as a multiple of the punch vector: `vibrato` half-swings
// (at least one), the first toward +1, each smaller than the last down to nothing at f = 1. Swings to
// the opposite side are scaled by `elasticity` (0..1): 0 never crosses the start.
float PunchSwing(float f, int vibrato, float elasticity);

// Displacement of a punched value by the swing times the punch vector: an offset of a position or a
// scale, Euler degrees about the object's own axes for a rotation.
inline Vector3 Displace(const Vector3& start, const Vector3& offset) {
    return start + offset;
}
inline Quaternion Displace(const Quaternion& start, const Vector3& eulerDegrees) {
    return start * math::Euler(eulerDegrees);
}

// A decaying back-and-forth around the value the tween starts from, ending exactly there. Linear ease
// unless set otherwise; the ease warps the swing's progress. T is Vector3 or Quaternion.
template <class T>
class PunchTween final : public Tween {
public:
    PunchTween(Tweens& owner, const GameObject& link, TweenGetter<T> getter, TweenSetter<T> setter,
               const Vector3& punch, float duration, int vibrato, float elasticity)
        : Tween(owner, link, duration),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          punch_(punch),
          vibrato_(vibrato),
          elasticity_(elasticity) {
        SetEase(Ease::Linear);
    }

private:
    void Begin() override { start_ = getter_(); }
    void Apply(float eased, double) override {
        setter_(Displace(start_, punch_ * PunchSwing(eased, vibrato_, elasticity_)));
    }

    TweenGetter<T> getter_;
    TweenSetter<T> setter_;
    Vector3 punch_;
    int vibrato_;
    float elasticity_;
    T start_{};
};

}  // namespace platform
