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
// The triangles fall into sub-meshes, consecutive runs of the index list, each drawn with the material
// slot of its own number (a shirt's cloth and its collar). Immutable once made, so many renderers can
// share one.
class Mesh {
public:
    struct Bounds {
        Vector3 min{0.0f};
        Vector3 max{0.0f};
    };
    // Indices [firstIndex, firstIndex + indexCount) of the index list; both multiples of 3.
    struct SubMesh {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        friend bool operator==(const SubMesh&, const SubMesh&) = default;
    };

    // `normals` has one entry per position; indices come in threes and name existing vertices.
    // Anything else throws std::invalid_argument. One sub-mesh holds every triangle.
    Mesh(std::vector<Vector3> positions, std::vector<Vector3> normals, std::vector<std::uint32_t> indices);
    // The same, with the index list split into sub-meshes of these many triangles each, in order (a
    // sub-mesh may be empty); the counts must add up to every triangle.
    Mesh(std::vector<Vector3> positions, std::vector<Vector3> normals, std::vector<std::uint32_t> indices,
         std::span<const std::uint32_t> subMeshTriangles);

    std::span<const Vector3> positions() const { return positions_; }
    std::span<const Vector3> normals() const { return normals_; }
    std::span<const std::uint32_t> indices() const { return indices_; }
    std::size_t vertexCount() const { return positions_.size(); }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    // At least one.
    std::span<const SubMesh> subMeshes() const { return subMeshes_; }
    // Axis-aligned box around every position; empty at the origin for a mesh without vertices.
    const Bounds& bounds() const { return bounds_; }

private:
    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<std::uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    Bounds bounds_;
};

}  // namespace platform
