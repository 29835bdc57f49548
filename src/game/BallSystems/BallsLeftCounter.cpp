/*
 * Keeps the ball count from the level's limit down to zero. Awake takes the limit from the level
 * asset, and the step controller's init event then hooks the counter to the player's ball manager,
 * whose misses lower the count and raise the events.
 */
#include "game/BallSystems/BallsLeftCounter.h"

#include "game/Core/ConfigAssets/SO_Level.h"
#include "game/Core/GameScene/LevelManager.h"
#include "game/LevelServices/LevelStepsController.h"
#include "game/PlayerSystems/IBallManager.h"
#include "game/PlayerSystems/Player.h"
#include "platform/log/Log.h"

namespace VALMOR::BallSystems {

void BallsLeftCounter::Construct(Core::GameScene::LevelManager& levelManager_,
                                 LevelServices::LevelStepsController* levelStepsController) {
    levelManager = levelManager_;
    if (!levelStepsController) return;
    levelStepsController->OnInitDone.Subscribe(
        this, [this, levelStepsController] { AtInitDone(levelStepsController->Player()); });
}

void BallsLeftCounter::Awake() {
    if (const Core::ConfigAssets::SO_Level* level = levelManager->LevelSO()) {
        _ballsLeft = level->BallsLimit;
    } else {
        platform::Log::Error("BallsLeftCounter: no level asset, the budget starts empty");
    }
    OnBallsAmountChanged.Raise();
}

void BallsLeftCounter::AtInitDone(PlayerSystems::Player& player) {
    player.BallManager().OnBallMissed.Subscribe(this, [this](bool isFireball) { AtBallMissed(isFireball); });
}

void BallsLeftCounter::AtBallMissed(bool isFireball) {
    if (isFireball) return;
    const std::int32_t before = _ballsLeft;
    _ballsLeft = before - 1;
    // Compares the value before the miss: with loseImmediatelyOnZero true the loss comes on the
    // step from 1 to 0, with false on a miss at 0, which takes the count to -1 for the clamp
    // below.
    if (before == (loseImmediatelyOnZero ? 1 : 0)) OnAllBallsLost.Raise();
    if (_ballsLeft < 0) _ballsLeft = 0;
    OnBallsAmountChanged.Raise();
}

}  // namespace VALMOR::BallSystems
