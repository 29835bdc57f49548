#pragma once

#include <gtest/gtest.h>

#include "platform/math/Math.h"

namespace platform::testing {

// Component-wise closeness, reporting each component that is off.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace platform::testing
