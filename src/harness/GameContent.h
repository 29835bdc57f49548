#pragma once

#include <filesystem>

#include "game/Core/ConfigAssets/ContentLibrary.h"
#include "game/Core/ConfigAssets/ContentLoader.h"
#include "game/Core/ConfigAssets/ContentPack.h"

namespace harness {

// The game's own templates and a content pack loaded against them, once, for any number of games.
// Invalid content throws, the loader's report in the message.
class GameContent {
public:
    using ContentPack = VALMOR::Core::ConfigAssets::ContentPack;
    using ContentLibrary = VALMOR::Core::ConfigAssets::ContentLibrary;

    // The shipped content/ of the source tree.
    GameContent();
    explicit GameContent(const std::filesystem::path& folder);
    // Files read through `reader` (their names relative to a content folder).
    explicit GameContent(const VALMOR::Core::ConfigAssets::ContentLoader::FileReader& reader);
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;

    const ContentLibrary& library() const { return library_; }
    const ContentPack& pack() const { return pack_; }

private:
    static ContentPack Take(VALMOR::Core::ConfigAssets::ContentLoader::Result result);

    ContentLibrary library_;
    ContentPack pack_;
};

}  // namespace harness
