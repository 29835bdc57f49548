#include "platform/tweens/PunchTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

float PunchSwing(float f, int vibrato, float elasticity) {
    if (f <= 0.0f || f >= 1.0f) return 0.0f;
    const int swings = std::max(vibrato, 1);
    const float x = f * static_cast<float>(swings);
    const int swing = std::min(static_cast<int>(x), swings - 1);
    // Each half-swing is a half sine; its height falls by an equal step per swing.
    const float height = static_cast<float>(swings - swing) / static_cast<float>(swings);
    float s = std::sin(std::numbers::pi_v<float> * (x - static_cast<float>(swing)));
    if (swing % 2 == 1) s = -s * std::clamp(elasticity, 0.0f, 1.0f);
    return height * s;
}

}  // namespace platform
