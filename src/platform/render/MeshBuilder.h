#pragma once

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
};

}  // namespace platform
