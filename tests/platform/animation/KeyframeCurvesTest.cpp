/*
 * Checks the curve that KeyframeCurves::Smooth builds from time and value points: that it meets
 * its points, rises and falls only where they do, and has end tangents that are zero by default
 * and equal to each other when wrapping is asked for.
 */
#include "platform/animation/KeyframeCurves.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

using Point = KeyframeCurves::Point;

TEST(KeyframeCurvesTest, PassesThroughEveryKeyWithoutOvershooting) {
    const std::vector<Point> points{{0.0f, 0.0f}, {0.4f, 1.15f}, {1.0f, 1.0f}, {0.2f, 0.9f}};  // unsorted
    const Curve curve = KeyframeCurves::Smooth(points);
    for (const Point& p : points) EXPECT_NEAR(curve.Evaluate(p.time), p.value, 1e-6f) << p.time;
    float previous = curve.Evaluate(0.0f);
    for (float t = 0.01f; t <= 1.0f; t += 0.01f) {
        const float v = curve.Evaluate(t);
        EXPECT_LE(v, 1.15f + 1e-6f) << t;
        // The peak key lies at 0.4. A sample between 0.4 and 0.41 gets neither check, because
        // adding 0.01f again and again need not land exactly on the peak.
        if (t <= 0.4f) {
            EXPECT_GE(v, previous - 1e-6f) << "rising to the peak at " << t;
        } else if (t > 0.41f) {
            EXPECT_LE(v, previous + 1e-6f) << "falling from the peak at " << t;
        }
        previous = v;
    }
}

TEST(KeyframeCurvesTest, EndsAreFlatUnlessWrapped) {
    const std::vector<Point> loop{{0.0f, 0.0f}, {0.25f, 1.0f}, {0.75f, -1.0f}, {1.0f, 0.0f}};
    const Curve flat = KeyframeCurves::Smooth(loop);
    EXPECT_FLOAT_EQ(flat.keys().front().outTangent, 0.0f);
    EXPECT_FLOAT_EQ(flat.keys().back().inTangent, 0.0f);
    const Curve wrapped = KeyframeCurves::Smooth(loop, true);
    // Falling into the loop's end and rising out of its start: one slope across the seam.
    EXPECT_GT(wrapped.keys().front().outTangent, 0.0f);
    EXPECT_FLOAT_EQ(wrapped.keys().front().outTangent, wrapped.keys().back().inTangent);
    const float step = 1e-3f;
    // Slopes over 0.001 just after the start and just before the end; the tolerance leaves room
    // for the curve bending within that step.
    EXPECT_NEAR((wrapped.Evaluate(step) - wrapped.Evaluate(0.0f)) / step,
                (wrapped.Evaluate(1.0f) - wrapped.Evaluate(1.0f - step)) / step, 0.05f);
}

}  // namespace
}  // namespace platform
