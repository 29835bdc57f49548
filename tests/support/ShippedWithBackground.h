#pragma once

#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "content/ContentDirectory.h"
#include "harness/GameContent.h"
#include "support/TextFile.h"

namespace support {

// The shipped content with every level's environment naming `background` as its scenery ("null"
// for none), as a scratch copy of content/ with the environments edited would load.
inline std::unique_ptr<harness::GameContent> ShippedWithBackground(const std::string& background) {
    const std::regex field(R"re("BackgroundObjectsPrefab"\s*:\s*("[^"]*"|null))re");
    const std::string value =
        "\"BackgroundObjectsPrefab\": " + (background == "null" ? background : "\"" + background + "\"");
    return std::make_unique<harness::GameContent>(
        [&](const std::string& path) -> VALMOR::Core::ConfigAssets::ContentLoader::FileText {
            const std::filesystem::path file = content::ContentDirectory::SourceTree() / path;
            if (!std::filesystem::is_regular_file(file)) return {std::nullopt};
            std::string text = ReadText(file);
            if (path.starts_with("environments/")) text = std::regex_replace(text, field, value);
            return {std::move(text)};
        });
}

}  // namespace support
