#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Texture.h"

namespace platform {

// Named shader inputs of a surface: colour and texture properties ("_BaseMap", "_EmissionColor",
// "_FogColor"). A property is named by its text or by its id from PropertyToID; keep the id in a
// static and reuse it where a property is set often. A copy is independent of the original: that is
// how a Renderer makes its own instance.
class Material {
public:
    explicit Material(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // The same text always gives the same id, in every run (a hash of the text, no table).
    static int PropertyToID(std::string_view name);

    // A property not set reads as black (colours) or no texture (null).
    void SetColor(int id, const Color& color);
    void SetColor(std::string_view name, const Color& color) { SetColor(PropertyToID(name), color); }
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    bool HasColor(int id) const;

    // Textures are shared, never copied with the material; a null texture reads as not set.
    void SetTexture(int id, std::shared_ptr<const Texture> texture);
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> texture) {
        SetTexture(PropertyToID(name), std::move(texture));
    }
    const Texture* GetTexture(int id) const;
    const Texture* GetTexture(std::string_view name) const { return GetTexture(PropertyToID(name)); }
    bool HasTexture(int id) const { return GetTexture(id) != nullptr; }

private:
    std::string name_;
    // A surface has a handful of properties: flat lists searched in order beat a map.
    std::vector<std::pair<int, Color>> colors_;
    std::vector<std::pair<int, std::shared_ptr<const Texture>>> textures_;
};

}  // namespace platform
