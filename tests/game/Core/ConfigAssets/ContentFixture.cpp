/*
 * Builds a content folder as a map from relative path to JSON text, plus a library with the
 * template and picture names that the JSON mentions. Load passes Reader's function and the library
 * to ContentLoader, so a test can edit `files` first and load afterwards. The names in the JSON
 * and the registered ones must stay in step, or loading reports unknown templates.
 */
#include "game/Core/ConfigAssets/ContentFixture.h"

#include "game/Obstacles/Common/ClassicObstacle.h"
#include "platform/engine/Engine.h"

namespace VALMOR::Core::ConfigAssets {

ContentFixture::ContentFixture() {
    files["basic_settings.json"] = R"({
  "LoadingScreenFadeInDuration": 0.25,
  "PlayerBalanceStartCoins": 100,
  "DebugLevelsLoadings": true,
  "CustomStartLevel": 2,
  "LevelsPack": "pack.json"
})";
    files["pack.json"] = R"({"GameLevels": ["levels/a.json", "levels/b.json"]})";
    // One step has obstacles, the other leaves the Obstacles field out. The type 0 obstacle is
    // UNKNOWN, which loads with a warning and not as a problem.
    files["levels/a.json"] = R"({
  "LevelEnvironmentConfig": "env.json",
  "LevelPrefab": "Level_01",
  "BallsLimit": 3,
  "LevelSteps": [
    {"Distance": 6, "Stand": 1, "Obstacles": [
      {"ObstacleType": 12, "PositionType": 1, "Percentage": 50, "PercentageHeight": 2},
      {"ObstacleType": 0, "PositionType": 6, "VectorFromTarget": [0, 1, -0.5]}
    ]},
    {"Distance": 4, "Stand": 0}
  ]
})";
    // Spells the path ./env.json where level a writes env.json; both must lead to the same asset.
    // BallsLimit is left out so that its default shows.
    files["levels/b.json"] =
        R"({"LevelEnvironmentConfig": "./env.json", "LevelPrefab": "Level_02",
            "LevelSteps": [{"Distance": 5, "Stand": 0}]})";
    files["env.json"] =
        R"({"LevelColorsSet": "colors.json", "LevelColumnPrefab": "Column", "BackgroundObjectsPrefab": null})";
    files["colors.json"] = R"({
  "FogHorizontalColor": [0.1, 0.2, 0.3, 1],
  "FogVerticalColor": [0.4, 0.5, 0.6, 0.5],
  "BackgroundColor": [1, 0.9, 0.8, 1]
})";
    files["game_settings.json"] = R"({
  "PlayerSkinSet": {"UniformTexture": "uniform_red", "SkinMaterial": "skin_dark", "HairPrefab": "Hair"},
  "PlayerPrefab": "Player",
  "BallPrefab": "Ball",
  "StandPrefabsHolder": "stands.json",
  "LocationsSettings": "locations.json"
})";
    files["stands.json"] = R"({"StandsDictionary": {"0": "Stand_Simple", "1": "Stand_SimpleUpDown"}})";
    files["obstacles.json"] = R"({"EnumToPrefabDict": {"12": "Plank"}})";
    files["locations.json"] = R"({"LocationsSpritesList": ["city", "clouds"]})";
    Register(library, TemplateKind::Level, {"Level_01", "Level_02"});
    Register(library, TemplateKind::Column, {"Column"});
    Register(library, TemplateKind::Player, {"Player"});
    Register(library, TemplateKind::Ball, {"Ball"});
    Register(library, TemplateKind::HeadWear, {"Hair"});
    Register(library, TemplateKind::Stand, {"Stand_Simple", "Stand_SimpleUpDown"});
    Register(library, TemplateKind::Obstacle, {"Plank"});
    library.RegisterLocationPicture("city");
    library.RegisterLocationPicture("clouds");
}

ContentLoader::FileReader ContentFixture::Reader() const {
    // Captures `this`, not a copy of the map: edits made after this call are seen, and the fixture
    // must outlive the reader.
    return [this](const std::string& file) -> std::optional<std::string> {
        const auto found = files.find(file);
        if (found == files.end()) return std::nullopt;
        return found->second;
    };
}

void ContentFixture::Register(ContentLibrary& library, TemplateKind kind,
                              std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // Made anew in each pass because it is moved into the template; it stays null for kinds
        // other than Obstacle.
        std::shared_ptr<const platform::Component> prototype;
        if (kind == TemplateKind::Obstacle)
            prototype = std::make_shared<Obstacles::Common::ClassicObstacle>();
        // The factory keeps the bare pointer `name`, so the characters must live as long as the
        // template; string literals do.
        library.Register(kind, platform::Template(
                                   name,
                                   [name](platform::Engine& engine) -> platform::GameObject& {
                                       return engine.CreateObject(name);
                                   },
                                   std::move(prototype)));
    }
}

}  // namespace VALMOR::Core::ConfigAssets
