#pragma once

#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class GameObject;
class Scope;
class Template;
}  // namespace platform

namespace VALMOR::Core::ConfigAssets {
struct SO_GameSettings;
struct SO_Level;
struct StepObstacle;
}  // namespace VALMOR::Core::ConfigAssets
namespace VALMOR::Obstacles {
class Obstacle;
}
namespace VALMOR::PlayerSystems {
class Player;
}
namespace VALMOR::StandSystems {
class Stand;
}

namespace VALMOR::LevelServices {

// Builds a level's playable objects from its configuration: the player and its start column at the
// origin and, for every step, a column and a stand further along +z with the step's obstacles. All
// of it goes under a new "LevelParts" object beside the builder, so the builder must sit on a child
// of the level instance's root for the parts to go with the instance.
class LevelBuilder final : public platform::Component {
public:
    struct LevelStepParts {
        // Metres beyond the previous step's stand (or the start column).
        float StepDistance = 0.0f;
        platform::Ref<StandSystems::Stand> Stand;
        // Under the stand; the player lands on it after scoring.
        platform::Ref<platform::GameObject> Column;
        // In authored order, without the skipped placements.
        std::vector<platform::Ref<Obstacles::Obstacle>> Obstacles;
    };

    struct BuiltLevelData {
        platform::Ref<PlayerSystems::Player> Player;
        platform::Ref<platform::GameObject> PlayerStartColumn;
        // One per level step, in step order.
        std::vector<LevelStepParts> LevelStepPartsList;
    };

    // Serialised: what BuildTestLevel builds (development scenes).
    std::shared_ptr<const Core::ConfigAssets::SO_Level> testLevelSO;

    // Everything is spawned through `container`, so every spawned component is injected.
    void Construct(platform::Scope& container, const Core::ConfigAssets::SO_GameSettings& gameSettings);

    // A placement whose kind has no template is skipped with a warning naming the level, the step and
    // the kind. Throws, stopping the build, std::out_of_range for a stand type without a template or a
    // position rule out of range, and std::invalid_argument for a default placement whose template has
    // no Obstacle prototype.
    BuiltLevelData BuildLevel(const Core::ConfigAssets::SO_Level& levelSO);
    BuiltLevelData BuildTestLevel();

private:
    // World position of `obst` under its rule; `prototype` answers the template's default.
    static platform::Vector3 CalculateObstaclePosition(const Core::ConfigAssets::StepObstacle& obst,
                                                       const Obstacles::Obstacle* prototype,
                                                       const platform::Vector3& playerPos,
                                                       const platform::Vector3& standPos,
                                                       const platform::Vector3& targetPos,
                                                       int levelStepDistance);
    // Identity rotation: the template root's own rotation is not kept.
    platform::GameObject& SpawnObject(const platform::Template& recipe, const platform::Vector3& position);
    platform::GameObject& SpawnObject(const platform::Template& recipe, float zPos);

    platform::Ref<platform::GameObject> _newInstanceParent;
    platform::Scope* _container = nullptr;
    const Core::ConfigAssets::SO_GameSettings* _gameSettings = nullptr;
};

}  // namespace VALMOR::LevelServices
