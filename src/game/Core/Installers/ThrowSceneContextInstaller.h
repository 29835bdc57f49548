#pragma once

#include "platform/di/Installer.h"
#include "platform/scene/Ref.h"

namespace VALMOR::PlayerSystems {
class UserInput;
}
namespace VALMOR::LevelServices {
class TargetingSystem;
}

namespace VALMOR::Core::Installers {

// Fills the scope of the development throwing scene: a character throwing at one stand, without
// levels.
class ThrowSceneContextInstaller final : public platform::Installer {
public:
    platform::Ref<LevelServices::TargetingSystem> targetingSystem;
    platform::Ref<PlayerSystems::UserInput> userInput;

    void InstallBindings(platform::Scope& scope) override;
};

}  // namespace VALMOR::Core::Installers
