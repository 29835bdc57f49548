#pragma once

#include <memory>

#include "platform/di/Installer.h"
#include "platform/scene/Ref.h"

namespace VALMOR::Core::ConfigAssets {
struct SO_GameSettings;
}
namespace VALMOR::PlayerSystems {
class UserInput;
}
namespace VALMOR::LevelServices {
class TargetingSystem;
}

namespace VALMOR::Core::Installers {

// Fills the scope of the development test scene, which plays without the level loading chain.
class TestSceneInstaller final : public platform::Installer {
public:
    std::shared_ptr<const ConfigAssets::SO_GameSettings> gameSettingsSO;
    platform::Ref<PlayerSystems::UserInput> userInput;
    platform::Ref<LevelServices::TargetingSystem> targetingSystem;

    void InstallBindings(platform::Scope& scope) override;
};

}  // namespace VALMOR::Core::Installers
