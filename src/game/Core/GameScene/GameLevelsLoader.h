#pragma once

#include <functional>
#include <optional>

#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class GameObject;
class Scope;
class Template;
}  // namespace platform

namespace VALMOR::Core::ConfigAssets {
struct SO_BasicSettings;
struct SO_Level;
}  // namespace VALMOR::Core::ConfigAssets

namespace VALMOR::Core::GameScene {

// Unloads the current level instance and instantiates the next one through the game scene scope,
// which thereby becomes the parent of every level scope. Lives in the game scene; reached through
// the scene manager's reference, not bound.
class GameLevelsLoader final : public platform::Component {
public:
    void Construct(platform::Scope& container, const ConfigAssets::SO_BasicSettings& basicSettings);

    // Starts the unload-and-load routine on this loader. `doneCallback` may be empty; it runs even
    // when the level's template is missing.
    void UnloadAndLoadGameLevel(int virtualLevelIndex, std::function<void()> doneCallback);

    // Virtual index of the loaded level; absent while no level is loaded.
    std::optional<int> ActiveVirtualLevelIndex() const { return _activeVirtualLevelIndex; }
    // Real index of the last loaded level; kept through an unload.
    std::optional<int> ActiveRealLevelIndex() const { return _activeRealLevelIndex; }
    // Root of the current level instance; nullptr while no level is loaded.
    platform::GameObject* ActiveLevelInstance() const { return _activeLevelInstance.get(); }
    // Asset of the current level; nullptr while no level is loaded.
    const ConfigAssets::SO_Level* ActiveLevelSO() const { return _activeLevelSO; }

private:
    platform::Routine IE_UnloadAndLoadGameLevel(int virtualLevelIndex, std::function<void()> doneCallback);
    platform::Routine IE_UnloadActiveGameLevel();
    platform::Routine IE_UnloadActiveLevelPrefab();
    void LoadGameLevel(int virtualLevelIndex);
    void LoadLevelPrefab(const platform::Template* levelPrefab);

    platform::Scope* _container = nullptr;
    const ConfigAssets::SO_BasicSettings* _basicSettings = nullptr;
    std::optional<int> _activeVirtualLevelIndex;
    std::optional<int> _activeRealLevelIndex;
    platform::Ref<platform::GameObject> _activeLevelInstance;
    // Owned by the content pack, which outlives every scene.
    const ConfigAssets::SO_Level* _activeLevelSO = nullptr;
};

}  // namespace VALMOR::Core::GameScene
