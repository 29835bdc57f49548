#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace platform {

// The textures and materials content names (a character's uniform texture, its skin material), made
// once when the templates are registered and shared by every object that looks one up. Names are
// unique within each kind.
class MaterialLibrary {
public:
    // A name already taken by a texture (a material) throws std::invalid_argument.
    const std::shared_ptr<const Texture>& AddTexture(Texture texture);
    const std::shared_ptr<const Material>& AddMaterial(Material material);

    // Null when there is none of that name.
    std::shared_ptr<const Texture> FindTexture(std::string_view name) const;
    std::shared_ptr<const Material> FindMaterial(std::string_view name) const;

    const std::vector<std::shared_ptr<const Texture>>& textures() const { return textures_; }
    const std::vector<std::shared_ptr<const Material>>& materials() const { return materials_; }

private:
    // A handful of each: flat lists searched in order beat a map.
    std::vector<std::shared_ptr<const Texture>> textures_;
    std::vector<std::shared_ptr<const Material>> materials_;
};

}  // namespace platform
