/*
 * Compares the shape with each stored key in turn; a miss builds before it stores, so a throwing
 * build leaves the list unchanged.
 */
#include "platform/render/MeshCache.h"

#include "platform/render/MeshBuilder.h"

namespace platform {

std::shared_ptr<const Mesh> MeshCache::Get(const MeshShape& shape) {
    for (const auto& [key, mesh] : meshes_) {
        if (key == shape) return mesh;
    }
    auto mesh = std::make_shared<const Mesh>(MeshBuilder::Build(shape));
    meshes_.emplace_back(shape, mesh);
    return mesh;
}

}  // namespace platform
