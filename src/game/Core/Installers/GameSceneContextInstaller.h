#pragma once

#include "platform/di/Installer.h"
#include "platform/scene/Ref.h"

namespace platform {
class Camera;
}
namespace VALMOR {
class GameSceneLight;
}
namespace VALMOR::Core::GameScene {
class GameSceneManager;
}

namespace VALMOR::Core::Installers {

// The game scene scope's bindings: the scene manager, the scene light and the main camera. The
// scene's level loader is not bound: it is injected as a scene component and reached through the
// manager. Level templates are instantiated through this scope, so it is every level scope's parent.
class GameSceneContextInstaller final : public platform::Installer {
public:
    platform::Ref<GameScene::GameSceneManager> gameSceneManager;
    platform::Ref<GameSceneLight> gameSceneLight;
    platform::Ref<platform::Camera> mainCamera;

    void InstallBindings(platform::Scope& scope) override;
};

}  // namespace VALMOR::Core::Installers
