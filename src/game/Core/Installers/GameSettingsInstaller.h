#pragma once

#include <memory>

#include "platform/di/Installer.h"

namespace VALMOR::Core::ConfigAssets {
struct SO_GameSettings;
}

namespace VALMOR::Core::Installers {

// Binds the game settings asset where every level scope sees it.
class GameSettingsInstaller final : public platform::Installer {
public:
    std::shared_ptr<const ConfigAssets::SO_GameSettings> gameSettingsSO;

    void InstallBindings(platform::Scope& scope) override;
};

}  // namespace VALMOR::Core::Installers
