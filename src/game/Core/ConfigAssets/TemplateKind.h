#pragma once

#include <string_view>

namespace VALMOR::Core::ConfigAssets {

// What a registered template builds, so that a content field naming a template can be checked for
// the kind it needs: a level's template must build a level, a stand entry a stand.
enum class TemplateKind {
    Project,     // a run-long object of the project scope (game manager, save store, ...)
    Level,       // a level's root with its services ("LevelPrefab")
    Column,      // the column a player stands on ("LevelColumnPrefab")
    Background,  // a level's decorative background ("BackgroundObjectsPrefab")
    Stand,       // a stand with its ring ("StandsDictionary")
    Obstacle,    // an obstacle kind, with an Obstacle prototype ("EnumToPrefabDict")
    Player,      // the player character ("PlayerPrefab")
    Ball,        // the thrown ball ("BallPrefab")
    HeadWear,    // what a character wears on its head ("HairPrefab")
    Piece,       // made only by other templates' code: a bird of a row, a coin burst, a step dot, ...
};

// The kind as the content report writes it: "level", "headwear", ...
std::string_view NameOf(TemplateKind kind);

}  // namespace VALMOR::Core::ConfigAssets
