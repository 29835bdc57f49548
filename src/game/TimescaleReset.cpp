#include "game/TimescaleReset.h"

#include "game/Core/GameScene/GameSceneManager.h"
#include "platform/engine/Engine.h"

namespace VALMOR {

void TimescaleReset::Construct(Core::GameScene::GameSceneManager& manager) {
    gameSceneManager = manager;
}

void TimescaleReset::Awake() {
    _beforeLevelLoaded = gameSceneManager->OnBeforeLevelLoaded.Subscribe(this, [this] { ResetTimescale(); });
}

void TimescaleReset::OnDestroy() {
    // The manager may have gone first when the scene is torn down.
    if (gameSceneManager) gameSceneManager->OnBeforeLevelLoaded.Unsubscribe(_beforeLevelLoaded);
}

void TimescaleReset::ResetTimescale() {
    engine().time().timeScale = 1.0f;
}

}  // namespace VALMOR
