/*
 * Binds two existing scene objects eagerly, the targeting system and the user input; both
 * references must be set beforehand, and no settings asset is bound here.
 */
#include "game/Core/Installers/ThrowSceneContextInstaller.h"

#include "game/LevelServices/TargetingSystem.h"
#include "game/PlayerSystems/UserInput.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/Scope.h"

namespace VALMOR::Core::Installers {

void ThrowSceneContextInstaller::InstallBindings(platform::Scope& scope) {
    scope.Bind<LevelServices::TargetingSystem>().FromInstance(*targetingSystem).Eager();
    scope.Bind<PlayerSystems::UserInput>().FromInstance(*userInput).Eager();
}

}  // namespace VALMOR::Core::Installers
