/*
 * Holds PortableMath's exponential, logarithm and sine with cosine against the standard library.
 * Sweeps compare ordinary arguments within small tolerances, and a last test pins zero, infinity,
 * overflow and NaN.
 */
#include "platform/audio/PortableMath.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Relative to libm's results, which are within an ulp of the true value.
double RelativeError(double got, double want) {
    // A wanted value of 0 would divide by zero, so the absolute error stands in for it.
    return want == 0.0 ? std::abs(got) : std::abs(got - want) / std::abs(want);
}

TEST(PortableMathTest, ExpAndLogAgreeWithLibmToAFewUlp) {
    // Stays within about 1e-304 to 1e304, where results are normal doubles with full precision.
    for (double x = -700.0; x <= 700.0; x += 0.731) {
        EXPECT_LT(RelativeError(PortableMath::Exp(x), std::exp(x)), 1e-15) << x;
    }
    // The per-sample decay factors: arguments just below zero.
    for (double x = -1e-8; x > -0.1; x *= 1.37) {
        // Multiplying drives x away from zero, covering seven decades in about fifty steps.
        EXPECT_LT(RelativeError(PortableMath::Exp(x), std::exp(x)), 1e-15) << x;
    }
    // The tolerance grows with the result: near 1e-300 the log is about -691, which allows
    // 6.9e-13.
    for (double x = 1e-300; x < 1e300; x *= 7.3) {
        EXPECT_LT(std::abs(PortableMath::Log(x) - std::log(x)), 1e-15 * std::max(1.0, std::abs(std::log(x))))
            << x;
    }
    // Where log is near 0 its relative error counts.
    for (double x = 0.9; x < 1.1; x += 0.00731) {
        // The nearest sample to 1 is 1.00234, whose log is about 0.0023, so 1e-14 relative means
        // roughly 2.3e-17 absolute.
        EXPECT_LT(RelativeError(PortableMath::Log(x), std::log(x)), 1e-14) << x;
    }
}

TEST(PortableMathTest, SinCosAgreeWithLibmAcrossEveryQuarterTurn) {
    for (double x = -1000.0; x <= 1000.0; x += 0.0123) {
        const PortableMath::SinCos r = PortableMath::SinCosOf(x);
        // The allowance is flat up to |x| = 10, then grows in proportion, reaching 1e-13 at 1000.
        ASSERT_NEAR(r.sin, std::sin(x), 1e-15 * std::max(1.0, std::abs(x) / 10.0)) << x;
        ASSERT_NEAR(r.cos, std::cos(x), 1e-15 * std::max(1.0, std::abs(x) / 10.0)) << x;
    }
    // Exact at the quarter turns' edges, where the reduction changes quadrant.
    for (int n = -8; n <= 8; ++n) {
        const double x = n * std::numbers::pi / 4.0;
        const PortableMath::SinCos r = PortableMath::SinCosOf(x);
        EXPECT_NEAR(r.sin, std::sin(x), 2e-16) << n;
        EXPECT_NEAR(r.cos, std::cos(x), 2e-16) << n;
    }
}

TEST(PortableMathTest, EdgesAnswerAsLibmDoes) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(PortableMath::Exp(0.0), 1.0);
    // The true value, about 1e-348, lies below the smallest subnormal double; at +800 it exceeds
    // the largest finite one.
    EXPECT_EQ(PortableMath::Exp(-800.0), 0.0);
    EXPECT_EQ(PortableMath::Exp(800.0), inf);
    // NaN equals nothing, itself included, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(PortableMath::Exp(std::nan(""))));
    EXPECT_EQ(PortableMath::Log(1.0), 0.0);
    EXPECT_EQ(PortableMath::Log(0.0), -inf);
    EXPECT_EQ(PortableMath::Log(inf), inf);
    EXPECT_TRUE(std::isnan(PortableMath::Log(-1.0)));
    EXPECT_EQ(PortableMath::SinCosOf(0.0).sin, 0.0);
    EXPECT_EQ(PortableMath::SinCosOf(0.0).cos, 1.0);
    EXPECT_TRUE(std::isnan(PortableMath::SinCosOf(inf).sin));
    EXPECT_TRUE(std::isnan(PortableMath::SinCosOf(std::nan("")).cos));
}

}  // namespace
}  // namespace platform
