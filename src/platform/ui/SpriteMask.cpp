/*
 * Draws anti-aliased shapes into a square byte mask and builds the distance functions that
 * describe them. A shape factory returns a closure holding its own copies of the parameters; Fill
 * and Cut pass such a closure to Apply, which samples it at pixel centres and blends the resulting
 * coverage into the bytes already there. Calls therefore work in sequence: a Cut removes only what
 * earlier calls drew, and a later Fill can cover it again.
 */
#include "platform/ui/SpriteMask.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace platform {

SpriteMask::SpriteMask(int size) : size_(size) {
    if (size < 1) throw std::invalid_argument("a sprite needs a size of at least one pixel");
    pixels_.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
}

template <typename Combine>
void SpriteMask::Apply(const Distance& shape, Combine combine) {
    // Distances are divided by the pixel's size, so the code below works in pixels. Row 0 is the
    // top while y runs up: with size 4, pixel (0, 0) samples the shape at (0.125, 0.875).
    const float pixel = 1.0f / static_cast<float>(size_);
    const auto at = [&](float x, float row) {
        return shape({(x + 0.5f) * pixel, 1.0f - (row + 0.5f) * pixel}) / pixel;
    };
    // Distances grow by at most a pixel a pixel, so a tile whose centre lies farther from the edge
    // than its corners do is all inside or all outside: it is settled by one evaluation.
    constexpr int kTile = 8;
    for (int top = 0; top < size_; top += kTile) {
        const int bottom = std::min(top + kTile, size_);
        for (int left = 0; left < size_; left += kTile) {
            const int right = std::min(left + kTile, size_);
            const float halfWidth = 0.5f * static_cast<float>(right - left - 1);
            const float halfHeight = 0.5f * static_cast<float>(bottom - top - 1);
            // From the tile's centre to its farthest pixel centre, plus the half pixel over which
            // an edge fades. A full 8 by 8 tile gives sqrt(3.5² + 3.5²) + 0.5, about 5.45. A
            // distance function that grows faster than real distance would make this test drop or
            // fill tiles wrongly.
            const float reach = std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight) + 0.5f;
            const float centre =
                at(static_cast<float>(left) + halfWidth, static_cast<float>(top) + halfHeight);
            if (centre >= reach) {
                // Outside: coverage 0 leaves every pixel as it is, for filling and cutting alike.
                continue;
            }
            for (int row = top; row < bottom; ++row) {
                for (int x = left; x < right; ++x) {
                    // Any value of -0.5 or less means full coverage, so -1 stands for every pixel
                    // of a tile settled as inside.
                    const float d =
                        centre <= -reach ? -1.0f : at(static_cast<float>(x), static_cast<float>(row));
                    // A pixel centre exactly on the edge gets 0.5, stored as 128 on a clear mask;
                    // half a pixel further in gives 1, half a pixel out gives 0.
                    const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                    std::uint8_t& p = pixels_[static_cast<std::size_t>(row) * size_ + x];
                    p = static_cast<std::uint8_t>(std::lround(255.0f * combine(p / 255.0f, coverage)));
                }
            }
        }
    }
}

SpriteMask& SpriteMask::Fill(const Distance& shape) {
    // The larger coverage wins instead of the sum, so filling the same shape twice does not
    // thicken its soft edge.
    Apply(shape, [](float was, float c) { return std::max(was, c); });
    return *this;
}

SpriteMask& SpriteMask::Cut(const Distance& shape) {
    Apply(shape, [](float was, float c) { return std::min(was, 1.0f - c); });
    return *this;
}

SpriteMask::Distance SpriteMask::Circle(Vector2 centre, float radius) {
    return [=](Vector2 p) { return glm::length(p - centre) - radius; };
}

SpriteMask::Distance SpriteMask::RoundedBox(Vector2 centre, Vector2 half, float corner) {
    return [=](Vector2 p) {
        // The box is shrunk by `corner` and its distance then reduced by the same amount, so the
        // straight sides stay at `half`. With half (0.4, 0.3) and corner 0.1, a point 0.5 to the
        // right of the centre gives q (0.2, -0.2) and a distance of 0.1.
        const Vector2 q = glm::abs(p - centre) - half + Vector2(corner);
        return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
    };
}

SpriteMask::Distance SpriteMask::Segment(Vector2 a, Vector2 b, float halfWidth) {
    return [=](Vector2 p) {
        const Vector2 ab = b - a;
        const float length2 = glm::dot(ab, ab);
        // Clamping to the segment's ends is what rounds them. When `a` equals `b` there is nothing
        // to divide by, and t = 0 leaves a circle.
        const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
        return glm::length(p - (a + t * ab)) - halfWidth;
    };
}

SpriteMask::Distance SpriteMask::Arc(Vector2 centre, float radius, float halfWidth, float fromDegrees,
                                     float toDegrees) {
    const float from = glm::radians(fromDegrees);
    const float sweep = glm::radians(toDegrees - fromDegrees);
    const Vector2 start = centre + radius * Vector2(std::cos(from), std::sin(from));
    const Vector2 end = centre + radius * Vector2(std::cos(from + sweep), std::sin(from + sweep));
    return [=](Vector2 p) {
        const Vector2 d = p - centre;
        float angle = std::atan2(d.y, d.x) - from;
        // Wraps the angle into one turn from the start, so an arc may cross 0 degrees: from 300 to
        // 420, a point at 30 gives -270, wrapped to 90, within the sweep of 120. `toDegrees` must
        // not be below `fromDegrees`.
        angle -= 2.0f * std::numbers::pi_v<float> * std::floor(angle / (2.0f * std::numbers::pi_v<float>));
        if (angle <= sweep) return std::abs(glm::length(d) - radius) - halfWidth;
        return std::min(glm::length(p - start), glm::length(p - end)) - halfWidth;
    };
}

SpriteMask::Distance SpriteMask::ConvexPolygon(std::vector<Vector2> corners) {
    return [corners = std::move(corners)](Vector2 p) {
        // Outside: the distance to the nearest edge; inside: minus the distance to the nearest edge.
        float outside = -1e9f;
        float nearest = 1e9f;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Vector2 a = corners[i];
            const Vector2 b = corners[(i + 1) % corners.size()];
            const Vector2 edge = b - a;
            // Points outward only for counter-clockwise corners: a bottom edge running along +x
            // gives (0, -1). Neighbouring corners must differ, as the edge's length is divided by
            // here.
            const Vector2 normal = glm::normalize(Vector2(edge.y, -edge.x));
            outside = std::max(outside, glm::dot(p - a, normal));
            const float t = std::clamp(glm::dot(p - a, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
            nearest = std::min(nearest, glm::length(p - (a + t * edge)));
        }
        return outside > 0.0f ? nearest : outside;
    };
}

}  // namespace platform
