#pragma once

#include <memory>

#include "platform/render/RenderStats.h"

namespace platform {

class Engine;

// Draws an engine's scene with OpenGL (3.3 core or GLES 3.00) from its SceneDrawList: every sub-mesh
// in its material's colour lit by the first active Light (soft directional light over a sky-to-ground
// ambient fill, and a soft rim light around the silhouettes), fogged and with its emission added; then
// the BlobShadows as soft discs and the LineRenderers as camera-facing strips over their outlines,
// alpha-blended; then the see-through sub-meshes and the ParticleSystems together, the farthest first,
// each spark a camera-facing sprite in its effect's shape that adds light or covers. A CameraShake on
// the camera's object moves the drawn view. With no camera the frame is only cleared to black.
//
// Fog: the vertical FogLayer fades what lies below the ground (world y = 0, where the columns stand)
// toward its colour, the distance one what lies far from the camera.
//
// Meshes are uploaded on first sight and kept per Mesh until it is gone. Needs the GL context that
// was current at construction to be current for every call and for its destruction.
class GlSceneRenderer {
public:
    // Compiles the shader programs; throws std::runtime_error if they do not build.
    GlSceneRenderer();
    ~GlSceneRenderer();
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    // Draws into the current framebuffer, whose size in pixels is given.
    void Draw(Engine& engine, int drawableWidth, int drawableHeight);

    const RenderStats& stats() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
