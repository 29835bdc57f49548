#pragma once

#include "platform/math/Math.h"

namespace platform {

// An axis-aligned rectangle in canvas pixels (origin bottom-left, y up, as screen positions are).
struct Rect {
    Vector2 min{0.0f};
    Vector2 max{0.0f};

    Vector2 size() const { return max - min; }
    // Edges count as inside.
    bool Contains(Vector2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

}  // namespace platform
