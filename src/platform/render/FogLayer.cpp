/*
 * Keeps an enabled fog layer in the engine's draw list and gives it a private material the first
 * time a writable one is requested; reading the colour never makes a copy.
 */
#include "platform/render/FogLayer.h"

#include "platform/engine/Engine.h"
#include "platform/render/DrawableRegistry.h"

namespace platform {

namespace {
const int kFogColorId = Material::PropertyToID("_FogColor");
}  // namespace

Material& FogLayer::material() {
    if (!ownsMaterial_) {
        // The copy is made before the pointer is replaced, so other layers keep the shared asset.
        material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return *material_;
}

Color FogLayer::color() const {
    return material_ && material_->HasColor(kFogColorId) ? material_->GetColor(kFogColorId) : Color::Clear();
}

void FogLayer::OnEnable() {
    engine().drawables().Add(*this);
}

void FogLayer::OnDisable() {
    engine().drawables().Remove(*this);
}

}  // namespace platform
