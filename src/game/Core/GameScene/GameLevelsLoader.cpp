/*
 * Swaps level instances in one routine: destroy the old instance, wait for its assets to be
 * released, then record the new level and instantiate its template. The active fields are the
 * shared state that other classes query through the getters, so the order in which they are
 * cleared and set matters. The caller learns of the end through its callback, not through a return
 * value.
 */
#include "game/Core/GameScene/GameLevelsLoader.h"

#include <fmt/format.h>

#include <utility>

#include "game/Core/ConfigAssets/SO_BasicSettings.h"
#include "game/Core/CoreUtils.h"
#include "platform/di/Scope.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/routines/AsyncOperation.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/tweens/Tweens.h"

namespace VALMOR::Core::GameScene {

void GameLevelsLoader::Construct(platform::Scope& container,
                                 const ConfigAssets::SO_BasicSettings& basicSettings) {
    _container = &container;
    _basicSettings = &basicSettings;
}

void GameLevelsLoader::UnloadAndLoadGameLevel(int virtualLevelIndex, std::function<void()> doneCallback) {
    StartRoutine(IE_UnloadAndLoadGameLevel(virtualLevelIndex, std::move(doneCallback)));
}

platform::Routine GameLevelsLoader::IE_UnloadAndLoadGameLevel(int virtualLevelIndex,
                                                              std::function<void()> doneCallback) {
    // Must finish before the load: it clears the active fields that LoadGameLevel sets, so the
    // other order would wipe the new level's data.
    co_await IE_UnloadActiveGameLevel();
    LoadGameLevel(virtualLevelIndex);
    platform::Log::Info(fmt::format("GLL loaded level {0}.", virtualLevelIndex));
    if (doneCallback) doneCallback();
}

platform::Routine GameLevelsLoader::IE_UnloadActiveGameLevel() {
    co_await IE_UnloadActiveLevelPrefab();
    // Until the release above is done, the asset and virtual index still describe the old level
    // although the instance reference is already empty.
    _activeLevelSO = nullptr;
    _activeVirtualLevelIndex.reset();
}

platform::Routine GameLevelsLoader::IE_UnloadActiveLevelPrefab() {
    if (platform::GameObject* instance = _activeLevelInstance.get()) {
        // Every tween of the game, not only the level's: nothing may animate into the next level.
        engine().tweens().KillAll();
        platform::Log::Info("KILLING ALL TWEENS!!!");
        engine().Destroy(*instance);
        _activeLevelInstance.Reset();
    }
    platform::Log::Info("Unloading unused assets.");
    co_await engine().ReleaseUnusedAssets();
}

void GameLevelsLoader::LoadGameLevel(int virtualLevelIndex) {
    const auto& levels = _basicSettings->GameLevels();
    // Set before the instance exists: its level manager reads them at creation.
    _activeVirtualLevelIndex = virtualLevelIndex;
    // With 5 levels, virtual index 4 gives 4, 5 gives 4 % 4 + 1 = 1, and 8 gives 7 % 4 + 1 = 4.
    const int realIndex =
        CoreUtils::VirtualLevelIndexToReal(virtualLevelIndex, static_cast<int>(levels.size()));
    _activeRealLevelIndex = realIndex;
    // An empty pack maps to index 0, so at() throws here instead of reading out of range.
    _activeLevelSO = levels.at(static_cast<std::size_t>(realIndex)).get();
    LoadLevelPrefab(_activeLevelSO->LevelPrefab);
}

void GameLevelsLoader::LoadLevelPrefab(const platform::Template* levelPrefab) {
    if (!levelPrefab) {
        platform::Log::Error("Level prefab is null! Check your levels settings!");
        // The indices and the asset are already set, so the loader reports an active level that
        // has no root object.
        return;
    }
    _activeLevelInstance = _container->Instantiate(*levelPrefab);
}

}  // namespace VALMOR::Core::GameScene
