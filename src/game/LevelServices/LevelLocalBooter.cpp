/*
 * Connects the level manager's boot event to the builder, the step controller and the environment.
 * Construct must have supplied the manager before Awake subscribes to it.
 */
#include "game/LevelServices/LevelLocalBooter.h"

#include "game/Core/ConfigAssets/SO_Level.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/LevelEnvironment.h"
#include "game/LevelServices/LevelBuilder.h"
#include "game/LevelServices/LevelStepsController.h"
#include "platform/log/Log.h"

namespace VALMOR::LevelServices {

void LevelLocalBooter::Construct(Core::GameScene::LevelManager& manager, LevelEnvironment* environment) {
    levelManager = manager;
    levelEnvironment = environment;
}

void LevelLocalBooter::Awake() {
    _levelBootedSubscription = levelManager->OnLevelBooted.Subscribe(this, [this] { AtLevelBooted(); });
}

// The manager may already be gone during teardown, so the reference is tested before
// unsubscribing.
void LevelLocalBooter::OnDestroy() {
    if (levelManager) levelManager->OnLevelBooted.Unsubscribe(_levelBootedSubscription);
}

// The early return also protects InitEnvironment, which dereferences the same level without
// testing it.
void LevelLocalBooter::AtLevelBooted() {
    const Core::ConfigAssets::SO_Level* levelSO = levelManager->LevelSO();
    if (!levelSO) {
        platform::Log::Error("LevelLocalBooter: the level manager has no level to build");
        return;
    }
    // Building finishes before Init runs, so the controller receives a complete set of parts.
    levelStepsController->Init(levelBuilder->BuildLevel(*levelSO));
    InitEnvironment();
}

void LevelLocalBooter::InitEnvironment() {
    LevelEnvironment* environment = levelEnvironment.get();
    if (!environment) return;
    environment->Init(*levelManager->LevelSO()->LevelEnvironmentConfig);
}

}  // namespace VALMOR::LevelServices
