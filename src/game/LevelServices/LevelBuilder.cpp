/*
 * Turns a level asset into live scene objects and returns references to them, grouped by step. A
 * build makes a fresh parent object, spawns the player and the start column at z 0, then walks the
 * steps in order, carrying a running z from one stand to the next. Obstacle positions come from a
 * static calculation that touches no scene state, and the spawning goes through one helper.
 * Construct has to run before a build, because the container and the settings are plain pointers
 * that stay null until then.
 */
#include "game/LevelServices/LevelBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "game/Core/ConfigAssets/SO_GameSettings.h"
#include "game/Core/ConfigAssets/SO_Level.h"
#include "game/Core/ConfigAssets/StepObstacle.h"
#include "game/Extensions/VectorExtensions.h"
#include "game/Obstacles/Obstacle.h"
#include "game/PlayerSystems/Player.h"
#include "game/StandSystems/Ring.h"
#include "game/StandSystems/Stand.h"
#include "platform/di/Scope.h"
#include "platform/di/Template.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace VALMOR::LevelServices {

namespace {

using Core::ConfigAssets::StepObstacle;
using PosType = StepObstacle::PosType;

// Used for log text only, so a level without a template still gives a readable warning.
std::string LevelName(const Core::ConfigAssets::SO_Level& levelSO) {
    return levelSO.LevelPrefab ? levelSO.LevelPrefab->name() : std::string("(no template)");
}

}  // namespace

// Keeps the addresses without taking ownership: both objects must outlive every build made here.
void LevelBuilder::Construct(platform::Scope& container,
                             const Core::ConfigAssets::SO_GameSettings& gameSettings) {
    _container = &container;
    _gameSettings = &gameSettings;
}

// Needs testLevelSO to be set, since it is dereferenced without a check.
LevelBuilder::BuiltLevelData LevelBuilder::BuildTestLevel() {
    return BuildLevel(*testLevelSO);
}

LevelBuilder::BuiltLevelData LevelBuilder::BuildLevel(const Core::ConfigAssets::SO_Level& levelSO) {
    platform::GameObject& parts = engine().CreateObject("LevelParts");
    parts.transform().SetParent(transform().parent(), true);
    // Has to be set before the first SpawnObject call, which parents each new object to it. A
    // second build replaces it with its own parent.
    _newInstanceParent = parts;

    const platform::Template& columnPrefab = *levelSO.LevelEnvironmentConfig->LevelColumnPrefab;
    BuiltLevelData built;
    built.Player = SpawnObject(*_gameSettings->PlayerPrefab, 0.0f).GetComponent<PlayerSystems::Player>();
    built.PlayerStartColumn = SpawnObject(columnPrefab, 0.0f);

    const auto& stands = _gameSettings->StandPrefabsHolder->StandsDictionary;
    // Position of the previous stand, or of the start column for the first step. With distances 5
    // and 7 the stands land at z 5 and z 12.
    float z = 0.0f;
    for (std::size_t stepIndex = 0; stepIndex < levelSO.LevelSteps.size(); ++stepIndex) {
        const Core::ConfigAssets::LevelStep& step = levelSO.LevelSteps[stepIndex];
        const float stepZ = z + static_cast<float>(step.Distance);
        LevelStepParts stepParts;
        stepParts.StepDistance = static_cast<float>(step.Distance);
        stepParts.Column = SpawnObject(columnPrefab, stepZ);
        // The stand is spawned before the step's obstacles because their placement reads the live
        // target position from it. The at() lookup throws for a stand type missing from the
        // dictionary instead of adding an empty entry.
        stepParts.Stand = SpawnObject(*stands.at(step.Stand), stepZ).GetComponent<StandSystems::Stand>();

        // The player throws this step from the previous column, so the player's position is the z
        // from before this step's distance is added.
        const platform::Vector3 playerPos{0.0f, 0.0f, z};
        const platform::Vector3 standPos{0.0f, 0.0f, stepZ};
        for (const StepObstacle& obstacle : step.Obstacles) {
            const platform::Template* prefab = obstacle.ObstaclePrefab();
            if (!prefab) {
                platform::Log::Warning(fmt::format(
                    "ObstaclePrefab == null!!! Level {}, step {}, ObstacleType {}", LevelName(levelSO),
                    stepIndex, static_cast<std::int32_t>(obstacle.ObstacleType)));
                continue;
            }
            const platform::Vector3 target = stepParts.Stand->GetTargetTransform().position();
            // The prototype is read from the template, so the position is known before the
            // obstacle exists.
            const platform::Vector3 position =
                CalculateObstaclePosition(obstacle, prefab->Prototype<Obstacles::Obstacle>(), playerPos,
                                          standPos, target, step.Distance);
            platform::GameObject& spawned = SpawnObject(*prefab, position);
            // LevelStepsController moves and notifies just the obstacles in this list.
            if (auto* placed = spawned.GetComponent<Obstacles::Obstacle>()) {
                stepParts.Obstacles.emplace_back(*placed);
            } else {
                platform::Log::Error(
                    fmt::format("Obstacle template {} has no Obstacle on its root", prefab->name()));
            }
        }
        built.LevelStepPartsList.push_back(std::move(stepParts));
        // Distances are relative, so the next step is measured from this stand.
        z = stepZ;
    }
    return built;
}

