#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "content/PlatformServices.h"

namespace platform {
class SceneManager;
}
namespace VALMOR::Core::ConfigAssets {
struct ContentPack;
}

namespace content {

class ProjectContext;

// Build indices of the scenes.
struct SceneIndex {
    // Waits for the publisher SDK, then opens the game scene.
    static constexpr int kBoot = 0;
    // Level loading, the light, the camera, the UI input and sound; installs the project scope.
    static constexpr int kGame = 1;
    // Development scene: a scope of its own without the level loading chain, and the social SDK
    // components.
    static constexpr int kTest = 2;
    // Development scene: the character throwing at one stand, ball after ball, without levels.
    static constexpr int kThrow = 3;
    // Development scenes: every obstacle kind in turn on a step of its own, or all at once in a grid.
    static constexpr int kObstacles = 4;
    static constexpr int kObstaclesSheet = 5;
    // Development scene: a staged recording of the character, with the capture helpers.
    static constexpr int kCapture = 6;
};

// A development scene the command line can start instead of the game.
struct NamedScene {
    std::string_view name;
    int buildIndex;
};

// The development scenes by the names `--scene` takes.
inline constexpr std::array<NamedScene, 5> kNamedScenes{{
    {"test", SceneIndex::kTest},
    {"throw", SceneIndex::kThrow},
    {"obstacles", SceneIndex::kObstacles},
    {"obstacles-sheet", SceneIndex::kObstaclesSheet},
    {"capture", SceneIndex::kCapture},
}};

// The build index of the scene named `name`; nothing when no scene has that name.
constexpr std::optional<int> SceneNamed(std::string_view name) {
    for (const NamedScene& scene : kNamedScenes) {
        if (scene.name == name) return scene.buildIndex;
    }
    return std::nullopt;
}

// Registers every scene. `project`, `services` and `pack` must outlive the scene manager's use of
// them: the run.
void RegisterScenes(platform::SceneManager& scenes, ProjectContext& project, PlatformServices services,
                    const VALMOR::Core::ConfigAssets::ContentPack& pack);

}  // namespace content
