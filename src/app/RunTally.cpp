/*
 * Joins the events of the current level and its character, and lets their handlers raise the
 * counts between calls. Follow finds the scene manager, the active level and the player in that
 * order, and stops at the first one absent, to try again at the next call. followed_ and player_
 * are set as the handlers are joined, so repeated calls do not count anything twice.
 */
#include "app/RunTally.h"

#include "game/BallSystems/Ball.h"
#include "game/Core/GameScene/GameSceneManager.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/PlayerSystems/IBallManager.h"
#include "game/PlayerSystems/Player.h"
#include "platform/engine/Engine.h"

namespace app {

void RunTally::Follow(platform::Engine& engine) {
    if (!sceneManager_) sceneManager_ = engine.FindObjectOfType<VALMOR::Core::GameScene::GameSceneManager>();
    VALMOR::Core::GameScene::LevelManager* level =
        sceneManager_ ? sceneManager_->ActiveLevelManager() : nullptr;
    if (!level) return;
    if (!(platform::Ref<VALMOR::Core::GameScene::LevelManager>(level) == followed_)) {
        followed_ = platform::Ref<VALMOR::Core::GameScene::LevelManager>(level);
        // A new level has a character of its own to find and join.
        player_ = nullptr;
        // The handlers go with the manager's events when its level instance is unloaded.
        level->OnLevelPreEnded.Subscribe(
            [this](bool win) { ++(win ? counts_.levelsWon : counts_.levelsLost); });
    }
    if (player_) return;
    VALMOR::PlayerSystems::Player* player = engine.FindObjectOfType<VALMOR::PlayerSystems::Player>();
    if (!player) return;
    player_ = player;
    VALMOR::PlayerSystems::IBallManager& balls = player->BallManager();
    balls.OnBallWasThrown.Subscribe([this](VALMOR::BallSystems::Ball& ball) {
        ++counts_.throws;
        ball.OnClearShotHappened.Subscribe(&ball, [this] { ++counts_.clearShots; });
        ball.OnDirtyShotHappened.Subscribe(&ball, [this] { ++counts_.dirtyShots; });
    });
    balls.OnBallMissed.Subscribe([this](bool) { ++counts_.misses; });
}

}  // namespace app
