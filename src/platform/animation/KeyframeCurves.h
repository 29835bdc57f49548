#pragma once

#include <span>

#include "platform/curve/Curve.h"

namespace platform {

// Builds animation curves from bare (time, value) keys, choosing the tangents.
class KeyframeCurves {
public:
    struct Point {
        float time = 0.0f;
        float value = 0.0f;
    };

    // A monotone cubic through the points: smooth through inner keys, flat where the motion turns, so
    // a pose never overshoots its keys; flat at both ends (an ease in and out). With `wrap` the end
    // slopes are taken across the loop instead, for a looping clip whose first and last keys match.
    // Points need not be sorted.
    static Curve Smooth(std::span<const Point> points, bool wrap = false);
};

}  // namespace platform
