#include "platform/random/Random.h"

#include <algorithm>

namespace platform {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Up to 2^32 - 1 values: fits the engine's 32 bits, not an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Draws at or above the last whole multiple of span would favour the low values: draw again.
    const std::uint64_t limit = (std::uint64_t{1} << 32) / span * span;
    std::uint64_t draw = engine_();
    while (draw >= limit) draw = engine_();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    const float t = Value();
    if (t == 1.0f) return max;
    // In double so that a range as wide as the floats themselves cannot overflow.
    const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
    return std::clamp(static_cast<float>(value), std::min(min, max), std::max(min, max));
}

float Random::Value() {
    // The top 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1.
    constexpr float kSteps = (1 << 24) - 1;
    return static_cast<float>(engine_() >> 8) / kSteps;
}

}  // namespace platform
