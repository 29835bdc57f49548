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
    if (positions_.empty()) return;
    bounds_ = {positions_.front(), positions_.front()};
    for (const Vector3& p : positions_) {
        bounds_.min = glm::min(bounds_.min, p);
        bounds_.max = glm::max(bounds_.max, p);
    }
}

}  // namespace platform
