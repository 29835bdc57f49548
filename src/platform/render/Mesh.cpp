/*
 * Checks vertex and index data as a mesh is built, then derives its sub-meshes and bounding box.
 * The constructor that takes sub-mesh counts runs the plain one first, so the same checks and
 * bounds apply, and then replaces the single full-range sub-mesh with the requested split.
 */
#include "platform/render/Mesh.h"

#include <stdexcept>
#include <string>
#include <utility>

#include <glm/common.hpp>

namespace platform {

Mesh::Mesh(std::vector<Vector3> positions, std::vector<Vector3> normals, std::vector<std::uint32_t> indices)
    : positions_(std::move(positions)), normals_(std::move(normals)), indices_(std::move(indices)) {
    if (normals_.size() != positions_.size()) {
        throw std::invalid_argument("mesh: " + std::to_string(normals_.size()) + " normals for " +
                                    std::to_string(positions_.size()) + " positions");
    }
    if (indices_.size() % 3 != 0) {
        throw std::invalid_argument("mesh: " + std::to_string(indices_.size()) +
                                    " indices do not make whole triangles");
    }
    for (std::uint32_t index : indices_) {
        if (index >= positions_.size()) {
            throw std::invalid_argument("mesh: index " + std::to_string(index) + " past the " +
                                        std::to_string(positions_.size()) + " vertices");
        }
    }
    subMeshes_.push_back({0, static_cast<std::uint32_t>(indices_.size())});
    // With no vertices there is no front() to start from, so the bounds keep their zero defaults.
    if (positions_.empty()) return;
    // Starting at a real vertex keeps the box from stretching to the origin when the mesh lies
    // away from it.
    bounds_ = {positions_.front(), positions_.front()};
    for (const Vector3& p : positions_) {
        bounds_.min = glm::min(bounds_.min, p);
        bounds_.max = glm::max(bounds_.max, p);
    }
}

Mesh::Mesh(std::vector<Vector3> positions, std::vector<Vector3> normals, std::vector<std::uint32_t> indices,
           std::span<const std::uint32_t> subMeshTriangles)
    : Mesh(std::move(positions), std::move(normals), std::move(indices)) {
    if (subMeshTriangles.empty()) throw std::invalid_argument("mesh: no sub-meshes");
    // Counts of 2, 0 and 1 give the ranges (0, 6), (6, 0) and (6, 3), and `first` ends at 9, which
    // must equal the index count.
    std::vector<SubMesh> parts;
    parts.reserve(subMeshTriangles.size());
    std::size_t first = 0;
    for (std::uint32_t triangles : subMeshTriangles) {
        parts.push_back({static_cast<std::uint32_t>(first), 3 * triangles});
        first += 3 * static_cast<std::size_t>(triangles);
    }
    if (first != indices_.size()) {
        throw std::invalid_argument("mesh: sub-meshes of " + std::to_string(first / 3) + " triangles for " +
                                    std::to_string(triangleCount()) + " triangles");
    }
    // Replaced only after the total matches, so the ranges cover the index list without gaps or
    // overlap.
    subMeshes_ = std::move(parts);
}

}  // namespace platform
