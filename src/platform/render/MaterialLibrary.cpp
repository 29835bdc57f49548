/*
 * Keeps textures and materials in two separate lists served by one pair of templates. A name is
 * checked against its own list before the entry is stored, so a texture and a material may share a
 * name, and entries are const once stored.
 */
#include "platform/render/MaterialLibrary.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

namespace {

template <class T>
std::shared_ptr<const T> FindNamed(const std::vector<std::shared_ptr<const T>>& list, std::string_view name) {
    const auto it =
        std::find_if(list.begin(), list.end(), [name](const auto& entry) { return entry->name() == name; });
    return it == list.end() ? nullptr : *it;
}

template <class T>
const std::shared_ptr<const T>& AddNamed(std::vector<std::shared_ptr<const T>>& list, T entry,
                                         const char* kind) {
    // This has to come before the move below, which may empty the name.
    if (FindNamed(list, entry.name())) {
        throw std::invalid_argument(std::string("material library: a second ") + kind + " named \"" +
                                    entry.name() + "\"");
    }
    // The reference returned is to the list's own element: a later add of the same kind may
    // reallocate the list, so copy the shared_ptr to keep it longer.
    return list.emplace_back(std::make_shared<const T>(std::move(entry)));
}

}  // namespace

const std::shared_ptr<const Texture>& MaterialLibrary::AddTexture(Texture texture) {
    return AddNamed(textures_, std::move(texture), "texture");
}

const std::shared_ptr<const Material>& MaterialLibrary::AddMaterial(Material material) {
    return AddNamed(materials_, std::move(material), "material");
}

std::shared_ptr<const Texture> MaterialLibrary::FindTexture(std::string_view name) const {
    return FindNamed(textures_, name);
}

std::shared_ptr<const Material> MaterialLibrary::FindMaterial(std::string_view name) const {
    return FindNamed(materials_, name);
}

}  // namespace platform
