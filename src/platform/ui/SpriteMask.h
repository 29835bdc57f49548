#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

// The coverage (0..255) of one single-colour sprite, drawn from shapes given as signed distances:
// negative inside, in the sprite's own units where the square runs from (0, 0) at the bottom-left to
// (1, 1). Edges are anti-aliased over one pixel. The UI tints a sprite with its Image's colour, so a
// picture of several colours is several sprites layered.
class SpriteMask {
public:
    using Distance = std::function<float(Vector2)>;

    // A square of `size` pixels, clear. Throws std::invalid_argument for a size below 1.
    explicit SpriteMask(int size);

    // Covers the shape (added to what is there).
    SpriteMask& Fill(const Distance& shape);
    // Clears the shape (cut out of what is there).
    SpriteMask& Cut(const Distance& shape);

    int size() const { return size_; }
    // Row 0 is the top row.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::uint8_t At(int x, int row) const { return pixels_[static_cast<std::size_t>(row) * size_ + x]; }

    // Distances of common shapes.
    static Distance Circle(Vector2 centre, float radius);
    // A box of half extents `half`, its corners rounded by `corner`.
    static Distance RoundedBox(Vector2 centre, Vector2 half, float corner);
    // A stroke of half width `halfWidth` from `a` to `b`, with round ends.
    static Distance Segment(Vector2 a, Vector2 b, float halfWidth);
    // Part of a ring of `radius` and half width `halfWidth`, from `fromDegrees` to `toDegrees`
    // counter-clockwise (0 along +x), with round ends.
    static Distance Arc(Vector2 centre, float radius, float halfWidth, float fromDegrees, float toDegrees);
    // A convex polygon, its corners counter-clockwise.
    static Distance ConvexPolygon(std::vector<Vector2> corners);

private:
    template <typename Combine>
    void Apply(const Distance& shape, Combine combine);

    int size_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace platform
