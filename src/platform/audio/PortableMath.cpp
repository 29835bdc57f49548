// The bytes must not depend on the target: fusing a * b + c into one multiply-add, which rounds once
// instead of twice, would change them wherever the processor has one. Set before the includes, so
// that the inline functions this file uses are compiled alike and still inline.
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

#include "platform/audio/PortableMath.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

namespace {

// ln 2 and pi / 2 split so that n * hi is exact for the n the reductions meet (fdlibm's constants).
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896338700e+00;
constexpr double kPiOver2Hi = 1.57079632673412561417e+00;
constexpr double kPiOver2Lo = 6.07710050650619224932e-11;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kPiOver4 = 7.85398163397448278999e-01;
// Beyond this, n pi / 2 is no longer exact enough to reduce by.
constexpr double kLargestAngle = 1e6;
constexpr double kSqrtHalf = 7.07106781186547524401e-01;

// Series lengths: the first term left out is below 1e-17 over each reduced range.
constexpr int kExpTerms = 17;  // |r| <= ln2 / 2
constexpr int kLogTerms = 12;  // s^2 <= 0.0295
constexpr int kTrigTerms = 8;  // |r| <= pi / 4

// (-1)^k / (2k + offset)!, k = 0..kTrigTerms: the sine (offset 1) and cosine (offset 0) series.
constexpr std::array<double, kTrigTerms + 1> TrigSeries(int offset) {
    std::array<double, kTrigTerms + 1> c{};
    c[0] = 1.0;
    for (int k = 1; k <= kTrigTerms; ++k) c[k] = -c[k - 1] / ((2.0 * k + offset - 1) * (2.0 * k + offset));
    return c;
}
constexpr auto kSinSeries = TrigSeries(1);
constexpr auto kCosSeries = TrigSeries(0);

// |r| <= pi / 4.
PortableMath::SinCos SeriesSinCos(double r) {
    const double r2 = r * r;
    double sin = kSinSeries[kTrigTerms];
    double cos = kCosSeries[kTrigTerms];
    for (int k = kTrigTerms - 1; k >= 0; --k) {
        sin = sin * r2 + kSinSeries[k];
        cos = cos * r2 + kCosSeries[k];
    }
    return {sin * r, cos};
}

}  // namespace

double PortableMath::Exp(double x) {
    if (std::isnan(x)) return x;
    if (x > 709.8) return std::numeric_limits<double>::infinity();
    if (x < -745.2) return 0.0;
    // exp(x) = 2^n exp(r), |r| <= ln2 / 2.
    const double n = std::round(x * kInvLn2);
    const double r = (x - n * kLn2Hi) - n * kLn2Lo;
    double sum = 1.0;
    for (int k = kExpTerms; k >= 1; --k) sum = 1.0 + sum * r / k;
    return std::ldexp(sum, static_cast<int>(n));
}

double PortableMath::Log(double x) {
    if (std::isnan(x) || x < 0.0) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0.0) return -std::numeric_limits<double>::infinity();
    if (std::isinf(x)) return x;
    // x = m 2^e with m in [sqrt(1/2), sqrt(2)); log m = 2 atanh(s), s = (m - 1) / (m + 1).
    int e = 0;
    double m = std::frexp(x, &e);
    if (m < kSqrtHalf) {
        m *= 2.0;
        --e;
    }
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double series = 1.0 / (2 * kLogTerms + 1);
    for (int k = kLogTerms - 1; k >= 0; --k) series = 1.0 / (2 * k + 1) + s2 * series;
    return e * kLn2Hi + (2.0 * s * series + e * kLn2Lo);
}

PortableMath::SinCos PortableMath::SinCosOf(double x) {
    if (std::abs(x) <= kPiOver4) return SeriesSinCos(x);
    if (!(std::abs(x) <= kLargestAngle)) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    // x = n pi / 2 + r, |r| <= pi / 4; the quarter turns n only swap and negate.
    const double quarters = x * kTwoOverPi;
    const auto n = static_cast<std::int64_t>(quarters < 0.0 ? quarters - 0.5 : quarters + 0.5);
    const double nd = static_cast<double>(n);
    const SinCos r = SeriesSinCos((x - nd * kPiOver2Hi) - nd * kPiOver2Lo);
    switch (n & 3) {
        case 0:
            return r;
        case 1:
            return {r.cos, -r.sin};
        case 2:
            return {-r.sin, -r.cos};
        default:
            return {-r.cos, r.sin};
    }
}

}  // namespace platform
