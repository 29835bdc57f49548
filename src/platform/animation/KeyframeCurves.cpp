/*
 * Sorts the points by time, gives each inner key one tangent for both its sides, worked out from
 * the slopes to its neighbours, and hands the keys to a Curve. End tangents stay 0 unless the
 * curve wraps.
 */
#include "platform/animation/KeyframeCurves.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Harmonic mean of the neighbouring secant slopes, zero where they differ in sign: keeps each segment
// monotone between its keys.
float MonotoneSlope(float before, float after) {
    // Also catches two flat sides, which would otherwise divide 0 by 0 below. Slopes 1 and 3 give
    // 2 * 1 * 3 / 4 = 1.5, nearer the gentler one.
    if (before * after <= 0.0f) return 0.0f;
    return 2.0f * before * after / (before + after);
}

float Secant(const Curve::Key& a, const Curve::Key& b) {
    const float span = b.time - a.time;
    return span > 0.0f ? (b.value - a.value) / span : 0.0f;
}

}  // namespace

Curve KeyframeCurves::Smooth(std::span<const Point> points, bool wrap) {
    std::vector<Curve::Key> keys;
    keys.reserve(points.size());
    for (const Point& p : points) keys.push_back(Curve::Key{p.time, p.value, 0.0f, 0.0f});
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    const std::size_t n = keys.size();
    // Written as i + 1 < n because n - 1 would wrap around for an empty list.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const float slope = MonotoneSlope(Secant(keys[i - 1], keys[i]), Secant(keys[i], keys[i + 1]));
        keys[i].inTangent = keys[i].outTangent = slope;
    }
    if (wrap && n >= 3) {
        // The first and last keys are one moment of the loop, so they share a slope taken from the
        // last and first segments.
        const float slope = MonotoneSlope(Secant(keys[n - 2], keys[n - 1]), Secant(keys[0], keys[1]));
        keys[0].inTangent = keys[0].outTangent = slope;
        keys[n - 1].inTangent = keys[n - 1].outTangent = slope;
    }
    return Curve(std::move(keys));
}

}  // namespace platform
