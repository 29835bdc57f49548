#pragma once

#include "platform/math/Math.h"

namespace VALMOR::Extensions {

// Copies of a vector with one component replaced.
inline platform::Vector3 WithX(platform::Vector3 v, float x) {
    v.x = x;
    return v;
}
inline platform::Vector3 WithY(platform::Vector3 v, float y) {
    v.y = y;
    return v;
}
inline platform::Vector3 WithZ(platform::Vector3 v, float z) {
    v.z = z;
    return v;
}

}  // namespace VALMOR::Extensions
