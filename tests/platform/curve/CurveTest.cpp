/*
 * Runs one table of curves, times and expected values through Evaluate. Each row builds its own
 * curve, and a miss is reported with the row's text. The rows cover values inside a segment,
 * clamping outside the keys, unsorted keys, two keys at one time, one key and none.
 */
#include "platform/curve/Curve.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(CurveTest, EvaluatesHermiteSegmentsClampedAtBothEnds) {
    using Key = Curve::Key;
    struct Case {
        const char* what;
        Curve curve;
        float time;
        float expected;
    };
    // With flat tangents only the blend 3s² - 2s³ counts. Time 0.5 of 2 gives s = 0.25, so 0.1875
    // - 0.03125 = 0.15625 of the rise to 10, which is 1.5625.
    const Curve ease{Key{0, 0, 0, 0}, Key{2, 10, 0, 0}};
    const Case cases[] = {
        {"linear pair, inside", Curve::Linear(0, 0, 1, 2), 0.25f, 0.5f},
        {"linear pair, on the last key", Curve::Linear(0, 0, 1, 2), 1.0f, 2.0f},
        {"linear pair, before the first key", Curve::Linear(1, 3, 2, 5), -4.0f, 3.0f},
        {"linear pair, after the last key", Curve::Linear(1, 3, 2, 5), 9.0f, 5.0f},
        {"descending linear pair", Curve::Linear(0, 1, 4, 0), 1.0f, 0.75f},
        {"flat-tangent ease, midpoint", ease, 1.0f, 5.0f},
        {"flat-tangent ease, a quarter in", ease, 0.5f, 1.5625f},
        {"tangents are slopes per second, scaled by the key interval",
         Curve{Key{0, 0, 1, 1}, Key{2, 2, 1, 1}}, 0.5f, 0.5f},
        {"three keys, second segment", Curve{Key{0, 0, 0, 0}, Key{1, 1, 0, 0}, Key{3, 0, 0, 0}}, 2.0f, 0.5f},
        {"keys given out of order are sorted", Curve{Key{3, 0, 0, 0}, Key{0, 0, 0, 0}, Key{1, 1, 0, 0}}, 2.0f,
         0.5f},
        {"keys at one time make a step", Curve::Linear(1, 0, 1, 5), 1.5f, 5.0f},
        {"single key, before", Curve{Key{1, 4, 9, 9}}, 0.0f, 4.0f},
        {"single key, after", Curve{Key{1, 4, 9, 9}}, 7.0f, 4.0f},
        {"constant", Curve::Constant(-2.5f), 100.0f, -2.5f},
        {"no key", Curve{}, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
    }
}

}  // namespace
}  // namespace platform
