#pragma once

#include <cstdint>

#include "game/PlayerSystems/IBallsLeftCounter.h"
#include "platform/events/Event.h"
#include "platform/scene/Ref.h"

namespace VALMOR::Core::GameScene {
class LevelManager;
}
namespace VALMOR::PlayerSystems {
class Player;
}
namespace VALMOR::LevelServices {
class LevelStepsController;
}

namespace VALMOR::BallSystems {

// The level's ball budget: starts at the level's BallsLimit and takes one ball for every miss that is
// not a fireball's; when it is exhausted it says so, which loses the level. One per level, bound in the
// level scope (also as the player character's IBallsLeftCounter).
class BallsLeftCounter final : public PlayerSystems::IBallsLeftCounter {
public:
    // true: the loss comes as the count reaches 0; false: with the next miss after that.
    bool loseImmediatelyOnZero = false;

    // The count may have changed; read BallsLeft.
    platform::Event<> OnBallsAmountChanged;

    // With the level's step controller its OnInitDone leads to AtInitDone; tests may leave it out and
    // call AtInitDone themselves.
    void Construct(Core::GameScene::LevelManager& levelManager,
                   LevelServices::LevelStepsController* levelStepsController = nullptr);

    // Never below 0.
    std::int32_t BallsLeft() const { return _ballsLeft; }

    // What the step controller's OnInitDone leads to, with its Player: from then on the misses of
    // that character's ball manager count. Called once per level.
    void AtInitDone(PlayerSystems::Player& player);
    // A fireball's miss is free and raises nothing. After the loss further misses keep the count at
    // 0; with loseImmediatelyOnZero false each of them announces the loss again.
    void AtBallMissed(bool isFireball);

protected:
    void Awake() override;

private:
    platform::Ref<Core::GameScene::LevelManager> levelManager;
    std::int32_t _ballsLeft = 0;
};

}  // namespace VALMOR::BallSystems
