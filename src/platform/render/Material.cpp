/*
 * Stores colours and textures as pairs of id and value, one list per kind, read and written
 * through a shared linear search. Setting an id that is already present overwrites its entry, so
 * an id appears at most once in each list.
 */
#include "platform/render/Material.h"

#include <algorithm>

#include "platform/math/NameHash.h"

namespace platform {

namespace {

// List is deduced with its constness, so setters get a writable iterator and const getters a
// read-only one.
template <class List>
auto Find(List& list, int id) {
    return std::find_if(list.begin(), list.end(), [id](const auto& entry) { return entry.first == id; });
}

}  // namespace

int Material::PropertyToID(std::string_view name) {
    return NameHash(name);
}

void Material::SetColor(int id, const Color& color) {
    if (auto it = Find(colors_, id); it != colors_.end()) {
        it->second = color;
        return;
    }
    colors_.emplace_back(id, color);
}

Color Material::GetColor(int id) const {
    const auto it = Find(colors_, id);
    return it == colors_.end() ? Color::Black() : it->second;
}

bool Material::HasColor(int id) const {
    return Find(colors_, id) != colors_.end();
}

void Material::SetTexture(int id, std::shared_ptr<const Texture> texture) {
    if (auto it = Find(textures_, id); it != textures_.end()) {
        it->second = std::move(texture);
        return;
    }
    textures_.emplace_back(id, std::move(texture));
}

const Texture* Material::GetTexture(int id) const {
    const auto it = Find(textures_, id);
    return it == textures_.end() ? nullptr : it->second.get();
}

}  // namespace platform
