#pragma once

#include <cstddef>

namespace platform {

// What the last drawn frame cost, for tests and the frame budget.
struct RenderStats {
    int drawCalls = 0;
    int meshesDrawn = 0;
    int linesDrawn = 0;
    int particleSystemsDrawn = 0;
    int shadowsDrawn = 0;
    // Meshes uploaded during the frame (0 once every mesh in view is cached).
    int meshUploads = 0;
    // Meshes held on the GPU after the frame.
    std::size_t cachedMeshes = 0;
};

}  // namespace platform
