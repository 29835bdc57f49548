/*
 * Drives each level change: lock UI input, fade the screen in, let the loader swap the instance,
 * then look up the new root's components, boot the level and fade out. The steps are chained by
 * callbacks, so LoadLevel returns before the level exists. The next level is derived from the
 * shared save, which must therefore be updated before LoadNextLevel is called.
 */
#include "game/Core/GameScene/GameSceneManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/Core/ConfigAssets/SO_BasicSettings.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameScene/GameLevelsLoader.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/Core/Save/SimpleSaver.h"
#include "game/Core/UI/UI_LoadingScreen.h"
#include "platform/di/Scope.h"
#include "platform/di/ScopeContext.h"
#include "platform/log/Log.h"
#include "platform/ui/EventSystem.h"

namespace VALMOR::Core::GameScene {

// The game manager is taken only so that this is made once the project's objects exist.
void GameSceneManager::Construct(GameManager& /*gameManager*/,
                                 const ConfigAssets::SO_BasicSettings& basicSettings,
                                 UI::UI_LoadingScreen& loadingScreen, platform::EventSystem& eventSystem) {
    _basicSettings = &basicSettings;
    _loadingScreen = loadingScreen;
    _eventSystem = eventSystem;
}

void GameSceneManager::LoadNextLevel(bool appStartup) {
    // Last passed level 4 gives index 5, and no saved level gives 0. The cap is applied before
    // adding 1, so a saved value at or above kHighestLevelIndex yields exactly that index and the
    // sum cannot overflow.
    const std::optional<int> lastLevelPassed = Save::SimpleSaver::Instance()->LastLevelPassed;
    // Past the highest level the game can number, the last one is played again.
    int virtualIndex =
        lastLevelPassed ? std::min(*lastLevelPassed, Save::SimpleSaver::kHighestLevelIndex - 1) + 1 : 0;
    // Only the start-up load is overridden; later loads follow the saved progress even with the
    // debug setting on.
    if (appStartup && _basicSettings->DebugLevelsLoadings) {
        int startLevel = _basicSettings->CustomStartLevel;
        // One-based: anything lower would become a negative virtual index, outside the pack.
        if (startLevel < 1) {
            platform::Log::Warning(
                fmt::format("CustomStartLevel {} is below 1; starting at level 1 instead.", startLevel));
            startLevel = 1;
        }
        virtualIndex = startLevel - 1;
    }
    LoadLevel(virtualIndex);
}

void GameSceneManager::LoadLevel(int virtualLevelIndex) {
    // Locked before the fade begins, so UI input cannot trigger a second load meanwhile;
    // AtLevelLoaded unlocks it.
    if (platform::EventSystem* eventSystem = _eventSystem.get()) eventSystem->SetEnabled(false);
    _loadingScreen->FadeIn(
        [this, virtualLevelIndex] {
            OnBeforeLevelLoaded.Raise();
            gameLevelsLoader->UnloadAndLoadGameLevel(virtualLevelIndex, [this] { AtLevelLoaded(); });
        },
        false);
}

void GameSceneManager::RestartLevel() {
    // The loader keeps its index even when the template was missing, so a restart then tries that
    // same level again.
    if (const std::optional<int> index = ActiveLevelVirtualIndex()) {
        LoadLevel(*index);
    } else {
        platform::Log::Error("Can not restart level, as no level is loaded!");
    }
}

void GameSceneManager::AtLevelLoaded() {
    // Done before the root is examined, so input comes back even when no instance was made.
    if (platform::EventSystem* eventSystem = _eventSystem.get()) eventSystem->SetEnabled(true);
    platform::GameObject* root = gameLevelsLoader->ActiveLevelInstance();
    // Both references are replaced before the event below, so its handlers already see the new
    // level, or null without a root.
    _activeLevelManager = root ? root->GetComponent<LevelManager>() : nullptr;
    _activeLevelContext = root ? root->GetComponent<platform::ScopeContext>() : nullptr;
    OnAfterLevelLoaded.Raise();
    // Without an instance (a missing template) there is nothing to boot: the screen stays opaque.
    if (LevelManager* levelManager = _activeLevelManager.get()) {
        // Booted while the screen still covers the level, so the fade reveals a level that is
        // already set up.
        levelManager->BootLevel();
        _loadingScreen->FadeOut(nullptr);
    }
}

platform::Scope* GameSceneManager::ActiveLevelContainer() const {
    const platform::ScopeContext* context = _activeLevelContext.get();
    return context ? context->scope() : nullptr;
}

std::optional<int> GameSceneManager::ActiveLevelVirtualIndex() const {
    return gameLevelsLoader->ActiveVirtualLevelIndex();
}

const ConfigAssets::SO_Level* GameSceneManager::ActiveLevelSO() const {
    return gameLevelsLoader->ActiveLevelSO();
}

}  // namespace VALMOR::Core::GameScene
