#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/di/Template.h"

namespace platform {

// Templates by name, as content refers to them ("LevelPrefab": "Level_03"). Registered templates
// keep their address for the library's life.
class TemplateLibrary {
public:
    // Throws std::invalid_argument for an empty name or one registered already.
    const Template& Register(Template recipe);

    // nullptr for an unknown name.
    const Template* Find(std::string_view name) const;
    // Throws std::out_of_range naming the unknown template.
    const Template& Get(std::string_view name) const;

    std::size_t size() const { return templates_.size(); }

private:
    std::map<std::string, Template, std::less<>> templates_;
};

}  // namespace platform
