/*
 * Binds three objects the scene already holds, each as an eager instance under its own class; all
 * three references must be set before InstallBindings dereferences them.
 */
#include "game/Core/Installers/GameSceneContextInstaller.h"

#include "game/Core/GameScene/GameSceneManager.h"
#include "game/GameSceneLight.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/Scope.h"
#include "platform/render/Camera.h"

namespace VALMOR::Core::Installers {

void GameSceneContextInstaller::InstallBindings(platform::Scope& scope) {
    scope.Bind<GameScene::GameSceneManager>().FromInstance(*gameSceneManager).Eager();
    scope.Bind<GameSceneLight>().FromInstance(*gameSceneLight).Eager();
    scope.Bind<platform::Camera>().FromInstance(*mainCamera).Eager();
}

}  // namespace VALMOR::Core::Installers
