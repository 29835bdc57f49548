#pragma once

#include <cstdint>
#include <span>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshShape.h"

namespace platform {

// Generates the mesh a shape describes. Done when content loads, never in a frame: share the result
// through a MeshCache.
class MeshBuilder {
public:
    // A size or radius that is not finite and above 0, a segment or ring count below its minimum, or a
    // torus tube at least as thick as its ring throws std::invalid_argument naming the shape and field.
    static Mesh Build(const MeshShape& shape);

    // A shape placed in the frame of a mesh made of several, as one of its sub-meshes.
    struct Part {
        MeshShape shape;
        Vector3 position{0.0f};
        Quaternion rotation = math::Identity();
        std::uint32_t subMesh = 0;
    };
    // One mesh of `subMeshCount` sub-meshes from the parts (a sub-mesh no part names stays empty; the
    // parts of one sub-mesh keep their order). A part of a sub-mesh past the count throws
    // std::invalid_argument, and so does a shape Build refuses.
    static Mesh Combine(std::span<const Part> parts, std::uint32_t subMeshCount);
};

}  // namespace platform
