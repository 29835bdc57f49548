#include "app/RunTally.h"

#include "game/Core/GameScene/GameSceneManager.h"
#include "game/Core/GameScene/LevelManager.h"
#include "platform/engine/Engine.h"

namespace app {

void RunTally::Follow(platform::Engine& engine) {
    if (!sceneManager_) sceneManager_ = engine.FindObjectOfType<VALMOR::Core::GameScene::GameSceneManager>();
    VALMOR::Core::GameScene::LevelManager* level =
        sceneManager_ ? sceneManager_->ActiveLevelManager() : nullptr;
    if (!level || platform::Ref<VALMOR::Core::GameScene::LevelManager>(level) == followed_) return;
    followed_ = platform::Ref<VALMOR::Core::GameScene::LevelManager>(level);
    // The handlers go with the manager's events when its level instance is unloaded.
    level->OnLevelPreEnded.Subscribe([this](bool win) { ++(win ? counts_.levelsWon : counts_.levelsLost); });
}

}  // namespace app
