#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Math.h"

namespace platform {

// Triangles to draw, in the object's own frame (metres): one position and one unit normal per vertex,
// three indices per triangle. A triangle's front is the side its numeric cross product
// (b - a) x (c - a) points to, and on every generated shape that is outside. Hard edges (a box's
// corners, a cylinder's rims) have a vertex per face, so each face carries its own flat normal.
// Immutable once made, so many renderers can share one.
class Mesh {
public:
    struct Bounds {
        Vector3 min{0.0f};
        Vector3 max{0.0f};
    };

    // `normals` has one entry per position; indices come in threes and name existing vertices.
    // Anything else throws std::invalid_argument.
    Mesh(std::vector<Vector3> positions, std::vector<Vector3> normals, std::vector<std::uint32_t> indices);

    std::span<const Vector3> positions() const { return positions_; }
    std::span<const Vector3> normals() const { return normals_; }
    std::span<const std::uint32_t> indices() const { return indices_; }
    std::size_t vertexCount() const { return positions_.size(); }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    // Axis-aligned box around every position; empty at the origin for a mesh without vertices.
    const Bounds& bounds() const { return bounds_; }

private:
    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
};

}  // namespace platform
