/*
 * Stores templates under their unique, non-empty names; Get builds on Find and turns a miss into
 * an exception.
 */
#include "platform/di/TemplateLibrary.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace platform {

const Template& TemplateLibrary::Register(Template recipe) {
    if (recipe.name().empty()) throw std::invalid_argument("a template needs a name to be registered");
    if (templates_.count(recipe.name()) != 0) {
        throw std::invalid_argument(fmt::format("template '{}' is registered twice", recipe.name()));
    }
    std::string name = recipe.name();
    // Map nodes do not move when others are inserted, so the returned reference stays valid.
    return templates_.emplace(std::move(name), std::move(recipe)).first->second;
}

// The map's std::less<> compares a string_view with the keys directly, without building a
// std::string.
const Template* TemplateLibrary::Find(std::string_view name) const {
    const auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}

const Template& TemplateLibrary::Get(std::string_view name) const {
    if (const Template* found = Find(name)) return *found;
    throw std::out_of_range(fmt::format("unknown template '{}' ({} registered)", name, templates_.size()));
}

}  // namespace platform
