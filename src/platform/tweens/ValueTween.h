#pragma once

#include <optional>
#include <utility>

#include "platform/tweens/Interpolate.h"
#include "platform/tweens/Tween.h"
#include "platform/tweens/TweenFunctions.h"

namespace platform {

// A value read from a getter when the tween starts playing and written through a setter every update
// until it reaches the end value. T is float, Vector2, Vector3, Color or Quaternion (see Interpolate.h).
template <class T>
class ValueTween final : public Tween {
public:
    using Getter = TweenGetter<T>;
    using Setter = TweenSetter<T>;

    ValueTween(Tweens& owner, const GameObject& link, Getter getter, Setter setter, const T& end,
               float duration)
        : Tween(owner, link, duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    // Starts from `start` instead of the getter's value. Still nothing is set before the first update.
    ValueTween& From(const T& start) {
        from_ = start;
        return *this;
    }

private:
    void Begin() override {
        start_ = from_ ? *from_ : getter_();
        if (relative()) end_ = AddRelative(start_, end_);
    }
    void Apply(float eased, double) override { setter_(Interpolate(start_, end_, eased)); }

    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    std::optional<T> from_;
};

}  // namespace platform
