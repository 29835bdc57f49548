/*
 * Stores the light's local rotation in Awake and puts it back each time the manager announces a
 * coming level load. Construct has to run before Awake, which is where the manager is subscribed
 * to.
 */
#include "game/GameSceneLight.h"

#include "game/Core/GameScene/GameSceneManager.h"
#include "platform/engine/Engine.h"
#include "platform/tweens/TransformTweens.h"

namespace VALMOR {

void GameSceneLight::Construct(Core::GameScene::GameSceneManager* manager) {
    gameSceneManager = manager;
}

void GameSceneLight::Awake() {
    _initialLocalRotation = transform().localEulerAngles();
    if (gameSceneManager)
        _beforeLevelLoaded = gameSceneManager->OnBeforeLevelLoaded.Subscribe(this, [this] { Reset(); });
}

void GameSceneLight::OnDestroy() {
    if (gameSceneManager) gameSceneManager->OnBeforeLevelLoaded.Unsubscribe(_beforeLevelLoaded);
}

void GameSceneLight::ToFinishRotation() {
    // Only the local rotation is tweened, starting from the current one.
    platform::tween::LocalRotate(engine().tweens(), transform(), finishRotation, 1.0f);
}

void GameSceneLight::Reset() {
    transform().SetLocalEulerAngles(_initialLocalRotation);
}

}  // namespace VALMOR
