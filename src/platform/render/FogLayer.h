#pragma once

#include <memory>

#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace platform {

// A fog the scene's lit surfaces are drawn through, coloured by its material's "_FogColor" (clear
// while unset): the vertical fog fades what lies below the ground, the distance fog what lies far
// along the view. Layers share a material asset until one asks for material(); from then on it has
// its own copy, so tinting one layer changes no other. When two enabled layers are of one kind, the
// first enabled is drawn.
class FogLayer final : public Component {
public:
    enum class Kind { Vertical, Distance };

    FogLayer(Kind kind, std::shared_ptr<Material> sharedMaterial)
        : kind_(kind), material_(std::move(sharedMaterial)) {}

    Kind kind() const { return kind_; }
    // The material as drawn: the shared asset, or this layer's own copy once material() has made it.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    // This layer's own material: the first call copies the shared one (an empty one when there is
    // none), later calls return that copy.
    Material& material();
    // "_FogColor" of the material as drawn; clear when it has none.
    Color color() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Kind kind_;
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace platform
