#pragma once

#include <optional>

#include "platform/tweens/Ease.h"

namespace app {

// A value swept from `from` to `to` and back without end, `duration` seconds each way under an ease
// (an endless back-and-forth tween, as a hoop moves its post and arm). Watching the value frame by
// frame tells where in its cycle it is; from then on its value is known at any game time. The ease
// must not overshoot, so that each value has one place on the way.
class SweepForecast {
public:
    void Start(float from, float to, float duration, platform::Ease ease);
    // The value at a frame's game time.
    void Observe(double time, float value);
    // Seen moving clear of its turns: the cycle's start is known.
    bool Known() const { return cycleStart_.has_value(); }
    // Needs Known().
    float ValueAt(double time) const;

private:
    // Progress 0..1 whose eased value is `eased`.
    float Unease(float eased) const;

    float from_ = 0.0f;
    float to_ = 0.0f;
    double duration_ = 1.0;
    platform::Ease ease_ = platform::Ease::Linear;
    std::optional<double> lastTime_;
    float lastValue_ = 0.0f;
    // Game time at which a way from `from` began.
    std::optional<double> cycleStart_;
};

}  // namespace app
