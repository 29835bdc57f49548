#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace VALMOR::BallSystems {
class Ball;
}
namespace VALMOR::LevelServices {
class LevelStepsController;
}
namespace VALMOR::PlayerSystems {
class IBallManager;
}
namespace VALMOR::UI {
class UI_MainGameCanvas;
}

namespace VALMOR::Money {

class StepMoneyReward;
class UI_StepMoneyRewardPanel;

// Pays the throws of a level: once the step controller has the level, every ball the player's ball
// manager throws is watched by the step reward, whose sums go to the canvas's reward panel; a banked
// sum reaches the save store's balance (and is saved) when the panel's fly-away starts, 1 second of
// game time after the score. Inert until the step controller's init. One per level, in the level scope.
class StepMoneyRewardConnector final : public platform::Component {
public:
    platform::Ref<StepMoneyReward> stepMoneyReward;

    void Construct(LevelServices::LevelStepsController& levelStepsController,
                   UI::UI_MainGameCanvas& mainGameCanvas);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LevelStepsControllerOnInitDone();
    void AtBallWasThrown(BallSystems::Ball& ball);
    void AddToPlayerMoney(int amount);

    platform::Ref<LevelServices::LevelStepsController> levelStepsController;
    platform::Ref<UI::UI_MainGameCanvas> mainGameCanvas;
    platform::Ref<PlayerSystems::IBallManager> _ballManager;
    platform::Ref<UI_StepMoneyRewardPanel> _uiPanel;
    platform::Subscription _ballWasThrown;
};

}  // namespace VALMOR::Money
