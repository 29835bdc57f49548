/*
 * Extends template registration with a kind for each template and keeps a set of unique picture
 * names.
 */
#include "game/Core/ConfigAssets/ContentLibrary.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "game/Obstacles/Obstacle.h"

namespace VALMOR::Core::ConfigAssets {

const platform::Template& ContentLibrary::Register(TemplateKind kind, platform::Template recipe) {
    // Tested before the base library takes the recipe, so a refused obstacle template leaves no
    // entry behind.
    if (kind == TemplateKind::Obstacle && !recipe.Prototype<Obstacles::Obstacle>()) {
        throw std::invalid_argument(
            fmt::format("obstacle template '{}' needs an Obstacle prototype", recipe.name()));
    }
    const platform::Template& registered = platform::TemplateLibrary::Register(std::move(recipe));
    // The key is the address of the stored template; the parameter has been moved from by now and
    // its address dies with the call.
    kinds_.emplace(&registered, kind);
    return registered;
}

std::optional<TemplateKind> ContentLibrary::KindOf(const platform::Template& recipe) const {
    const auto found = kinds_.find(&recipe);
    if (found == kinds_.end()) return std::nullopt;
    return found->second;
}

void ContentLibrary::RegisterLocationPicture(std::string name) {
    if (name.empty()) throw std::invalid_argument("a location picture needs a name");
    if (locationPictures_.contains(name)) {
        throw std::invalid_argument(fmt::format("location picture '{}' is registered twice", name));
    }
    locationPictures_.insert(std::move(name));
}

}  // namespace VALMOR::Core::ConfigAssets
