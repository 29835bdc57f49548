#include "platform/render/SceneDrawList.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace platform {

namespace {

const int kBaseColorId = Material::PropertyToID("_BaseColor");
const int kBaseMapId = Material::PropertyToID("_BaseMap");
const int kEmissionColorId = Material::PropertyToID("_EmissionColor");
const int kFogColorId = Material::PropertyToID("_FogColor");

Color BaseColorOf(const Material* material) {
    if (!material) return Color::White();
    Color color = material->HasColor(kBaseColorId) ? material->GetColor(kBaseColorId) : Color::White();
    if (const Texture* map = material->GetTexture(kBaseMapId)) {
        const Color& texel = map->color();
        color = {color.r * texel.r, color.g * texel.g, color.b * texel.b, color.a * texel.a};
    }
    return color;
}

}  // namespace

void SceneDrawList::Gather(Engine& engine) {
    camera_ = nullptr;
    light_ = nullptr;
    fog_[0] = fog_[1] = Color::Clear();
    renderers_.clear();
    opaque_.clear();
    transparent_.clear();
    lines_.clear();
    particles_.clear();
    shadows_.clear();

    const Camera* firstCamera = nullptr;
    int fogCount = 0;
    for (const auto& object : engine.objects().objects()) {
        if (!object->activeInHierarchy() || object->IsPendingDestroy()) continue;
        for (const auto& component : object->components()) {
            if (!component->isActiveAndEnabled()) continue;
            const Component* c = component.get();
            if (const auto* renderer = dynamic_cast<const Renderer*>(c)) {
                if (renderer->sharedMesh()) {
                    renderers_.push_back(renderer);
                } else if (const Material* m = renderer->sharedMaterial().get();
                           m && m->HasColor(kFogColorId) && fogCount < kMaxFogLayers) {
                    fog_[fogCount++] = m->GetColor(kFogColorId);
                }
            } else if (const auto* line = dynamic_cast<const LineRenderer*>(c)) {
                lines_.push_back(line);
            } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(c)) {
                particles_.push_back(particles);
            } else if (const auto* shadow = dynamic_cast<const BlobShadow*>(c)) {
                shadows_.push_back(shadow);
            } else if (const auto* camera = dynamic_cast<const Camera*>(c)) {
                if (!firstCamera) firstCamera = camera;
                if (!camera_ && camera->isMainCamera) camera_ = camera;
            } else if (const auto* l = dynamic_cast<const Light*>(c)) {
                if (!light_) light_ = l;
            }
        }
    }
    if (!camera_) camera_ = firstCamera;
    if (!camera_) {
        renderers_.clear();
        lines_.clear();
        particles_.clear();
        shadows_.clear();
        return;
    }
    const Matrix4 view = camera_->ViewMatrix();
    for (const Renderer* renderer : renderers_) AddMesh(*renderer, view);
    std::sort(transparent_.begin(), transparent_.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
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
        if (draw.baseColor.a < 1.0f) {
            draw.depth = (view * Vector4(renderer.transform().position(), 1.0f)).z;
            transparent_.push_back(draw);
        } else {
            opaque_.push_back(draw);
        }
    }
}

}  // namespace platform
