/*
 * Registers objects the level already contains with the level's scope, each under its class. The
 * cameras controller and the balls counter are registered a second time under an interface. The
 * money particles spawner and the balls panel are optional, while the other references are
 * dereferenced unconditionally and must be set.
 */
#include "game/Core/Installers/LevelContextInstaller.h"

#include "game/BallSystems/BallsLeftCounter.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/LevelEnvironment.h"
#include "game/LevelServices/CamerasController.h"
#include "game/LevelServices/LevelStepsController.h"
#include "game/LevelServices/TargetingSystem.h"
#include "game/Money/MoneyParticlesSpawner.h"
#include "game/PlayerSystems/Skins/CharactersSkinsHub.h"
#include "game/PlayerSystems/UserInput.h"
#include "game/UI/UI_BallsPanel.h"
#include "game/UI/UI_MainGameCanvas.h"
#include "platform/di/BindingBuilder.h"
#include "platform/di/Scope.h"

namespace VALMOR::Core::Installers {

void LevelContextInstaller::InstallBindings(platform::Scope& scope) {
    BindLevelManager(scope);
    scope.Bind<PlayerSystems::UserInput>().FromInstance(*userInput).Eager();
    scope.Bind<LevelServices::TargetingSystem>().FromInstance(*targetingSystem).Eager();
    scope.Bind<LevelServices::LevelStepsController>().FromInstance(*levelStepsController).Eager();
    scope.Bind<LevelServices::CamerasController>().FromInstance(*camerasController).Eager();
    // The player character knows the camera and the budget by the faces it uses of them.
    scope.Bind<PlayerSystems::ICamerasController>().FromInstance(*camerasController).Eager();
    scope.Bind<BallSystems::BallsLeftCounter>().FromInstance(*ballsLeftCounter).Eager();
    // The same reference as the line above, so users of the interface and users of the class share
    // one counter and its state.
    scope.Bind<PlayerSystems::IBallsLeftCounter>().FromInstance(*ballsLeftCounter).Eager();
    scope.Bind<PlayerSystems::CharactersSkinsHub>().FromInstance(*charactersSkinsHub).Eager();
    scope.Bind<::VALMOR::LevelEnvironment>().FromInstance(*levelEnvironment).Eager();
    // A level may leave this reference empty; the type then gets no binding from this installer,
    // and so a consumer cannot count on it.
    if (moneyParticlesSpawner) {
        scope.Bind<::VALMOR::MoneyParticlesSpawner>().FromInstance(*moneyParticlesSpawner).Eager();
    }
    // Optional in the same way as the spawner.
    if (ballsPanel) scope.Bind<UI::UI_BallsPanel>().FromInstance(*ballsPanel).Eager();
    scope.Bind<UI::UI_MainGameCanvas>().FromInstance(*mainGameCanvas).Eager();
}

void LevelContextInstaller::BindLevelManager(platform::Scope& scope) {
    // Inside this class the plain name LevelManager means the member reference, so the type has to
    // be written with its namespace.
    scope.Bind<GameScene::LevelManager>().FromInstance(*LevelManager).Eager();
}

}  // namespace VALMOR::Core::Installers
