/*
 * Binds in one place what a level otherwise gets from two installers: the game settings asset and,
 * from scene references that must be set, the user input and the targeting system.
 */
#include "game/Core/Installers/TestSceneInstaller.h"

#include "game/Core/ConfigAssets/SO_GameSettings.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/PlayerSystems/UserInput.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/Scope.h"

namespace VALMOR::Core::Installers {

void TestSceneInstaller::InstallBindings(platform::Scope& scope) {
    scope.Bind<ConfigAssets::SO_GameSettings>().FromAsset(gameSettingsSO);
    scope.Bind<PlayerSystems::UserInput>().FromInstance(*userInput).Eager();
    scope.Bind<LevelServices::TargetingSystem>().FromInstance(*targetingSystem).Eager();
}

}  // namespace VALMOR::Core::Installers
