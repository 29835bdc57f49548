#include "app/SweepForecast.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
// Steps smaller than this tell no direction.
constexpr float kLeastStep = 1e-6f;
// Near a turn one frame's step may straddle it: the phase is read only from this far inside a way.
constexpr float kTurnMargin = 0.02f;
constexpr int kUneaseSteps = 40;
}  // namespace

void SweepForecast::Start(float from, float to, float duration, platform::Ease ease) {
    from_ = from;
    to_ = to;
    duration_ = std::max(static_cast<double>(duration), 1e-6);
    ease_ = ease;
    lastTime_.reset();
    cycleStart_.reset();
}

float SweepForecast::Unease(float eased) const {
    float low = 0.0f;
    float high = 1.0f;
    for (int i = 0; i < kUneaseSteps; ++i) {
        const float middle = 0.5f * (low + high);
        // Halving neighbours gives one of them: after this step the ends never change again.
        const bool settled = middle == low || middle == high;
        (platform::Evaluate(ease_, middle) < eased ? low : high) = middle;
        if (settled) break;
    }
    return 0.5f * (low + high);
}

void SweepForecast::Observe(double time, float value) {
    if (lastTime_ && time > *lastTime_ && to_ != from_) {
        const float step = value - lastValue_;
        if (std::abs(step) > kLeastStep) {
            const bool outward = (step > 0.0f) == (to_ > from_);
            const float progress = Unease(std::clamp((value - from_) / (to_ - from_), 0.0f, 1.0f));
            if (progress > kTurnMargin && progress < 1.0f - kTurnMargin) {
                const double into = outward ? progress * duration_ : (2.0 - progress) * duration_;
                cycleStart_ = time - into;
            }
        }
    }
    lastTime_ = time;
    lastValue_ = value;
}

float SweepForecast::ValueAt(double time) const {
    const double cycle = 2.0 * duration_;
    double into = std::fmod(time - *cycleStart_, cycle);
    if (into < 0.0) into += cycle;
    const double linear = into <= duration_ ? into / duration_ : 2.0 - into / duration_;
    return from_ + (to_ - from_) * platform::Evaluate(ease_, static_cast<float>(linear));
}

}  // namespace app
