#pragma once

#include <optional>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class EventSystem;
class Scope;
class ScopeContext;
}  // namespace platform

namespace VALMOR::Core {
class GameManager;
}
namespace VALMOR::Core::ConfigAssets {
struct SO_BasicSettings;
struct SO_Level;
}  // namespace VALMOR::Core::ConfigAssets
namespace VALMOR::Core::UI {
class UI_LoadingScreen;
}

namespace VALMOR::Core::GameScene {

class GameLevelsLoader;
class LevelManager;

// Decides which level to load, covers the change with the loading screen and the UI input lock, and
// boots the level once its instance exists. Lives in the game scene, bound in its scope.
class GameSceneManager final : public platform::Component {
public:
    // The loader in the same scene (set by the scene).
    platform::Ref<GameLevelsLoader> gameLevelsLoader;

    // Raised when the loading screen is fully opaque, before the old level is unloaded.
    platform::Event<> OnBeforeLevelLoaded;
    // Raised after the new level instance exists, before it is booted.
    platform::Event<> OnAfterLevelLoaded;

    void Construct(GameManager& gameManager, const ConfigAssets::SO_BasicSettings& basicSettings,
                   UI::UI_LoadingScreen& loadingScreen, platform::EventSystem& eventSystem);

    // The level after the saved last passed one (0 on a first run); at start-up the debug start level
    // replaces it when the basic settings ask for one.
    void LoadNextLevel(bool appStartup);
    void LoadLevel(int virtualLevelIndex);
    // Reloads the loaded level's virtual index; an error line when none is loaded.
    void RestartLevel();

    // The level manager on the root of the current level instance; absent until a level has loaded.
    LevelManager* ActiveLevelManager() const { return _activeLevelManager.get(); }
    // The level scope on the root of the current level instance; nullptr until a level has loaded.
    platform::Scope* ActiveLevelContainer() const;
    // The loader's virtual index of the loaded level; absent while none is loaded.
    std::optional<int> ActiveLevelVirtualIndex() const;
    // The loader's asset of the loaded level; nullptr while none is loaded.
    const ConfigAssets::SO_Level* ActiveLevelSO() const;

private:
    void AtLevelLoaded();

    const ConfigAssets::SO_BasicSettings* _basicSettings = nullptr;
    platform::Ref<UI::UI_LoadingScreen> _loadingScreen;
    platform::Ref<platform::EventSystem> _eventSystem;
    platform::Ref<LevelManager> _activeLevelManager;
    platform::Ref<platform::ScopeContext> _activeLevelContext;
};

}  // namespace VALMOR::Core::GameScene
