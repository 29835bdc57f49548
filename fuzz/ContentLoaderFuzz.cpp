// libFuzzer target for the content loader. The first input byte picks one file of a small valid
// content folder; the rest of the input replaces that file's text. Whatever the text, loading must
// return (never throw or crash), and the pack must be present exactly when the report is clean.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/Core/ConfigAssets/ContentLoader.h"
#include "platform/di/TemplateLibrary.h"

namespace {

using VALMOR::Core::ConfigAssets::ContentLoader;

const std::map<std::string, std::string> kFiles = {
    {"basic_settings.json", R"({"LoadingScreenFadeInDuration": 0.3, "LevelsPack": "pack.json"})"},
    {"pack.json", R"({"GameLevels": ["levels/a.json", "levels/b.json"]})"},
    {"levels/a.json", R"({"LevelEnvironmentConfig": "env.json", "LevelPrefab": "Level", "BallsLimit": 3,
        "LevelSteps": [{"Distance": 6, "Stand": 1, "Obstacles": [
            {"ObstacleType": 12, "PositionType": 1, "Percentage": 50, "PercentageHeight": 2},
            {"ObstacleType": 0, "PositionType": 6, "VectorFromTarget": [0, 1, 0]}]},
          {"Distance": 4, "Stand": 0}]})"},
    {"levels/b.json", R"({"LevelEnvironmentConfig": "env.json", "LevelPrefab": "Level", "LevelSteps": []})"},
    {"env.json",
     R"({"LevelColorsSet": "colors.json", "LevelColumnPrefab": "Column", "BackgroundObjectsPrefab": null})"},
    {"colors.json", R"({"FogHorizontalColor": [0.1, 0.2, 0.3, 1], "FogVerticalColor": [0.4, 0.5, 0.6, 1],
        "BackgroundColor": [1, 0.9, 0.8, 1]})"},
    {"game_settings.json",
     R"({"PlayerSkinSet": {"UniformTexture": "u", "SkinMaterial": "s", "HairPrefab": null},
        "PlayerPrefab": "Player", "BallPrefab": "Ball", "StandPrefabsHolder": "stands.json",
        "LocationsSettings": "locations.json"})"},
    {"stands.json", R"({"StandsDictionary": {"0": "Stand", "1": "Stand"}})"},
    {"obstacles.json", R"({"EnumToPrefabDict": {"12": "Plank"}})"},
    {"locations.json", R"({"LocationsSpritesList": ["city"]})"},
};

const platform::TemplateLibrary& Library() {
    static const platform::TemplateLibrary library = [] {
        platform::TemplateLibrary lib;
        for (const char* name : {"Level", "Column", "Player", "Ball", "Stand", "Plank"}) {
            // Loading only looks templates up by name; nothing is built.
            lib.Register(platform::Template(name, [](platform::Engine&) -> platform::GameObject& {
                throw std::logic_error("templates are not built while fuzzing");
            }));
        }
        return lib;
    }();
    return library;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::map<std::string, std::string> files = kFiles;
    auto target = files.begin();
    std::advance(target, data[0] % files.size());
    target->second.assign(reinterpret_cast<const char*>(data + 1), size - 1);

    const ContentLoader::FileReader reader = [&files](const std::string& file) -> std::optional<std::string> {
        const auto found = files.find(file);
        if (found == files.end()) return std::nullopt;
        return found->second;
    };
    const ContentLoader::Result result = ContentLoader::Load(reader, Library());
    if (result.pack.has_value() != result.report.ok()) std::abort();
    for (const auto& problem : result.report.problems()) {
        if (problem.file.empty() || problem.what.empty()) std::abort();
    }
    return 0;
}
