#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "game/Core/ConfigAssets/TemplateKind.h"
#include "platform/di/TemplateLibrary.h"

namespace VALMOR::Core::ConfigAssets {

// Everything content may name: the templates, each registered with the kind of template it is, and
// the location pictures. The loader checks every name a content field holds against what that field
// needs. It is the template library the game instantiates from; registering goes through the kind,
// so a template cannot be added without one.
class ContentLibrary : public platform::TemplateLibrary {
public:
    ContentLibrary() = default;
    // Kinds are kept by the templates' addresses, which a move keeps and a copy would not.
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;
    ContentLibrary(ContentLibrary&&) = default;
    ContentLibrary& operator=(ContentLibrary&&) = default;

    // Throws std::invalid_argument as TemplateLibrary::Register does, and for an obstacle template
    // whose prototype is no Obstacle (the level builder asks the prototype for the default place).
    const platform::Template& Register(TemplateKind kind, platform::Template recipe);
    // nullopt for a template that was not registered here with a kind.
    std::optional<TemplateKind> KindOf(const platform::Template& recipe) const;

    // A picture the locations bar can show, by the name content gives it.
    void RegisterLocationPicture(std::string name);
    bool IsLocationPicture(std::string_view name) const { return locationPictures_.contains(name); }
    // In name order.
    const std::set<std::string, std::less<>>& locationPictures() const { return locationPictures_; }

private:
    std::map<const platform::Template*, TemplateKind> kinds_;
    std::set<std::string, std::less<>> locationPictures_;
};

}  // namespace VALMOR::Core::ConfigAssets
