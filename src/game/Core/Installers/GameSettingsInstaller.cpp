/*
 * Binds one shared, read-only settings asset under its type; unlike the scene objects bound
 * elsewhere, it is not marked eager.
 */
#include "game/Core/Installers/GameSettingsInstaller.h"

#include "game/Core/ConfigAssets/SO_GameSettings.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/Scope.h"

namespace VALMOR::Core::Installers {

void GameSettingsInstaller::InstallBindings(platform::Scope& scope) {
    scope.Bind<ConfigAssets::SO_GameSettings>().FromAsset(gameSettingsSO);
}

}  // namespace VALMOR::Core::Installers
