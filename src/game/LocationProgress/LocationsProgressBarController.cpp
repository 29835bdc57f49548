/*
 * Ties the progress bar to the level's life: visible and filled at Start, dismissed when the level
 * manager reports that gameplay began. Construct has to come before Awake, which subscribes
 * through the level manager.
 */
#include "game/LocationProgress/LocationsProgressBarController.h"

#include "game/Core/GameScene/LevelManager.h"
#include "game/LocationProgress/LocationProgressDataProvider.h"
#include "game/LocationProgress/LocationsProgressBar.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tweens/Tweens.h"

namespace VALMOR::LocationProgress {

namespace {
constexpr float kHideFadeSeconds = 0.3f;
// Real time, so a paused game still clears the bar.
constexpr float kDeactivateDelaySeconds = 1.0f;
}  // namespace

void LocationsProgressBarController::Construct(Core::GameScene::LevelManager& levelManager_) {
    levelManager = levelManager_;
}

void LocationsProgressBarController::Awake() {
    _gameplayStartSubscription = levelManager->OnGameplayStart.Subscribe(this, [this] { AtGameplayStart(); });
}

void LocationsProgressBarController::Start() {
    // A fade of zero seconds, so the bar does not visibly fade in.
    bar->ToggleShow(true, 0.0f);
    bar->Setup(dataProvider->GetDataForLevel());
}

void LocationsProgressBarController::AtGameplayStart() {
    // One dismissal is enough; a later gameplay start would otherwise begin another fade and
    // another delayed switch-off.
    levelManager->OnGameplayStart.Unsubscribe(_gameplayStartSubscription);
    bar->ToggleShow(false, kHideFadeSeconds);
    engine().tweens().DelayedCall(
        gameObject(), kDeactivateDelaySeconds, [this] { gameObject().SetActive(false); }, true);
}

}  // namespace VALMOR::LocationProgress
