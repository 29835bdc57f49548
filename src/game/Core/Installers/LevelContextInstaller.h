#pragma once

#include "platform/di/Installer.h"
#include "platform/scene/Ref.h"

namespace VALMOR {
class LevelEnvironment;
class MoneyParticlesSpawner;
}  // namespace VALMOR
namespace VALMOR::Core::GameScene {
class LevelManager;
}
namespace VALMOR::PlayerSystems {
class UserInput;
}
namespace VALMOR::BallSystems {
class BallsLeftCounter;
}
namespace VALMOR::LevelServices {
class CamerasController;
class LevelStepsController;
class TargetingSystem;
}  // namespace VALMOR::LevelServices
namespace VALMOR::PlayerSystems {
class CharactersSkinsHub;
}
namespace VALMOR::UI {
class UI_BallsPanel;
class UI_MainGameCanvas;
}  // namespace VALMOR::UI

namespace VALMOR::Core::Installers {

// A level scope's bindings, one installer in every level template, on its root beside the scope
// context: the level's own services, each an object of the template.
class LevelContextInstaller final : public platform::Installer {
public:
    platform::Ref<GameScene::LevelManager> LevelManager;
    platform::Ref<PlayerSystems::UserInput> userInput;
    platform::Ref<LevelServices::TargetingSystem> targetingSystem;
    platform::Ref<LevelServices::LevelStepsController> levelStepsController;
    platform::Ref<LevelServices::CamerasController> camerasController;
    platform::Ref<BallSystems::BallsLeftCounter> ballsLeftCounter;
    platform::Ref<PlayerSystems::CharactersSkinsHub> charactersSkinsHub;
    platform::Ref<::VALMOR::LevelEnvironment> levelEnvironment;
    platform::Ref<::VALMOR::MoneyParticlesSpawner> moneyParticlesSpawner;
    platform::Ref<UI::UI_BallsPanel> ballsPanel;
    platform::Ref<UI::UI_MainGameCanvas> mainGameCanvas;

    void InstallBindings(platform::Scope& scope) override;

private:
    void BindLevelManager(platform::Scope& scope);
};

}  // namespace VALMOR::Core::Installers
