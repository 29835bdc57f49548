/*
 * Turns the registered drawables into the lists one frame is drawn from. Gather empties the
 * previous frame's result, picks one camera, one light and up to two fog colours, then fills the
 * mesh, line, particle and shadow lists. AddMesh splits each mesh into draws per sub-mesh, sorted
 * into opaque or transparent by the final alpha. Entries point at components and materials without
 * owning them, so the lists hold only while those live.
 */
#include "platform/render/SceneDrawList.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawableRegistry.h"
#include "platform/render/FogLayer.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace platform {

namespace {

// Looked up once at start-up, so that no draw has to search by name.
const int kBaseColorId = Material::PropertyToID("_BaseColor");
const int kBaseMapId = Material::PropertyToID("_BaseMap");
const int kEmissionColorId = Material::PropertyToID("_EmissionColor");

// Multiplies the material's colour by its texture's colour, channel by channel; a missing material
// or colour counts as white. An alpha of 1 with a texel alpha of 0.5 gives 0.5, which makes the
// draw transparent.
Color BaseColorOf(const Material* material) {
    if (!material) return Color::White();
    Color color = material->HasColor(kBaseColorId) ? material->GetColor(kBaseColorId) : Color::White();
    if (const Texture* map = material->GetTexture(kBaseMapId)) {
        const Color& texel = map->color();
        color = {color.r * texel.r, color.g * texel.g, color.b * texel.b, color.a * texel.a};
    }
    return color;
}

// Enabled, and not on an object about to be destroyed: the registry still holds such a component
// until the end of the frame.
bool Shows(const Component& component) {
    return component.isActiveAndEnabled() && !component.gameObject().IsPendingDestroy();
}

template <class T>
void Collect(std::span<T* const> registered, std::vector<const T*>& out) {
    for (const T* component : registered)
        if (Shows(*component)) out.push_back(component);
}

}  // namespace

void SceneDrawList::Gather(Engine& engine) {
    camera_ = nullptr;
    light_ = nullptr;
    fog_[0] = fog_[1] = Color::Clear();
    opaque_.clear();
    transparent_.clear();
    lines_.clear();
    particles_.clear();
    shadows_.clear();

    const DrawableRegistry& drawables = engine.drawables();
    // The first shown camera is remembered as a fallback while the loop looks for a shown main
    // camera.
    const Camera* firstCamera = nullptr;
    for (const Camera* camera : drawables.All<Camera>()) {
        if (!Shows(*camera)) continue;
        if (!firstCamera) firstCamera = camera;
        if (camera->isMainCamera) {
            camera_ = camera;
            break;
        }
    }
    for (const Light* light : drawables.All<Light>()) {
        if (Shows(*light)) {
            light_ = light;
            break;
        }
    }
    // The first shown layer of each kind wins. A hidden layer does not claim its slot, so a later
    // one of the same kind can still fill it.
    bool fogSet[kMaxFogLayers] = {false, false};
    for (const FogLayer* fog : drawables.All<FogLayer>()) {
        const int layer = fog->kind() == FogLayer::Kind::Vertical ? 0 : 1;
        if (fogSet[layer] || !Shows(*fog)) continue;
        fog_[layer] = fog->color();
        fogSet[layer] = true;
    }
    if (!camera_) camera_ = firstCamera;
    // Without a camera there is no view to measure depth in: the light and fog stay set, but the
    // draw lists remain empty.
    if (!camera_) return;
    const Matrix4 view = camera_->ViewMatrix();
    for (const Renderer* renderer : drawables.All<Renderer>())
        if (renderer->sharedMesh() && Shows(*renderer)) AddMesh(*renderer, view);
    Collect(drawables.All<LineRenderer>(), lines_);
    for (const ParticleSystem* system : drawables.All<ParticleSystem>()) {
        if (!Shows(*system) || !system->isPlaying()) continue;
        particles_.push_back({system, (view * Vector4(system->transform().position(), 1.0f)).z});
    }
    Collect(drawables.All<BlobShadow>(), shadows_);
    // Blended draws need what lies behind them drawn first. View z grows away from the camera, so
    // depths 2, 9 and 5 come out as 9, 5, 2; equal depths have no fixed order.
    const auto farthestFirst = [](const auto& a, const auto& b) { return a.depth > b.depth; };
    std::sort(transparent_.begin(), transparent_.end(), farthestFirst);
    std::sort(particles_.begin(), particles_.end(), farthestFirst);
}

void SceneDrawList::AddMesh(const Renderer& renderer, const Matrix4& view) {
    const auto subMeshes = renderer.sharedMesh()->subMeshes();
    for (std::uint32_t i = 0; i < subMeshes.size(); ++i) {
        if (subMeshes[i].indexCount == 0) continue;
        MeshDraw draw;
        draw.renderer = &renderer;
        draw.subMesh = i;
        draw.material = renderer.DrawnMaterial(i);
        draw.baseColor = BaseColorOf(draw.material);
        if (draw.material) draw.emission = draw.material->GetColor(kEmissionColorId);
        // Tests the combined alpha, so sub-meshes of one mesh can land in different lists.
        if (draw.baseColor.a < 1.0f) {
            // Measured at the object's origin, not at the sub-mesh, so all transparent sub-meshes
            // of one renderer share a depth.
            draw.depth = (view * Vector4(renderer.transform().position(), 1.0f)).z;
            transparent_.push_back(draw);
        } else {
            opaque_.push_back(draw);
        }
    }
}

}  // namespace platform