platform::Vector3 LevelBuilder::CalculateObstaclePosition(
    const StepObstacle& obst, const Obstacles::Obstacle* prototype, const platform::Vector3& playerPos,
    const platform::Vector3& standPos, const platform::Vector3& targetPos, int levelStepDistance) {
    switch (obst.PositionType) {
        case PosType::DefaultForPrefab:
            // This is the one rule that needs the prototype; the others work from the three
            // positions alone.
            if (!prototype)
                throw std::invalid_argument("Obstacle template has no Obstacle prototype to place it");
            return prototype->GetDefaultSpawnPosition(playerPos, standPos, targetPos, levelStepDistance);
        // Interpolates along the ground between player and stand, then adds the height on top.
        // With the player at z 5, the stand at z 12 and 50 percent, the obstacle goes to z 8.5.
        // The clamp keeps percentages below 0 or above 100 at the two ends.
        case PosType::Percentage: {
            const platform::Vector3 from = Extensions::WithY(playerPos, 0.0f);
            const platform::Vector3 to = Extensions::WithY(standPos, 0.0f);
            const float t = std::clamp(obst.Percentage / 100.0f, 0.0f, 1.0f);
            platform::Vector3 position = from + (to - from) * t;
            position.y += obst.PercentageHeight;
            return position;
        }
        case PosType::MetersFromPlayer:
            return playerPos + platform::Vector3(0.0f, 0.0f, obst.MetersFromPlayer);
        case PosType::MetersFromStand:
            return standPos + platform::Vector3(0.0f, 0.0f, obst.MetersFromStand);
        case PosType::VectorFromPlayer:
            return playerPos + obst.VectorFromPlayer;
        case PosType::VectorFromStand:
            return standPos + obst.VectorFromStand;
        case PosType::VectorFromTarget:
            return targetPos + obst.VectorFromTarget;
    }
    // The switch has no default label, so a stored value that matches no rule falls through to
    // this throw.
    throw std::out_of_range(
        fmt::format("PositionType {} is not a position rule", static_cast<std::int32_t>(obst.PositionType)));
}

platform::GameObject& LevelBuilder::SpawnObject(const platform::Template& recipe,
                                                const platform::Vector3& position) {
    return _container->Instantiate(recipe, position, platform::math::Identity(),
                                   &_newInstanceParent->transform());
}

platform::GameObject& LevelBuilder::SpawnObject(const platform::Template& recipe, float zPos) {
    return SpawnObject(recipe, platform::Vector3(0.0f, 0.0f, zPos));
}

}  // namespace VALMOR::LevelServices
