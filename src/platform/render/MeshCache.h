#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/MeshShape.h"

namespace platform {

// Generated meshes by shape, so every renderer of one shape and size draws the same mesh. Holds each
// mesh for its own life; renderers keep theirs alive beyond it.
class MeshCache {
public:
    // The mesh of `shape`: built on the first request for it, the same one afterwards. A shape
    // MeshBuilder refuses throws, and nothing is kept for it.
    std::shared_ptr<const Mesh> Get(const MeshShape& shape);
    // Distinct shapes built so far.
    std::size_t size() const { return meshes_.size(); }

private:
    // A level uses a handful of shapes: a flat list searched in order beats a map.
    std::vector<std::pair<MeshShape, std::shared_ptr<const Mesh>>> meshes_;
};

}  // namespace platform
