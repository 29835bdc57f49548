#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace VALMOR::Core::GameScene {
class LevelManager;
}
namespace VALMOR::LevelServices {
class LevelStepsController;
}
namespace VALMOR::PlayerSystems {
class IBallsLeftCounter;
}
namespace VALMOR::UI {
class UI_MainGameCanvas;
}

namespace VALMOR {

// Turns the two ends of a level into the level manager's pre-end and the matching result panel (the
// last step ended: a win; the ball budget ran out: a loss), and the panel's continue and restart
// buttons into the level manager's end and restart.
class WinLoseConnector final : public platform::Component {
public:
    void Construct(LevelServices::LevelStepsController& levelStepsController,
                   PlayerSystems::IBallsLeftCounter& ballsLeftCounter, UI::UI_MainGameCanvas& mainGameCanvas,
                   Core::GameScene::LevelManager& levelManager);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The pre-end's listeners (the player's result animation among them) run before the panel shows.
    void AtPreEndWin();
    void AtPreEndLose();
    void HandleLevelRestart();
    void HandleLevelContinue();

    platform::Ref<LevelServices::LevelStepsController> levelStepsController;
    platform::Ref<PlayerSystems::IBallsLeftCounter> ballsLeftCounter;
    platform::Ref<UI::UI_MainGameCanvas> mainGameCanvas;
    platform::Ref<Core::GameScene::LevelManager> levelManager;
    platform::Subscription _lastStepEnded;
    platform::Subscription _allBallsLost;
    platform::Subscription _restartPressed;
    platform::Subscription _continuePressed;
};

}  // namespace VALMOR
