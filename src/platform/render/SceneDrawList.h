#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Math.h"

namespace platform {

class BlobShadow;
class Camera;
class Engine;
class Light;
class LineRenderer;
class Material;
class ParticleSystem;
class Renderer;

// What the scene shows in one frame, gathered from the engine's registry of drawables
// (Engine::drawables()) without any GL: the camera it is seen through, the light, the fog layers,
// every sub-mesh in view with the material it wears and the colour that gives, and the lines,
// playing particle systems and blob shadows. The GL renderer draws from it; tests read it to see what each
// part is drawn with. Its lists keep their storage from frame to frame, so a steady scene gathers
// without allocating.
//
// Only active, enabled components on objects not about to be destroyed count, in the order they were
// enabled. The camera is the first marked isMainCamera, else the first camera at all; the light the
// first light; each fog layer the first FogLayer of its kind.
class SceneDrawList {
public:
    struct MeshDraw {
        const Renderer* renderer = nullptr;
        std::uint32_t subMesh = 0;
        // What the sub-mesh wears (Renderer::DrawnMaterial); null for plain white.
        const Material* material = nullptr;
        // "_BaseColor" (white when not set) times the colour of the "_BaseMap" texture, if any.
        Color baseColor = Color::White();
        // "_EmissionColor", black when not set.
        Color emission = Color::Black();
        // Of the renderer's position along the camera's view, metres (the farthest is drawn first).
        float depth = 0.0f;
    };

    struct ParticleDraw {
        const ParticleSystem* system = nullptr;
        // Of the effect's object along the camera's view, metres.
        float depth = 0.0f;
    };

    static constexpr int kMaxFogLayers = 2;

    // Forgets the last frame and gathers this one.
    void Gather(Engine& engine);

    // Null when the scene has no active camera; everything else is then left empty.
    const Camera* camera() const { return camera_; }
    // The first active light; null when there is none.
    const Light* light() const { return light_; }
    // Vertical (0), then distance (1) fog; clear (alpha 0) where there is no such layer.
    const Color& fogLayer(int layer) const { return fog_[layer]; }

    // Sub-meshes whose base colour is opaque, in scene order.
    std::span<const MeshDraw> opaque() const { return opaque_; }
    // Sub-meshes seen through (base colour alpha below 1), the farthest first.
    std::span<const MeshDraw> transparent() const { return transparent_; }
    std::span<const LineRenderer* const> lines() const { return lines_; }
    // Playing particle effects, the farthest first: they blend in among the see-through meshes.
    std::span<const ParticleDraw> particles() const { return particles_; }
    std::span<const BlobShadow* const> shadows() const { return shadows_; }

private:
    void AddMesh(const Renderer& renderer, const Matrix4& view);

    const Camera* camera_ = nullptr;
    const Light* light_ = nullptr;
    Color fog_[kMaxFogLayers] = {Color::Clear(), Color::Clear()};
    std::vector<MeshDraw> opaque_;
    std::vector<MeshDraw> transparent_;
    std::vector<const LineRenderer*> lines_;
    std::vector<ParticleDraw> particles_;
    std::vector<const BlobShadow*> shadows_;
};

}  // namespace platform
