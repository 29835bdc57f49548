#pragma once

#include <map>
#include <optional>
#include <string>

#include "game/Core/ConfigAssets/ContentLoader.h"
#include "platform/di/TemplateLibrary.h"

namespace VALMOR::Core::ConfigAssets {

// A small valid content folder kept in memory, and a template library holding the names it uses.
struct ContentFixture {
    ContentFixture();

    // Reads `files`; a path missing from it cannot be read.
    ContentLoader::FileReader Reader() const;
    ContentLoader::Result Load() const { return ContentLoader::Load(Reader(), library); }

    // Registers templates that build an empty object.
    static void Register(platform::TemplateLibrary& library, std::initializer_list<const char*> names);

    std::map<std::string, std::string> files;
    platform::TemplateLibrary library;
};

}  // namespace VALMOR::Core::ConfigAssets
