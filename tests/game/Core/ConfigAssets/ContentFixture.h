#pragma once

#include <map>
#include <optional>
#include <string>

#include "game/Core/ConfigAssets/ContentLibrary.h"
#include "game/Core/ConfigAssets/ContentLoader.h"
#include "game/Core/ConfigAssets/TemplateKind.h"

namespace VALMOR::Core::ConfigAssets {

// A small valid content folder kept in memory, and a library holding the names it uses.
struct ContentFixture {
    ContentFixture();

    // Reads `files`; a path missing from it cannot be read.
    ContentLoader::FileReader Reader() const;
    ContentLoader::Result Load() const { return ContentLoader::Load(Reader(), library); }

    // Registers templates of `kind` that build an empty object; obstacle ones get a ClassicObstacle
    // prototype, placed at the apex of the step's throw by default.
    static void Register(ContentLibrary& library, TemplateKind kind,
                         std::initializer_list<const char*> names);

    std::map<std::string, std::string> files;
    ContentLibrary library;
};

}  // namespace VALMOR::Core::ConfigAssets
