/*
 * Blends float colours channel by channel and converts them to bytes.
 */
#include "platform/math/Color.h"

#include <algorithm>
#include <cmath>

namespace platform {

Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Color32 Color32::FromColor(const Color& c) {
    const auto byte = [](float v) {
        // Clamping comes first so the result fits a byte: 1.2 gives 255, and 0.5 becomes 127.5,
        // which rounds up to 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace platform
